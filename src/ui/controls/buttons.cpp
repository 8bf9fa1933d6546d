/*
 * Adds small behaviours on top of the engine's buttons, toggles, sliders and pointer handlers.
 * Some override a pointer method, run the engine's handling and then raise an event, while others
 * subscribe to a widget on their own object when they start. Timed behaviour runs in routines or
 * against stored times, so a release or a disable has to stop or clear it. SwitchToggle is the one
 * with order to respect: its calls go through Prepared, which finds the toggle and measures the
 * handle's two ends before anything moves it.
 */
#include "ui/controls/buttons.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/3d/camera.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "engine/text/text.h"
#include "engine/widgets/toggle.h"

namespace quellin {

REGISTER_COMPONENT(CustomButton);
REGISTER_COMPONENT(CommonImageBtnSupporter);
REGISTER_COMPONENT(CommonImageButton);
REGISTER_COMPONENT(CommonTextButton);
REGISTER_COMPONENT(LongPressButton);
REGISTER_COMPONENT(SwitchToggle);
REGISTER_COMPONENT(ToggleSwapSprite);
REGISTER_COMPONENT(BetCustomBoxItem);
REGISTER_COMPONENT(KX_VerticalTabItem);
REGISTER_COMPONENT(SliderPointer);
REGISTER_COMPONENT(DragObject);

void CustomButton::OnPointerDown(const PointerEvent& event) {
  Button::OnPointerDown(event);
  onPressBegin();
}

void CustomButton::OnPointerUp(const PointerEvent& event) {
  Button::OnPointerUp(event);
  onPressEnd();
}

void CommonImageBtnSupporter::OnStart() {
  GetComponent<Button>()->Interceptor = {this, [this] { Restart(m_click, Click()); }};
}

// The event goes out at once, and the button's own listeners are called a frame later, so what
// BtnAddEvent changes is in place before they run.
Routine CommonImageBtnSupporter::Click() {
  BtnAddEvent();
  co_await NextFrame();
  GetComponent<Button>()->Clicked();
}

void CommonImageButton::Describe(Fields& fields) {
  OPTIONAL_FIELDS(ClickAniName);
  fields.Action("OnClick", &CommonImageButton::OnClick);
}

void CommonImageButton::OnClick() {
  // The animator is optional, and an empty state name means that a click plays nothing.
  if (const Ref<Animator> animator = GetComponent<Animator>(); animator && !ClickAniName.empty())
    animator->Play(ClickAniName);
}

void LongPressButtonBase::Reset() { m_repeat.Stop(); }

// Has no exit of its own: it runs until Reset stops it on release or disable, or a new press
// restarts it. With the defaults it calls LongPressUpdate at once and about every 0.17 s, then
// LongPressOnClick about every 0.07 s once a second has passed.
Routine LongPressButtonBase::Repeat() {
  for (const double fastFrom = Time::Now() + holdTime;;) {
    const bool fast = Time::Now() >= fastFrom;
    fast ? LongPressOnClick() : LongPressUpdate();
    co_await Delay(fast ? longPressOnClickInterval : longPressUpdateInterval);
    // Makes each round last at least one more frame, so an interval of 0 cannot turn the loop into
    // one that never yields.
    co_await NextFrame();
  }
}

void SwitchToggle::Describe(Fields& fields) {
  REQUIRED_FIELDS(handle);
  OPTIONAL_FIELDS(activeColor, deactiveColor, targetOn, targetOff, isText);
}

bool SwitchToggle::isOn() { return Prepared().IsOn(); }

void SwitchToggle::SetIsOnWithoutNotify(bool value) {
  // The silent change does not reach OnSwitch, so Settle has to place the handle and colour the
  // labels.
  Prepared().SetOnSilently(value);
  Settle();
}

void SwitchToggle::AddListener(const Callback<void(bool)>& listener) { Prepared().ValueChanged.Add(listener); }

void SwitchToggle::RemoveListener(const Callback<void(bool)>& listener) { Prepared().ValueChanged.Remove(listener); }

// The switch's own listener goes too: a screen that takes them all off moves the knob itself once it may.
void SwitchToggle::RemoveAllListeners() { Prepared().ValueChanged.Clear(); }

Toggle& SwitchToggle::Prepared() {
  // Callers may arrive before OnStart, so the first call does the setup. As m_toggle then stays
  // set, OnSwitch is subscribed once and is not added again after RemoveAllListeners.
  if (m_toggle) return *m_toggle;
  if (isText) {
    on = Object()->Child(3)->GetComponent<Text>();
    off = Object()->Child(2)->GetComponent<Text>();
  }
  // Where the handle rests in the layout counts as the off side, so it must be read before the
  // first move. Without targets the on side is its mirror: a rest at x = -30 gives off = -30 and
  // on = 30.
  const Vec2 rest = handle->AnchoredPosition();
  onPos = {targetOn ? targetOn->AnchoredPosition().x : -rest.x, rest.y};
  offPos = {targetOff ? targetOff->AnchoredPosition().x : rest.x, rest.y};
  m_toggle = GetComponent<Toggle>();
  m_toggle->ValueChanged.Add(this, &SwitchToggle::OnSwitch);
  return *m_toggle;
}

void SwitchToggle::Settle() {
  const bool value = isOn();
  // A slide still running from OnSwitch would otherwise carry the handle away from the position
  // set next.
  Tweens::Kill(handle);
  handle->SetAnchoredPosition(value ? onPos : offPos);
  UpdateColors();
}

void SwitchToggle::OnSwitch(bool value) {
  SlideXTo(handle, (value ? onPos : offPos).x, 0.4s).SetEase(Ease::InOutBack);
  // The labels change halfway through the slide. UpdateColors reads the toggle again at that time
  // instead of using value, so a switch flipped back meanwhile still gets the right colours.
  CallLater(this, "UpdateColors", 0.2s, &SwitchToggle::UpdateColors);
}

void SwitchToggle::UpdateColors() {
  if (!isText) return;
  on->SetColor(isOn() ? activeColor : deactiveColor);
  off->SetColor(isOn() ? deactiveColor : activeColor);
}

void ToggleSwapSprite::Describe(Fields& fields) { REQUIRED_FIELDS(targetGraphic, onSprite, offSprite); }

void ToggleSwapSprite::OnStart() {
  const Ref<Toggle> toggle = GetComponent<Toggle>();
  toggle->ValueChanged.Add(this, &ToggleSwapSprite::SwapSprite);
  // The listener hears later changes only, so the sprite for the initial state is set here.
  SwapSprite(toggle->IsOn());
}

void ToggleSwapSprite::SwapSprite(bool isOn) { targetGraphic->SetSprite(isOn ? onSprite : offSprite); }

void BetCustomBoxItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_boxText, m_selected);
  fields.Action("OnClickButton", &BetCustomBoxItem::OnClickButton);
}

void BetCustomBoxItem::InitButton(std::string_view txt, int index, Callback<void(int)> clicked, bool isSelected) {
  SetActive(true);
  m_boxText->SetText(txt);
  m_buttonIndex = index;
  m_clickedAction = std::move(clicked);
  ActiveSelected(isSelected);
}

// The assignment inside the argument keeps IsSelected in step with the visible mark. Nothing is
// reported to the clicked callback.
void BetCustomBoxItem::ActiveSelected(bool selected) { m_selected->SetActive(m_isSelected = selected); }

void KX_VerticalTabItem::SetSelectStatus(bool isSelect) {
  m_selected->SetActive(isSelect);
  m_unSelected->SetActive(!isSelect);
}

void KX_VerticalTabItem::OnCreate() {
  const Ref<Button> button = GetComponent<Button>();
  if (!button) return;
  // Drops the listeners that the button had before, leaving this action alone. It is looked up at
  // the click, so SetClickedAction may replace it later.
  button->Clicked.Clear();
  button->Clicked.Add(this, [this] { m_btnClickedAction(); });
}

void SliderPointer::OnPointerDown(const PointerEvent& event) {
  Slider::OnPointerDown(event);
  OnPointer(true);
}

void SliderPointer::OnPointerUp(const PointerEvent& event) {
  Slider::OnPointerUp(event);
  OnPointer(false);
}

void DragObject::OnPointerDown(const PointerEvent&) {
  // Arms the drag; OnDrag ignores movement until this time. With a hold time of 0 it may move at
  // once.
  m_draggableFrom = Time::Now() + _downHoldTime;
  OnActionPointerDown();
}

void DragObject::OnBeginDrag(const PointerEvent& event) {
  // From where the pointer went down, which a drag has left by its first steps: the point pressed stays under it.
  PointerEvent pressed = event;
  pressed.position = event.pressPosition;
  m_grip = pressed.LocalPosition(*Rectangle());
}

void DragObject::OnDrag(const PointerEvent& event) {
  if (!m_draggableFrom || Time::Now() < *m_draggableFrom) return;
  const Rect bounds{_camera ? _camera->PixelRect().min : Vec2(0), Vec2(Screen::Size())};
  // Leaving the bounds disarms the drag, so coming back does nothing until the next press.
  if (!bounds.Contains(event.position)) return m_draggableFrom.reset();
  // The pointer is measured in the object's current space, so the difference from the grip is the
  // step still to go: a grip of (10, 5) and a pointer at (14, 5) move it by (4, 0).
  Object()->SetPosition(Object()->ToWorld({event.LocalPosition(*Rectangle()) - m_grip, 0}));
}

}  // namespace quellin
