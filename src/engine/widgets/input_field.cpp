/*
 * Edits one string that is stored as UTF-8, while the caret and the anchor count whole code
 * points. Keys, typed text, pastes and finished compositions end in `Insert` or `Erase`, and both
 * hand their result to `Commit`, which stores it, redraws and notifies. Text set by code goes
 * through `Set` instead and skips validation. `ShowText` pushes the value, masked if need be and
 * with the pending composition at the caret, into the text component. While editing, `ShowCaret`
 * then places the marks and scrolls the text in each late update. `m_caret` must lie within the
 * value before `ShowText` runs, because the composition is inserted there.
 */
#include "engine/widgets/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/base/strings.h"
#include "engine/render/canvas_mesh.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"

namespace quellin {

// The caret or the selection: boxes in the space of the text, whose child it is.
class TextMarks final : public Graphic {
 public:
  // Keeps the marks from catching a press that is meant for the field under them.
  TextMarks() { m_raycastTarget = false; }
  void SetBoxes(const std::vector<Rect>& boxes) { Change(m_boxes, boxes); }

 private:
  void BuildMesh(CanvasMesh& mesh) override {
    for (const Rect& box : m_boxes) mesh.AddQuad(box, SolidColor());
  }

  std::vector<Rect> m_boxes;
};

REGISTER_COMPONENT(TextMarks);
REGISTER_COMPONENT(InputField);

namespace {

constexpr float kCaretWidth = 3;
constexpr double kBlinkPeriod = 1.06;
constexpr char32_t kJoiner = 0x200D;

// Counts code points, not bytes: "é" as one code point is two bytes and gives 1.
int Length(std::string_view text) { return static_cast<int>(ToUtf32(text).size()); }

// Whether the character at `index` belongs to the one before it, as an accent or a part of an emoji does.
bool Continues(std::u32string_view text, int index) {
  // Needs an `index` of at least 1 and below the size, as it looks at the character before. A
  // joiner binds on both sides, so an emoji built from several parts is passed in one step.
  const char32_t each = text[index];
  const bool skinTone = each >= 0x1F3FB && each <= 0x1F3FF;
  return UnicodeCategory(each).starts_with('M') || skinTone || each == kJoiner || text[index - 1] == kJoiner;
}

// Judges one character against the text as it stands before the insertion, with `index` as the
// place where it would go. Characters beyond ASCII become '\0' and so fail every rule but those of
// `Standard` and `Password`.
bool Allows(InputContent content, const std::string& text, int index, char32_t character) {
  const char ascii = character < 0x80 ? static_cast<char>(character) : '\0';
  const bool digit = IsAsciiDigit(ascii), letter = ascii && IsLetter(character);
  // Nothing may go in front of a leading minus: with "-5" and the caret at 0, both a digit and a
  // second minus are refused.
  const bool beforeSign = index == 0 && text.starts_with('-'), sign = ascii == '-' && index == 0;
  switch (content) {
    case InputContent::Integer:
      return !beforeSign && (digit || sign);
    case InputContent::Decimal:
      return !beforeSign && (digit || sign || (ascii == '.' && !Contains(text, ".")));
    case InputContent::Alphanumeric:
      return digit || letter;
    case InputContent::Email:
      return digit || letter || (ascii == '@' && !Contains(text, "@")) ||
             (ascii && Contains(".!#$%&'*+-/=?^_`{|}~", {&ascii, 1}));
    case InputContent::Pin:
      return digit;
    case InputContent::Standard:
    case InputContent::Password:
      break;
  }
  return true;
}

}  // namespace

void InputField::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Optional("value", m_value);
  fields.Optional("content", m_content);
  fields.Optional("limit", m_limit);
  fields.Optional("multiline", m_multiline);
  fields.Optional("readOnly", m_readOnly);
  fields.Optional("composes", m_composes);
  fields.Optional("keepEditing", m_keepEditing);
  fields.Optional("selectOnFocus", m_selectOnFocus);
  fields.Required("text", m_text);
  fields.Optional("placeholder", m_placeholder);
  fields.Required("caret", m_caretMark);
  fields.Required("selection", m_selectionMark);
  fields.Optional("onValueChanged", ValueChanged.actions);
  fields.Optional("onSubmit", Submitted.actions);
  fields.Optional("onEndEdit", EditEnded.actions);
  fields.Optional("onFocusChanged", FocusChanged.actions);
}

void InputField::SetContentType(InputContent content) {
  m_content = content;
  ShowText();
}

void InputField::SetMaskCharacter(char32_t mask) {
  m_mask = mask;
  ShowText();
}

void InputField::SetCharacterLimit(int limit) {
  m_limit = std::max(limit, 0);
  // Runs the present text through the new limit, so listeners hear of it if that cuts something
  // off.
  SetText(m_value);
}

void InputField::SetComposition(bool allowed) { m_composes = allowed; }

void InputField::Set(std::string_view text, bool notify) {
  // Makes a copy before anything is changed, since `text` may be a view of `m_value` itself, as it
  // is when the limit is set.
  std::string value = m_limit > 0 ? Utf16Substring(ToValidUtf8(text), 0, m_limit) : ToValidUtf8(text);
  if (value == m_value) return;
  // A listener that reformats what was typed leaves the caret as far from the end as it was.
  m_anchor = m_caret = std::max(Length(value) - std::max(Length(m_value) - m_caret, 0), 0);
  // Must come after the caret is worked out from the old length. With "1234" and the caret at 4, a
  // change to "1,234" puts it at 5.
  m_value = value;
  ShowText();
  if (notify) ValueChanged(value);
}

// Redraws even when the text is the same, because the caret may have moved. Listeners get the
// local string, which stays as it is if one of them sets the text again.
void InputField::Commit(const std::u32string& characters, int caret) {
  const std::string value = ToUtf8(characters);
  const bool changed = value != std::exchange(m_value, value);
  m_anchor = m_caret = caret;
  ShowText();
  if (changed) ValueChanged(value);
}

char32_t InputField::Validate(const std::string& text, int index, char32_t character) const {
  if (!Allows(m_content, text, index, character)) return 0;
  return Validator ? Validator(text, index, character) : character;
}

// Works on a copy from which the selection is already gone, so the replaced characters count
// neither for the limit nor for the validation.
void InputField::Insert(std::string_view text) {
  if (!m_editing || m_readOnly || !IsUsable()) return;
  // What arrives here takes the place of the pending composition.
  m_composition.clear();
  std::u32string characters = ToUtf32(m_value);
  const int start = std::min(m_anchor, m_caret);
  characters.erase(start, std::abs(m_caret - m_anchor));
  int caret = start;
  for (const char32_t typed : ToUtf32(text)) {
    // Drops control characters, so a pasted "\r\n" leaves a single line break in a multiline field
    // and nothing in a one-line field.
    if (UnicodeCategory(typed) == "Cc" && !(typed == '\n' && m_multiline)) continue;
    // Encoded anew for each character, so that the rules see those accepted just before: "1.2.3"
    // pasted into an empty `Decimal` field becomes "1.23".
    const std::string present = ToUtf8(characters);
    const char32_t accepted = Validate(present, caret, typed);
    if (accepted == 0) continue;
    // A refused character is skipped, but the first one over the limit ends the insertion. With a
    // limit of 3, pasting "cde" behind "ab" gives "abc".
    if (m_limit > 0 && Utf16Length(present + ToUtf8(accepted)) > static_cast<size_t>(m_limit)) break;
    characters.insert(caret++, 1, accepted);
  }
  // A refused character does not wipe the selection.
  if (caret == start) return ShowText();
  Commit(characters, caret);
}

// Removes the selection if there is one, whatever the direction; callers that pass 0 make sure
// that there is. Otherwise it removes what lies between the caret and its neighbour, which at
// either end of the text can be nothing, and then no change is raised.
void InputField::Erase(int direction) {
  if (m_readOnly) return;
  const int other = m_anchor != m_caret ? m_anchor : Neighbour(direction, Input::IsControlHeld());
  const int start = std::min(other, m_caret);
  Commit(ToUtf32(m_value).erase(start, std::abs(other - m_caret)), start);
}

int InputField::Neighbour(int direction, bool byWord) const {
  const std::u32string text = ToUtf32(m_value);
  const int length = static_cast<int>(text.size());
  // A masked text jumps to its end instead, so that the stops do not give away where its words
  // begin.
  if (byWord && IsMasked()) return direction < 0 ? 0 : length;
  // Looks at the characters on both sides of `index`, which the loop below keeps strictly inside
  // the text. By word it stops where a word begins: in "one two", Control with Right from 0 and
  // with Left from 7 both reach 4.
  const auto isStop = [&](int index) {
    return byWord ? IsWhiteSpace(text[index - 1]) && !IsWhiteSpace(text[index]) : !Continues(text, index);
  };
  int index = m_caret + direction;
  while (index > 0 && index < length && !isStop(index)) index += direction;
  return std::clamp(index, 0, length);
}

void InputField::BeginEditing() {
  if (m_editing || !IsUsable()) return;
  // Set before `Select`, so that `OnSelect` sees an edit under way and does not start another. The
  // check after it covers a listener or deselection that ended the editing meanwhile.
  m_editing = true;
  Select();
  if (!m_editing) return;
  Input::BeginTextEntry(Pointer::ScreenRect(*Rectangle()), m_composes && !IsMasked());
  // Lets `OnPointerDown` tell the press that began the editing from a later one.
  m_editingSince = Time::Frame();
  MoveCaretToEnd();
  RefreshLook();
  FocusChanged(true);
}

void InputField::EndEditing() {
  if (!m_editing) return;
  // Has to run while `m_editing` is still set, or `Insert` would refuse. It gets a copy because
  // `Insert` clears `m_composition` before it reads the text.
  if (!m_composition.empty()) Insert(std::string(m_composition));
  // The insertion may have notified a listener that ended the editing itself; the exchange lets
  // the rest run only once.
  if (!std::exchange(m_editing, false)) return;
  m_composition.clear();
  Input::EndTextEntry();
  ShowText();
  RefreshLook();
  EditEnded(std::string(m_value));
  // A listener may have begun again.
  if (!m_editing) FocusChanged(false);
}

bool InputField::IsAnySelected() {
  const Ref<SceneObject> selected = Focus::Selected();
  return selected && selected->GetComponent<InputField>();
}

void InputField::SetSelection(int anchor, int caret) {
  const int length = Length(m_value);
  m_anchor = std::clamp(anchor, 0, length);
  m_caret = std::clamp(caret, 0, length);
  // Restarts the blink, so the caret is visible right after each move.
  m_blinkStart = Time::RealNow();
}

void InputField::SelectAll() { SetSelection(0, Length(m_value)); }
void InputField::MoveCaretToEnd() { SetCaretPosition(Length(m_value)); }

std::string InputField::SelectedText() const {
  return ToUtf8(ToUtf32(m_value).substr(std::min(m_anchor, m_caret), std::abs(m_caret - m_anchor)));
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (!Engine::Get().IsQuitting()) EndEditing();
}

void InputField::OnFieldsChanged() {
  Selectable::OnFieldsChanged();
  // The fields may have brought a shorter value, so the caret is clamped before `ShowText` uses
  // it.
  SetSelection(m_anchor, m_caret);
  if (IsActiveAndEnabled()) ShowText();
}

void InputField::OnLateUpdate() {
  if (m_editing) ShowCaret();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  // Here the selection comes from `BeginEditing`, which goes on by itself afterwards.
  if (m_editing) return;
  BeginEditing();
  if (Focus::IsByKeyboard()) SelectAll();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  EndEditing();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  BeginEditing();
  if (!m_editing) return;
  // The press selected the field before it came here, and that began editing.
  const bool focusing = m_editingSince == Time::Frame();
  const int index = IndexAt(event.LocalPosition(*m_text->Rectangle()));
  // Stored before the whole text may be selected below, so a drag after a double click starts from
  // the clicked place.
  m_dragAnchor = Input::IsShiftHeld() ? m_anchor : index;
  // A click places the caret where it falls. A field that holds an amount to be typed over selects it at the click
  // that starts editing, as Tab does; once editing, a click places the caret there too.
  if (event.clickCount > 1 || (focusing && m_selectOnFocus && !m_multiline)) return SelectAll();
  SetSelection(m_dragAnchor, index);
}

bool InputField::TakesDrag(const PointerEvent& event) const {
  const Vec2 way = glm::abs(event.position - event.pressPosition);
  return m_editing && (m_multiline || way.x >= way.y);
}

void InputField::OnDrag(const PointerEvent& event) {
  SetSelection(m_dragAnchor, IndexAt(event.LocalPosition(*m_text->Rectangle())));
}

void InputField::OnComposition(std::string_view text) {
  if (!m_editing || m_readOnly || !m_composes || IsMasked()) return;
  // The first stroke replaces the selection, as a typed character would.
  if (!text.empty() && m_anchor != m_caret) Erase(0);
  // Kept apart from `m_value` and only displayed, so it is neither validated nor reported until it
  // is inserted.
  m_composition = text;
  ShowText();
}

bool InputField::OnKey(const Device::KeyChange& key) {
  const bool isReturn = key.key == Key::Return || key.key == Key::KeypadEnter;
  if (!m_editing) {
    // A held Return must not reopen the field that its first press has just submitted and closed.
    if (isReturn && !key.repeat) BeginEditing();
    return m_editing;
  }
  if (key.key == Key::Tab || !IsUsable()) return false;

  if (!m_composition.empty()) {
    Focus::Consume(key.key);  // The input method has the keys.
  } else if (isReturn) {
    OnReturn(key.repeat);
  } else if (key.key == Key::Backspace || key.key == Key::Delete) {
    Erase(key.key == Key::Delete ? 1 : -1);
  } else if (key.key == Key::Escape) {
    Focus::Consume(key.key);
    // Deselecting leads to `EndEditing` through `OnDeselect`. The text stays as typed; no earlier
    // value is restored.
    Focus::Select(nullptr);
  } else if (!OnMovement(key.key) && Input::IsControlHeld()) {
    OnShortcut(key.key);
  }
  // Claims the keys that did nothing here as well, so typing sets off no other key handling.
  return true;
}

void InputField::OnReturn(bool repeat) {
  if (m_multiline) return Insert("\n");
  if (repeat) return;
  // Passes a copy, as a listener may change the text. It may also destroy the field, hence the
  // check that follows.
  Submitted(std::string(m_value));
  if (IsAlive() && !m_keepEditing) EndEditing();
}

void InputField::OnShortcut(Key key) {
  if (key == Key::A) SelectAll();
  if (key == Key::V) Insert(Input::Clipboard());
  if ((key != Key::C && key != Key::X) || IsMasked() || m_anchor == m_caret) return;
  Input::SetClipboard(SelectedText());
  // In a read-only field `Erase` does nothing, so a cut there just copies.
  if (key == Key::X) Erase(0);
}

bool InputField::OnMovement(Key key) {
  const bool extend = Input::IsShiftHeld();
  // Stays 0 for Home and Up, which have no branch of their own outside multiline fields.
  int caret = 0;
  if (key == Key::Left || key == Key::Right) {
    // Without Shift, an arrow collapses the selection to the edge on its side: with 2 to 5
    // selected, Left gives 2 and Right gives 5.
    const int edge = key == Key::Left ? std::min(m_anchor, m_caret) : std::max(m_anchor, m_caret);
    caret = m_anchor != m_caret && !extend ? edge : Neighbour(key == Key::Left ? -1 : 1, Input::IsControlHeld());
  } else if (m_multiline && (key == Key::Up || key == Key::Down)) {
    const Rect here = m_text->CaretRect(ShownOffset(m_caret));
    // Aims one caret height above or below the middle of the caret; y points up.
    caret = IndexAt(here.Center() + Vec2(0, key == Key::Up ? here.size.y : -here.size.y));
  } else if (m_multiline && (key == Key::Home || key == Key::End) && !Input::IsControlHeld()) {
    // The ends of the caret's line; with Control, of the whole text.
    const Rect here = m_text->CaretRect(ShownOffset(m_caret)), area = m_text->TextBounds();
    // Aims just outside the text at the height of the caret, so the nearest character is the first
    // or last of that line.
    caret = IndexAt({key == Key::Home ? area.min.x - 1 : area.Max().x + 1, here.Center().y});
  } else if (key == Key::End || key == Key::Down) {
    caret = Length(m_value);
  } else if (key != Key::Home && key != Key::Up) {
    return false;
  }
  SetSelection(extend ? m_anchor : caret, caret);
  return true;
}

int InputField::IndexAt(Vec2 pointInText) const {
  // Turns a byte offset in the shown text into a character count. That holds for masked text too,
  // where each character is replaced by one mask: three "•" are nine bytes, and offset 6 gives 2.
  return Length(std::string_view(m_text->ShownText()).substr(0, m_text->IndexAt(pointInText)));
}

// The reverse of `IndexAt`: the byte offset of a character in the shown text, stopping at its end.
size_t InputField::ShownOffset(int index) const {
  const std::string& shown = m_text->ShownText();
  size_t offset = 0;
  for (; index > 0 && offset < shown.size(); --index) NextCharacter(shown, offset);
  return offset;
}

void InputField::ShowText() {
  std::u32string shown = ToUtf32(m_value);
  if (IsMasked()) std::ranges::fill(shown, m_mask);
  shown.insert(m_caret, ToUtf32(m_composition));
  // Typed text that looks like markup has to appear as it was typed.
  m_text->SetMarkup(false);
  m_text->SetText(ToUtf8(shown));
  if (m_placeholder) m_placeholder->SetEnabled(shown.empty());
  m_blinkStart = Time::RealNow();
  // While editing, the marks and the scroll position belong to `ShowCaret`; otherwise they are
  // cleared and the text returns to its start.
  if (m_editing) return;
  m_caretMark->SetBoxes({});
  m_selectionMark->SetBoxes({});
  m_text->Rectangle()->SetAnchoredPosition(Vec2(0));
}

void InputField::ShowCaret() {
  // During a composition the caret stands behind it and the anchor before it, so the composed part
  // is marked like a selection.
  const int caret = m_caret + Length(m_composition), anchor = m_composition.empty() ? m_anchor : m_caret;
  Rect box = m_text->CaretRect(ShownOffset(caret));
  box.size.x = kCaretWidth;
  // Lit for the first 0.53 seconds of each period.
  const bool lit = std::fmod(Time::RealNow() - m_blinkStart, kBlinkPeriod) < kBlinkPeriod / 2;
  m_caretMark->SetBoxes(lit && !m_readOnly ? std::vector{box} : std::vector<Rect>());
  m_selectionMark->SetBoxes(
      m_text->SelectionRects(ShownOffset(std::min(anchor, caret)), ShownOffset(std::max(anchor, caret))));

  // Slides the text under its mask, no further than it takes to show the caret and to leave no gap at the end.
  const Rect area = m_text->Area(), bounds = m_text->TextBounds();
  // With an area from 0 to 100 and text from 0 to 150, the shift is held between -53 and 0. A
  // caret box from 148 to 151 then pulls a shift of 0 to -51.
  Vec2 shift = m_text->Rectangle()->AnchoredPosition();
  shift =
      glm::clamp(shift, glm::min(area.Max() - bounds.Max() - kCaretWidth, 0.f), glm::max(area.min - bounds.min, 0.f));
  shift = glm::max(glm::min(shift, area.Max() - box.Max()), area.min - box.min);
  m_text->Rectangle()->SetAnchoredPosition(m_multiline ? Vec2(0, shift.y) : Vec2(shift.x, 0));
}

}  // namespace quellin
