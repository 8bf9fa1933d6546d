/*
 * Holds texts that do more than show a string: masked values, texts filled from a language key,
 * links in a paragraph and rolling numbers. The longest path is the terms paragraph. InitText
 * keeps the tagged original and shows a coloured copy, then AddPopupTagInText records where each
 * link lies in the original and places the underlines. A press goes from the point to a shown
 * byte, back to an original byte, and on by tag to the shared TextLinkEventHandler.
 */
#include "ui/controls/texts.h"

#include <algorithm>

#include "core/scene/tweening.h"
#include "core/text/string_utility.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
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
  // Listeners run before the value is stored, so in them hiddenText() still gives the old one.
  if (!value.empty() && value != GetText()) onValueChanged(std::string(value));
  m_hiddenText = value;
  // An empty value skips SetType, so that no dots stand for nothing.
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
  // This runs at each enabling, so an earlier blink must end before a new one starts on the same
  // label.
  m_blink.Kill();
  if (m_isBlink) m_blink = GameUtil::BlinkTextAnim(label, 0.25s, 1.5s);
}

void ClickableText::Describe(Fields& fields) {
  REQUIRED_FIELDS(text);
  OPTIONAL_FIELDS(type, underLine);
}

Color ClickableText::underLineColor() const { return underLine->GetColor(); }
void ClickableText::SetUnderLineColor(Color color) { underLine->SetColor(color); }
Vec2 ClickableText::underLinePosition() const { return underLine->Rectangle()->AnchoredPosition(); }
void ClickableText::SetUnderLinePosition(Vec2 position) { underLine->Rectangle()->SetAnchoredPosition(position); }
Color ClickableText::outLineColor() const { return text->OutlineColor(); }
void ClickableText::SetOutLineColor(Color color) { text->SetOutline(text->OutlineWidth(), color); }
float ClickableText::outLineDistance() const { return text->OutlineWidth(); }
void ClickableText::SetOutLineDistance(float distance) { text->SetOutline(distance, text->OutlineColor()); }

void TextLinkEventHandler::AddLinkTag(LinkTag tag, const Callback<>& action) {
  // The lookup makes the entry even when nothing is added, which opens the tag to AddLinkAction.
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
  static const Regex open(TAG_OPEN_REGEX), close(TAG_CLOSE_REGEX);
  _originelText = OrginalText;
  _text->SetMarkup(true);
  _text->SetText(
      close.Replace(open.Replace(_originelText, fmt::format("<color=#{}>", _textColor.ToHex(true))), "</color>"));
  AddPopupTagInText();
}

void TermsClickableText::AddPopupTagInText() {
  static const Regex find(FIND_TAG_REGEX);
  _clickableWordInfos.clear();
  _underLineCount = 0;
  size_t from = 0;
  for (const std::string& found : find.Matches(_originelText)) {
    const size_t split = found.find('>');
    if (split == std::string::npos) continue;
    // Searching on from the last link keeps two identical links apart; from the start, both would
    // be found at the first one.
    const size_t at = _originelText.find(fmt::format("<popup={}</popup>", found), from);
    if (at == std::string::npos) continue;
    from = at + found.size();
    const std::string word = found.substr(split + 1);
    // With "See " before a ShowTerms01 link on "the terms", at is 4 and split is 11, so the word
    // starts at 4 + 7 + 11 + 1 = 23, and its 9 bytes end at 31.
    const size_t wordIndex = at + std::string_view("<popup=").size() + split + 1;
    // An unknown tag becomes None, which InvokeLink ignores. An empty word gets the length -1, so
    // no press can hit it.
    _clickableWordInfos.push_back({ParseEnum<LinkTag>(found.substr(0, split)).value_or(LinkTag::None),
                                   static_cast<int>(wordIndex), static_cast<int>(word.size()) - 1});
    if (word.empty()) continue;
    for (const Rect& line : _text->SelectionRects(ShownIndex(wordIndex), ShownIndex(wordIndex + word.size()))) {
      // Leaves only the loop over this link's lines, so later links are still recorded.
      if (_underLineCount == std::ssize(_underLineImage)) break;
      const Ref<Image> strip = _underLineImage[_underLineCount++];
      strip->Rectangle()->SetWidth(line.size.x);
      strip->Object()->SetPosition(
          _text->Object()->ToWorld({line.min.x + line.size.x * strip->Rectangle()->Pivot().x, line.min.y, 0}));
      strip->SetColor(_textColor);
      strip->SetActive(true);
    }
  }
  // An earlier layout may have used more strips than this one.
  for (size_t unused = _underLineCount; unused < _underLineImage.size(); ++unused) {
    _underLineImage[unused]->SetActive(false);
  }
}

// Counts the bytes outside tags, where every '<' is taken to open a tag that runs to the next '>'.
// The word that starts at 23 after "See " and its tag is shown at 4.
size_t TermsClickableText::ShownIndex(size_t original) const {
  size_t shown = 0;
  for (size_t i = 0; i < original && i < _originelText.size(); ++i) {
    if (_originelText[i] == '<') {
      i = std::min(_originelText.find('>', i), _originelText.size());
    } else {
      ++shown;
    }
  }
  return shown;
}

// The way back, which steps over a tag before it compares the count: shown byte 4 gives 23, the
// word's start, and not the '<' at 4.
size_t TermsClickableText::OriginalIndex(size_t shown) const {
  size_t i = 0;
  for (size_t passed = 0; i < _originelText.size(); ++i) {
    if (_originelText[i] == '<') {
      i = std::min(_originelText.find('>', i), _originelText.size());
    } else if (passed++ == shown) {
      break;
    }
  }
  return i;
}

int TermsClickableText::GetIndexOfClick(Vec2 position) const {
  const std::string& shown = _text->ShownText();
  const auto covers = [&](size_t begin) {
    // Takes in the UTF-8 continuation bytes, so that the whole character is measured.
    size_t end = begin + 1;
    while (end < shown.size() && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) ++end;
    return std::ranges::any_of(_text->SelectionRects(begin, end),
                               [&](const Rect& box) { return box.Contains(position); });
  };
  // The nearest caret lies on either side of the character under the point.
  const size_t caret = _text->IndexAt(position);
  // At caret 0, caret - 1 wraps to the largest size_t and fails the range test. A caret of 6,
  // after a three-byte character at 3 to 5, also tries 5, which steps back to 3.
  for (size_t begin : {caret, caret - 1}) {
    while (begin < shown.size() && begin > 0 && (static_cast<unsigned char>(shown[begin]) & 0xC0) == 0x80) --begin;
    if (begin < shown.size() && covers(begin)) return static_cast<int>(OriginalIndex(begin));
  }
  return -1;
}

void TermsClickableText::OnPointerDown(const PointerEvent& event) {
  const int index = GetIndexOfClick(event.LocalPosition(*_text->Rectangle()));
  if (index < 0) return;
  for (const ClickableWordInfo& word : _clickableWordInfos) {
    if (index >= word.wordStartIndex && index <= word.wordStartIndex + word.wordLength) {
      TextLinkEventHandler::Instance()->InvokeLink(word.wordTag);
    }
  }
}

// Takes its arguments by value, since it reads them after each co_await. For "1,234" the label
// counts up from 0, then from 04, from 034 and from 0,234.
Routine RollDigits(Ref<Text> label, std::string amount, Seconds perDigit, std::string format) {
  const auto show = [&](const std::string& text) { label->SetText(format.empty() ? text : FormatText(format, text)); };
  std::string settled;
  for (auto character = amount.rbegin(); character != amount.rend(); ++character) {
    if (*character != ',') {
      int digit = 0;
      co_await Stepped(perDigit, [&](float done) {
        if (done < 1) show(std::to_string(digit++ % 10) + settled);
      });
    }
    settled.insert(settled.begin(), *character);
  }
  // The loop only shows digits in motion, so the settled first one appears here.
  show(amount);
}

}  // namespace quellin
