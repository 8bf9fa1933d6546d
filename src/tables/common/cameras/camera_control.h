#pragma once

#include <memory>
#include <vector>

#include "core/cache_object.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Animator;
class Button;
class Camera;
class Image;
class InputAction;
class Text;

// A table's camera rig: drags tilt and turn the camera (or pan it), the wheel and a pinch change its height, a seat
// that squeezes a card draws it in, and it returns to rest. The rig turns; the camera below it tilts and moves.
class CameraControl final : public CacheObject {
 public:
  NAMED_ENUM(CAMEARA_TYPE, ACTIVE, ZOOM, ACTIVE_ZOOM, ACTIVE_ZOOM_EVENT);

  CameraControl();
  ~CameraControl() override;
  void Describe(Fields& fields) override;

  void IsActive(bool flag);
  void DisableMoveRotate();
  void SetActive(bool active);
  bool IsZoom() const { return _IsZoom; }
  void IsZoomActive(bool flag);
  // From 0 to 1, while a card is squeezed.
  void SetProcess(float r);
  void SetCameralocalEulerAngles(float r);
  void IsZoomEventActiveShort(bool flag);
  void IsZoomEventActiveLong(bool flag);
  void IsZoomEventActive2(bool flag);
  Routine coActiveDisplay() { return Display(kDisplayTilt); }
  Routine coDeactiveDisplay() { return Display(startRot); }
  // Moves the camera's height by that much, within the zoom range.
  void CameraZoom(float distance);
  // Back to the farthest height; gives the height that was set before.
  float ResetCameraZoomIn();
  void ResetCameraPosition();
  Ref<Camera> MyCamera() const;
  Ref<Camera> TargetCamera() const { return _TargetCamara; }

  // A press here and the pointer's moves, as the devices report them.
  void MousePressed();
  void MouseUp();
  void Drag(Vec2 pointer);
  void MouseScrollPerformed(float notches);
  // The distance between the two touches, at each move of the second.
  void PichPerformed(float distance);

  bool IsDrag() const { return m_isDrag; }
  bool IsAccepting() const { return isActive; }
  float CurrentZoomDistance() const { return m_currentZoomDistance; }
  float Tilt() const;

  bool isRotate = true;
  float startRot = 49.456f, endRot = 13;
  Vec3 ZoomTargetPos{0, 1.3f, -1.5f};
  float ZoomEndRotX = 30;
  float Speedx = 3, Speedy = 3;
  bool IsScrollH = false, isLoopH = false, isZoomAtive = false, IsTopView = false;
  float RotateYMin = -45, RotateYMax = 45;
  CAMEARA_TYPE cameraType = CAMEARA_TYPE::ZOOM;
  float ReturnCoinTime1 = 0, ReturnCoinTime2 = 0.1f, ReturnCoinTime1Gap = 0.8f, ReturnCoinTime2Gap = 0.6f;
  float ReturnCoinDistanceShort = -1.5f, ReturnCoinDistanceLong = -2;
  float MaxZoomInDistance = 2, MaxZoomOutDistance = 4.655f;
  float ZoomSpeed = 0.1f, figerSpeed = 0.1f;

 private:
  static constexpr float kDisplayTilt = 19;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  bool IsPointerOverUI() const;
  void SetTilt(float degrees);
  void RotateStep(Vec2 pointer);
  void AxisStep(Vec2 pointer);
  Routine CoReturnRot();
  Routine MoveZ(float delay, float z, float speed, bool back);
  Routine Display(float target);
  void OnTouch();
  void CancelTouch();

  Ref<Camera> _TargetCamara;
  mutable Ref<Camera> m_myCamera;
  Vec3 oriPos{0};
  bool isActive = true;
  float dragRatioX = 0, dragRatioY = 0;
  bool _IsZoom = false, isPlayDisplayActive = false, m_isDrag = false;
  Vec2 ori{0};
  float m_currentZoomDistance = 0;
  float camPosY = 0;
  bool isPress = false;
  int touchCount = 0;
  std::unique_ptr<InputAction> mouseUp, mouseDown, mouseScroll, touch_1, touch_2, pinch02Pos;
  Routine m_return, m_eventOut, m_eventBack;
};

// Asks a player who has never chosen one for the first table view, and chooses the first after five seconds. The
// choice is kept for every table game.
class TableGameSelectCamera final : public PopupBase {
 public:
  static constexpr float _limetTime = 5;

  struct ButtonToggle {
    int index = 0;
    Ref<Button> SelectCam;
    Ref<SceneObject> Off, On;
    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;

  void SetSelectCam(Callback<void(int)> changeCam);
  // Takes the view that the countdown would take, unless one is chosen already, and closes without the confirmation.
  void ChooseNow();
  void Apply();
  // When the confirmation has played.
  void SettingDone();
  static void SetCameraSettting(int camIndex);
  int SelectIndex = 0;

 private:
  Routine HideSidePanels();
  Routine CountDown();
  Routine Confirm();
  void Choose(int index);

  Ref<SceneObject> ButtonCamera;
  Ref<Text> ButtonCamNumber;
  std::vector<ButtonToggle> buttonToggles;
  Ref<Animator> anim;
  Ref<Image> slide;
  Callback<void(int)> changeCameraAction;
  Routine m_sidePanels, m_countDown;
  // The clock or the player's turn chose, not the player: the popup goes as a lapsed question.
  bool m_isUnanswered = false;
};

// A strip of hold'em action buttons with a press animation and the switch between check and call.
class ButtonListUI final : public Component {
 public:
  struct HoldemBettingButton {
    Ref<Button> button;
    Ref<SceneObject> dim;
    void Describe(Fields& fields);
    void SetActive(bool isActive) const;
  };

  void Describe(Fields& fields) override;
  void UpdateCallCheck(bool isCheck);
  void SetCheckBet();
  void SetCallRaise();
  void SetActiveButtons(bool isActive);
  void OnClickButtonAnimation(Ref<Button> button);

  HoldemBettingButton FoldButton, CheckButton, CallButton, BetButton, RaiseButton, PotButton, HalfButton;
  bool isCheckBet = false, isCallRaise = false;

 private:
  void OnCreate() override;
};

}  // namespace quellin
