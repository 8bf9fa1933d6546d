/*
 * Builds the items of four radio groups from the objects in their templates. An object's place in
 * its list decides its value, so reordering a list changes what its buttons mean. The base group
 * calls BuildItems during Init, and a selection reaches each item's ShowSelected.
 */
#include "ui/controls/radio_groups.h"

#include "engine/base/strings.h"
#include "engine/text/text.h"
#include "engine/widgets/toggle.h"
#include "scenes/scene_manager.h"

namespace quellin {
namespace {

void NameDuration(Ref<SceneObject> item, std::string_view key) {
  item->FindDescendant("Date")->GetComponent<Text>()->SetKey(key);
}

}  // namespace

REGISTER_COMPONENT(InquiryCategoryRadiobutton);
REGISTER_COMPONENT(NetDepositRadioButton);
REGISTER_COMPONENT(SelfExclusionRadioButton);
REGISTER_COMPONENT(SupportPanelRadioButton);

void InquiryCategoryRadiobutton::BuildItems() {
  for (int category = 1; const Ref<SceneObject> object : objs) AddItem(object, Category{category++});
}

void NetDepositRadioButton::BuildItems() {
  for (int index = 0; const Ref<SceneObject> object : objs) {
    // The first object's key is NETDEPOSIT_INITIALIZATION_1.
    NameDuration(object, "NETDEPOSIT_" + EnumName(AddItem(object, NetDepositInitalization{index++})->Value()));
  }
}

void SelfExclusionRadioButton::Describe(Fields& fields) { REQUIRED_FIELDS(objs, blockToggle, block); }

void SelfExclusionRadioButton::OnEnable() {
  blockToggle->ValueChanged.AddOnce(this, &SelfExclusionRadioButton::ShowBlock);
  blockToggle->SetOn(false);
  // Called directly so that the cover is shown even if the toggle was already off and SetOn had no
  // change to report.
  ShowBlock();
}

void SelfExclusionRadioButton::BuildItems() {
  for (int kind = 1; const Ref<SceneObject> object : objs) {
    // Kinds count from 1 and the key is in capitals, so the first object gets SELFEXCLUSION_1.
    NameDuration(object, ToUpper(EnumName(AddItem(object, SelfExclusionKind{kind++})->Value())));
  }
}

void SelfExclusionRadioButton::ShowBlock() { block->SetActive(!blockToggle->IsOn()); }

void SupportPanelTabRadioButtonAttribute::ShowSelected(bool selected) {
  const Ref<SceneObject> mark = Object()->Child(1);
  // An item that lacks its mark or its window changes neither.
  if (!mark || !Value().obj) return;
  mark->SetActive(selected);
  Value().obj->SetActive(selected);
}

void SupportPanelRadioButton::BuildItems() {
  for (int index = 0; index < std::ssize(buttons); ++index) {
    // None is -1, so indexes 0 to 3 have kinds of their own and a fifth button gets None.
    const SupportState kind = IsDefined(SupportState{index}) ? SupportState{index} : SupportState::None;
    AddItem(buttons[index], {kind, index < std::ssize(windows) ? windows[index] : nullptr});
    // The hidden button keeps its item, so FAQ and Terms stay at indexes 2 and 3.
    if (kind == SupportState::ContactUs && SceneManager::Instance()->IsIntroScrene()) buttons[index]->SetActive(false);
  }
}

}  // namespace quellin
