#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/reactive/reactive_property.h"
#include "engine/base/decimal.h"
#include "engine/base/hold.h"
#include "engine/scene/component.h"
#include "slots/engine/reels/reel.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/flow/states/slot_state.h"
#include "slots/rules/slot_routes.h"

namespace quellin {

class Camera;
class Canvas;
class RenderTexture;
class HudManager;
class SlotMachine;
class WinPopupManager;
class ISlotReceiver;
class UIManagerReceiver;
class SlotResources;
class UIJackpot;
class UIStackProgress;
struct SlotData_Property;
enum class eWinPopupType;

NAMED_ENUM(eSlotFast, Normal, Quick, Turbo);
NAMED_ENUM(eSlotLayer, None = -1, SLOT_1 = 28, SLOT_2 = 29, SLOT_3 = 30, SLOT_4 = 31);

// The root of a slot scene: starts the result source and the machine's assets, readies every reel window, keeps the
// bet, the shown balance and the reply of the current spin with its turn cursor, and passes the player's presses to
// the current window. Each machine derives its own.
class SlotMain : public Component, public ISlotServerHost {
 public:
  // Out of line, with the destructor, so that a machine's root needs no key receiver's definition.
  SlotMain();
  void Describe(Fields& fields) override;

  // What the result source asks of the machine.
  Stake CurrentStake() const override;
  // After a bet that failed for good: the reels land on their opening symbols and the stake comes back to the
  // balance, the running result and the loss-limit record alike.
  void DoSpinError(Decimal lastBalance) override;
  void EnterErrorState() override;
  void ShowSlotError(int code, std::string text, bool toLobby) override;
  void OnConfigurationChanged(Decimal lastBalance) override;

  // Start-up and windows.
  Ref<VirtualServer> virtualServer();
  Ref<SlotResources> Resource() const { return m_resource; }
  const std::vector<Ref<SlotMachine>>& Machines();
  Ref<SceneObject> Root();
  Ref<SceneObject> SlotUI();
  Ref<Camera> MainCamera();
  Ref<Canvas> MainCanvas();
  // The machine's catalogue row; none when the catalogue lacks the slot of the scene's name.
  SlotData_Property* slotDataProperty();
  // The number after the scene name's "-".
  int SlotIndex();
  bool IsConnect() const { return m_isConnect; }

  virtual void OnInitialize(Callback<void(bool)> onInit);
  // Registers the 24 default states, then starts the window in `Idle`. A machine adds its own after calling this.
  virtual void InitState(SlotMachine& machine);
  virtual Task<> OnInitGame(Ref<SlotMachine> machine, std::optional<SymbolStrips> initStrips, SymbolStrips spinStrips);

  // One single-entry strip per entry of every strip, strip by strip.
  static SymbolStrips OneByOneStrips(const SymbolStrips& strips);
  SymbolStrips ReOneByOneStrips(const SymbolStrips& strips);
  // A name per cell, margins included: the margin cells show the strip around the reel's position.
  SymbolStrips MakeMarginStrips(SlotMachine& machine, const SymbolStrips& strips, const SymbolStrips* spinStrips);
  // Re-reads the strips after the result source changed its mode.
  void UpdateMachine();

  // Turns of the current reply.
  const SpinResult* GetTurn() const;
  const SpinResult* PrevTurn() const;
  const SpinResult* NextTurn() const;
  bool IsNextTurn(int add) const;
  bool IsNextTurnRespin() const;
  int NextTurnIndex() const;
  Ref<SlotMachine> GetMachine(int sid);
  int LastFreespinSID();
  bool ChangeTurn(bool isInit);
  void ChangeFeature(int sid, eState next, bool isRespinChangeStrips);
  bool ChangeRespinStrip();
  virtual Task<> SetCurrentMachine(int sid, eState nextState);
  virtual void ActiveCurrentMachine() {}

  // The HUD and the win popups; none in a scene without them.
  Ref<HudManager> Hud() const;
  Ref<WinPopupManager> WinPopup() const;
  // The machine's jackpot panel, when its scene has one.
  Ref<UIJackpot> Jackpot() const { return m_jackpot; }
  // Has the amounts that count, the balance, the win and the slots result among them, paint the lengths up to those of
  // `balance` and `result` added (no win a spin shows is longer than the balance after it, and no result than what it
  // was and the balance put together), for a reply as it comes, before the counts of its win.
  void ReadyToCountTo(Decimal balance, Decimal result);
  // Binds the HUD to this machine: its spin and stop, its balance, its bet and, with `isState`, the window's state.
  virtual void SetUIAction(bool isState);
  // Raised after the screen turned, with the machine whose HUD turned.
  static Event<Ref<SlotMain>>& RotationObject();
  eSlotLayer SlotLayer() const { return _slotLayer; }
  // Puts the particle systems at and below the object, hidden ones included, on the machine's layer, when it has one.
  void SetSlotParticleLayer(Ref<SceneObject> object) const;

  // The player's input.
  virtual void SetUIStop(bool isNormal);
  virtual void ActionSpinButton(bool isSpin);
  virtual void SetUIBetUpdate(bool isBet, int betLevel, Decimal betMoney);
  virtual void OnClickSpinButton();
  // Binds the desktop keys to the receiver that `CreateSlotReceiver` makes.
  virtual void SetKeyBind();
  // What the keys work: by default a `SlotReceiver`, which finds the HUD's parts in the layout on screen at each
  // press. A machine whose keys do more makes its own.
  virtual std::unique_ptr<ISlotReceiver> CreateSlotReceiver();
  // `onError` ends auto spin in the HUD when the machine has to stop it; the first one given is kept.
  void SetUISpin(bool isAuto, Callback<> onError = {});
  void SetUIUserInfo(Decimal userCoin);
  // Plays the automatic bonus ticket while one is selected.
  void AutoBonusSpin(bool isPlay);
  // The popup of a jackpot tier; 0 takes the highest tier among the current turn's hit lines.
  eWinPopupType GetJackpotPopupType(eJackpotType type) const;
  void ShowBetWarningPopup();
  void SetBetWarningTime();
  void SetPlayWarningPopup(bool isSet);
  bool IsUserCoinCheck();
  // A player who has reached the loss limit stakes no more: the limit's popup opens and auto spin ends.
  bool IsLossLimitOver();
  void UpdateUserInfo(Decimal lastBalance, Decimal totalPrize, bool isMinigameResult);
  void StopAutoSpin();
  void Autospin();
  void AutospinComplete();
  void CheckErrorChangeState();
  bool ChangeEventState();
  void SetEventState(eState state) { _eventState.push_back(state); }
  eState TakeEventState();
  void ShowCanNotJoinPopup();
  // On a split screen: the machine's bay and its quarter of the screen.
  void TakeDivision();
  // The machine's canvases draw through its own camera: into `viewport`, a share of the screen or of `target`. The
  // pointer reaches them there only, and never in a texture.
  void SetView(Rect viewport, std::shared_ptr<RenderTexture> target = nullptr);
  // Back over the whole screen, without the camera.
  void SetFullView();
  // The machine's paytable; nothing until it has been made.
  void SetUIPaytable();
  // Hides or shows the lobby side panel's icons; nested hides keep them hidden until the last show.
  void ShowMenuIcon(bool isShow);
  void ShowMenuLeftIcon(bool isShow);
  void ShowMenuRightTop(bool isShow);
  void KeyBindEnable(bool enable);
  // A screen of the lobby stands over the window that shows the machine: its playing keys wait, as under a popup.
  void SetCoveredByScreen(bool covered) { m_coveredByScreen = covered; }
  // The stake of one spin.
  Decimal TotalBet() const { return BetMoney * LineBet; }

  // The win of a turn as it is presented.
  Event<Decimal> WinShown;
  Event<> OnUpdateBetMoney;

  Ref<SlotMachine> prevMachine;
  Ref<SlotMachine> curMachine;
  bool IsStop = false;
  eSlotFast IsFast = eSlotFast::Normal;
  bool IsPayline = false;
  bool IsSkipStop = false;
  bool IsSkipStopAction = false;
  bool IsError = false;
  int TurnIndex = 0;
  std::optional<SlotBetData> slotBetData;
  ReactiveProperty<Decimal> WinLoseAll;
  Decimal TotalUserCoin;
  Decimal BetMoney;
  int BetLevel = 0;
  int LineBet = 1;
  bool isPopupCanNotJoin = false;
  bool isOncePopupExchangeSlotPoint = false;
  // Until then the high-bet warning stays away.
  DateTime lastCheckTime;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  ~SlotMain() override;
  // The scene's start sequence, which a machine may extend.
  virtual Task<> StartUp();

 private:
  Task<> InitializeMachines();
  Routine ReadyToDrawOnceBuilt();
  Task<> InitMachineTask(Ref<SlotMachine> machine);
  Task<> ChangeFeatureTask(int sid, eState next, bool isRespinChangeStrips);
  Routine BonusSpin();
  void OnPlayTime(int hours);
  void OnCanNotJoinClosed();
  // Whether any window spins automatically, and ending that in every one: a feature's window never spins on its own,
  // but the base window it came from keeps its flag and goes on with its automatic spins when the feature ends.
  bool IsAutoSpinOn();
  void EndAutoSpin();

  eSlotLayer _slotLayer = eSlotLayer::None;
  // What the spin under way took off the balance: nothing on a ticket.
  Decimal m_taken;
  // The figures up to which the amounts that count have been readied.
  size_t m_countsReadiedTo = 0;
  int _showMenuLeftIconCount = 0;
  int _showMenuRightTopCount = 0;
  bool m_isConnect = false;
  // The scene's loading screen stays until the machine is built and readied, or has failed to start.
  Hold m_untilBuilt;
  Ref<VirtualServer> _virtualServer;
  Ref<Camera> _mainCamera;
  Ref<SceneObject> _slotUI;
  Ref<SceneObject> _root;
  Ref<Canvas> m_mainCanvas;
  std::vector<Ref<SlotMachine>> _machines;
  bool m_machinesFound = false;
  // The root canvases of the scene, which its camera draws while the machine has a view of its own.
  std::vector<Ref<Canvas>> m_viewCanvases;
  Ref<SlotResources> m_resource;
  Ref<UIJackpot> m_jackpot;
  std::vector<Ref<UIStackProgress>> m_stacks;
  std::deque<eState> _eventState;
  std::optional<int> m_slotIndex;
  std::unique_ptr<ISlotReceiver> receiver;
  std::unique_ptr<UIManagerReceiver> m_sidePanelReceiver;
  bool m_coveredByScreen = false;
  Callback<> _onAutoError;
  bool _isAutoBonusSpin = false;
  bool m_playWarning = false;
};

// The smallest machine: it changes nothing. Its strips are written in the slot notation and read by nobody.
class SlotExample final : public SlotMain {
 public:
  static const SymbolStrips s_initStrips;
  static const SymbolStrips s_spinStrips;
};

}  // namespace quellin
