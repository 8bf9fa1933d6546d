#pragma once

#include <vector>

#include "core/cache_object.h"
#include "engine/animation/tween.h"
#include "world/background.h"

namespace quellin {

class Button;
class CanvasGroup;
class Image;
class TableGameSelectCamera;
class Text;
class TextMesh;

// The lobby's strip of icons on the right, whose groups rise and show their labels while the go-button menu is open.
class RightIconElementController final : public Component {
 public:
  static constexpr float MoveIconImagePosY = 10, AnimDoDuration = 0.2f;

  struct IconElementGroup {
    Ref<SceneObject> iconObject;
    Ref<Image> iconImage;
    Ref<Text> iconText;
    bool _isActiveAnim = false;
    void Describe(Fields& fields);
  };

  void AddIcon(IconElementGroup* icon);
  void AddIcon(std::vector<IconElementGroup>& icons);
  void RemoveIcon(IconElementGroup* icon);
  void RemoveIcon(std::vector<IconElementGroup>& icons);
  void DoAnimationIconGroup(bool isActive);
  void HideAnimation() { DoAnimationIconGroup(false); }
  size_t Count() const { return _iconElementGruops.size(); }

 private:
  void OnStart() override;
  void OnDestroy() override;
  Routine Subscribe();
  void Animate(IconElementGroup& group, bool isActive);

  std::vector<IconElementGroup*> _iconElementGruops;
};

// A table's top bar. It lends its camera, observer-camera and change-seat buttons to the lobby's side panel, shows
// the current camera and the number of those watching, and offers the first choice of camera.
class TableGameTopUI final : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  void AddButtonEvent(Callback<> event_changecamera, Callback<> event_changesit);
  void ActiveButtons(Background::GameType gameType, bool isInnerCall);
  void ActiveButton(bool isActive);
  void SetCamerButtonActive(bool value);
  void SetCameraName(int index);
  void UpdateObserveCount(int count);
  // The count of those watching with its frame, which stays in the bar.
  Ref<SceneObject> ObserveCountArea() const;
  // As if the camera button had been pressed.
  void NotifyChangeCameraAction();
  // True until a camera has been chosen at any table.
  static bool IsFirstCameraSetting();
  void SetSelectCam(Callback<void(int)> action);
  // The player's turn has come: a first choice still open is made at once, so that the turn is not under it.
  void ChooseCameraNow();
  void IconShow();
  void IconHide();
  void DestoryIconArea();

  bool buttonsAtive() const { return _buttonsAtive; }
  Background::GameType type = Background::GameType::HolemMulti;

 private:
  void OnStart() override;
  void OnEnable() override { IconShow(); }
  void OnDisable() override { IconHide(); }
  void OnDestroy() override;
  static bool IsObserver();
  void ShowChangeSit(bool isShown);
  void GiveBack();

  Ref<Button> changeCameraButton, changeSitButton, m_observer_camera_button;
  Ref<Text> m_cameraName, m_observeCount;
  bool _buttonsAtive = true;
  Ref<SceneObject> _iconArea;
  std::vector<RightIconElementController::IconElementGroup> _usingIconGroups;
  bool m_lent = false;
  Ref<TableGameSelectCamera> m_selectCamera;
};

// Covers the baccarat and blackjack tables while the dealer shuffles a new shoe: a spinning icon, a wait panel and, at
// the baccarat table of several players, the rates of player, banker and tie.
class WaitShuffleUI final : public Component {
 public:
  static constexpr float ROTATE_SPEED = -1.2f;

  void Describe(Fields& fields) override;

  Routine CardShuffle();
  void DoCardShuffle();
  void StopCardShuffle();
  void SetRate();

  // The board whose texts hold the rates; set by the table.
  Ref<TextMesh> PlayerRate, BankRate, TieRate;

 private:
  void OnCreate() override;
  Routine Shuffle();
  Routine Spin();
  Routine FadeOut();

  Ref<SceneObject> RotateIcon, WaitPanel, RatePanel;
  Ref<Text> PlayerWinRateText, BankerWinRateText, TieRateText;
  Ref<CanvasGroup> m_canvasGroup;
  Routine m_shuffle, m_spin, m_fadeOut;
};

// Places for the operator's advertisements, which show nothing of their own.
class TableAD final : public Component {};
class ADSetting final : public Component {};

}  // namespace quellin
