#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/selectable.h"

namespace quellin {

class Text;
class TextMarks;

// What a field lets the player type. `Password` and `Pin` are masked, and cannot be copied.
NAMED_ENUM(InputContent, Standard, Integer, Decimal, Alphanumeric, Email, Password, Pin);

class InputField : public Selectable, public DragHandler {
 public:
  void Describe(Fields& fields) override;

  const std::string& GetText() const { return m_value; }
  // Cuts to the length limit, then raises `ValueChanged` if the text differs. Only what the player enters is validated.
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextSilently(std::string_view text) { Set(text, false); }

  InputContent ContentType() const { return m_content; }
  void SetContentType(InputContent content);
  void SetMaskCharacter(char32_t mask);
  // In UTF-16 units, as the servers count; 0 is no limit.
  void SetCharacterLimit(int limit);
  // Whether input methods may compose characters.
  void SetComposition(bool allowed);

  // Whether it takes what is typed. Selecting the field starts that; Return, Escape and deselecting end it.
  bool IsEditing() const { return m_editing; }
  void BeginEditing();
  void EndEditing();
  // Whether the selected object is a field: shortcuts keep quiet then.
  static bool IsAnySelected();

  // Counted in characters.
  void SetCaretPosition(int position) { SetSelection(position, position); }
  void SetSelection(int anchor, int caret);
  void SelectAll();
  void MoveCaretToEnd();
  std::string SelectedText() const;

  Ref<Text> TextComponent() const { return m_text; }
  // Enabled exactly while the field is empty; whether its object is active is left to others.
  Ref<Text> Placeholder() const { return m_placeholder; }

  // Gets the text, the index and a character that the content type allows. Gives what to insert, or 0 for nothing.
  Callback<char32_t(const std::string&, int, char32_t)> Validator;

  ActionEvent<const std::string&> ValueChanged;
  // Return was pressed. `EditEnded` follows, unless `keepEditing` is set.
  ActionEvent<const std::string&> Submitted;
  ActionEvent<const std::string&> EditEnded;
  ActionEvent<bool> FocusChanged;

 protected:
  // The content type's rule, then `Validator`.
  virtual char32_t Validate(const std::string& text, int index, char32_t character) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnFieldsChanged() override;
  void OnPointerDown(const PointerEvent& event) override;
  // A drag up or down a one-line field is left to the list behind it.
  bool TakesDrag(const PointerEvent& event) const override;
  void OnDrag(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  bool OnKey(const Device::KeyChange& key) override;
  void OnText(std::string_view text) override { Insert(text); }
  void OnComposition(std::string_view text) override;
  bool ShowsFocus() const override { return m_editing; }

 private:
  bool IsMasked() const { return m_content == InputContent::Password || m_content == InputContent::Pin; }
  void Set(std::string_view text, bool notify);
  void Commit(const std::u32string& characters, int caret);
  void Insert(std::string_view text);
  void Erase(int direction);
  void OnShortcut(Key key);
  bool OnMovement(Key key);
  void OnReturn(bool repeat);
  int Neighbour(int direction, bool byWord) const;
  int IndexAt(Vec2 pointInText) const;
  size_t ShownOffset(int index) const;
  void ShowText();
  void ShowCaret();

  std::string m_value;
  InputContent m_content = InputContent::Standard;
  int m_limit = 0;
  bool m_multiline = false, m_readOnly = false, m_composes = true, m_keepEditing = false;
  // The click that starts editing a one-line field selects its text.
  bool m_selectOnFocus = false;
  Ref<Text> m_text, m_placeholder;
  Ref<TextMarks> m_caretMark, m_selectionMark;

  std::string m_composition;
  char32_t m_mask = U'•';
  int m_anchor = 0, m_caret = 0;
  // Where the press that a drag continues was, or the anchor that Shift kept.
  int m_dragAnchor = 0;
  double m_blinkStart = 0;
  bool m_editing = false;
  int64_t m_editingSince = -1;
};

}  // namespace quellin
