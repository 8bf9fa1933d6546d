/*
 * Shows the chosen option in a caption and, while open, a popup list with one toggle per option.
 * The toggles are copies of a template, made on each opening and destroyed on closing, so the
 * options change only while the list is closed. Opening fills the list, sizes and places it, then
 * marks the current value. The marked item follows the arrow keys and is separate from the value,
 * which changes only when an item is chosen.
 */
#include "engine/widgets/dropdown.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"

namespace quellin {

REGISTER_COMPONENT(Dropdown);

namespace {

constexpr float kGap = 8;

// A key takes precedence over plain text. An option without a sprite hides the picture, and a
// default option blanks the caption.
void ShowOption(const DropdownOption& option, Ref<Text> text, Ref<Image> image) {
  if (text) option.key.empty() ? text->SetText(option.text) : text->SetKey(option.key);
  if (!image) return;
  image->SetSprite(option.sprite);
  image->SetActive(option.sprite != nullptr);
}

template <class T>
Ref<T> Part(const Toggle& item, std::string_view name) {
  const Ref<SceneObject> object = item.Object()->FindDescendant(name);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void DropdownOption::Describe(Fields& fields) { OPTIONAL_FIELDS(text, sprite, key); }

void Dropdown::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Optional("options", m_options);
  fields.Optional("value", m_value);
  fields.Optional("caption", m_caption);
  fields.Optional("captionImage", m_captionImage);
  fields.Required("popup", m_popup);
  fields.Required("list", m_list);
  fields.Required("item", m_item);
  fields.Optional("maxListHeight", m_maxListHeight);
  fields.Optional("onValueChanged", ValueChanged.actions);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  Close();
  m_options = std::move(options);
  // With value 5 and 3 new options the value falls back to 0, without raising ValueChanged.
  if (m_value >= std::ssize(m_options)) m_value = 0;
  ShowValue();
}

void Dropdown::SetOptions(const std::vector<std::string>& texts) {
  std::vector<DropdownOption> options;
  for (const std::string& text : texts) options.push_back({.text = text});
  SetOptions(std::move(options));
}

void Dropdown::AddOption(DropdownOption option) {
  Close();
  m_options.push_back(std::move(option));
  ShowValue();
}

void Dropdown::Set(int index, bool notify) {
  // The order of the two bounds matters: with no options the upper one is -1, and the outer max
  // still gives 0. With 3 options, 7 becomes 2.
  index = std::max(std::min(index, static_cast<int>(m_options.size()) - 1), 0);
  const bool changed = index != std::exchange(m_value, index);
  ShowValue();
  if (changed && notify) ValueChanged(index);
}

void Dropdown::ShowValue() {
  // The value may come from the scene's data, so it is checked before it is used as an index.
  const bool exists = m_value >= 0 && m_value < std::ssize(m_options);
  ShowOption(exists ? m_options[m_value] : DropdownOption(), m_caption, m_captionImage);
}

bool Dropdown::IsOpen() const { return m_popup->IsActive(); }

void Dropdown::Open() {
  if (IsOpen() || m_options.empty() || !IsUsable()) return;
  Select();
  FillList();
  m_popup->SetActive(true);
  PlaceList();
  // Comes after PlaceList, which scrolls the list to its start and would undo the reveal.
  Mark(m_value);
}

void Dropdown::Close() {
  m_popup->SetActive(false);
  // The member is emptied before any item is destroyed, so closing twice does no harm.
  for (const Ref<Toggle> item : std::exchange(m_items, {})) {
    if (item) item->Object()->DestroyNow();
  }
}

void Dropdown::FillList() {
  for (int i = 0; i < std::ssize(m_options); ++i) {
    const Ref<Toggle> item = m_items.emplace_back(Instantiate(m_item, m_list->Content()->Object()));
    item->Object()->SetName(fmt::format("Option{}", i));
    ShowOption(m_options[i], Part<Text>(*item, "Label"), Part<Image>(*item, "Picture"));
    item->ValueChanged.Add(this, [this, i] { Choose(i); });
    item->SetActive(true);
  }
}

// Below the control, or above it where there is more room.
void Dropdown::PlaceList() {
  RectTransform& list = *m_list->Rectangle();
  Layout::RebuildNow(m_list->Content()->Object());
  // What the list adds around its viewport: a list 120 high with a viewport of 110 adds 10 to the
  // height of the content.
  const float frame = list.Size().y - m_list->Viewport()->Size().y;
  const float wanted = std::min(m_list->Content()->Size().y + frame, m_maxListHeight);

  const Rect onScreen = Pointer::ScreenRect(*Rectangle());
  // A control 40 units high that covers 80 pixels gives 0.5, so 300 pixels below it are 150 units.
  // The lower bound of 1 prevents a division by zero.
  const float unitsPerPixel = Rectangle()->Size().y / std::max(onScreen.size.y, 1.f);
  const float below = onScreen.min.y * unitsPerPixel, above = (Screen::Height() - onScreen.Max().y) * unitsPerPixel;
  // With 300 wanted, 200 below and 250 above, 200 is less than 316 and the list goes up, cut to
  // 250 - 16 = 234.
  const bool upward = below < wanted + 2 * kGap && above > below;
  // The flag serves as 0 or 1: an upward list hangs its bottom edge on the control's top, a
  // downward one its top edge on the control's bottom.
  list.SetAnchors({0, upward}, {1, upward});
  list.SetPivot({0.5f, !upward});
  list.SetAnchoredPosition({0, upward ? kGap : -kGap});
  list.SetHeight(std::min(wanted, (upward ? above : below) - 2 * kGap));
  m_list->SetOffset(kVertical, 0);
}

// A list without items, as one shown with no options is, has nothing to mark.
void Dropdown::Mark(int index) {
  if (m_items.empty()) return;
  m_marked = std::clamp(index, 0, static_cast<int>(m_items.size()) - 1);
  // Set silently, because an item's ValueChanged is bound to Choose and would close the list.
  for (int i = 0; i < std::ssize(m_items); ++i) m_items[i]->SetOnSilently(i == m_marked);
  m_list->Reveal(*m_items[m_marked]->Rectangle());
}

void Dropdown::Choose(int index) {
  Close();
  Select();
  SetValue(index);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  Close();
  ShowValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The items stay until the control is enabled again, when Close destroys them.
  m_popup->SetActive(false);
}

// A click on the blocker behind the open list comes here too.
void Dropdown::OnSubmit() {
  if (IsOpen()) return Close();
  if (IsUsable()) PlaySound();
  Open();
}

void Dropdown::OnDeselect() {
  Selectable::OnDeselect();
  const Ref<SceneObject> selected = Focus::Selected();
  // Focus that moves to something inside the popup leaves the list open.
  if (!selected || !selected->IsWithin(m_popup)) Close();
}

bool Dropdown::OnKey(const Device::KeyChange& key) {
  if (!IsOpen()) return Selectable::OnKey(key);
  if (key.key == Key::Up || key.key == Key::Down) {
    // Mark clamps the index, so Up on the first item stays there instead of wrapping round.
    Mark(m_marked + (key.key == Key::Down ? 1 : -1));
  } else if (key.key == Key::Return || key.key == Key::KeypadEnter || key.key == Key::Space) {
    // Repeats are ignored, so a key held down since it opened the list does not choose at once.
    if (!key.repeat) Choose(m_marked);
  } else if (key.key == Key::Escape || key.key == Key::Tab) {
    Close();
  }
  // An open list takes every key, including those it has no use for.
  Focus::Consume(key.key);
  return true;
}

}  // namespace quellin
