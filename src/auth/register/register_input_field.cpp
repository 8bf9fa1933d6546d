/*
 * Drives one entry of the account form: it strips and judges what is typed, colours it, and
 * switches the tick, the action button and the lists beneath. IsMatch picks the check by
 * inputType, and OnCheckRule turns its outcome into what the player sees. The parts share
 * _isValid, the rules' opinion of the text, and _addCondition, which starts true where no action
 * is needed and turns false when a confirmed text is changed.
 */
#include "auth/register/register_input_field.h"

#include "app/deep_link_manager.h"
#include "auth/register/register_check_rules.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "ui/controls/inputs.h"

namespace quellin {
namespace {

using MatchResult = RegisterInputField::MatchResult;

constexpr char32_t customMask = U'●';

// The keys end in 2 when length and characters are both wrong, 3 for the characters and 4 for the length.
MatchResult Explain(FieldRules::Verdict verdict, std::string_view keyStem, int least, int most) {
  if (verdict.IsValid()) return {true};
  // A leading digit outweighs the other faults. With the limits of an ID, "1abc" gives 1, "ABCDEF"
  // 3, "ab" 4 and "AB" 2.
  const int number = verdict.digitFirst ? 1 : verdict.length ? 3 : verdict.characters ? 4 : 2;
  return {false, FormatText(Lang::GET_UI(fmt::format("{}{}", keyStem, number)), least, most)};
}

}  // namespace

REGISTER_COMPONENT(RegisterInputField);

void RegisterInputField::Describe(Fields& fields) {
  REQUIRED_FIELDS(inputField, inputType);
  OPTIONAL_FIELDS(useChangeColor, showPasswordBtn, checkObj, visibleIcons, useAction, actionBtn, actionText,
                  placeHolder, _warningDescs, _checkRules, _referenceSelectable);
}

void RegisterInputField::OnCreate() {
  inputField->SetMaskCharacter(customMask);
  inputField->ValueChanged.Add(this, &RegisterInputField::OnEdited);
  inputField->EditEnded.Add(this, &RegisterInputField::OnEditEnded);
  inputField->onFocusEdit.Add(this, &RegisterInputField::OnFocusChanged);
  // The first focus empties the field as soon as it begins taking input, not at the frame's look at the focus: a key
  // typed in the frame that the focus came, as one just after Tab is, would go with it.
  inputField->FocusChanged.Add(this, [this](bool focused) {
    if (focused && std::exchange(_isFirstFocused, false)) SetTextWithoutNotify("");
  });
  if (showPasswordBtn) showPasswordBtn->Clicked.Add(this, &RegisterInputField::TogglePasswordShown);
  if (actionBtn) actionBtn->Clicked.Add(this, &RegisterInputField::OnClickActionButton);

  ResetRegisterInputField();
  // Comes after the reset, which can switch useAction off for an agent field.
  ActionButtonActive(useAction);
  // Init closes the list that it fills, so both lists are built before CheckRulesOpen opens one.
  if (_warningDescs) _warningDescs->Init(inputType);
  if (_checkRules) _checkRules->Init(inputType);
  CheckRulesOpen();
}

void RegisterInputField::OnEnable() {
  if (inputType == InputType::E_MAIL && Partner()) Restart(retrySendCrt, CoRetryTime());
}

void RegisterInputField::OnUpdate() {
  // IsSelected also asks for a valid text, so the key does nothing on an entry that breaks its
  // rules.
  if (m_return.WentDown() && IsSelected()) OnClickActionButton();
}

// While the player is still typing, only a refused text is red.
void RegisterInputField::OnLateUpdate() {
  // Overrides in each frame of editing the red that OnCheckRule gives a text that breaks its
  // rules.
  if (useChangeColor && IsFocus()) SetTextColor(!IsErrorText());
}

void RegisterInputField::ResetRegisterInputField() {
  GameUtil::SafeActive(showPasswordBtn, IsPassword());
  ShowCheckMark(false);
  _addCondition = !useAction;
  if (inputType == InputType::AGENT) {
    // An agent brought by a deep link leaves nothing for the button to do.
    if (!DeepLinkManager::Instance()->agent.empty()) useAction = false;
    if (placeHolder) placeHolder->SetKey("REGISTER_AGENT_PLACEHOLDER_SELECT");
  }
  UpdateActionButton(false);
  SetTextWithoutNotify("");
  UpdatePlaceHolder(false);
}

void RegisterInputField::Init() {
  // Added before SetText, which ends by raising onFocusEdit(false). Once OnCreate has attached the
  // handlers, that passes through OnFocusChanged to UpdateFocus, so this one call shows the
  // placeholder of the emptied field and is then used up.
  UpdateFocus.AddOnce(this, &RegisterInputField::UpdatePlaceHolder);
  SetText("");
}

std::string RegisterInputField::GetText() const { return inputField->GetText(); }

void RegisterInputField::SetText(std::string_view text) {
  inputField->SetText(text);
  Recheck();
  // Raised by hand, because a text set by code moves no focus and the subscribers of UpdateFocus
  // would not look at the field again.
  inputField->onFocusEdit(false);
}

void RegisterInputField::SetTextWithoutNotify(std::string_view text) { inputField->SetTextSilently(text); }

void RegisterInputField::OnValueChangeSubscribe(Callback<void(const std::string&)> action) {
  // Removes OnEdited as well: from here on blanks stay in the text and nothing is judged while
  // typing unless `action` sees to it.
  inputField->ValueChanged.Clear();
  inputField->ValueChanged.Add(action);
}

bool RegisterInputField::IsFocus() const { return inputField->IsEditing(); }

bool RegisterInputField::IsSelected() const { return inputField->IsSelected() && _isValid; }

void RegisterInputField::OnEdited(const std::string& text) {
  // Written back silently, since a write that notifies would raise ValueChanged and come back
  // here. The recheck follows, so that it sees the text without blanks.
  SetTextWithoutNotify(FieldRules::WithoutBlanks(text));
  Recheck();
  OnValueChange(true);
}

void RegisterInputField::OnEditEnded() {
  // Gaining the focus closed the warnings, so a field that is left with its refused text opens
  // them again.
  if (IsErrorText()) {
    WarningInputField();
  } else {
    Recheck();
  }
  OnFocusOut();
}

void RegisterInputField::OnFocusChanged(bool isFocus) {
  UpdateFocus(isFocus);
  // Subscribers hear of both directions, but only gaining the focus swaps the warnings for the
  // rules.
  if (!isFocus) return;
  if (_warningDescs) _warningDescs->CloseRules();
  CheckRulesOpen();
  Recheck();
}

void RegisterInputField::UpdatePlaceHolder(bool isFocus) {
  GameUtil::SafeActive(placeHolder, !isFocus && GetText().empty());
}

void RegisterInputField::TogglePasswordShown() {
  // Whatever is not plain text counts as hidden. The flag is also the index of the icon, so
  // visibleIcons needs two entries, the one for hidden first.
  const bool show = inputField->ContentType() != InputContent::Standard;
  inputField->SetContentType(show ? InputContent::Standard : InputContent::Password);
  showPasswordBtn->Object()->FindDescendant("Icon")->GetComponent<Image>()->SetSprite(visibleIcons.at(show));
}

void RegisterInputField::OnCheckRule(const std::string& text) {
  // Asked before anything is shown, because the checks of an ID, an e-mail and an agent can change
  // _addCondition, which the tick and the button below depend on.
  _isValid = IsMatch(text).passes;
  // A text that the server refused keeps its missing tick however well it meets the rules.
  if (!FieldRules::IsDatePart(inputType) && !useAction) ShowCheckMark(_isValid && useChangeColor && !IsErrorText());
  // With an action, meeting the rules is not enough for a tick: it is taken away here while
  // _addCondition is false, and this method never gives it.
  if (useAction && !_addCondition) ShowCheckMark(false);
  if (useChangeColor) SetTextColor(_isValid);
  // An e-mail's button is active whatever the text. Elsewhere it takes a valid text that was not
  // refused and whose action is still to be done, so it goes off once _addCondition is true.
  UpdateActionButton(inputType == InputType::E_MAIL || (_isValid && !IsErrorText() && !_addCondition));
}

void RegisterInputField::ShowRules(const RuleResults& results) {
  if (_checkRules) _checkRules->UpdateRules(results);
}

void RegisterInputField::ShowCheckMark(bool shown) { GameUtil::SafeActive(checkObj, shown); }

void RegisterInputField::SetTextColor(bool good) {
  inputField->TextComponent()->SetColor(good ? ColorUtil::KX_WHITE : ColorUtil::KX_RED);
}

void RegisterInputField::UpdateActionButton(bool isActive) {
  if (!actionBtn) return;
  actionBtn->SetInteractable(isActive);
  if (actionText) actionText->SetColor(isActive ? ColorUtil::KX_WHITE : ColorUtil::KX_BRIGHT_GRAY);
}

void RegisterInputField::ActionButtonActive(bool isActive) { GameUtil::SafeActive(actionBtn, isActive); }

void RegisterInputField::WarningInputField() {
  m_warningText = GetText();
  // The server's no outweighs the rules' yes: a refused text has no tick beside it.
  ShowCheckMark(false);
  SetTextColor(false);
  // The two lists take turns in the space under the input; CheckRulesOpen makes the opposite
  // change.
  if (_checkRules) _checkRules->CloseRules();
  if (_warningDescs) _warningDescs->OpenRules();
}

void RegisterInputField::CheckRulesOpen() {
  if (!useChangeColor) return;
  if (_warningDescs) _warningDescs->CloseRules();
  if (_checkRules) _checkRules->OpenRules();
}

MatchResult RegisterInputField::IsMatch(const std::string& text) {
  switch (inputType) {
    case InputType::ID:
      return CheckID(text);
    case InputType::PASSWORD:
      return CheckPassword(text);
    case InputType::NICKNAME:
      return CheckNickname(text);
    case InputType::MONTH:
      return CheckBirthMonth(text);
    case InputType::DAY:
      return CheckBirthDay(text);
    case InputType::YEAR:
      return CheckBirthYear(text);
    case InputType::E_MAIL:
      return CheckEmail(text);
    case InputType::CODE:
      return CheckCode(text);
    case InputType::AGENT:
      return CheckAgent(text);
    // Meant for CONFIRMPASSWORD, but kinds without a check of their own, such as TOGGLE, end up
    // here too.
    default:
      return CheckConfirmPassword(text);
  }
}

MatchResult RegisterInputField::CheckID(const std::string& text) {
  // An id other than the confirmed one needs its action again, so _addCondition turns false on a
  // field that has one.
  if (text != m_confirmText) _addCondition = !useAction;
  const FieldRules::Verdict verdict = FieldRules::JudgeId(text);
  // The third line also waits for the length, as a text that is too short would otherwise be
  // ticked just for having no leading digit: "ab" gives false, true, false.
  ShowRules({verdict.length, verdict.characters, verdict.length && !verdict.digitFirst});
  // Explain would number an empty text 2, with both length and characters wrong, so it is answered
  // here.
  if (text.empty()) return {false, Lang::GET_UI("ERROR_REGISTER_ID_3")};
  return Explain(verdict, "ERROR_REGISTER_ID_", FieldRules::MIN_ID_LENGTH, FieldRules::MAX_ID_LENGTH);
}

MatchResult RegisterInputField::CheckPassword(const std::string& text) {
  const FieldRules::Verdict verdict = FieldRules::JudgePassword(text);
  // CheckConfirmPassword calls this too and marks its own line, so the list is left alone for
  // other kinds.
  if (inputType == InputType::PASSWORD) {
    if (text.empty()) {
      ShowRules({false, false});
      return {false, Lang::GET_UI("ERROR_REGISTER_PWD_3")};
    }
    if (useChangeColor) ShowRules({verdict.length, verdict.characters, AddCondition(text)});
  }
  return Explain(verdict, "ERROR_REGISTER_PWD_", FieldRules::MIN_PASSWORD_LENGTH, FieldRules::MAX_PASSWORD_LENGTH);
}

MatchResult RegisterInputField::CheckConfirmPassword(const std::string& text) {
  const MatchResult result =
      AddCondition(text) ? CheckPassword(text) : MatchResult{false, Lang::GET_UI("ERROR_REGISTER_CONFIRMPWD_1")};
  // The outcome belongs to the last line, however many there are. Without lines the index is -1,
  // which UpdateRuleByIndex ignores.
  if (_checkRules) _checkRules->UpdateRuleByIndex(_checkRules->RuleCount() - 1, result.passes);
  return result;
}

MatchResult RegisterInputField::CheckNickname(const std::string& text) {
  const FieldRules::Verdict verdict = FieldRules::JudgeNickname(text);
  // An empty text has no leading digit and would tick the second line, so it is given a single
  // failed result.
  ShowRules(text.empty() ? RuleResults{false} : RuleResults{verdict.length, !verdict.digitFirst});
  return {verdict.IsValid()};
}

MatchResult RegisterInputField::CheckBirthPart(InputType part, const std::string& text) {
  // The date's own rules read this part's validity, so it is stored before they are asked.
  const bool fits = FieldRules::FitsDatePart(part, text);
  // Only the text that the field holds may change its state; a question about another text leaves
  // _isValid alone.
  if (text == GetText()) _isValid = fits;
  // AddCondition gets the part's name here, such as "MONTH", not the text, and is asked only when
  // this part fits.
  const bool wholeDate = fits && AddCondition(EnumName(part));
  bool extension = false;
  // Goes through a copy, so an extension may change UpdateCheckRuleAdd while it runs. The last
  // answer counts, and without extensions it stays false.
  for (const RuleExtension& extend : std::vector(UpdateCheckRuleAdd)) extension = extend({wholeDate, false});
  ShowRules({wholeDate, extension});
  return {fits, fits ? "" : Lang::GET_UI("ERROR_REGISTER_BIRTH_1")};
}

MatchResult RegisterInputField::CheckEmail(const std::string& text) {
  // Changing a confirmed address undoes the confirmation and resets the partner field. Clearing
  // m_confirmText makes this happen once and not at each further key.
  if (!m_confirmText.empty() && m_confirmText != text) {
    m_confirmText.clear();
    _addCondition = false;
    ShowCheckMark(false);
    if (Partner()) Partner()->ResetRegisterInputField();
  }
  const bool passes = FieldRules::IsEmail(text);
  ShowRules({passes});
  return {passes};
}

MatchResult RegisterInputField::CheckCode(const std::string& text) {
  const bool passes = FieldRules::IsCode(text);
  ShowRules({passes});
  return {passes};
}

MatchResult RegisterInputField::CheckAgent(const std::string& text) {
  // Emptying the field leaves _addCondition as it was. A different agent turns it off, which lets
  // OnCheckRule enable the button again.
  if (!text.empty() && text != m_confirmText) _addCondition = false;
  return {!text.empty()};
}

}  // namespace quellin
