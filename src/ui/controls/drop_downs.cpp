/*
 * Implements drop-downs that fold by animating their size, and a question entry that switches its
 * answer on and off. In ExpandDropdown the toggle decides whether the frame is open, and choosing
 * an item ends by switching that toggle off. VirtualListDropdown leaves the rows and the choice to
 * a list found among its children, so Init must come before its other calls. FAQDropdownItem keeps
 * its own open flag and turns its arrow from the rotation noted at creation.
 */
#include "ui/controls/drop_downs.h"

#include "core/scene/game_util.h"
#include "engine/animation/tween.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"

namespace quellin {
namespace {

// Shared by frame and icon, so that both finish together.
constexpr Seconds kFoldTime = 0.2s;

}  // namespace

REGISTER_COMPONENT(CustomDropDown);
REGISTER_COMPONENT(ExpandDropdownItem);
REGISTER_COMPONENT(ExpandDropdown);
REGISTER_COMPONENT(VirtualListDropdown);
REGISTER_COMPONENT(FAQDropdownItem);

void ExpandDropdownItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_text, m_image);
  OPTIONAL_FIELDS(m_selectBackground, m_selectIcon);
}

void ExpandDropdownItem::SetItem(const ExpandDropdownItemData& item) {
  m_data = item;
  m_text->SetText(item.text);
  m_image->SetSprite(item.sprite);
  if (item.sprite) GameUtil::SetImageScale(m_image->Rectangle(), m_image, false);
  SetActive(true);
}

void ExpandDropdownItem::OnValueChanged(bool isOn) {
  for (const Ref<SceneObject> highlight : {m_selectBackground, m_selectIcon}) {
    GameUtil::SafeActive(highlight, isOn);
  }
}

void ExpandDropdown::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_selectItem, m_dropdownListItem, m_dropdownList, m_dropdownIcon, m_expandDropdown, m_expandToggle);
}

void ExpandDropdown::OnCreate() { m_expandToggle->ValueChanged.Add(this, &ExpandDropdown::OnValueChanged); }

void ExpandDropdown::AddItems(const std::vector<ExpandDropdownItemData>& items) {
  // Adds to the items already there; a second call does not replace the first.
  for (const ExpandDropdownItemData& data : items) {
    const Ref<ExpandDropdownItem> item = Instantiate(m_dropdownListItem, m_dropdownList->Content()->Object());
    item->SetItem(data);
    item->GetComponent<Button>()->Clicked.Add(this, [this, item] { OnSelectItem(item); });
    m_dropdownItemList.push_back(item);
  }
}

void ExpandDropdown::InitSetItem() {
  if (m_selectItem->IsEmpty() && !m_dropdownItemList.empty()) OnSelectItem(m_dropdownItemList.front());
}

// The shown item and the highlights change before onValueChanged is raised, so a listener that
// asks for Value gets the new id. Choosing the current item again raises it as well.
void ExpandDropdown::OnSelectItem(Ref<ExpandDropdownItem> item) {
  m_selectItem->SetItem(item->data());
  for (const Ref<ExpandDropdownItem> each : m_dropdownItemList) each->OnValueChanged(each == item);
  onValueChanged(item->data().id);
  m_expandToggle->SetOn(false);
}

void ExpandDropdown::OnValueChanged(bool isOn) {
  // Items added this frame are not laid out yet.
  if (isOn) Layout::RebuildNow(m_dropdownList->Content()->Object());
  // The closed height is that of this object, and the list's content is added when open: 80 with a
  // content of 300 unfolds to 380 and folds back to 80.
  const float height = Rectangle()->Size().y + (isOn ? m_dropdownList->Content()->Size().y : 0);
  ResizeTo(m_expandDropdown, {m_expandDropdown->SizeDelta().x, height}, kFoldTime);
  RotateTo(m_dropdownIcon, {0, 0, isOn ? 180 : 0}, kFoldTime);
}

void VirtualListDropdown::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_selectItem);
  fields.Action("Init", &VirtualListDropdown::Init);
  fields.Action("OpenDropdown", &VirtualListDropdown::OpenDropdown);
  fields.Action("CloseDropdown", &VirtualListDropdown::CloseDropdown);
}

void VirtualListDropdown::Init() {
  // The list may be inactive at this point, and a search that skipped inactive objects would miss
  // it.
  m_virtualListView = GetComponentInChildren<IVirtualListDropdown>(Inactive::Include);
  // Sets the height at once, so the first CloseDropdown has nothing visible to fold and serves to
  // fill in the title.
  Rectangle()->SetHeight(0);
  Object()->GetOrAddComponent<PointerEvents>()->PressedOutside.AddOnce(this, &VirtualListDropdown::CloseDropdown);
  CloseDropdown();
}

void VirtualListDropdown::OpenDropdown() { ResizeTo(m_virtualListView->Height()); }

void VirtualListDropdown::CloseDropdown() {
  m_selectItem->SetText(m_virtualListView->SelectTitle());
  ResizeTo(0);
}

void VirtualListDropdown::CloseOnChoice(Callback<> callBack) {
  m_virtualListView->OnClickItem({this, [this, callBack] {
                                    // Closing comes first, so the title has been refreshed from
                                    // the list by the time callBack runs.
                                    CloseDropdown();
                                    callBack();
                                  }});
}

void VirtualListDropdown::ResizeTo(float height) {
  // The qualification is needed: inside the class, the plain name finds the one-argument member
  // and hides the tween function.
  quellin::ResizeTo(Rectangle(), {Rectangle()->SizeDelta().x, height}, kFoldTime);
}

void FAQDropdownItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(arrow, descObject, titleText, descText);
  fields.Action("OnClick", &FAQDropdownItem::OnClick);
}

void FAQDropdownItem::SetText(std::string_view title, std::string_view desc) {
  titleText->SetText(title);
  descText->SetText(desc);
}

void FAQDropdownItem::OnClick() {
  OnOff(!isOpen);
  // The answer has just appeared or gone, which changes the space needed. OnOff alone does not
  // rebuild the layout.
  Layout::RebuildNow(Object());
}

void FAQDropdownItem::OnOff(bool open) {
  if (open != isOpen) Show(open);
}

void FAQDropdownItem::Show(bool open) {
  isOpen = open;
  // Starts from the stored rotation, not the current one, so repeated calls do not add up: an
  // arrow created at 90 degrees is at 270 when open and at 90 again when closed.
  arrow->SetLocalEuler(originalRotation + Vec3(0, 0, open ? 180 : 0));
  descObject->SetActive(open);
}

}  // namespace quellin
