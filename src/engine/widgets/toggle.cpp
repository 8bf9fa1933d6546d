/*
 * Keeps an on/off value, shows it through objects, a label and a sliding knob, and lets a group
 * hold one choice among several toggles. Clicks and key submits meet in `OnSubmit`, which applies
 * the group's rule before it changes the value. `Set` then turns the others off, while `Store`
 * writes, shows and announces the value of a single toggle. A group gathers its toggles anew at
 * each request, from those below it and those that joined when enabled.
 */
#include "engine/widgets/toggle.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

namespace {

constexpr float kSlideTime = 0.12f;

}  // namespace

void Toggle::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Optional("isOn", m_isOn);
  fields.Optional("group", m_group);
  fields.Optional("grouped", m_grouped);
  fields.Optional("whenOn", m_whenOn);
  fields.Optional("whenOff", m_whenOff);
  fields.Optional("knob", m_knob);
  fields.Optional("knobTravel", m_knobTravel);
  fields.Optional("label", m_label);
  fields.Optional("onColor", m_onColor);
  fields.Optional("offColor", m_offColor);
  fields.Optional("onValueChanged", ValueChanged.actions);
}

Ref<ToggleGroup> Toggle::Group() const {
  return m_group || !m_grouped ? m_group : GetComponentInParent<ToggleGroup>(Inactive::Include);
}

void Toggle::JoinGroup() {
  if (!m_group) return;
  std::erase(m_group->m_members, nullptr);
  // Each enabling comes through here, so a present member is not added twice. It stays a member
  // while disabled, until `OnDestroy`.
  if (std::ranges::count(m_group->m_members, Ref(this)) == 0) m_group->m_members.emplace_back(this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  JoinGroup();
  // Placed at its goal before `ShowValue` starts the slide, the knob appears in place instead of
  // sliding in.
  if (m_knob) m_knob->SetAnchoredPosition({KnobGoal(), m_knob->AnchoredPosition().y});
  ShowValue();
}

void Toggle::OnDestroy() {
  if (m_group) std::erase(m_group->m_members, Ref(this));
}

void Toggle::OnFieldsChanged() {
  Selectable::OnFieldsChanged();
  if (IsActiveAndEnabled()) ShowValue();
}

void Toggle::OnSubmit() {
  if (!IsUsable()) return;
  PlaySound();
  const Ref<ToggleGroup> group = Group();
  if (!m_isOn || !group || group->AllowsSwitchOff()) SetOn(!m_isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == m_isOn) return;
  // Turning off consults no group: the rule against it binds the player in `OnSubmit`, not code
  // that calls `SetOn`.
  const Ref<ToggleGroup> group = on ? Group() : nullptr;
  if (!group) return Store(on, notify);

  // On already while the others go off, so that their listeners see the new choice.
  m_isOn = true;
  for (const Ref<Toggle> other : group->Toggles()) {
    if (other && other.Get() != this && other->m_isOn) other->Store(false, notify);
  }
  // A listener may have chosen another toggle meanwhile, which turned this one off; storing true
  // now would leave two on.
  if (!m_isOn) return;
  Store(true, notify);
  if (notify && group && m_isOn) group->Chosen(group->ActiveIndex());
}

void Toggle::Store(bool on, bool notify) {
  m_isOn = on;
  ShowValue();
  if (notify) ValueChanged(on);
}

void Toggle::ShowValue() {
  for (const Ref<SceneObject> object : m_whenOn) {
    if (object) object->SetActive(m_isOn);
  }
  for (const Ref<SceneObject> object : m_whenOff) {
    if (object) object->SetActive(!m_isOn);
  }
  if (m_label) m_label->SetColor(m_isOn ? m_onColor : m_offColor);
  if (m_knob && IsActiveInHierarchy()) Restart(m_slide, SlideKnob());
}

// The knob may go ahead of the toggle, as when the screen around them is taken down: the slide ends with it.
Routine Toggle::SlideKnob() {
  while (m_knobTravel != 0 && m_knob && m_knob->AnchoredPosition().x != KnobGoal()) {
    co_await NextFrame();
    if (!m_knob) co_return;
    const Vec2 position = m_knob->AnchoredPosition();
    // The whole way, twice the travel, takes `kSlideTime`: with a travel of 12, a frame of 0.01
    // seconds moves the knob by 2.
    const float step = 2 * std::abs(m_knobTravel) * Time::RealDelta() / kSlideTime;
    m_knob->SetAnchoredPosition({MoveTowards(position.x, KnobGoal(), step), position.y});
  }
}

void ToggleGroup::Describe(Fields& fields) {
  fields.Optional("allowSwitchOff", m_allowSwitchOff);
  fields.Optional("onChosen", Chosen.actions);
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
  std::vector<Ref<Toggle>> toggles = GetComponentsInChildren<Toggle>(Inactive::Include);
  for (const Ref<Toggle> member : m_members) {
    if (member && !member->Object()->IsWithin(Object())) toggles.push_back(member);
  }
  // Drops toggles below this group that belong to a nearer one, to another they were given, or to
  // none.
  std::erase_if(toggles, [this](Ref<Toggle> toggle) { return toggle->Group().Get() != this; });
  return toggles;
}

int ToggleGroup::ActiveIndex() const {
  const std::vector<Ref<Toggle>> toggles = Toggles();
  const auto found = std::ranges::find_if(toggles, [](Ref<Toggle> toggle) { return toggle->IsOn(); });
  return found == toggles.end() ? -1 : static_cast<int>(found - toggles.begin());
}

}  // namespace quellin
