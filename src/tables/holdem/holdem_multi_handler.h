#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/animation/dealer_action.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/socket/packets/tournament.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/table_handler.h"
#include "tables/holdem/holdem_state.h"
#include "tables/holdem/seat_rotation.h"
#include "ui/keys/key_command.h"

namespace quellin {

enum class NetworkReachability;
class AudioSource;
class BaseChair;
class Camera;
class CameraControl;
class CardControl_Holdem;
class CardSuffle;
class FoldCards;
class CharacterAction;
class Chips3D;
class Chips3DList;
class HoldemCanvas;
class NetworkConnectionChecker;
class HoldemPlayer;
class HoldemReceiver;
class InputHandler;
class SidePanel;
class TableGameBet;
class TableGameBettingUI;
class UIManagerReceiver;
class IngameTableAndChair;
class TableGameHUD;
struct TOURNAMENTADDCMD;
struct SymbolEquipResponse;
struct GameServerDataRoomInfoResponse;
namespace GameServerData {
struct RoomInfo;
}
struct TounamentRealtimeRankingGetResponse;
class TournamentData;
enum class POPUP_TYPE;

struct FreeChargeResult {
  std::string nickname;
  int64_t addPoint = 0;
  int todayCount = 0;
  RECORD_FIELDS(nickname, addPoint, todayCount)
};

// Runs one hold'em table, for a player or an observer: it joins, keeps the table's state and plays what the server
// tells on the seats, the dealer and the cameras. Its canvas draws everything flat, and sends the player's bets.
//
// Every seat here is a screen seat: each handler first turns its packet in place, so that the canvas, which gets the
// same packet afterwards, sees screen seats too. Each heading below has its own source file; see docs/holdem.md.
class HoldemMultiHandler final : public InGameHandler_DealerAction<Holdem_DealerAction>, public ISetCamera_InGameTable {
 public:
  static constexpr int MAX_USER = SeatRotation::kSeats;
  // In place of a `CARD`'s seat: the board, and a deal in which nobody's cards are told.
  static constexpr int CARD_DEALER = -1, CARD_IN_OBSERVER_MODE = -2;
  static constexpr GAMETYPE gameType = GAMETYPE::TEXASHOLDEM;
  // The `action` of a `USERACTION`.
  static constexpr int kIdleAction = 4, kDragAction = 5, kSqueezeAction = 6;
  // Seconds of a turn, by street: any other state, then pre-flop, flop, turn and river.
  static constexpr std::array<float, 5> ROUND_BET_TIME{12, 12, 8, 8, 12}, ROUND_BET_TIME_SPEED{8, 8, 8, 8, 8},
      ROUND_BET_TIME_TOURNAMENT{9, 9, 9, 9, 9};

  NAMED_ENUM(CHANGE_CHANNEL_TYPE, SAME_LEVEL, LEVEL_UP, FINAL_TABLE, OBSERVE);

  struct Stacks {
    Decimal min, max, avg;
  };

  HoldemMultiHandler();
  ~HoldemMultiHandler() override;
  void Describe(Fields& fields) override;

  // Life and joining: holdem_multi_handler.cpp

  static bool IsObserverPlayer();
  // Null at a cash table.
  static TournamentData* tournamentData();
  Ref<HoldemCanvas> holdemCanvas() const { return m_holdemCanvas; }

  int GetPosIndex() const override { return PosIndex; }
  bool IsMyPosIndex(int index) const { return index == PosIndex; }
  Ref<BasePlayer> GetPlayer(int index) const override;
  // The pointers are good until the next packet or wait.
  User* GetUser(int index) override;
  User* GetMyUser() { return GetUser(PosIndex); }
  // Empty without a seat.
  Ref<HoldemPlayer> GetMyPlayer() const;
  // Never empty: whoever has no seat has an empty stack.
  Ref<Chips3D> MyChips();

  std::vector<Ref<HoldemPlayer>> player;  // by seat
  int PosIndex = -1;
  bool isJoinReplay = false;  // back in a hand whose cards have yet to be laid out again
  // Back on the own turn of a hand that nobody else still plays; the server settles it without the cards.
  bool _isReceiveResult = false;

  // Seating: holdem_seating.cpp

  int GetRotate(int index) const { return m_rotation.GetRotate(index); }
  int GetReverseRotate(int index) const { return m_rotation.GetReverseRotate(index); }
  bool IsSitAniPlaying(int posIndex) const;

  std::vector<int> newUserLsit;  // the seats taken during this hand
  // The most that a player who left during this hand had put in: the seat is gone, the chips stay in the pot.
  Decimal m_leftInPot;
  // What each seat had put in this hand as the last table state gave it. The state gives this street's bet apart from
  // the streets before, where a seat's own action gives them together: a seat that has not acted since the state, as
  // a player coming back to a hand finds every other, is read from here.
  std::array<Decimal, 9> m_stakeAtState{};
  Decimal HandStake(int index) const;
  // A seat's ante comes in no packet of the seat's own: it is held with the rest of what that state gave.
  void HoldAnteInStake(int index);

  // Leaving and reconnecting: holdem_leaving.cpp

  // Leaves now, or when the player's part in the hand is over.
  void ReserveExit(SceneType type);
  // True when a leave asked for now would wait for the hand to end.
  bool IsExitWaitingForHand();
  // Asks the server, whose answer takes the player to `moveSceneType`.
  void LeaveGame();
  // A leave has been asked for and not yet answered.
  bool IsLeaving() const { return m_blockExitButton; }
  // The loss limit is reached. The table's connection outlives its scene, so a seat that the server still holds is
  // given up now, hand or none; its removal then takes the player home the limit's way. False when there is no such
  // seat, or the server has let it go already.
  bool GiveUpSeatAtLossLimit();
  // The table's connection is gone for good.
  void OnCloseActionInGameSocket() override;
  // The mark on the side panel's exit that says the exit waits for the hand's end.
  static void ShowReservedExit(bool isShown);
  // Leaves a cash table at the player's fold, when too many turns have run out.
  void CheckFreeCount(const HOLDEM_BETTING& cmd, int freecount);
  // Tells the player of being removed from the club whose coin the table uses; one in a hand stays until it ends.
  // `point` is not used.
  void KickOutHouse(Decimal point, MainMenuProfile::WalletState state);

  // The table's state: holdem_table_state.cpp

  // Its seat list is empty until the first arrival or `INFO`, and has nine entries from then on. Each `INFO` replaces
  // the record, so keep no reference across a wait.
  INFO& info() const { return *m_info; }
  INFO::STATE InfoState() const { return m_info->state; }
  // Whether the hand with that number has its result, or another has been dealt since.
  bool IsHandOver(int gameIndex) const {
    return m_info->state == INFO::STATE::RESULT || m_info->gameIndex != gameIndex;
  }
  // Of the occupied seats.
  Stacks GetMinMaxAvg() const;
  // Takes the cards, the bets and the pot off the table.
  void ResetCardChips();

  Chips StakeChips;  // as much of the pot as `StakeChipList` shows
  Ref<Chips3DList> StakeChipList;
  Decimal CurrentAnte;
  Decimal minBetValue = 1;  // the big blind, without the ante
  void SetMinBetValue(Decimal value) { minBetValue = value; }
  bool isStateShowdown = false;

  // The dealer: holdem_dealer.cpp

  Ref<CardSuffle> cardSuffle() const { return m_cardSuffle; }
  // Empty in a scene without a dealer.
  Ref<Holdem_DealerAction> TableDealer();
  // The dealer's gesture towards a seat that has acted.
  void CoDealerAction(int index);
  // The dealer back to rest; the shuffler stays as it is.
  void DealerIdleAction();
  // One of the dealer's lines, after `delay`.
  void PlayDealerSound(VoiceDealerType type, Seconds delay);

  // Dealing: holdem_dealing.cpp

  // The next seat that is still in the hand; -1 when there is none.
  int NextIndex(int startIndex) const;
  // The seats with the best hand on the present board, in the order given.
  std::vector<int> getTopCardSetIndexs(const std::vector<CARD>& hands) const;
  // Asks for the player's cards to be shown.
  void SendCardOpen();
  void SendCardOpenDelay(Seconds time);

  std::array<uint8_t, 5> dealerCard{};  // the board; 0 until dealt
  uint8_t myCard0 = 0, myCard1 = 0;

  // Turns: holdem_turns.cpp

  bool IsMyTurn() const { return nextBettingIndex != -1 && nextBettingIndex == PosIndex; }
  // An observer stays one, and a player who has just sat down waits for the first deal.
  void SetMyHoldemState(HoldemState state, User::BETSTATE betState = User::BETSTATE::NO);
  // Back in a hand that the player was dealt into: the join's wait for the next hand is over.
  void EndJoinWait();
  HoldemState GetCurrentHoldemState() const { return holdemState; }

  // These tell the server that something has been shown. Without a turn: the whole hand.
  void SendNextTurn();
  void SendNextTurn(int turn);
  void SendAniTurn(int aniTurn);
  // How far the player has squeezed the cards.
  void SendProcess(float progress);

  // Those in the hand: their number, their seats as bits, and how many of them can still bet.
  int GetBettingUser() const;
  int GetBettingUserSeat() const;
  int GetCountGameUser() const;
  bool Is_BettingSeat_OnlyMyUser() const;
  // Those dealt in, folded or not.
  int SetPlayingUserCnt() const;

  void CheckFreeCharge(const std::vector<FreeChargeResult>& list);

  int nextBettingIndex = -1;
  float roundBetTimer = 20;  // seconds for a turn

  // Showdown and result: holdem_result.cpp

  // The pot less what one player put in beyond everyone else once nobody is left to act: no one can win that, and the
  // result gives it back. A bet that the others folded to is that player's; one made before folding is the pot's.
  Decimal WinnablePot() const;
  void DeactiveAllWinCamera();
  void ShowWinEffectFX(int index);

  // Cameras and keys: holdem_cameras.cpp

  void OnChangeCamera(int changeIndex) override;
  // The next view, unless a close-up is showing.
  void OnClickChangeCamera();
  bool IsSwitchCameraAnimationPlaying() const { return changeCameraCrt.IsRunning(); }
  // Abandons a change of view that is under way; a view not switched yet stays the one in use.
  void StopCameraChange();
  bool isShowDownCameraActive() const;
  // For an observer, each call gives the next occupied seat.
  int GetCameraIndex_Observer();
  // The occupied seats and their players, in the order of the seats.
  const std::vector<std::pair<int, User>>& User_Info_List();
  // The desktop keys, once the canvas and its betting bar are there. Does nothing in the Brindle edition.
  void SetKeyBind();

  Ref<CameraControl> CameraController;  // the one of these two that is in use
  Ref<CameraControl> HoldemCameraController, TopViewCameraController;
  Ref<CameraControl> ShowDownCameraController;
  Ref<SceneObject> DealerCamera, HighlightDealerCamera;

 private:
  using Cards = std::vector<uint8_t>;

  // holdem_multi_handler.cpp
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void InitSocketHandler() override;
  Task<> LoadInit();
  // Runs a step of the table's start; a table whose own content cannot be read gives up (GiveUpStart).
  Task<> StartOrGiveUp(Task<> step);
  void GiveUpStart();
  void FindTableObjects();
  void InitSeats();
  void DoJoin();
  Task<> StartJoin();
  void JoinAddCmd(bool isReconnect);
  TOURNAMENTADDCMD TournamentJoin(bool isRebuyin);
  void OnClickJoin(bool isReconnect);
  // Empty when the join makes a room.
  static std::string CurrentChannel();
  void Receive_AESKEY(AESKEY& cmd);
  void PlaySound(int index, VoicPlayerType type);
  Ref<TableGameHUD> HUD(int index) const;
  // The canvas's, by seat; none without a canvas.
  std::vector<Ref<TableGameHUD>> HUDs() const;
  // Holds the socket's queue until `process` has ended, however it ends. The socket stops `process` when it clears
  // its queue.
  Routine Hold(std::shared_ptr<IDelayCommand> cmd, Routine process);

  // holdem_seating.cpp
  // A seat's emotion of a kind, picked with the user's seed so that every client watching picks the same; 0 when the
  // user has none. An idle emotion is the first of the user's, whatever the seed.
  static int EmotionOf(User& user, EmotionScriptData::Kind kind);
  void Receive_ADD(ADD& cmd);
  void Receive_RELAYADD(const RELAYADD& cmd);
  void Receive_ChangePos(CHANGEPOS& cmd);
  // True for a join let in; otherwise the player leaves, to be told why after the move.
  bool CheckAddError(ADD_ERROR error, std::string message);
  void FailHoldemJoin(Callback<> action);
  void AddHoldemJoin(ADD& cmd);
  void TakeOwnSeat(const ADD& cmd);
  // The servers gave back a seat kept at a table that the join context does not know: their list of the player's
  // rooms tells which it is.
  void AskForTheKeptTable();
  void Receive_KeptTables(const GameServerDataRoomInfoResponse& response);
  [[nodiscard]] bool JoinTheKeptTable(const GameServerData::RoomInfo& room);
  void FinishOwnSeat(const ADD& cmd);
  void MoveOwnSeatTo(int index);
  void KeepOwnSeatOnMaster();
  Routine CoAddPos(int index, bool isReplay);
  Routine New_Sitting(int index);
  // `startState` is the old seat's box as the move found it.
  Routine CoChagePos(int startPos, int endPos, Chips chip, PlayerHUD::HUD_STATE startState);
  Routine CoRemove(int index, Ref<CharacterAction> avatar, int exitEmotion);
  // The avatar goes in a puff, where it stands.
  static void Vanish(Ref<CharacterAction> avatar);
  Routine AddObserverJoin();
  // False, and logged, when the avatar cannot be built.
  bool CreateUserAsync(const UserInfo& userInfo, int index);
  void LinkAvatarToSeat(int index);
  void ShowNameBox(int index, const UserInfo& userInfo, const Chips& coin);
  void CoreRemoveUser(int index);
  void removeUser(int index);
  void ChangeImmediate(int index);

  // holdem_leaving.cpp
  Routine CoRemoveProcess(REMOVE cmd);
  Routine CoMyExitGame(REMOVE cmd);
  void Receive_Remove(const REMOVE& cmd);
  void Receive_RELAYREMOVE(const RELAYREMOVE& cmd);
  void Receive_Empty(EMPTY& cmd);
  void Send_ObserverPlayer(bool addplayer);
  void Exit(Callback<> afterAction = {});
  // Leaves from whichever button of the popup is pressed.
  void ExitThroughPopup(POPUP_TYPE type);
  // An action for after the move, which this controller does not live to see.
  // `awayText` is what the away popup (`MoveTimeout`) says at a table.
  static Callback<> PopupAfterExit(POPUP_TYPE type, std::string awayText = "POPUP_HOLDEM_MOVE_TIMEOUT");
  // For a seat that has run out of chips and sits out until the server takes it.
  static Callback<> EmptyPlayerMoveSceneAction();
  static NetworkConnectionChecker* NetworkChecker();
  void NetworkConnectCheckerActivate();
  void OnChangedValueNetworkConnector(const NetworkReachability& status);
  void RestoreProcess();
  Routine ReconnectLater();
  Routine DropUnanswered(bool HoldemMultiHandler::* asked, const char* request);
  void ReJoin();
  Task<> CoReJoin(CancelToken token);
  void ReconnectNetworkJoinGame();

  // holdem_table_state.cpp
  void Receive_INFO(std::shared_ptr<INFO> cmd);
  void Receive_HOLDEM_INFO(HOLDEM_INFO& cmd);
  void SetInfo(std::shared_ptr<INFO> next);
  Routine CoDoInfo();
  bool InfoSetReplay();
  Routine RefreshOccupiedSeat(int index);
  Routine SeatAvatar(int index);
  void RefreshEmptySeat(int index);
  void UpdateUser(int index, const User& user);
  Routine PrepareHand();
  void ClearCards();

  // holdem_dealer.cpp
  void SetDealer(int index);
  void DealerIdle();
  void DealerCardIdle();
  void DealerAndCardSuffleStartAction(Holdem_DealerAnimType action, int index = -1);
  Wait IsFinishedDealerLastAnimation(int index);
  Routine DealerActionAfterIdle(Holdem_DealerAnimType before, int beforeIndex);
  Routine CoCardsShuffle();

  // holdem_dealing.cpp
  void Receive_Card(std::shared_ptr<CARD> cmd);
  void Receive_HOLDEM_CARDINIT(std::shared_ptr<HOLDEM_CARDINIT> cmd);
  Routine CoCardProcess(std::shared_ptr<CARD> cmd);
  Routine CoCard(CARD cmd);
  Routine CoCardMyUser(bool isBoard);
  Routine CoSendCardAll(CARD cmd);
  Routine CoSendCardRotateAnimation(float r, float time);
  Routine CoSendFlopCard(Cards board);
  Routine DealStreetCards(Cards board);
  Ref<FoldCards> FoldCardsPreview() const;
  Routine FadeEffectSound();
  Routine DropSounds(int count);
  Routine DealStreet(Cards board);
  Routine CoDoHoldemCardInitProcess(std::shared_ptr<HOLDEM_CARDINIT> cmd);
  Routine CoHoldemCardInit(HOLDEM_CARDINIT cmd);
  Routine coCleaningRoom();
  std::vector<int> DealOrder() const;
  void SetCard(const CARD& cmd, int index, bool hasLanded);
  // The cards of a hand told again: the packet's own seat face up, the other seats face down.
  Routine CoSetCardList(CARD cmd, std::vector<int> seats);
  // Each packet's cards on its own seat.
  Routine CoSetCardList(std::vector<CARD> cmds);
  void PrepareFirstTurn(int firstSeat);
  void LayBoardCard(int position, uint8_t card, CardControl_Holdem_AnimType clip, int variant);
  void PreCardCheck(const Cards& board);
  void ShowPot(size_t boardSize);
  Cards DealtBoard() const;

  // holdem_turns.cpp
  void Receive_HOLDEM_BETTING(HOLDEM_BETTING& cmd);
  void Receive_UserAction(USERACTION& cmd);
  // The seconds of a turn in that street, kept as `roundBetTimer`.
  float SetRoundInfo(INFO::STATE state);

  // holdem_emotes.cpp
  void RecvEmotionHandler(const NatsRecords::PlayerEmotionInfo& emotion) override;
  void RecvChatStickerHandler(const PlayerChat& chat) override;
  void RecvAutoFoldHandler(const HoldemAutoFoldMessage& message) override;
  void Receive_Chat(CHAT& cmd) override;
  void Receive_ItemChange(ITEMCHANGE& cmd) override;
  void Receive_EmotionChange(EMOTIONCHANGE& cmd);
  void Receive_SymbolChange(SYMBOLCHANGE& cmd);
  void Receive_WebSymbolEquip(const SymbolEquipResponse& response);

  // holdem_result.cpp
  void Receive_ShowdownResult(std::shared_ptr<SHOWDOWNRESULT> cmd);
  void Receive_Result(std::shared_ptr<RESULT> cmd);
  Routine CoDoShowdownResultProcess(std::shared_ptr<SHOWDOWNRESULT> cmd);
  Routine CoDoShowdownResult(std::vector<CARD> hands);
  Routine CoDoResultProcess(std::shared_ptr<RESULT> cmd);
  Routine CoDoResult(RESULT result);
  Routine RevealHands(RESULT result);
  void ActiveHighlightCameras(const std::vector<CARD>& hands);
  void DeactiveHighlightCameras();
  Routine CoEffectSound();
  std::vector<int> ShowingOrder() const;
  void ShowOutcome(const RESULT& result, int topPlayerIndex, bool isHighlight);
  void SettleChips(const RESULT& result, Decimal beforeCoin);
  void EndResult();
  void IncreaseQuestCount(const RESULT& result, Decimal beforeCoin);
  void GetExp(const std::vector<Exp>& expList);

  // holdem_tournament.cpp
  void Receive_TOURNAMENTADD(const TOURNAMENTADD& cmd);
  Task<> Receive_TOURNAMENTADAsync(TOURNAMENTADD cmd);
  void Receive_TOURNAMENTINFO(const TOURNAMENTINFO& cmd);
  void Receive_TOURNAMENTREMOVE(const TOURNAMENTREMOVE& cmd);
  void Receive_TounamentRealtimeRankingGetResponse(const TounamentRealtimeRankingGetResponse& response);
  void SetReadyForTournament();
  void RemoveTournamentExit(const REMOVE& cmd);
  void TournamentWin();
  void TournamentWinForKX(const TOURNAMENTADD& cmd);
  void TournamentWinForBrindle();

  // holdem_table_change.cpp
  void Receive_LEVELUPCHANNEL(const LEVELUPCHANNEL& cmd);
  void Receive_MERGE(const MERGE& cmd);
  void Receive_ChangeChannel(std::shared_ptr<CHANGECHANNEL> cmd);
  Routine CoChangeChannel(std::shared_ptr<CHANGECHANNEL> cmd);
  Routine CoDoChangeChannel(ROOM_LEVEL level);
  Routine CoChangeObserveChannel(std::string channel, ROOM_LEVEL level, bool isObserverMove);
  Routine CoResetForChangeTable(CHANGE_CHANNEL_TYPE type);
  void ResetForChangeTableData();
  void MoveToLevel(ROOM_LEVEL level);
  void UseChairsOfLevel(int roomLevel);
  // Whether the level is played in another scene than this one.
  static bool IsLevelUpMoveScene(ROOM_LEVEL level);
  static CHANGE_CHANNEL_TYPE ChangeTypeOf(ROOM_LEVEL level);
  void ChangeObserveChannel();
  void Send_LevelUpComplete();

  // holdem_cameras.cpp
  // 0 keeps the view that is stored here.
  Routine SetCamera(int changeIndex);
  std::vector<Ref<Camera>> GetCameraByType(Chips3DRenderer::Chip_Type type) const;

  Ref<HoldemCanvas> m_holdemCanvas;
  Ref<SceneObject> m_cardRoot;
  Ref<CardSuffle> m_cardSuffle;
  Ref<Chips3D> m_observerChip;
  std::vector<Ref<BaseChair>> Chairs;  // by seat
  std::vector<Ref<IngameTableAndChair>> m_ingameTableAndChairs;
  std::vector<Ref<CardControl_Holdem>> cardAniList;  // the board's five, then the three burnt

  int targetPos = -1;        // where the player's seat is shown; -1 is the middle
  bool IsConnected = false;  // the socket has opened: the join is for the next frame
  bool isHoldemCanvasInitComplete = false;
  SeatRotation m_rotation;
  std::shared_ptr<INFO> m_info = std::make_shared<INFO>();
  bool m_isInfoTold = false;  // the table's state has come; a street heard before it is not this client's to deal
  std::string _channel;
  HoldemState holdemState = HoldemState::Start;

  std::vector<int> sitAniPosList;
  std::array<Routine, MAX_USER> m_arrivals;
  std::array<Routine, MAX_USER> m_walks;  // by the seat walked to
  Routine m_observerJoin;
  // Each seat's voice cues played for it, by seat: one listener for every cue, taken off again as the table goes.
  std::vector<Callback<void(VoicPlayerType)>> voiceListeners;
  bool isNew = false;          // the player has had a seat here
  bool m_isEnterGame = false;  // and has been dealt in
  bool isReplayTemp = false;   // from a return until the next hand

  bool m_IsStart = true;  // false while the cards are shuffled
  Routine m_preparation, m_replayFadeCrt, m_infoRoutine;
  Routine m_coroutineDealerCamera;  // the street being dealt, at most one
  Routine coShowdownResult;         // the hands turned again for a return or a watcher mid-showdown
  float old_r = 0.5f;               // the direction in which the dealer last dealt
  int m_allInUserCount = 0;
  int m_tournamentBlindLevel = 0;
  bool m_isResultProcess = false;
  Ref<AudioSource> m_highlightShowdownFX;

  Callback<> removeAction;  // runs in the next scene
  bool m_blockExitButton = false;
  bool m_hasGivenUpStart = false;  // the table's content could not be read: the player is on the way out, and told
  // The server has let the player go and a reserved move took the leave over. Should that move come to nothing (its
  // buy-in refused), the player is still here: a leave asked for then has nothing to tell the server, and only goes.
  bool m_isLeftForReservedMove = false;
  // The screen is on its way out to `moveSceneType`, and runs this there: a place chosen on the way is gone to instead.
  std::optional<Callback<>> m_exitAction;
  // A leave that the server is still to hear: it went out on a socket that was lost before the answer, or was asked
  // for before the join's answer. The own seat's arrival sends it.
  bool m_leaveUnheard = false;
  bool m_isSeatAsked = false;           // the join has gone out and its answer has not come
  bool m_isRejoinDue = false;           // the connection was lost, and the new one has not asked for the seat yet
  bool m_isLeaveAsked = false;          // the leave has gone out and the own seat's removal has not come
  bool m_isSeatLetGo = false;           // the server has removed the own seat, asked or not
  bool m_isLeavingAtLossLimit = false;  // the seat is being given up for the loss limit
  bool isRemove = false;                // the hand's bets have been counted as lost already

  std::pair<int, int> m_lastcmdInfo;  // players left in the tournament, and entries
  bool isChangeTableProcess = false;
  CancelSource m_cancellationTokenSource;  // the waits of a reconnect

  Routine changeCameraCrt;
  std::optional<int> m_observer_camerapos_index;
  std::vector<std::pair<int, User>> m_user_info_list;
  // The desktop keys, from `SetKeyBind` on.
  HoldCommandIntervalSO so;
  Ref<InputHandler> inputHandler;
  std::unique_ptr<HoldemReceiver> receiver;
  std::unique_ptr<UIManagerReceiver> uiReceiver, popupReceiver, sideUIReceiver;
  // The bet slider's place among the multiples of its minimum, for the bet-step keys; nothing while it has none.
  std::function<std::optional<FocusInfo>()> betSliderFocus;
  Ref<TableGameBettingUI> bettingUI;
  Ref<TableGameBet> bet;
  Ref<SidePanel> sidePanel;
};

}  // namespace quellin
