#include "ui/controls/texts.h"

#include "core/scene/tweening.h"
#include "core/text/string_utility.h"
#include "data/lang.h"
#include "engine/assets/content_check.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

constexpr int kMaskLength = 18;  // whatever the secret's own

}  // namespace

REGISTER_COMPONENT(CustomText);
REGISTER_COMPONENT(TextHandler);
REGISTER_COMPONENT(TextHandler_TextUI);
REGISTER_COMPONENT(ClickableText);
REGISTER_COMPONENT(TermsClickableText);

AT_START_UP(ContentCheck::AddFor<TextHandlerBase>([](TextHandlerBase& handler, ContentCheck& check) {
  check.RequireText(handler.Key(), "textKey");
}));

void CustomText::Describe(Fields& fields) {
  Text::Describe(fields);
  OPTIONAL_FIELDS(m_type);
}

void CustomText::SetValue(std::string_view value) {
  if (!value.empty() && value != GetText()) onValueChanged(std::string(value));
  m_hiddenText = value;
  value.empty() ? SetText("") : SetType(m_type);
}

void CustomText::SetType(TextType type) {
  m_type = type;
  SetText(type == TextType::Hidden ? Repeat("●", kMaskLength) : m_hiddenText);
}

void TextHandlerBase::OnEnable() {
  if (textKey.empty()) return;
  SetText(FormatTextWith(Lang::GET_UI(textKey), std::vector<FormatArg>(textParams.begin(), textParams.end())));
}

void TextHandler_TextUI::Describe(Fields& fields) {
  TextHandlerBase::Describe(fields);
  OPTIONAL_FIELDS(m_isQuotationMarks, m_isBlink);
}

void TextHandler_TextUI::SetText(std::string_view text) {
  const Ref<Text> label = GetComponent<Text>();
  label->SetText(m_isQuotationMarks ? StringUtility::AddQuotationMarks(text) : std::string(text));
  m_blink.Kill();
  if (m_isBlink) m_blink = GameUtil::BlinkTextAnim(label, 0.25s, 1.5s);
}

void ClickableText::Describe(Fields& fields) {
  REQUIRED_FIELDS(text);
  OPTIONAL_FIELDS(type, underLine);
}

void TextLinkEventHandler::AddLinkTag(LinkTag tag, const Callback<>& action) {
  if (Event<>& link = _linkEvent[tag]; link.IsEmpty() && tag != LinkTag::None) link.Add(action);
}

void TextLinkEventHandler::AddLinkAction(LinkTag tag, const Callback<>& action) {
  if (_linkEvent.contains(tag)) _linkEvent[tag].Add(action);
}

void TextLinkEventHandler::InvokeLink(LinkTag tag) {
  if (tag != LinkTag::None && _linkEvent.contains(tag)) _linkEvent[tag]();
}

void TermsClickableText::Describe(Fields& fields) {
  REQUIRED_FIELDS(_text);
  OPTIONAL_FIELDS(_textColor, _underLineImage, desc_Key);
}

void TermsClickableText::OnStart() { InitText(Lang::GET_UI(desc_Key)); }

void TermsClickableText::InitText(std::string_view OrginalText) {
  static const Regex link("^(?s)(.*?)<popup=(.*?)>(.*?)</popup>(.*)$");
  _clickableWordInfos.clear();
  _text->SetMarkup(true);
  std::string written, rest(OrginalText);
  const auto write = [&](const std::string& more) {
    _text->SetText(written += more);
    return _text->ShownText().size();
  };
  for (std::vector<std::string> parts; !(parts = link.Match(rest)).empty(); rest = parts[4]) {
    const size_t begin = write(parts[1]);
    const size_t end = write(fmt::format("<color=#{}>{}</color>", _textColor.ToHex(true), parts[3]));
    _clickableWordInfos.push_back({ParseEnum<LinkTag>(parts[2]).value_or(LinkTag::None), begin, end});
  }
  write(rest);
  AddPopupTagInText();
}

void TermsClickableText::AddPopupTagInText() {
  // A link that wraps has a strip for each line. Links beyond the last strip work without one.
  size_t used = 0;
  for (const ClickableWordInfo& word : _clickableWordInfos) {
    for (const Rect& line : _text->SelectionRects(word.begin, word.end)) {
      if (used == _underLineImage.size()) return;
      const Ref<Image> strip = _underLineImage[used++];
      strip->Rectangle()->SetWidth(line.size.x);
      strip->Object()->SetPosition(
          _text->Object()->ToWorld({line.min.x + line.size.x * strip->Rectangle()->Pivot().x, line.min.y, 0}));
      strip->SetColor(_textColor);
      strip->SetActive(true);
    }
  }
  while (used < _underLineImage.size()) _underLineImage[used++]->SetActive(false);
}

void TermsClickableText::OnPointerDown(const PointerEvent& event) {
  const Vec2 point = event.LocalPosition(*_text->Rectangle());
  for (const ClickableWordInfo& word : _clickableWordInfos) {
    for (const Rect& line : _text->SelectionRects(word.begin, word.end)) {
      if (line.Contains(point)) return TextLinkEventHandler::Instance()->InvokeLink(word.wordTag);
    }
  }
}

}  // namespace quellin
