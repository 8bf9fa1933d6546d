/*
 * Turns a table's camera by pointer drags, wheel or pinch and timed moves, runs the popup in which
 * the player picks a view, and switches a set of betting buttons. In CameraControl, input actions
 * created in OnCreate feed handlers; a press sets m_isDrag and OnUpdate then turns the pointer's
 * travel into tilt and turn. dragRatioX and dragRatioY hold the drag's progress between frames, so
 * code that tilts the camera by other means has to bring them along or the next drag jumps. oriPos
 * is the camera's home, to which the timed moves return. The popup runs from SetSelectCam through
 * Choose and Apply to SettingDone.
 */
#include "tables/common/cameras/camera_control.h"

#include <algorithm>
#include <cmath>

#include "core/ease_math.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/side/side_panel.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

constexpr float kSecondEventZ = -1.55f, kSecondEventDelay = 0.7f, kSecondEventSpeed = 2;
// Progress per second: at 0.25, Display runs for about four seconds.
constexpr float kDisplaySpeed = 0.25f;
constexpr Seconds kSidePanelDelay = 0.2s;
constexpr std::string_view kHudName = "TableGameHUD";

void ShowSidePanels(bool isShow) {
  const Ref<SidePanel> side = SidePanel::Instance();
  if (!side) return;
  side->ShowRightPanel(isShow);
  side->ShowLeftPanel(isShow);
}

}  // namespace

REGISTER_COMPONENT(CameraControl);
REGISTER_COMPONENT(TableGameSelectCamera);
REGISTER_COMPONENT(ButtonListUI);

CameraControl::CameraControl() = default;
CameraControl::~CameraControl() = default;

void CameraControl::Describe(Fields& fields) {
  REQUIRED_FIELDS(_TargetCamara);
  OPTIONAL_FIELDS(isRotate, startRot, endRot, ZoomTargetPos, ZoomEndRotX, Speedx, Speedy, IsScrollH, isLoopH,
                  isZoomAtive, RotateYMin, IsTopView, RotateYMax, cameraType, ReturnCoinTime1, ReturnCoinTime2,
                  ReturnCoinTime1Gap, ReturnCoinTime2Gap, ReturnCoinDistanceShort, ReturnCoinDistanceLong,
                  MaxZoomInDistance, MaxZoomOutDistance, ZoomSpeed, figerSpeed);
}

void CameraControl::OnCreate() {
  IsActive(true);
  // Recorded before anything moves the camera, because CoReturnRot, SetProcess and the return leg
  // of MoveZ all aim at it.
  oriPos = _TargetCamara->Object()->LocalPosition();
  mouseDown = std::make_unique<InputAction>(InputSource::Press);
  mouseUp = std::make_unique<InputAction>(InputSource::Press);
  mouseDown->Started.Add(this, &CameraControl::MousePressed);
  mouseUp->Cancelled.Add(this, &CameraControl::MouseUp);
  // Without zoom the remaining actions stay null, which is why OnEnable and OnDisable test each
  // pointer.
  if (!isZoomAtive) return;
  touch_1 = std::make_unique<InputAction>(InputSource::Press);
  touch_2 = std::make_unique<InputAction>(InputSource::SecondPress);
  mouseScroll = std::make_unique<InputAction>(InputSource::Wheel);
  pinch02Pos = std::make_unique<InputAction>(InputSource::SecondPosition);
  mouseScroll->Performed.Add(this, [this](Vec2 wheel) { MouseScrollPerformed(wheel.y); });
  for (InputAction* touch : {touch_1.get(), touch_2.get()}) {
    touch->Started.Add(this, &CameraControl::OnTouch);
    touch->Cancelled.Add(this, &CameraControl::CancelTouch);
  }
  // The event only signals that the second finger moved; the distance is measured between the
  // first two current touches, and the size check covers a finger that has already gone.
  pinch02Pos->Performed.Add(this, [this](Vec2) {
    const auto touches = Input::Touches();
    if (touches.size() >= 2) PichPerformed(glm::distance(touches[0].position, touches[1].position));
  });
}

void CameraControl::OnEnable() {
  for (InputAction* action :
       {mouseUp.get(), mouseDown.get(), mouseScroll.get(), touch_1.get(), touch_2.get(), pinch02Pos.get()}) {
    if (action) action->SetEnabled(true);
  }
}

void CameraControl::OnDisable() {
  for (InputAction* action :
       {mouseUp.get(), mouseDown.get(), mouseScroll.get(), touch_1.get(), touch_2.get(), pinch02Pos.get()}) {
    if (action) action->SetEnabled(false);
  }
}

// The camera on this object wins over _TargetCamara. Only a found component is cached, so the
// lookup is repeated while there is none.
Ref<Camera> CameraControl::MyCamera() const {
  if (!m_myCamera) m_myCamera = GetComponent<Camera>();
  return m_myCamera ? m_myCamera : _TargetCamara;
}

// Switches the press actions only, so wheel and pinch keep working. Switching off also glides the
// camera home over a second, provided the object is active in the hierarchy.
void CameraControl::IsActive(bool flag) {
  if (flag) {
    if (mouseDown) mouseDown->SetEnabled(IsActiveInHierarchy());
    if (mouseUp) mouseUp->SetEnabled(IsActiveInHierarchy());
    m_isDrag = false;
  } else {
    DisableMoveRotate();
    if (IsActiveInHierarchy()) Restart(m_return, CoReturnRot());
  }
}

void CameraControl::DisableMoveRotate() {
  if (mouseDown) mouseDown->SetEnabled(false);
  if (mouseUp) mouseUp->SetEnabled(false);
  m_isDrag = false;
}

// Unlike IsActive, this leaves the input actions enabled and sets the flag that the press handlers
// and coin events test. Dropping the drag here matters because MouseUp ignores a release while
// inactive.
void CameraControl::SetActive(bool active) {
  isActive = active;
  m_isDrag = false;
}

void CameraControl::IsZoomActive(bool flag) {
  _IsZoom = flag;
  if (!flag && isActive && IsActiveInHierarchy()) Restart(m_return, CoReturnRot());
}

// Dragging

bool CameraControl::IsPointerOverUI() const {
  int hits = 0;
  for (const Ref<SceneObject>& hit : Pointer::ObjectsAt(Input::PointerPosition())) {
    bool inHud = false;
    for (Ref<SceneObject> at = hit; at && !inHud; at = at->Parent()) inHud = Contains(at->Name(), kHudName);
    if (!inHud) ++hits;
  }
  return hits > 1;
}

void CameraControl::MousePressed() {
  if (!isActive || IsPointerOverUI()) return;
  m_isDrag = true;
  // The first drag step is measured from here, so the view does not jump on the press.
  ori = Input::PointerPosition();
}

void CameraControl::MouseUp() {
  if (isActive) m_isDrag = false;
}

void CameraControl::OnUpdate() {
  if (cameraType == CAMEARA_TYPE::ZOOM || !m_isDrag) return;
  Drag(Input::PointerPosition());
}

// With isRotate off and zoom on, a drag does nothing.
void CameraControl::Drag(Vec2 pointer) {
  if (!m_isDrag) return;
  if (isRotate) return RotateStep(pointer);
  if (!isZoomAtive) AxisStep(pointer);
}

float CameraControl::Tilt() const { return _TargetCamara->Object()->LocalEuler().x; }

void CameraControl::SetTilt(float degrees) {
  Vec3 angles = _TargetCamara->Object()->LocalEuler();
  angles.x = degrees;
  _TargetCamara->Object()->SetLocalEuler(angles);
}

void CameraControl::RotateStep(Vec2 p) {
  const Vec2 screen = Screen::Size();
  dragRatioX = Clamp01(dragRatioX + (p.y - ori.y) / screen.y * Speedx);
  SetTilt(startRot + dragRatioX * (endRot - startRot));
  if (IsScrollH) {
    dragRatioY += (p.x - ori.x) / screen.x * Speedy;
    Vec3 turn = Object()->LocalEuler();
    if (isLoopH) {
      // When looping, dragRatioY is not a ratio but the angle itself, unbounded, so Speedy is then
      // degrees per screen width.
      turn.y = dragRatioY;
    } else {
      dragRatioY = Clamp01(dragRatioY);
      turn.y = RotateYMin + dragRatioY * (RotateYMax - RotateYMin);
    }
    Object()->SetLocalEuler(turn);
  }
  // Each step adds only the travel since the last one, so the reference point has to follow the
  // pointer.
  ori = p;
}

// Here horizontal travel drives the tilt and vertical travel moves the object. The ratio runs from
// -1 to 1, its size setting the amount and its sign the side: with startRot 0 and endRot 20, a
// ratio of -0.5 tilts to -10 degrees.
void CameraControl::AxisStep(Vec2 p) {
  const Vec2 screen = Screen::Size();
  // Kept because ori is overwritten before the vertical travel is worked out.
  const Vec2 previous = ori;
  dragRatioX = std::clamp(dragRatioX + (p.x - ori.x) / screen.x * Speedx, -1.f, 1.f);
  ori = p;
  const float tilt = startRot + std::abs(dragRatioX) * (endRot - startRot);
  SetTilt(dragRatioX > 0 ? tilt : -tilt);
  if (!IsScrollH) return;
  dragRatioY += (p.y - previous.y) / screen.y * Speedy;
  // When looping, dragRatioY is the world coordinate itself; otherwise it is clamped and mapped to
  // the range from RotateYMin to RotateYMax, mirrored for the negative side.
  float along = dragRatioY;
  if (!isLoopH) {
    dragRatioY = std::clamp(dragRatioY, -1.f, 1.f);
    along = RotateYMin + std::abs(dragRatioY) * (RotateYMax - RotateYMin);
    if (dragRatioY <= 0) along = -along;
  }
  Vec3 at = Object()->Position();
  (IsTopView ? at.z : at.y) = along;
  Object()->SetPosition(at);
}

// Zoom

void CameraControl::CameraZoom(float distance) {
  const Ref<SceneObject> camera = MyCamera()->Object();
  const float h = std::clamp(camera->Position().y + distance, MaxZoomInDistance, MaxZoomOutDistance);
  m_currentZoomDistance = h;
  camera->SetPosition({camera->Position().x, h, camera->Position().z});
}

// Only the sign counts: a large wheel movement reported in one event still moves one ZoomSpeed.
void CameraControl::MouseScrollPerformed(float notches) {
  if (notches > 0) CameraZoom(-ZoomSpeed);
  if (notches < 0) CameraZoom(ZoomSpeed);
}

void CameraControl::OnTouch() { ++touchCount; }

void CameraControl::CancelTouch() {
  --touchCount;
  // Lifting either finger ends the pinch, so the next one starts from its own finger distance
  // instead of the old one.
  isPress = false;
}

// camPosY holds the finger distance of the previous event. The first event of a pinch compares the
// distance with itself and so adds no step; later ones move by a fixed figerSpeed, lower when the
// fingers spread and higher when they close.
void CameraControl::PichPerformed(float distance) {
  const float previous = isPress ? camPosY : distance;
  isPress = true;
  CameraZoom(distance > previous ? -figerSpeed : distance < previous ? figerSpeed : 0);
  camPosY = distance;
}

// Raises the camera to the upper limit but returns the height that CameraZoom last set, which is
// left unchanged.
float CameraControl::ResetCameraZoomIn() {
  const Ref<SceneObject> camera = MyCamera()->Object();
  camera->SetPosition({camera->Position().x, MaxZoomOutDistance, camera->Position().z});
  return m_currentZoomDistance;
}

void CameraControl::ResetCameraPosition() {
  Object()->SetLocalRotation(Quat{});
  dragRatioX = dragRatioY = 0;
}

// Scripted moves

void CameraControl::SetProcess(float r) {
  const float a = Clamp01(r);
  if (oriPos == Vec3(0)) oriPos = _TargetCamara->Object()->LocalPosition();
  _TargetCamara->Object()->SetLocalPosition(oriPos + a * (ZoomTargetPos - oriPos));
  Vec3 angles = _TargetCamara->Object()->Euler();
  angles.x = startRot + a * (ZoomEndRotX - startRot);
  _TargetCamara->Object()->SetEuler(angles);
}

void CameraControl::SetCameralocalEulerAngles(float r) {
  // The inverse of the blend in RotateStep, so a later drag continues from this tilt: with
  // startRot 10 and endRot 50, 30 degrees gives 0.5. startRot and endRot must differ.
  dragRatioX = (r - startRot) / (endRot - startRot);
  SetTilt(r);
}

Routine CameraControl::CoReturnRot() {
  const Ref<SceneObject> camera = _TargetCamara->Object();
  const float startTilt = camera->Euler().x;
  const Vec3 startPosition = camera->LocalPosition();
  co_await Stepped(1s, [this, camera, startTilt, startPosition](float t) {
    Vec3 angles = camera->Euler();
    angles.x = startTilt + t * (startRot - startTilt);
    camera->SetEuler(angles);
    camera->SetLocalPosition(startPosition + t * (oriPos - startPosition));
  });
  // Sets the exact end values, whatever the last step left.
  Vec3 angles = camera->Euler();
  angles.x = startRot;
  camera->SetEuler(angles);
  camera->SetLocalPosition(oriPos);
}

// Moves the camera along local z after a delay, taking 1 / speed seconds, so speed must not be
// zero. With back set, z is ignored and the whole of oriPos is the goal.
Routine CameraControl::MoveZ(float delay, float z, float speed, bool back) {
  co_await Delay(delay);
  const Ref<SceneObject> camera = _TargetCamara->Object();
  // Read after the delay, so a return leg starts from wherever the outward leg has brought the
  // camera.
  const Vec3 start = camera->LocalPosition();
  const Vec3 end = back ? oriPos : Vec3(start.x, start.y, z);
  co_await Stepped(
      1 / speed, [camera, start, end](float t) { camera->SetLocalPosition(EaseMath::easeInOutCubic(start, end, t)); });
  camera->SetLocalPosition(end);
}

// Both legs start now and wait out their own delays, so ReturnCoinTime2 counts from this call and
// not from the end of the first leg. With ReturnCoinTime1 0.5 and ReturnCoinTime1Gap 2, the
// outward leg ends at 1 second, and a smaller ReturnCoinTime2 would make the two overlap.
void CameraControl::IsZoomEventActiveShort(bool flag) {
  if (!flag || !isActive) return;
  Restart(m_eventOut, MoveZ(ReturnCoinTime1, ReturnCoinDistanceShort, ReturnCoinTime1Gap, false));
  Restart(m_eventBack, MoveZ(ReturnCoinTime2, 0, ReturnCoinTime2Gap, true));
}

void CameraControl::IsZoomEventActiveLong(bool flag) {
  if (!flag || !isActive) return;
  Restart(m_eventOut, MoveZ(ReturnCoinTime1, ReturnCoinDistanceLong, ReturnCoinTime1Gap, false));
  Restart(m_eventBack, MoveZ(ReturnCoinTime2, 0, ReturnCoinTime2Gap, true));
}

void CameraControl::IsZoomEventActive2(bool flag) {
  if (!isActive) return;
  // True moves out and false moves home, in which case MoveZ ignores the z passed here.
  Restart(flag ? m_eventOut : m_eventBack, MoveZ(kSecondEventDelay, kSecondEventZ, kSecondEventSpeed, !flag));
}

// Tilts towards the target until it arrives or the player starts a drag, which takes precedence.
Routine CameraControl::Display(float target) {
  isPlayDisplayActive = true;
  if (Tilt() == target) {
    isPlayDisplayActive = false;
    co_return;
  }
  for (float t = 0; t < 1;) {
    if (m_isDrag) break;
    t += Time::Delta() * kDisplaySpeed;
    // Eases from the current tilt and not from the first one, so the steps compound and the camera
    // nears the target well before t reaches 1.
    const float tilt = EaseMath::easeInOutCubic(Tilt(), target, std::min(t, 1.f));
    SetTilt(tilt);
    dragRatioX = (tilt - startRot) / (endRot - startRot);
    co_await NextFrame();
  }
  isPlayDisplayActive = false;
}

// TableGameSelectCamera

void TableGameSelectCamera::ButtonToggle::Describe(Fields& fields) {
  REQUIRED_FIELDS(index, SelectCam);
  OPTIONAL_FIELDS(Off, On);
}

void TableGameSelectCamera::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(buttonToggles, ButtonCamNumber);
  OPTIONAL_FIELDS(ButtonCamera, anim, slide);
  fields.Action("SettingDone", &TableGameSelectCamera::SettingDone);
}

void TableGameSelectCamera::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  GameUtil::SafeActive(ButtonCamera, false);
}

// Starts the choice: the side panels go after a short delay and the countdown begins, ending in
// the first toggle if nobody clicks.
void TableGameSelectCamera::SetSelectCam(Callback<void(int)> changeCam) {
  m_sidePanels = Start(HideSidePanels());
  changeCameraAction = std::move(changeCam);
  for (const ButtonToggle& toggle : buttonToggles) {
    const int index = toggle.index;
    toggle.SelectCam->Clicked.Add(this, [this, index] { Choose(index); });
  }
  m_countDown = Start(CountDown());
}

Routine TableGameSelectCamera::HideSidePanels() {
  co_await Delay(kSidePanelDelay);
  ShowSidePanels(false);
}

Routine TableGameSelectCamera::CountDown() {
  for (float left = _limetTime; left >= 0; left -= Time::Delta()) {
    co_await EndOfFrame();
    if (slide) slide->SetFillAmount(left / _limetTime);
  }
  // Set before the click, because the choice leads on to SettingDone, which reads it to decide
  // between withdrawing and closing the popup.
  m_isUnanswered = true;
  if (!buttonToggles.empty()) buttonToggles.front().SelectCam->Clicked();
}

// Ends the popup at once. A running countdown means that nothing has been chosen yet, so the first
// toggle is taken; an earlier choice is kept.
void TableGameSelectCamera::ChooseNow() {
  if (IsClosed()) return;
  m_isUnanswered = true;
  if (m_countDown.IsRunning() && !buttonToggles.empty()) Choose(buttonToggles.front().index);
  SettingDone();
}

void TableGameSelectCamera::Choose(int index) {
  SelectIndex = index;
  // Otherwise the countdown would later replace the player's choice with the first toggle.
  m_countDown.Stop();
  m_sidePanels.Stop();
  for (const ButtonToggle& toggle : buttonToggles) {
    GameUtil::SafeActive(toggle.On, toggle.index == SelectIndex);
    GameUtil::SafeActive(toggle.Off, toggle.index != SelectIndex);
  }
  Apply();
}

void TableGameSelectCamera::Apply() {
  // One choice is final: no further click can start a second confirmation.
  for (const ButtonToggle& toggle : buttonToggles) toggle.SelectCam->SetInteractable(false);
  ButtonCamNumber->SetText(std::to_string(SelectIndex));
  if (changeCameraAction) changeCameraAction(SelectIndex);
  SetCameraSettting(SelectIndex);
  // Index 2 looks for a state named Btn_2. When it plays, Apply schedules no end of its own;
  // SettingDone is also registered as an action in Describe.
  if (anim && anim->HasState(fmt::format("Btn_{}", SelectIndex))) {
    anim->Play(fmt::format("Btn_{}", SelectIndex));
  } else {
    Start(Confirm());
  }
}

// Without a confirmation to play, the choice is shown for a moment.
Routine TableGameSelectCamera::Confirm() {
  co_await Delay(0.6s);
  SettingDone();
}

// One choice becomes the stored default for all three games, not just for the table at hand.
void TableGameSelectCamera::SetCameraSettting(int camIndex) {
  PlayerPrefs::SetInt(PlayerPrefs::Key::BaccaraDefaultCamera, camIndex);
  PlayerPrefs::SetInt(PlayerPrefs::Key::BlackjackDefaultCamera, camIndex);
  PlayerPrefs::SetInt(PlayerPrefs::Key::HoldemDefaultCamera, camIndex);
}

void TableGameSelectCamera::SettingDone() {
  ShowSidePanels(true);
  m_countDown.Stop();
  // A pending hide would otherwise remove the side panels that were just shown again.
  m_sidePanels.Stop();
  if (m_isUnanswered) {
    WithdrawPopup();
  } else {
    ClosePopup();
  }
}

// ButtonListUI

void ButtonListUI::HoldemBettingButton::Describe(Fields& fields) {
  REQUIRED_FIELDS(button);
  OPTIONAL_FIELDS(dim);
}

void ButtonListUI::HoldemBettingButton::SetActive(bool isActive) const { button->Object()->SetActive(isActive); }

void ButtonListUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(FoldButton, CheckButton, CallButton, BetButton, RaiseButton, PotButton, HalfButton);
}

void ButtonListUI::OnCreate() {
  for (HoldemBettingButton* each :
       {&FoldButton, &CheckButton, &CallButton, &BetButton, &RaiseButton, &PotButton, &HalfButton}) {
    const Ref<Button> button = each->button;
    button->Clicked.Add(this, [this, button] { OnClickButtonAnimation(button); });
  }
}

// A button without an Animator simply plays nothing.
void ButtonListUI::OnClickButtonAnimation(Ref<Button> button) {
  if (const Ref<Animator> animator = button->GetComponent<Animator>()) animator->Play("Orl-Button-0");
}

void ButtonListUI::UpdateCallCheck(bool isCheck) { isCheck ? SetCheckBet() : SetCallRaise(); }

// Only Call and Raise are switched between the two modes; Check and Bet are left as they are.
void ButtonListUI::SetCheckBet() {
  isCheckBet = true;
  isCallRaise = false;
  CallButton.SetActive(false);
  RaiseButton.SetActive(false);
}

void ButtonListUI::SetCallRaise() {
  isCheckBet = false;
  isCallRaise = true;
  CallButton.SetActive(true);
  RaiseButton.SetActive(true);
}

// Shows or hides the dim covers only and does not change whether the buttons accept clicks. Call
// and Raise are not included.
void ButtonListUI::SetActiveButtons(bool isActive) {
  for (const HoldemBettingButton* each : {&FoldButton, &CheckButton, &BetButton, &PotButton, &HalfButton}) {
    GameUtil::SafeActive(each->dim, !isActive);
  }
}

}  // namespace quellin
