/*
 * Derives one look from whether the control is disabled, pressed or hovered, and fades tint,
 * highlight and content alpha towards it. State changes lead to `RefreshLook`, which starts a fade
 * from whatever is showing, while enabling and disabling set the look at once through `Show`. The
 * focus ring is outside the fade and switches immediately.
 */
#include "engine/widgets/selectable.h"

#include "engine/animation/fade.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/engine.h"

namespace quellin {

REGISTER_COMPONENT(Selectable);

namespace {

constexpr float kFadeTime = 0.1f;

struct ControlEvents {
  Event<std::string_view> soundWanted;
};

}  // namespace

// Locks are counted, so they may overlap: with two held, releasing one still leaves the count at
// 1.
Selectable::Locked::Locked(Ref<Selectable> control) : m_control(control) {
  ++m_control->m_locks;
  m_control->RefreshLook();
}

Selectable::Locked::~Locked() {
  if (!m_control) return;
  --m_control->m_locks;
  m_control->RefreshLook();
}

void Selectable::Describe(Fields& fields) {
  fields.Optional("interactable", m_interactable);
  fields.Optional("tabStop", m_tabStop);
  fields.Optional("focusOnPress", m_focusOnPress);
  fields.Optional("target", m_target);
  fields.Optional("colors", m_colors);
  fields.Optional("highlight", m_highlight);
  fields.Optional("focusRing", m_focusRing);
  fields.Optional("disabledAlpha", m_disabledAlpha);
  fields.Optional("greyWhenDisabled", m_greyWhenDisabled);
  fields.Optional("pressScale", m_pressScale);
  fields.Optional("sound", m_sound);
}

Event<std::string_view>& Selectable::SoundWanted() { return Service<ControlEvents>().soundWanted; }

void Selectable::PlaySound() const {
  if (!m_sound.empty()) SoundWanted()(m_sound);
}

void Selectable::SetInteractable(bool interactable) {
  // Stores the new value and stops here if it is the old one, which spares the focus and the fade.
  if (interactable == std::exchange(m_interactable, interactable)) return;
  if (!interactable && IsSelected()) Focus::Select(nullptr);
  RefreshLook();
}

bool Selectable::IsUsable() const {
  return !LooksDisabled() && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*Object());
}

void Selectable::SetColors(const ControlColors& colors) {
  m_colors = colors;
  RefreshLook();
}

void Selectable::OnEnable() {
  // Showing the look directly avoids a fade from a stale one; the refresh then has only the focus
  // ring left to settle.
  Show(WantedLook());
  RefreshLook();
}

void Selectable::OnDisable() {
  // Hover and press are cleared here rather than left for an exit or release to clear. The fade is
  // stopped before `Show`, or its next step would overwrite the final look.
  m_hovered = false;
  SetPressed(false);
  m_fade.Stop();
  Show(WantedLook());
  if (m_focusRing) m_focusRing->SetActive(false);
}

void Selectable::OnFieldsChanged() { RefreshLook(); }

void Selectable::OnPointerDown(const PointerEvent&) {
  if (IsUsable()) SetPressed(true);
}

void Selectable::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Selectable::OnPointerEnter(const PointerEvent&) {
  m_hovered = true;
  RefreshLook();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  m_hovered = false;
  RefreshLook();
}

void Selectable::OnSelect() { RefreshLook(); }
void Selectable::OnDeselect() { RefreshLook(); }

bool Selectable::OnKey(const Device::KeyChange& key) {
  const bool submits = key.key == Key::Return || key.key == Key::KeypadEnter || key.key == Key::Space;
  if (!submits || !Focus::IsByKeyboard()) return false;
  Focus::Consume(key.key);
  // Repeats of a held key are consumed as well, but submit only once.
  if (!key.repeat) OnSubmit();
  return true;
}

bool Selectable::ShowsFocus() const { return IsSelected() && Focus::IsByKeyboard(); }

void Selectable::SetPressed(bool pressed) {
  if (pressed == std::exchange(m_pressed, pressed)) return;
  SceneObject& object = *Object();
  if (pressed && m_pressScale != 1) {
    m_restingScale = object.LocalScale();
    // A resting scale of 1 with a press scale of 0.9 becomes 0.9. On release the same product is
    // computed again, so an exact comparison tells whether anything else has set the scale.
    object.SetLocalScale(*m_restingScale * m_pressScale);
  } else if (const std::optional<Vec3> resting = std::exchange(m_restingScale, std::nullopt)) {
    // A scale that an animation has set meanwhile stays.
    if (object.LocalScale() == *resting * m_pressScale) object.SetLocalScale(*resting);
  }
  RefreshLook();
}

Selectable::Look Selectable::WantedLook() const {
  // Disabled outranks pressed, and pressed outranks hovered.
  if (LooksDisabled()) return {m_colors.disabled, 0, m_disabledAlpha};
  if (m_pressed) return {m_colors.pressed, 0.5f};
  return m_hovered ? Look{m_colors.hover, 1} : Look{m_colors.normal, 0};
}

void Selectable::RefreshLook() {
  // An inactive control is skipped, and `OnEnable` catches up later.
  if (!IsActiveAndEnabled() || !IsActiveInHierarchy()) return;
  if (m_focusRing) m_focusRing->SetActive(ShowsFocus());
  // A running fade is restarted even if the look matches, as it may be heading elsewhere: when the
  // pointer enters and leaves before the first step, the normal look still shows but the fade aims
  // at hover.
  if (WantedLook() != m_look || m_fade.IsRunning()) Restart(m_fade, FadeLook());
}

Routine Selectable::FadeLook() {
  const Look from = m_look, to = WantedLook();
  co_await RealStepped(Seconds(kFadeTime), [this, from, to](float t) {
    // The last step shows `to` itself, free of rounding, so that `RefreshLook` later finds the
    // looks equal and starts no new fade.
    Show(t >= 1 ? to
                : Look{Lerp(from.tint, to.tint, t), Lerp(from.highlight, to.highlight, t),
                       Lerp(from.contentAlpha, to.contentAlpha, t)});
  });
}

void Selectable::Show(const Look& look) {
  // A control without a target has no looks of its own, and leaves its graphics alone.
  if (m_target && look.contentAlpha != m_look.contentAlpha) {
    for (const Ref<Graphic> graphic : GetComponentsInChildren<Graphic>(Inactive::Include)) {
      // Graphics of a control nested in this one are left to that control. Inactive ones are
      // included, so they have the right alpha when they appear.
      if (graphic->GetComponentInParent<Selectable>(Inactive::Include).Get() != this) continue;
      graphic->SetTint(graphic->Tint().WithAlpha(look.contentAlpha));
    }
  }
  m_look = look;
  // The highlight and target come after the loop, so their own tints win if they are among the
  // children.
  if (m_highlight) m_highlight->SetTint(kWhite.WithAlpha(look.highlight));
  if (!m_target) return;
  m_target->SetTint(look.tint);
  m_target->SetMayTurnGrey(m_greyWhenDisabled);
  const bool grey = LooksDisabled() && m_greyWhenDisabled;
  // Grey is set only when it changes, not at every step of a fade.
  if (grey != std::exchange(m_greyed, grey)) m_target->SetGrey(grey);
}

}  // namespace quellin
