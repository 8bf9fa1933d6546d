#pragma once

#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

namespace quellin {

class Camera;
class Image;
class Sprite;
class Text;
class Toggle;

// A button that also reports when a press begins and ends.
class CustomButton : public Button {
 public:
  Event<> onPressBegin, onPressEnd;

 protected:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
};

// Puts an event of its own one frame ahead of its button's listeners.
class CommonImageBtnSupporter final : public Component {
 public:
  void Describe(Fields& fields) override { fields.Optional("BtnAddEvent", BtnAddEvent.actions); }

  ActionEvent<> BtnAddEvent;

 private:
  void OnStart() override;
  Routine Click();

  Routine m_click;
};

// Plays an animator's state when its button calls it.
class CommonImageButton : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnClick();

 private:
  std::string ClickAniName;
};

class CommonTextButton final : public CommonImageButton {};

// Acts as soon as it is pressed and again while it is held, faster after `holdTime`.
class LongPressButtonBase : public Component, public PressHandler {
 public:
  void Describe(Fields& fields) override {
    OPTIONAL_FIELDS(holdTime, longPressUpdateInterval, longPressOnClickInterval);
  }
  void Reset();

 protected:
  // After the hold time, and before it.
  virtual void LongPressOnClick() = 0;
  virtual void LongPressUpdate() = 0;

  void OnDisable() override { Reset(); }

 private:
  void OnPointerDown(const PointerEvent&) override { Restart(m_repeat, Repeat()); }
  void OnPointerUp(const PointerEvent&) override { Reset(); }
  Routine Repeat();

  float holdTime = 1;
  float longPressUpdateInterval = 0.17f;
  float longPressOnClickInterval = 0.07f;
  Routine m_repeat;
};

class LongPressButton final : public LongPressButtonBase {
 public:
  Event<> OnClickButton;

 private:
  void LongPressOnClick() override { OnClickButton(); }
  void LongPressUpdate() override { OnClickButton(); }
};

// Slides a handle with the toggle on its object, and lights the label of the side that it is on.
class SwitchToggle final : public Component {
 public:
  void Describe(Fields& fields) override;

  bool isOn();
  void SetIsOnWithoutNotify(bool value);
  void AddListener(const Callback<void(bool)>& listener);
  void RemoveListener(const Callback<void(bool)>& listener);
  void RemoveAllListeners();

 private:
  void OnStart() override { Settle(); }
  Toggle& Prepared();
  void Settle();
  void OnSwitch(bool value);
  void UpdateColors();

  Color activeColor = kWhite;
  Color deactiveColor = Color::FromRgb(0x3C3C3C);
  Ref<RectTransform> handle, targetOn, targetOff;
  bool isText = true;

  Vec2 onPos, offPos;
  Ref<Text> on, off;
  Ref<Toggle> m_toggle;
};

class ToggleSwapSprite final : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void SwapSprite(bool isOn);

  Ref<Image> targetGraphic;
  AssetRef<Sprite> onSprite, offSprite;
};

// One choice among the bet buttons that the settings offer.
class BetCustomBoxItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  void InitButton(std::string_view txt, int index, Callback<void(int)> clicked, bool isSelected);
  void ActiveSelected(bool selected);
  bool IsSelected() const { return m_isSelected; }
  void OnClickButton() { m_clickedAction(m_buttonIndex); }

 private:
  Ref<Text> m_boxText;
  Ref<SceneObject> m_selected;
  Callback<void(int)> m_clickedAction;
  int m_buttonIndex = 0;
  bool m_isSelected = false;
};

class KX_VerticalTabItem final : public Component {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(m_unSelected, m_selected); }

  void SetClickedAction(Callback<> action) { m_btnClickedAction = std::move(action); }
  void SetSelectStatus(bool isSelect);

 private:
  void OnCreate() override;

  Ref<SceneObject> m_unSelected, m_selected;
  Callback<> m_btnClickedAction;
};

class SliderPointer final : public Slider {
 public:
  // True when the pointer goes down, false when it comes up.
  Event<bool> OnPointer;

 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
};

// Follows the pointer once it has been held for a while, until the pointer leaves the screen.
class DragObject final : public Component, public PressHandler, public DragHandler {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(_downHoldTime); }
  // The drag is then measured from that camera's corner.
  void SetCamera(Ref<Camera> camera) { _camera = camera; }

  Event<> OnActionPointerDown;

 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { m_draggableFrom.reset(); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  float _downHoldTime = 0;
  Ref<Camera> _camera;
  std::optional<double> m_draggableFrom;
  Vec2 m_grip;  // from the object's origin to the pointer, in its own space
};

}  // namespace quellin
