#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/socket/packets/holdem.h"
#include "net/socket/packets/table.h"
#include "net/socket/packets/tournament.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/in_game_table_canvas.h"
#include "tables/holdem/canvas/holdem_betting.h"
#include "tables/holdem/holdem_state.h"
#include "tables/holdem/rules/ratio_manager.h"

namespace quellin {

class CameraControl;
class HighlightShowdown;
class HoldemMultiHandler;
class HoldemPublicCardPanel;
class HoldemResultPanel;
class HoldemShowdownPanel;
class Image;
class MainMenuProfile;
class PopupHandRanking;
class RenderTexture;
class TableGameBet;
class TableGameBettingUI;
class TableGameHUD;
class TournamentIngameUI;
class Text;
class TextureView;

// Everything drawn over a hold'em table: the betting bar and its chip panel, the seat HUDs, the board with the
// player's own cards, the end-of-hand panels and the top bar. The controller creates the seats and hands each table
// command to this screen after its own handler, so every seat here is already a screen seat.
//
// One source file per concern: the set-up and the table's commands here, then holdem_canvas_huds.cpp,
// holdem_canvas_betting.cpp, holdem_canvas_exit.cpp, holdem_canvas_cameras.cpp, holdem_canvas_cards.cpp and
// holdem_canvas_blinds.cpp.
class HoldemCanvas final : public InGameTableCanvas<HoldemMultiHandler> {
 public:
  static constexpr int MAX_USER = 9;
  // Marks this screen's trace lines in the log.
  const std::string FIXED_DESC;
  NAMED_ENUM(CARD_PANEL, NORMAL, SHOWDOWN, RESULT);
  // By 10 less the hand's category.
  static const std::array<std::string_view, 11> HAND_NAMES;

  HoldemCanvas();
  ~HoldemCanvas() override;
  void Describe(Fields& fields) override;

  // Set-up: binds the controller, covers the table and makes the panels. It also adds the nine commands that this
  // screen follows to the controller's socket, after the controller's own.
  void LoadInit(Ref<HoldemMultiHandler> holdemMultiHandler);
  bool IsInitDone() const { return m_initDone; }
  // Makes the board panel if it is missing, and binds its pot button to the big-blind display.
  Ref<HoldemPublicCardPanel> InitPublicCardPanelAsync();

  Ref<HoldemMultiHandler> holdemMultiHandler() const { return CurrentInGameHandler; }
  Ref<HoldemPublicCardPanel> PublicCardPanel() const;
  Ref<MainHUD> HoldemMainHUD() const;
  Ref<HoldemShowdownPanel> ShowdownPanel() const;
  Ref<HoldemResultPanel> ResultPanel() const;
  Ref<HighlightShowdown> highlightShowdown() const { return m_highlightShowdown; }
  // The odds of the player's own hand, and of an all-in showdown's.
  const RatioManager* GetRatioManager() const { return ratioManager.get(); }
  Ref<TournamentIngameUI> tournamentIngameUI() const;
  Ref<TableGameBettingUI> tableGameBettingUI() const;
  Ref<TableGameBet> tableGameBet() const;

  // Seat HUDs: holdem_canvas_huds.cpp. By screen seat; the controller makes them under `HudGroup` when it joins.
  std::vector<Ref<TableGameHUD>> PlayerHUDs;
  Ref<SceneObject> HudGroup() const { return hudGroupTrs; }
  void SetHUDActive(HUD_CAMERA_STATE camera);
  void ShowAllHUD();
  void HideAllHUD();
  // The winner's close-up has the screen to itself from its first frame: no seat's box, no betting bar, not one
  // fading out.
  void ClearForCloseUp();
  // The seats' big cards go under a view that draws over the view on the hands, until the seats are made ready again.
  void CoverBigCards();
  // The banner of a player who waits for the next hand.
  void HideWaitGame();
  void ResetHUDs();
  void ResetHUDsState();
  // The position badges of those dealt in, the player's own on the board panel.
  void ShowRoles(const INFO& info);
  // At most one seat shows the turn.
  void ActiveTurnHUD(int index, bool isShow);
  // Seen from above, the panels of a hand's end keep clear of the seats' boxes, the showdown's columns and the bar.
  void MakeWayForSeats();

  void UpdateCoin(Decimal coin);
  void FloatingSilver(Decimal getCoin, Decimal getPayback);
  // Scaled away rather than switched off, so that it keeps its state.
  void SetActiveBettingBar(bool isActive);
  // Not scaled away: a close-up has not given the screen to itself.
  bool IsBettingBarOnScreen() const;

  // Betting: holdem_canvas_betting.cpp

  void OnClickDie(bool isReserved);
  void OnClickCheck(bool isReserved);
  void OnClickCall(bool isReserved);
  void ChipBetting(bool isReserved);
  void OnClickMinBet();
  void OnClickPot(int buttonIndex, Decimal multiplyValue);
  void OnClickBBBet(int buttonIndex, Decimal multiplyValue);
  void OnClickMax();
  void OnClickTimeChip();
  void TimeOutBetting();
  void SetBettingUI();
  void UpdateBettingUI();
  void BetValueClear();
  void AddBettingValue(Decimal chips);
  void BettingGroupHide(bool isShowGameBet);
  void OnClickBettingCancel();
  Decimal GetMaxBetValue();
  void SendCheck(bool isReserved);
  void SendDie(bool isReserved);
  void bettingChipAction(bool isActive);

  HoldemBetting betting;
  Decimal startRaiseChips() const { return betting.startRaiseChips(); }
  void SetStartRaiseChips(Decimal value);
  int TimeChipCount = 0;

  // Auto-fold and leaving: holdem_canvas_exit.cpp

  void SetHoldemState(HoldemState state, User::BETSTATE betState);
  // The player has acted: the time-outs are forgiven and auto-fold ends.
  void CheckAutoFoldState();
  // The auto-fold sign on the board panel.
  void SetMyAutoFoldState();
  void DisableMyAutoFoldState();
  // Takes the player back to where the table was entered from; `afterAction` runs there.
  void OnClickExit(Callback<> afterAction = {});
  void LeaveGameToGoldStatusLimit();
  void LeaveGameToGoldStatusLimitToBrindle();
  // Home for the loss limit, whatever the seat's server has heard, where the reason is shown.
  void GoHomeAtLossLimit();
  Routine coClose(Callback<> action);
  void RECMode(bool isREC);
  bool isAutoFoldState = false;

  // Cameras: holdem_canvas_cameras.cpp

  Routine CoCameraFadeIn(float delay);
  // Nothing of the black mask is on the screen.
  bool IsFadeMaskClear() const;
  // The screen is black.
  bool IsFadeMaskOpaque() const;
  Routine CoCameraFadeOut(float delay);
  void OnClickSqueeze();
  void SetSqueezeCameraUI(bool isActive);
  void SetSqueezeButton();
  void SqueezeButtonShow();
  void SqueezeButtonHide();
  // Over the seat's shoulder while its squeeze plays, then back; a second open is ignored.
  Routine ActiveSqueezeCamera(int index);
  // Closes the squeeze view, if it is open; `isPlayAnotherAni` turns the cards fully up first.
  void DeactiveSqueezeCamera(bool isPlayAnotherAni);
  Routine ActiveDealerCamera(bool isOn, Callback<> fadeAction);
  // Each action as the table shows it: the all-in close-up, or the bet with the ante that follows the big blind.
  Routine ActiveAllinCamera(int index, HOLDEM_BETTING cmd);
  Routine coActiveWinCamera(int index);
  void OnClickChangeCamera();
  // What the close-up cameras draw into. The showdown highlight has one for each of its columns, and none past them.
  std::shared_ptr<RenderTexture> GetSqueezeCameraTexture() const { return m_squeezeRenderTexture; }
  std::shared_ptr<RenderTexture> GetWinnerCameraTexture() const { return m_winnerRenderTexture; }
  std::shared_ptr<RenderTexture> GetHighlightShowdownTexture(int index) const;
  std::shared_ptr<RenderTexture> GetHighlightShowdownDealerTexture() const { return m_highlightDealerRenderTexture; }
  bool isSqueeze = false, isSqueezeShow = false, isSqueezeCamera = false;
  int squeezeIndex = -1;

  // Cards, showdown and odds: holdem_canvas_cards.cpp

  CARD_PANEL CardPanelType() const { return m_currentCardPanel; }
  void SetCardPanelType(CARD_PANEL type);
  bool IsShowdown() const;
  void StartFlopCard();
  void EndFlopCard(const CARD& cmd);
  // The seats of `showdownUserCardDic` with the best hand on this board, in its order.
  std::vector<int> getTopCardSetIndexs(const CARD& cmd) const;
  static int GetCardKind(uint8_t card) { return (card + 12) / 13; }
  void ShowCardRatio(const CARD& card);
  // The player's cards of the hand under way stand beside the board, whatever the view.
  bool IsOwnHandInPlay() const;
  // Betting is over while the hands are face up.
  void ShowDownGroupShow();
  void ShowDownGroupHide();
  void OnClickChangeShowdownView();
  Routine coChangeShowDownCamera();
  Routine ActiveShowDownView();
  // To the black before a hand's outcome, with the view on the hands behind it where that view was not on yet; the
  // caller puts the outcome over it and fades back.
  Routine CoFadeToTheOutcome();
  void ActiveShowDownCamera(bool isActive);
  // The seat's big cards in the showdown view follow its player, below the face or, for the three seats nearest the
  // camera, at the waist.
  void SetShowdownCard(int index);
  void ResetShowdownCard(int index);
  std::string HandNameText() const;
  std::string OddsText() const;

  // Seat, cards; kept in the order that the packet gave them.
  std::vector<std::pair<int, std::vector<uint8_t>>> showdownUserCardDic;
  std::vector<int> m_currentWinnerForHighlightShowdown;
  std::vector<uint8_t> m_myHandCards, m_dealerCards;
  // The player's cards with the board, without the cards not known: the hand that the odds line names.
  std::vector<uint8_t> m_myAddDealerCards;
  double m_odds = 0;

  // The big-blind display: holdem_canvas_blinds.cpp

  Decimal CurrentBBValue() const { return m_currentBBValue > 0 ? m_currentBBValue : Decimal(1); }
  bool IsBBState() const { return m_isBBState; }
  std::string GetBBText(Decimal chip) const;
  void UpdateBBValue(Decimal value);
  void SetBBInTableGame();
  void OnClickChnageBBFunc(bool isBBState);
  void OnClickShowHandRanking();
  void CloseHandRanking();

 protected:
  Ref<SceneObject> TableGameTopUI_Parents() const override { return safeAreaTrs; }
  Background::GameType MyGameType() const override { return Background::GameType::HolemMulti; }

 private:
  using BETSTATE = User::BETSTATE;

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void FitSqueezeView();
  void HeadTheLobbysColumn();
  void OnDisable() override;
  void OnDestroy() override;
  Task<> StartUp();
  void InitCanvasUI();
  void KeepClearOfTheControls();
  void BindBettingControls();
  Ref<MainMenuProfile> profile() const;
  Decimal wallet() const;
  Ref<TableGameHUD> HUD(int index) const;
  bool IsMyIndex(int index) const;
  User* MyUser() const;
  Decimal MyChips() const;
  Decimal AvailableChips() const;
  bool IsObserver() const;

  // The table's commands.
  void Receive_RELAYADD(const RELAYADD& cmd);
  void Receive_OBSERVERCOUNT(const OBSERVERCOUNT& cmd);
  void Receive_HOLDEM_INFO(const HOLDEM_INFO& cmd);
  void Receive_INFO(const INFO& cmd);
  void Receive_TIMEMSG(const TIMEMSG& cmd);
  void Receive_HOLDEM_BETTING(std::shared_ptr<HOLDEM_BETTING> cmd);
  void Receive_RESULT(const RESULT& cmd);
  void Receive_SHOWDOWNRESULT(const SHOWDOWNRESULT& cmd);
  void Receive_TIMECHIP(const TIMECHIP& cmd);
  // The time chip's gesture at the seat whose turn it is, unless the seat at `index` is already acting.
  void PlayTimeChipEmotion(int index);
  Routine CoUpdateInfo();
  void ShowSeats(const INFO& info);
  Routine CoRestoreTurn();
  // The table's smallest bet and the round's bet step as a first table state gives them.
  void TakeFirstBetStep(const INFO& info);

  // holdem_canvas_betting.cpp
  Routine CoBetting(std::shared_ptr<HOLDEM_BETTING> cmd);
  Routine CoBettingProcess(HOLDEM_BETTING cmd);
  void Send(const std::optional<HOLDEMBETTINGCMD>& packet);
  void ShowMinimum(Decimal amount, int buttonIndex);
  Decimal Minimum() const;
  bool CheckMaxCallCoin();
  void CallMaxBet(HoldemBetting::TurnTicket openedIn);
  bool CheckMaxBetCoin();
  void PlayReserved(BETSTATE reserved);
  Routine CoSwapToChipPanel();

  // holdem_canvas_exit.cpp
  Routine CoAutoFold();
  void SendAutoFold(bool onAutoFoldState);

  // holdem_canvas_cameras.cpp
  Routine CoAnte(HOLDEM_BETTING cmd);
  static int DealerReactions();
  void ShowBet(int index, const HOLDEM_BETTING& cmd);
  // Null hides them.
  void ShowEffects(const Ref<CameraControl>& closeUp);

  // holdem_canvas_cards.cpp
  void ShowdownAnalysis(const CARD& cmd);
  void PrepareStreet();
  // Behind the black: the view on the hands, without the betting bar.
  void TurnToTheHands();

  Ref<Image> FadeMask;
  Ref<SceneObject> WaitGameUI, EffectCanvas, SqueezeCameraUIObject, ShowdownViewButton;
  Ref<Text> m_handNameText, m_cardRatioText;
  // Shows what the squeeze camera draws, in the squeeze view's frame: the camera draws it pixel for pixel, in the
  // shape that the frame takes on the screen.
  Ref<TextureView> m_squeezePicture;
  // The foot of the squeeze view's frame over the middle of the screen, in design pixels, while no board is out.
  float m_squeezeFoot = 0;
  // Where the hands' button was last put over the lobby's column: its corner on the screen, then the lobby's scale and
  // this canvas's.
  Vec4 m_handsPlace{0};
  Ref<SceneObject> safeAreaTrs, hudGroupTrs;
  // The part of the screen that shows the table whole, for what lies on the table: its own sizes are the design's.
  Ref<SceneObject> tableFrameTrs;

  std::shared_ptr<RenderTexture> m_squeezeRenderTexture, m_winnerRenderTexture, m_highlightDealerRenderTexture;
  std::array<std::shared_ptr<RenderTexture>, 4> m_highlightRenderTextures;
  Vec2i m_closeUpTextureSize{960, 540}, m_highlightTextureSize{540, 300};

  Ref<HoldemPublicCardPanel> m_publicCardPanel;
  Ref<HoldemShowdownPanel> m_showdownPanel;
  Ref<HoldemResultPanel> m_holdemResultPanel;
  Ref<HighlightShowdown> m_highlightShowdown;
  Ref<TournamentIngameUI> m_tournamentIngameUI;
  Ref<TableGameBettingUI> m_tableGameBettingUI;
  Ref<PopupHandRanking> handRanking;
  std::unique_ptr<RatioManager> ratioManager;

  CARD_PANEL m_currentCardPanel = CARD_PANEL::NORMAL;
  bool m_isBBState = false;
  Decimal m_currentBBValue = -1;  // not yet known
  float m_showdownViewDelay = 1;
  bool m_initDone = false, isJoin = false;
  bool m_isLeavingAtLimit = false;  // once on the way home for the loss limit
  Routine m_infoRoutine, m_autoFoldCrt, m_swapRoutine;
  // What the panels of a hand's end last made way for: the view, the panels on screen and what was around them.
  struct Way {
    bool fromAbove = false, showdown = false, result = false;
    std::vector<Rect> around;
    bool operator==(const Way&) const = default;
  } m_way;
};

}  // namespace quellin
