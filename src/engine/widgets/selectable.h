#pragma once

#include <string>

#include "engine/input/focus.h"
#include "engine/input/pointer.h"

namespace quellin {

// Tints of a control's target graphic.
struct ControlColors {
  Color normal = kWhite, hover = kWhite, pressed{0.8f, 0.8f, 0.8f, 1}, disabled{0.85f, 0.85f, 0.85f, 0.45f};

  RECORD_FIELDS(normal, hover, pressed, disabled)
};

// What all controls share: being usable or not, the focus, and the looks for hover, press, focus and disabled.
// A subclass that overrides a hook or handler calls its base's.
class Selectable : public Component, public PressHandler, public HoverHandler, public FocusHandler {
 public:
  // Keeps a control unusable for as long as it lives.
  class [[nodiscard]] Locked {
   public:
    explicit Locked(Ref<Selectable> control);
    Locked(Locked&& other) noexcept : m_control(std::exchange(other.m_control, nullptr)) {}
    ~Locked();

   private:
    Ref<Selectable> m_control;
  };

  void Describe(Fields& fields) override;

  // Raised with a control's `sound` when the player works it, unless that is empty.
  static Event<std::string_view>& SoundWanted();

  // As last set.
  bool IsInteractable() const { return m_interactable; }
  void SetInteractable(bool interactable);
  // Whether the player can use it now: it is also enabled, not locked, and allowed by its canvas groups.
  bool IsUsable() const;
  Locked Lock() { return Locked(this); }

  void Select() { Focus::Select(Object()); }
  bool IsSelected() const { return Focus::Selected() == Object(); }
  bool IsPressed() const { return m_pressed; }

  Ref<Graphic> TargetGraphic() const { return m_target; }
  const ControlColors& Colors() const { return m_colors; }
  void SetColors(const ControlColors& colors);
  void SetSound(std::string sound) { m_sound = std::move(sound); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFieldsChanged() override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  bool CanTakeFocus() const override { return IsUsable(); }
  bool TakesFocusOnPress() const override { return m_focusOnPress && IsUsable(); }
  bool IsTabStop() const override { return m_tabStop && IsUsable(); }
  void OnSelect() override;
  void OnDeselect() override;
  bool OnKey(const Device::KeyChange& key) override;

  // Return or Space on the focused control.
  virtual void OnSubmit() {}
  virtual bool ShowsFocus() const;
  void RefreshLook();
  void PlaySound() const;

 private:
  struct Look {
    Color tint = kWhite;
    float highlight = 0;
    float contentAlpha = 1;

    bool operator==(const Look&) const = default;
  };

  bool LooksDisabled() const { return !m_interactable || m_locks > 0; }
  Look WantedLook() const;
  void Show(const Look& look);
  Routine FadeLook();
  void SetPressed(bool pressed);

  bool m_interactable = true, m_tabStop = true, m_focusOnPress = true;
  Ref<Graphic> m_target, m_highlight;
  Ref<SceneObject> m_focusRing;
  ControlColors m_colors;
  float m_disabledAlpha = 0.4f;
  bool m_greyWhenDisabled = false;
  float m_pressScale = 1;
  std::string m_sound = "click";

  Look m_look;
  Routine m_fade;
  std::optional<Vec3> m_restingScale;
  int m_locks = 0;
  bool m_hovered = false, m_pressed = false, m_greyed = false;
};

}  // namespace quellin
