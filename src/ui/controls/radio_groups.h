#pragma once

#include "net/http/routes/community.h"
#include "ui/controls/radio_button.h"

// Radio groups of the support and limit screens, whose items are objects of their templates.
namespace quellin {

class Toggle;

// The item's second child is its mark.
class InquiryCategoryButtonAttribute final : public RadioButtonAttributeBase<Category> {
  void ShowSelected(bool selected) override { Object()->Child(1)->SetActive(selected); }
};

// Offers the categories in order, from the first after `None`.
class InquiryCategoryRadiobutton final : public RadioButtonBase<InquiryCategoryButtonAttribute, Category> {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(objs); }
  void InitInquiryCategory() { Init(); }

 private:
  void BuildItems() override;

  std::vector<Ref<SceneObject>> objs;
};

// A length of time: the text "Date" names it, and "On" is its mark.
template <class Kind>
class DurationButtonAttribute final : public RadioButtonAttributeBase<Kind> {
  void ShowSelected(bool selected) override { this->Object()->FindDescendant("On")->SetActive(selected); }
};

NAMED_ENUM(NetDepositInitalization, INITIALIZATION_1, INITIALIZATION_2, INITIALIZATION_3);
using NetDepositRadioButtonAttribute = DurationButtonAttribute<NetDepositInitalization>;

class NetDepositRadioButton final : public RadioButtonBase<NetDepositRadioButtonAttribute, NetDepositInitalization> {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(objs); }

 private:
  void BuildItems() override;

  std::vector<Ref<SceneObject>> objs;
};

NAMED_ENUM(SelfExclusionKind, SelfExclusion_1 = 1, SelfExclusion_2, SelfExclusion_3, SelfExclusion_4, SelfExclusion_5,
           SelfExclusion_6, SelfExclusion_7, SelfExclusion_8, SelfExclusion_9, SelfExclusion_10);
using SelfExclusionRadioButtonAttribute = DurationButtonAttribute<SelfExclusionKind>;

// Each time it is shown, a cover keeps it from being used until the player switches its toggle on.
class SelfExclusionRadioButton final : public RadioButtonBase<SelfExclusionRadioButtonAttribute, SelfExclusionKind> {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void BuildItems() override;
  void ShowBlock();

  std::vector<Ref<SceneObject>> objs;
  Ref<Toggle> blockToggle;
  Ref<SceneObject> block;
};

NAMED_ENUM(SupportState, None = -1, MyInquiry, ContactUs, FAQ, Terms);

struct SupportTabProperty {
  SupportState kind = SupportState::None;
  Ref<SceneObject> obj;
};

// Shows its window with its mark, the second child.
class SupportPanelTabRadioButtonAttribute final : public RadioButtonAttributeBase<SupportTabProperty> {
  void ShowSelected(bool selected) override;
};

// Before sign-in there is no tab for contacting support.
class SupportPanelRadioButton final : public RadioButtonBase<SupportPanelTabRadioButtonAttribute, SupportTabProperty> {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(buttons, windows); }

 private:
  void BuildItems() override;

  std::vector<Ref<SceneObject>> buttons, windows;
};

}  // namespace quellin
