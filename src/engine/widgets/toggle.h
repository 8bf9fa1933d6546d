#pragma once

#include <vector>

#include "engine/widgets/selectable.h"

namespace quellin {

class ToggleGroup;

// A check box, switch, radio button or tab.
class Toggle : public Selectable {
 public:
  void Describe(Fields& fields) override;

  bool IsOn() const { return m_isOn; }
  // Raises `ValueChanged` if the value differs: first that of the group's toggle which this turns off.
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }

  // The one it was given or, with `grouped` set, the nearest above it.
  Ref<ToggleGroup> Group() const;

  ActionEvent<bool> ValueChanged;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void OnFieldsChanged() override;
  void OnPointerClick(const PointerEvent&) override { OnSubmit(); }
  void OnSubmit() override;

 private:
  friend class ToggleGroup;

  void Set(bool on, bool notify);
  void Store(bool on, bool notify);
  void ShowValue();
  Routine SlideKnob();
  void JoinGroup();
  float KnobGoal() const { return m_isOn ? m_knobTravel : -m_knobTravel; }

  bool m_isOn = false, m_grouped = false;
  Ref<ToggleGroup> m_group;
  std::vector<Ref<SceneObject>> m_whenOn, m_whenOff;
  Ref<RectTransform> m_knob;
  float m_knobTravel = 0;
  // Takes one of the two colours.
  Ref<Graphic> m_label;
  Color m_onColor = kWhite, m_offColor = kWhite;

  Routine m_slide;
};

// At most one of its toggles is on; the player cannot turn that one off unless `allowSwitchOff` is set.
class ToggleGroup : public Component {
 public:
  void Describe(Fields& fields) override;

  bool AllowsSwitchOff() const { return m_allowSwitchOff; }

  // Those below the group in the order of the hierarchy, then any others.
  std::vector<Ref<Toggle>> Toggles() const;
  // Among `Toggles`; -1 when none is on.
  int ActiveIndex() const;

  // With the index of the toggle that came on.
  ActionEvent<int> Chosen;

 private:
  friend class Toggle;

  bool m_allowSwitchOff = false;
  std::vector<Ref<Toggle>> m_members;
};

}  // namespace quellin
