#pragma once

#include <map>

#include "core/singleton.h"
#include "engine/animation/tween.h"
#include "engine/input/pointer.h"
#include "engine/text/text.h"

namespace quellin {

class Image;

// A text that can hide its words, such as a secret key, behind a fixed row of dots. Write it with `SetValue`.
class CustomText final : public Text {
 public:
  NAMED_ENUM(TextType, Text, Hidden);

  void Describe(Fields& fields) override;

  void SetValue(std::string_view value);
  // The words, hidden or not.
  const std::string& hiddenText() const { return m_hiddenText; }
  TextType type() const { return m_type; }
  void SetType(TextType type);

  // With each new value but the empty one.
  Event<const std::string&> onValueChanged;

 private:
  std::string m_hiddenText;
  TextType m_type = TextType::Text;
};

// Fills the text on its object from a key and parameters, whenever it is enabled.
class TextHandlerBase : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(textKey, textParams); }
  const std::string& Key() const { return textKey; }

 protected:
  virtual void SetText(std::string_view text) = 0;

 private:
  void OnEnable() override;

  std::string textKey;
  std::vector<std::string> textParams;
};

class TextHandler final : public TextHandlerBase {
  void SetText(std::string_view text) override { GetComponent<Text>()->SetText(text); }
};

// May also quote the text, and make it blink.
class TextHandler_TextUI final : public TextHandlerBase {
 public:
  void Describe(Fields& fields) override;

 private:
  void SetText(std::string_view text) override;
  void OnDestroy() override { m_blink.Kill(); }

  bool m_isQuotationMarks = false;
  bool m_isBlink = false;
  Tween m_blink;
};

// Reports a press anywhere on its text. It may be drawn underlined, by an image below it, or outlined.
class ClickableText : public Component, public PressHandler {
 public:
  NAMED_ENUM(ClickTextType, None, UnderLine, OutLine);

  void Describe(Fields& fields) override;

  Color underLineColor() const;
  void SetUnderLineColor(Color color);
  Vec2 underLinePosition() const;
  void SetUnderLinePosition(Vec2 position);
  // The text draws its own outline.
  Ref<Text> outLine() const { return text; }
  Color outLineColor() const;
  void SetOutLineColor(Color color);
  float outLineDistance() const;
  void SetOutLineDistance(float distance);

  Ref<Text> text;
  Ref<Image> underLine;
  Event<const PointerEvent&, const std::string&> OnTextClick;

 private:
  void OnPointerDown(const PointerEvent& event) override { OnTextClick(event, text->GetText()); }

  ClickTextType type = ClickTextType::None;
};

NAMED_ENUM(LinkTag, None, ShowTerms01, ShowTerms02, Orl_ShowTerms01, Orl_ShowTerms02, Orl_ShowTerms03);

// What each link in a text does.
class TextLinkEventHandler final : public Singleton<TextLinkEventHandler> {
 public:
  // Only for a tag that has no action yet, or whose actions have gone with their owners.
  void AddLinkTag(LinkTag tag, const Callback<>& action);
  // Only for a tag that has been added.
  void AddLinkAction(LinkTag tag, const Callback<>& action);
  void RemoveActionToLinkTag(LinkTag tag) { _linkEvent.erase(tag); }
  void LinkClear() { _linkEvent.clear(); }
  void InvokeLink(LinkTag tag);

 private:
  std::map<LinkTag, Event<>> _linkEvent;
};

// A paragraph in which "<popup=TAG>words</popup>" is a coloured, underlined link. The underlines are images below it,
// one for each line that a link takes; links beyond the last image work without one.
class TermsClickableText final : public Component, public PressHandler {
 public:
  static constexpr std::string_view TAG_OPEN_REGEX = R"(\<popup=(.*?)\>)";
  static constexpr std::string_view TAG_CLOSE_REGEX = R"(\</popup\>)";
  // A link's tag and word, joined by '>'.
  static constexpr std::string_view FIND_TAG_REGEX = R"((?<=\<popup=)(.*?)(?=\</popup\>))";

  void Describe(Fields& fields) override;

  void InitText(std::string_view OrginalText);
  void AddPopupTagInText();
  // The index in the paragraph with its tags of the character under the point, in the text's own space; -1 for none.
  int GetIndexOfClick(Vec2 position) const;

 private:
  struct ClickableWordInfo {
    LinkTag wordTag;
    // Bytes of `_originelText`: the word covers `wordStartIndex` to `wordStartIndex` + `wordLength`, both included.
    int wordStartIndex, wordLength;
  };

  void OnStart() override;
  void OnRectChanged() override { AddPopupTagInText(); }
  void OnPointerDown(const PointerEvent& event) override;
  // Between a byte of `_originelText` and one of the text shown, which lacks the tags.
  size_t ShownIndex(size_t original) const;
  size_t OriginalIndex(size_t shown) const;

  Color _textColor = kWhite;
  std::vector<Ref<Image>> _underLineImage;
  int _underLineCount = 0;
  Ref<Text> _text;
  std::string _originelText;
  std::string desc_Key = "POPUP_TERMS_INFO";
  std::vector<ClickableWordInfo> _clickableWordInfos;
};

// Settles `amount` in the label from its last character to its first: each digit turns through 0 to 9 for `perDigit`
// before it stands, and a comma stands with the digit before it. `format` places what is shown, as `FormatText`
// places its first argument; empty, the text is shown as it is.
Routine RollDigits(Ref<Text> label, std::string amount, Seconds perDigit, std::string format = {});

}  // namespace quellin
