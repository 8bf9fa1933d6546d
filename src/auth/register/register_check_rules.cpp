/*
 * Builds the checklist under an input from numbered language texts and opens or closes it by the
 * height of its box. Init closes the list, hides the template line and fills in the lines, whose
 * heights add up to what OpenRules grows to. Results are matched to lines by position, so callers
 * must give them in the order of the texts. A warning list uses other text keys, is red from the
 * start and takes no results.
 */
#include "auth/register/register_check_rules.h"

#include <algorithm>

#include "core/text/color_util.h"
#include "core/text/string_utility.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

// The first place takes the kind's name and the second a number from 0 on, as in
// REGISTER_CHECK_ID_0.
constexpr std::string_view RULE_CHECK_FORMAT = "REGISTER_CHECK_{0}_{1}";
constexpr std::string_view WARNING_CHECK_FORMAT = "REGISTER_WARNING_{0}_{1}";
constexpr Vec2 kLargestLine{600, 70};

}  // namespace

REGISTER_COMPONENT(RegisterCheckRuleItem);
REGISTER_COMPONENT(RegisterCheckRules);

void RegisterCheckRuleItem::Describe(Fields& fields) { REQUIRED_FIELDS(_ruleText, _ruleComplete); }

void RegisterCheckRuleItem::UpdateRule(std::string_view desc) {
  _ruleText->SetText(desc);
  Show(ColorUtil::KX_BRIGHT_GRAY, false);
  // The height is measured at the largest width, then both sides are capped: a text 650 wide asks
  // for 658 and gets 600.
  const Vec2 wanted{_ruleText->PreferredWidth() + 8, _ruleText->PreferredHeight(kLargestLine.x)};
  Rectangle()->SetSize(glm::min(wanted, kLargestLine));
}

void RegisterCheckRuleItem::UpdateCheck(bool isMatch) {
  Show(isMatch ? ColorUtil::KX_WHITE : ColorUtil::KX_RED, isMatch);
}

void RegisterCheckRuleItem::DisableRule() {
  _ruleText->SetText("");
  _ruleComplete->SetActive(false);
  SetActive(false);
}

void RegisterCheckRuleItem::Show(Color color, bool ticked) {
  _ruleText->SetColor(color);
  _ruleComplete->SetActive(ticked);
  // Also brings back a line that DisableRule has hidden.
  SetActive(true);
}

void RegisterCheckRules::Describe(Fields& fields) {
  REQUIRED_FIELDS(_ruleItem);
  OPTIONAL_FIELDS(m_isWarning);
}

void RegisterCheckRules::Init(InputType targetType) {
  CloseRules();
  _ruleItem->SetActive(false);
  UpdateRuleItem(targetType);
}

InputType RegisterCheckRules::SetRegisterType(InputType targetType) {
  return FieldRules::IsDatePart(targetType) ? InputType::DATEOFBIRTH : targetType;
}

void RegisterCheckRules::UpdateRuleItem(InputType targetType) {
  const InputType kind = SetRegisterType(targetType);
  // Runs until the first number without a text, so a gap in the numbering hides the texts after
  // it.
  for (int number = 0;; ++number) {
    const auto text =
        Lang::TryGET_UI(FormatText(m_isWarning ? WARNING_CHECK_FORMAT : RULE_CHECK_FORMAT, EnumName(kind), number));
    if (!text || text->empty()) break;
    // The limits are put into the first text alone, but for an ID into each of them.
    const std::string line = number == 0 || kind == InputType::ID ? AddFormatParams(*text, kind) : *text;
    // Compares finished texts, so a second call for the same kind adds nothing. The list is not
    // emptied, so another kind's texts would follow the present ones.
    if (std::ranges::find(_ruleKeyList, line) == _ruleKeyList.end()) _ruleKeyList.push_back(line);
  }

  m_openHeight = 0;
  for (size_t i = 0; i < _ruleKeyList.size(); ++i) {
    // Lines from an earlier call are used again; a copy is made only where there is none.
    if (i == _ruleList.size()) _ruleList.push_back(Instantiate(_ruleItem, Object()));
    const Ref<RectTransform> line = _ruleList[i]->Rectangle();
    _ruleList[i]->UpdateRule(_ruleKeyList[i]);
    if (m_isWarning) _ruleList[i]->UpdateCheck(false);
    // Lines hang down from the top: heights of 30 and 40 put them at 0 and -30 and leave an open
    // height of 70.
    line->SetAnchoredPosition({line->AnchoredPosition().x, -m_openHeight});
    m_openHeight += line->Size().y;
  }
}

std::string RegisterCheckRules::AddFormatParams(const std::string& text, InputType targetType) const {
  switch (targetType) {
    case InputType::NICKNAME:
      return FormatText(text, StringUtility::NICK_NAME_MIN_LENGTH, StringUtility::NICK_NAME_MAX_LENGTH);
    case InputType::PASSWORD:
      return FormatText(text, FieldRules::MIN_PASSWORD_LENGTH, FieldRules::MAX_PASSWORD_LENGTH);
    case InputType::ID:
      return m_isWarning ? text : FormatText(text, FieldRules::MIN_ID_LENGTH, FieldRules::MAX_ID_LENGTH);
    default:
      return text;
  }
}

void RegisterCheckRules::UpdateRules(const RuleResults& isMatchs) {
  for (int index = 0; const bool isMatch : isMatchs) UpdateRuleByIndex(index++, isMatch);
}

void RegisterCheckRules::UpdateRuleByIndex(int index, bool isMatch) {
  if (!m_isWarning && index >= 0 && index < RuleCount()) _ruleList[index]->UpdateCheck(isMatch);
}

float RegisterCheckRules::OpenRules() {
  // Sets the flag and reads its former value in one step, so a second call does not start the
  // growth again.
  if (std::exchange(m_isOpen, true)) return 0;
  m_coRules = ValueFromTo(this, Rectangle()->Size().y, m_openHeight, 0.2s,
                          [box = Rectangle()](float height) { box->SetHeight(height); });
  return m_openHeight;
}

void RegisterCheckRules::CloseRules() {
  // Ended first, because a running animation would go on setting the height and open the closed
  // box.
  m_coRules.Kill();
  m_isOpen = false;
  Rectangle()->SetHeight(0);
}

Wait RegisterCheckRules::FinishCoRules() const {
  // The reference is tested each time, so the wait also ends when the list is gone.
  return While([list = Ref(this)] { return list && list->m_coRules.IsPlaying(); });
}

}  // namespace quellin
