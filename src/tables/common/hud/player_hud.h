#pragma once

#include <vector>

#include "core/cache_object.h"
#include "data/assets/asset_kinds.h"
#include "engine/base/decimal.h"
#include "net/models/chips.h"
#include "tables/common/camera_state.h"
#include "world/background.h"

namespace quellin {

class Camera;
class CameraControl;
class CanvasGroup;
class Collider;
class GameMaster;
class Image;
class MainHUD;
class Slider;
class Text;

// The name box over one seat of a card table: nickname, balance (in coins or big blinds), symbol and frame, a win
// badge and a timer bar. It fades in and out, and keeps itself over a point of the seat on screen.
class PlayerHUD : public CacheObject {
 public:
  NAMED_ENUM(HUD_STATE, HIDE, NONE, FOLD, BET, WIN, EMPTY);
  NAMED_ENUM(HUD_SLIDE_STATE, INFO, BET);
  static constexpr float kFadeSpeed = 5;  // alpha a second

  void Describe(Fields& fields) override;

  virtual HUD_STATE state() const = 0;
  virtual void SetState(HUD_STATE value) = 0;
  virtual HUD_SLIDE_STATE slideState() const = 0;
  virtual void SetSlideState(HUD_SLIDE_STATE value) = 0;
  // The seat's avatar has been pressed, and released.
  virtual void OnNameboxAreaPointerDown() = 0;
  virtual void OnNameboxAreaPointerUp() = 0;
  virtual void InitData() = 0;
  virtual void DirectHide();
  virtual void Hide();
  virtual void Show();
  virtual void SetNameBoxData(const std::string& nickname, const Chips& chips, int level, int symbol, int frame,
                              bool isBB, Decimal bbValue);
  virtual void TimerActive(float current, float max, bool isTimeChip);
  virtual void TimerDeactive();
  virtual void Deactive();
  virtual void InitNameBoxData();

  void SetMainHUD(Ref<MainHUD> main) { m_mainHUD = main; }
  // Over the character, for the top view, over the empty chair; the collider is enabled while a player sits there.
  void SetTarget(Ref<SceneObject> target, Ref<SceneObject> topTarget, Ref<SceneObject> emptyTarget,
                 Ref<Collider> playerCollider);
  void SetCamera(Ref<Camera> cam);
  // What the HUD follows its target through.
  Ref<Camera> GetCamera() const { return m_cam; }
  void ChangeTarget(bool isTop);
  void SetWalletKind(Background::GameType type);
  void UpdateName(const std::string& name);
  void UpdateChip(const Chips& chips, bool isBB, Decimal bbValue);
  void UpdateLevel(int) {}
  void UpdateSymbol(int id, int frame);
  // Writes a balance already put in big blinds; the stack stays as `UpdateChip` last had it.
  void UpdateBBWalletValue(const std::string& text);
  void UpdateBBWBetValue(const std::string& text);
  void ChangeToeBB(Decimal BB, bool isBb);
  void ActiveWin();
  void DeactiveWin();
  void UpdateScreenPos();
  void ChangeHUDState();
  // The rectangle that the HUD is placed in, its parent's, looked up once.
  Ref<RectTransform> ParentsRT();

  bool IsMyHUD() const { return isMyHUD; }
  bool IsTaken() const;
  float Alpha() const;
  Decimal TotalBet() const { return m_totalBet; }
  float TimerValue() const;
  Ref<SceneObject> Target() const { return target; }
  std::string Nickname() const;
  std::string WalletText() const;

  bool m_isTurn = false;

  // Where a HUD stands inside its parent for a target at that screen-space point: kept on screen in the top view.
  struct Placement {
    Vec2 parent, size, pivot;
  };
  static Vec2 Clamped(Vec2 local, const Placement& placement, bool behind, bool rightOfCamera);

 protected:
  std::string CoinText(Decimal amount, bool isBB, Decimal bbValue) const;
  // The balance text of the stack kept, in coins or big blinds.
  void WriteBalance(bool isBB, Decimal bbValue);
  Routine Fade(float to);

  Ref<CanvasGroup> m_canvasGroup;
  Ref<Text> m_playerName;
  Ref<Image> m_playerSymbol, m_playerFrame;
  Ref<Text> m_walletValue;
  Ref<Text> m_betState, m_betValue, m_subBetState, m_subBetValue;
  Ref<Slider> m_timer;
  Ref<SceneObject> m_selected;
  Ref<RectTransform> m_hud;
  Ref<SceneObject> m_winObject, m_emptyPlayer;
  Ref<RectTransform> m_slideHUD;
  Ref<SceneObject> target;
  int m_playerSymbolValue = 0, m_playerFrameValue = 0;
  Ref<SceneObject> m_hudTarget, m_hudTopTarget, m_hudEmptyTarget;
  Routine m_coTimer, m_coFade;
  Ref<Camera> m_cam;
  Ref<MainHUD> m_mainHUD;
  Ref<Collider> m_playerCollider;
  bool isMyHUD = false;
  HUD_STATE m_state = HUD_STATE::HIDE;
  HUD_SLIDE_STATE m_slideState = HUD_SLIDE_STATE::INFO;
  bool isBBState = false;
  Decimal m_currentChip, m_totalBet;
  Ref<RectTransform> m_parentsRT;
  // What the bet pill shows: this round's bet.
  Decimal m_pillBet;

  // After each move over the seat's point, with the box's local place in its parent, whose middle is 0.
  virtual void Placed(Vec2 /*local*/, Vec2 /*parentSize*/) {}
  // Each frame of the view from above, where the box stays at the place it was given.
  virtual void StayPlaced() {}

 private:
  void OnLateUpdate() override;
  Routine RunTimer();
  void PlaceAtTarget(bool clampInside);
};

// The HUDs of one table: it makes them, hands them the table's camera, holds the state that they obey, and runs the
// local player's own turn timer on a gauge of its own.
class MainHUD final : public CacheObject {
 public:
  NAMED_ENUM(ALL_HUD_STATE, NONE, ALL_SHOW, ALL_HIDE, ALL_IN, RESULT, WINNER);

  void Describe(Fields& fields) override;

  // `T` is the concrete HUD.
  template <class T>
  void SetHUDAsync(ResourceType type, int count, Background::GameType game, Ref<SceneObject> hudParent) {
    BeginHUDs(type, game);
    for (int i = 0; i < count; ++i) AddHUD(MakeHUD(type, hudParent).As<T>());
  }
  void SetChatSticker(int count, Ref<SceneObject> hudParent);
  void SetCam(Ref<CameraControl> cam, HUD_CAMERA_STATE state);

  Ref<CameraControl> cam() const { return m_cam; }
  const std::vector<Ref<PlayerHUD>>& hudList() const { return m_hudList; }
  const std::vector<Ref<SceneObject>>& chatStickerList() const { return m_chatStickerList; }
  HUD_CAMERA_STATE cameraState = HUD_CAMERA_STATE::SURROUND_VIEW;
  ALL_HUD_STATE hudState() const { return m_isAllHide ? ALL_HUD_STATE::ALL_HIDE : m_hudState; }
  void SetHudState(ALL_HUD_STATE state) { m_hudState = state; }
  bool isAllHide() const { return m_isAllHide; }
  void SetAllHide(bool isAllHide);

  void TimerActive(float current, float max, bool isTimeChip);
  void TimerDeactive();
  void Hide() { TimerDeactive(); }
  void ResetHUD();
  bool IsTimerRunning() const { return m_isActiveTimer; }
  float CurrentTimer() const { return m_currentTimer; }
  float Gauge() const;
  // Each held once.
  void AddTimerStartAction(Callback<> action);
  void AddTimerEndAction(Callback<> action);
  void AddHideAction(Callback<> action) { m_hudHideAction.push_back(std::move(action)); }
  void ClearTimerAction();

  Ref<SceneObject> target;  // the local player's own follow point
  Callback<> timerEndAction, timerUnder3SecondsAction;

  // What the seats' boxes, and the marks round them, keep off wherever their seats are seen: the middle of the table.
  // A line of text counts as wide as its words.
  void KeepClearOf(std::vector<Ref<SceneObject>> parts) { m_keepClearOf = std::move(parts); }
  const std::vector<Ref<SceneObject>>& keepClearOf() const { return m_keepClearOf; }
  // And the seated player's betting bar, low on the screen under the seats beside the player: its bet buttons, its row
  // of actions and what shows beside them.
  void KeepClearOfBar(std::vector<Ref<SceneObject>> bar) { m_barToKeepClearOf = std::move(bar); }
  const std::vector<Ref<SceneObject>>& barToKeepClearOf() const { return m_barToKeepClearOf; }
  // And the screen's own buttons round the table.
  void KeepClearOfControls(std::vector<Ref<SceneObject>> controls) { m_controlsToKeepClearOf = std::move(controls); }
  const std::vector<Ref<SceneObject>>& controlsToKeepClearOf() const { return m_controlsToKeepClearOf; }
  // And, where a box steps off another's, the places of the seated player's own cards, dealt or not, which no box
  // stands near enough to reach otherwise.
  void StepClearOf(std::vector<Ref<SceneObject>> parts) { m_stepClearOf = std::move(parts); }
  const std::vector<Ref<SceneObject>>& stepClearOf() const { return m_stepClearOf; }

 private:
  void BeginHUDs(ResourceType type, Background::GameType game);
  Ref<PlayerHUD> MakeHUD(ResourceType type, Ref<SceneObject> hudParent);
  void AddHUD(Ref<PlayerHUD> hud);
  Routine RunTimer();
  Routine FadeTimer(bool isIn);
  static void Run(const std::vector<Callback<>>& actions);

  Ref<CanvasGroup> m_timerObject;
  Ref<Slider> m_timeGauge;
  ALL_HUD_STATE m_hudState = ALL_HUD_STATE::NONE;
  Ref<CameraControl> m_cam;
  std::vector<Ref<PlayerHUD>> m_hudList;
  std::vector<Ref<SceneObject>> m_chatStickerList;
  bool m_isAllHide = false;
  float m_maxTime = 0, m_currentTimer = 0;
  Routine m_coTimer, m_coFade;
  bool m_isActiveTimer = false;
  Background::GameType m_gameType = Background::GameType::HolemMulti;
  std::vector<Callback<>> m_timerStartAction, m_timerEndAction, m_hudHideAction;
  std::vector<Ref<SceneObject>> m_keepClearOf;
  std::vector<Ref<SceneObject>> m_barToKeepClearOf;
  std::vector<Ref<SceneObject>> m_controlsToKeepClearOf;
  std::vector<Ref<SceneObject>> m_stepClearOf;
};

}  // namespace quellin
