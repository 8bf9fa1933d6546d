#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/position_info.h"
#include "core/reactive/reactive_property.h"
#include "core/time/daily_reset_data.h"
#include "engine/scene/component.h"
#include "net/http/web_executer.h"
#include "net/models/game_kinds.h"
#include "net/models/house.h"
#include "net/models/player_items.h"
#include "net/models/room_info.h"
#include "net/models/tournament_data.h"
#include "net/models/tournament_ticket_data.h"
#include "scenes/scene_type.h"
#include "ui/boards/message_controller.h"

namespace quellin {

class AppServicesProvider;
class Background;
class BottomBanners;
class CharacterAction;
class CharacterAssembler;
class CharacterGround;
class CharacterGroundHUD;
class CharacterHUD_Base;
class CharacterParts;
class CoolDownUI;
class EventScheduler;
class ExchangeRateForCoin;
class HLODManager;
class IAuthExecuter;
class IPurchaseManager;
class MainMenuProfile;
class MasterCanvas;
class MetaExecuter;
class NatsExecuter;
class NetworkConnectionChecker;
class PlayerGoldStatusInfo;
class PlayerItemInfo;
class PlayerLimitDepositInfo;
class PlayerLimitWithdrawInfo;
class PlayerMonthlyPaymentLimit;
class PlayerMountItemInfo;
class PlayerRaycastController;
class PlayerSymbolInfo;
class PopupMsg;
class ReserveRoomSocketHandler;
class RoomCharacterHandler;
class RoomSocketHandler;
class SigninProviders;
class TournamentPointRating;
class Wallet;
struct AgentTournamentTicketStoreInfo;
struct CloudMessageInfo;
struct DiashopScriptData;
struct EmotionBuyInfo;
struct FriendInfo;
struct GetHouseListResponse;
struct HouseRoomInDoor;
struct ItemBuyInfo;
struct MountBuyInfo;
struct PlayerChatSettingData;
struct PlayerInfo;
struct PlayerInfoResponse;
struct PlayerProfile;
struct PlayerSetEmotion;
struct PlayerSetEmotionResponse;
struct TagInfo;
struct TounamentRealtimeRankingGetResponse;
struct TournamentBuySeedData;
struct UserInfo;
struct UserTagInfo;
enum class AgentState;
enum class CONTENTS_TYPE;
enum class eSlotWindow;
enum class EVENT_TYPE;
enum class TournamentJoinState;

// The one long-lived controller of the client. It owns the connections, the lobby's canvas, the avatar assembler and
// the signed-in player's state, and makes every move between scenes. The title screen creates it, and it lasts to the
// end of the run. Each heading below has its own source file; see docs/app.md.
class GameMaster final : public Component {
 public:
  static constexpr int INVALID_VALUE = -1;
  static constexpr int DEFAULT_HOUSE = 2;  // of the public world channels and the chat

  NAMED_ENUM(MAIN_MENU_TYPE, SR, KX);

  // Where the player sits at the current table.
  struct CurrentTableGameInfo {
    // At hold'em, the player's seat counted from the one in the middle of the screen; elsewhere the seat itself.
    int GetReverseRotate() const;

    int playerTableGamePosIndex = INVALID_VALUE;
    int centerPosIndex = INVALID_VALUE;
    int tableGameMaxUser = INVALID_VALUE;
  };

  using TournamentMap = std::map<int, std::vector<TournamentData>>;  // by the coin of the main prize
  using FriendList = std::vector<FriendInfo>;

  GameMaster();
  ~GameMaster() override;
  void Describe(Fields& fields) override;

  // Life: game_master.cpp

  // Empty before `LoadInit`, and once quitting has destroyed it.
  static Ref<GameMaster> Instance();
  // `Instance` while `IsCreateInstance`, and empty from the moment the client starts quitting.
  static Ref<GameMaster> InstanceUnlessQuitting();
  static bool IsCreateInstance();
  static bool ApplicationIsQuitting();
  // Finds the game master, or makes it from its template and calls `LoadInit`.
  static Ref<GameMaster> FindOrCreate();

  // These exist before the game master does. Each may be assigned: `GameMaster::KOR() = true`.
  static bool& BLOCK_IP();
  static bool& WITHDRAWAL_RESTRICTED();
  static bool& FIRST();  // the first start of this installation
  static bool& KOR();
  static std::string& PlayerName();

  static std::string_view GameTitle();
  static void SetGameTimeScale(float timescale);

  // The title screen calls these three in this order, and again after each return to it.
  void LoadInit();
  Task<> LoadAsync();
  void InitExecuter();
  // All three and the tables, for the browser.
  Task<> InitAsyncWebGL();
  Task<> InitMasterCanvas();
  bool InitGameMaster() const { return m_initGameMaster; }
  bool IsCreateMasterCanvas() const { return static_cast<bool>(m_masterCanvas); }

  // Both are empty while quitting, and empty and logged before `LoadAsync`.
  Ref<MasterCanvas> masterCanvas() const;
  Ref<quellin::CharacterAssembler> CharacterAssembler() const;
  Ref<CoolDownUI> coolDownUI() const;
  Ref<BottomBanners> bottomBanners() const;
  Ref<quellin::EventScheduler> EventScheduler() const;
  Ref<PlayerRaycastController> raycastInputController();
  Ref<quellin::RoomSocketHandler> RoomSocketHandler() const { return m_roomsocketHandler; }
  Ref<quellin::ReserveRoomSocketHandler> ReserveRoomSocketHandler() const { return m_reserveRoomSocketHandler; }

  // What the back key does: closes whatever is on top.
  void PopSequence();
  // Asks whether to quit.
  void ActionAndroidBackKey();
  // Tells the player, except at a table.
  void NetworkError();
  // Fetches the version file. False also when that fails.
  Task<bool> IsNewVersion();

  void SetWebGUID();
  const std::string& GetWebGUID();

  Ref<SigninProviders> signinProviders;
  Ref<WebExecuter> webExecuter;
  Ref<NatsExecuter> natsExecuter;
  Ref<MetaExecuter> metaExecuter;
  Ref<AppServicesProvider> appServicesProvider;
  std::unique_ptr<IAuthExecuter> authExecuter;
  std::unique_ptr<NetworkConnectionChecker> NetworkConnectChecker;
  MAIN_MENU_TYPE MainMenuType = MAIN_MENU_TYPE::SR;
  bool IsTestMaster = false;

  // Signing in: game_master_sign_in.cpp

  enum class StartFrom { Title, Browser };

  // "Player/Info" as this device sends it.
  static PlayerInfo MakePlayerInfoRequest();
  // Everything that follows a successful "Player/Info", up to starting the move home.
  Task<> StartPlayer(PlayerInfoResponse info, StartFrom from);
  // Only fills the player's state and builds the avatar.
  void SetPlayerInfo(const PlayerInfoResponse& info);
  // The request and `StartPlayer`, for the browser. `checkerror` gets the code, the reply and the route.
  void SendPlayerInfoResponse(Callback<> onsuccessFunc,
                              Callback<void(int, const PlayerInfoResponse&, std::string_view)> checkerror,
                              Callback<> onFailedToResponse);

  // Moves: game_master_moves.cpp. Each returns once the load has been asked for, and runs its action on arrival.

  void SceneToIntro(bool force = false);
  void SceneToHome(bool sendPlayerOut = true, Callback<> onLoadAction = {}, bool force = false);
  void SceneToStreet(int gateIndex = INVALID_VALUE);
  void SceneToIndoor(Callback<> afterAction = {});
  void SceneToStadium(Callback<> afterAction = {});
  void SceneToParadise(Callback<> afterAction = {});
  void SceneToPubStreet(Callback<> afterAction = {});
  // A negative house is that of the selected coin.
  void SceneToKX_1F(int houseSeq = INVALID_VALUE, Callback<> afterAction = {});
  void SceneToKX_2F(int houseSeq = INVALID_VALUE, int gateIndex = INVALID_VALUE, Callback<> afterAction = {});
  void SceneToKX_3F(int houseSeq = INVALID_VALUE, int gateIndex = INVALID_VALUE, Callback<> afterAction = {});
  void SceneToPub(int houseSeq = DEFAULT_HOUSE, Callback<> afterAction = {}, int pub = 0,
                  Ref<SceneObject> spawnPlace = nullptr);
  void SceneToClubSettingRoom(Callback<> afterAction = {});
  void SceneToTournamentEnter(Callback<> afterAction = {});
  void SceneToTournamentWinner(Callback<> afterAction = {});
  void SceneToGameBaccara(Callback<> end = {});
  void SceneToGameBaccaraMulti(Callback<> end = {});
  void SceneToBlackjackMulti(Callback<> end = {});
  void SceneToGameHoldemMulti(Callback<> end = {});
  void SceneToGameHoldemTournament(Callback<> end = {}, SceneType changeScene = SceneType::Game_Holdem_T1);
  void SceneToSlot(std::string slot, eSlotWindow slotWindow = {}, Callback<> onComplete = {});

  // Remembers the avatar's pose on the main floor, and forgets it anywhere else.
  void CheckStreet();
  // Stops the bus and closes the tables' socket once the session has ended, on arrival where it ended. A seat that a
  // table still held, as when the move overtook its arrival, is then one that the servers keep for the next sign-in,
  // instead of one played on.
  void CloseSessionNetwork();
  void HideSceneBridge(Seconds delay = {});
  void GetEntranceClubInside(int houseSeq);
  // Spares those of the slots and the main menu.
  static void KillAllTweens(bool isComplete = false);
  // Ends at once, without their callbacks, the tweens that a closing lobby screen leaves running; a machine's own,
  // which play on in the window over the lobby, go on and end as they should.
  static void CompleteScreenTweens();
  // Setting none destroys the one held.
  void SetHoldemMultiManagerObject(Ref<SceneObject> manager);

  SceneType lastScene = SceneType::Start;
  PositionInfo indoorLastPosition;  // all zero when there is none
  Vec3 lastPlayerPosition{0};       // stands in for the avatar's while a room is open on top
  int gateIndex = 0;
  int entranceIndoorTableIndex = INVALID_VALUE;
  int refreshIndoorTableIndex = INVALID_VALUE;
  int refreshStreetClubIndex = INVALID_VALUE;
  int entranceClub = 0;
  Callback<> SendObserveRoomMoveAction;

  // Rooms on top of a scene, and maps that are downloaded: game_master_rooms.cpp

  void SceneAddFittingRoom(Callback<> onLoadAction = {});
  void UnloadAddFittingRoom();
  void SceneAddClubSettingRoom(Callback<> onLoadAction = {});
  void UnloadAddClubSettingRoom();
  // Asks first if the move would start a download.
  void TryMoveWorldMap(SceneType type, Callback<> moveAction);
  // That scene if its map is here and switched on; otherwise home.
  SceneType GetMoveSceneFromSpawnOption(SceneType moveSceneType) const;
  bool IsMapDownload(SceneType type) const;
  bool IsSpawnWorld(std::string_view type) const;
  void DownloadCompleteMove(CONTENTS_TYPE type, std::string_view contentsName);
  void FinishAutoMove();

  EVENT_TYPE lastAutoMoveEvent{};

  // The current scene: game_master_scene.cpp

  // Binds the objects of a new scene and sets the lobby's canvas up for it.
  Task<> SceneStart();

  static bool isTableGameScene();
  static bool isCleaningRoomPopup();
  static bool isMultiTableGameScene();
  static bool isStreetScene();
  static bool IsIndoorHoldemPub();
  static bool isResetWalletKindScene();
  static bool IsPubScene();
  static bool IsTournamentScene();
  static bool IsPaidToMailboxtScene();
  bool isStreetForLastScene() const;
  bool isWorldScene() const;
  bool isHomeScene() const;
  bool IsTableGamePub() const;

  Ref<Background> background;
  Ref<CharacterGround> characterGround;
  Ref<CharacterGroundHUD> characterGroundHUD;
  Ref<RoomCharacterHandler> roomCharacterHandler;
  Ref<HLODManager> hlodManager;
  std::optional<CurrentTableGameInfo> currentTableGameInfo;

  // The player: game_master_player.cpp

  // The coin that is selected in the profile bar.
  int GetWalletKind() const;
  // The coin that buys into a level whose rule names `levelCoin`: that coin, where the wallet holds it, whichever the
  // bar shows; a club level names a wallet kind that no coin has, and is paid in the coin on the bar.
  int PayingCoin(int levelCoin) const;
  static int GetSubKind() { return ToInt(WalletKind::KXP); }
  // Without the sub coin; 0 for a coin that is not held.
  Decimal GetWalletCoin(int houseSeq) const;
  Decimal GetWalletCoin() const { return GetWalletCoin(GetWalletKind()); }
  Decimal GetSubCoin(int houseSeq = GetSubKind());
  void AddWalletValue(int houseSeq, Decimal value, bool useSubCoin = true);
  // Whether the servers have told the wallet a figure of the coin since it counted `told` of them
  // (`Wallet::FiguresTold`; 0 for every coin). Such a figure may already count an amount that they booked out of sight
  // meanwhile, or may not: where one has come, their figures are asked for once more, which do, and the caller adds
  // nothing itself.
  bool AskWalletAgainIfToldSince(int houseSeq, int told);
  // A buy-in is only shown: it changes no balance.
  void UpdateWalletValue(int houseSeq, Decimal value, bool isBuyIn = false);
  void FloatingWalletCoin(Decimal value, WalletKind kind);
  void SlideIngameCoin(Decimal getCoin, Decimal getPayback);
  std::vector<PlayerWalletInfo> GetWalletList() const;
  std::string GetWalletName(int houseSeq) const;
  std::string GetWalletName() const { return GetWalletName(GetWalletKind()); }
  static bool IsClubSeq(int houseSeq) { return houseSeq > DEFAULT_HOUSE; }
  bool IsNoChips() const;
  // There is no offer to make to a player who is short of chips, so the caller's flow goes on at once.
  static void CheckNoChips(Callback<> resultAction = {}) { resultAction(); }

  std::string GetPlayerName() const;
  int GetPlayerLevel() const;
  void AddIDChangeCount() { ++IdChange; }
  UserInfo GetMyUserInfo();
  void CreatePlayerAsync(const PlayerInfoResponse& playerInfoResponse);
  void ReCreatePlayer();
  static EquipItem DefaultEquipItem(uint8_t gender);
  void SetPlayer(Ref<CharacterParts> parts);
  void CreatePlayerHUD(Ref<CharacterHUD_Base> characterHUD);
  void SetHoldem(Ref<SceneObject> holdemMultiManagerObject);
  // Of a seat at the current table.
  PositionInfo GetPositionInfo(int index) const;
  // The character of a seat, hidden. The first form gives a user without a `uid` the default parts.
  Ref<CharacterAction> CreateUser(UserInfo userInfo, int index);
  Ref<CharacterAction> CreateUserAsync(const UserInfo& userInfo, int index);
  void SetPlayerInfoEmotion(PlayerEmotionInfo quickEmotions);
  void ActiveEmotion(bool isActive);

  void SetMyClub(std::string name) { myClubName = std::move(name); }
  void SetMyClub(int houseSeq) { myClubSeq = houseSeq; }
  // Null beyond the list.
  const RuleInfo* GetRuleInfo(int index) const;

  // The first use of each of the two lists of tags asks the server for it, and answers without it.
  UserTagInfo GetUserTagInfo(const std::string& nickname);
  // Null removes.
  void UpdateOrRemoveUserTagInfo(const std::string& nickname, const UserTagInfo* info);
  const TagInfo* GetagInfo(int tagIndex);
  void UpdateTagInfo(std::vector<TagInfo> list);

  void ChangeChannel(const std::string& channel);
  void ActiveMesageBoard(MessageController::Kind kind, bool isActive);
  void SetMessageBoard(MessageBoardBase::SceneType type);
  void CreatePurchaseManager(bool isStore);
  void PurchaseComplete(bool yes, int targetID);
  // Tells an agent so.
  bool IsAgentUnavailableContent() const;

  // Never null, and the same objects from one sign-in to the next.
  const std::unique_ptr<Wallet> wallet;
  const std::unique_ptr<ExchangeRateForCoin> exchangeCoin;
  const std::unique_ptr<PlayerItemInfo> playerItemInfo;
  const std::unique_ptr<PlayerMountItemInfo> playerMountItemInfo;
  const std::unique_ptr<PlayerGoldStatusInfo> playerGoldStatusInfo;
  const std::unique_ptr<PlayerLimitDepositInfo> playerLimitDepositInfo;
  const std::unique_ptr<PlayerLimitWithdrawInfo> playerLimitWithdrawInfo;
  const std::unique_ptr<PlayerMonthlyPaymentLimit> playerPaymentLimit;
  const std::unique_ptr<PlayerSymbolInfo> playerSymbolInfo;
  const std::unique_ptr<TournamentPointRating> tpRating;
  const std::unique_ptr<PlayerChatSettingData> playerChatSettingData;
  const std::unique_ptr<CloudMessageInfo> cloudMessageInfo;

  Ref<CharacterParts> playerParts;
  Ref<CharacterHUD_Base> playerHUD;
  EquipItem m_playerEquipItem;  // as the server last told it
  std::vector<int> ownVoicePackList;
  int EquipVoicePack = 0;
  // Null until the first sign-in.
  std::shared_ptr<PlayerEmotionInfo> playerEmotionInfo, playerQuickEmotionInfo;

  std::string Guid;  // of this sign-in
  DateTime GuidGenerateTime;
  bool isAccountLink = false, isAgent = false, hasAgent = false, agentSlot = false;
  AgentState agentState{};
  bool IsSimpleCreate = false;
  int IdChange = 0, NicknameChangeCount = 0;  // changes used
  float WarningTimeHour = 1;                  // between two play-time reminders
  DailyResetData dailyResetData;
  DateTime eventReceiveDate;

  std::string myClubName;
  int myClubSeq = INVALID_VALUE;
  std::string clubPRMessage;
  std::vector<RuleInfo> clubTableInfoList;  // of the club that was entered, by bet level

  // Null until first needed.
  std::unique_ptr<std::map<std::string, UserTagInfo>> userTagInfoList;
  std::unique_ptr<std::vector<TagInfo>> tagInfoList;

  std::unique_ptr<IPurchaseManager> purchaseManager;
  bool IsApplyPurchase = false;
  std::vector<ProductPurchaseInfo> purchaseList;

  // Web calls: game_master_requests.cpp. Unless noted, a refusal shows its popup and calls nothing back.

  // The callback gets refusals too.
  template <class T = void, class R>
  void SendWebPacket(
      const R& data,
      Callback<void(const typename std::conditional_t<std::is_void_v<T>, R, Route<"", T>>::Response&)> callback,
      Callback<> failCallBack = {}, bool isWaitPacket = true) {
    webExecuter->Request<T>(data, std::move(callback), {.wating = isWaitPacket, .failed = std::move(failCallBack)});
  }

  void Send_PlayerItemRresponse(Ref<CharacterParts> playerparts, int equipVoicePackID);
  void Send_PlayerMountInfoRresponse(int mountParts);
  void Send_AvatarItemsBuyResponse(std::vector<ItemBuyInfo> itemBuyInfo, Callback<> okCallback);
  void Send_MountItemsBuyResponse(std::vector<MountBuyInfo> mountBuyInfo, Callback<> okCallback);
  void Send_EmotionBuyResponse(std::vector<EmotionBuyInfo> emotionBuyInfos, Callback<> okCallback);
  void Send_DiamondShopResponse(const DiashopScriptData& data, Callback<> okCallback);
  void Send_Get_PlayerProfileInfo(std::string targetNickName, Callback<void(const PlayerProfile&)> callback,
                                  CancelToken token = {});
  void Send_Get_TournamentBuySeedByMileage(int buySeed, Callback<void(const TournamentBuySeedData&)> callback);
  // These three are silent about a refusal.
  void Send_GetTounamentRealtimeRanking(int sequence,
                                        Callback<void(const TounamentRealtimeRankingGetResponse&)> callback);
  void Send_SetEmotion(const PlayerSetEmotion& emotion, Callback<void(const PlayerSetEmotionResponse&)> callback);
  void Send_PlayerUpdateWallet();

  void Get_FriendsInfoList();
  void Get_SendRequestList(Callback<void(const FriendList&)> callback);
  void Get_ReceiveRequestList(Callback<void(const FriendList&)> callback);
  void Get_RequestList(Callback<void(const FriendList& sent, const FriendList& received)> callback);
  void Send_GetUserTagSettingInfo();
  void Send_GetTagSettingInfo();
  // Both send only what has changed.
  void Send_PlayerSetSetting();
  void Send_FriendFavoriteState();

  // A refusal of these leaves the lists as they were.
  void GetAllPlayTableGameList(SceneType type);
  // The reply is for the listeners of its class.
  void GetPlayTableGameList(GAMETYPE type, int count);
  void GetAllClubPlayTableGameList(bool isclub, bool isTable);

  std::vector<RoomInDoorInfo> playingTableGameList;
  std::vector<HouseRoomInDoor> clubPlayingTableGameList;
  std::unique_ptr<GetHouseListResponse> houseListRes;  // null until the first reply

  // Tournaments and tickets: game_master_tournaments.cpp

  // Both replace the lists of the coins that occur, and leave the others.
  void SetTournamentList(const std::vector<TournamentData>& tournamentInfoList, bool isSitAndGo);
  void SetJoinTournamentList(const std::vector<TournamentData>& joinTournamentInfoList, bool isSitAndGo);
  void AddTournament(const TournamentData& tournament, bool isSitAndGo);
  std::vector<TournamentData> FindAllTournamentList(int houseSeq, bool isSitAndGo,
                                                    FunctionRef<bool(const TournamentData&)> condition) const;
  // Both replace the one with the same `seq`, or append.
  void SetTournamentInfo(int prizeSeq, bool isSitAndGo, const TournamentData& tournamentInfo);
  TournamentData SetJoinTournamentInfo(int prizeSeq, const TournamentData& tournamentInfo, bool isSitAndGo);
  void RemoveJoinTournament(int houseSeq, int tournamentSeq);
  // Points the lobby's registration guide at the next joined tournament.
  void CheckOpenTournament(int houseSeq);
  // Tells the join context which tournament and sit-and-go the player is still playing in.
  static void CheckTournamentJoin(const std::vector<TournamentData>& tournamentJoinList,
                                  const std::vector<TournamentData>& sitAndGoJoinList);
  TournamentJoinState GetJoinTournamentState(const TournamentData& data) const;
  std::optional<TournamentData> SetReentryTournamentPlayer(const TournamentData& data);

  // Replaces all tickets.
  void SetTournamentTicket(const std::vector<TournamentTicketData>& tickets);
  // Adds or replaces those of an agent's store.
  void SetTournamentTicket(const std::vector<AgentTournamentTicketStoreInfo>& tickets);
  // A missing one is added, with none held.
  TournamentTicketData& GetTicketByType(int ticketType);
  void UpdateTournamentTicket(int ticketType, int64_t amount);
  void AddTournamentTicket(int ticketType, int64_t amount);

  TournamentMap tournamentList, sitAndGoList;
  TournamentMap joinTournamentList, joinSitAndGoList;
  std::map<int, TournamentTicketData> tournamentTicketList;  // by type
  ReactiveProperty<DateTime> LastFreeGainDate;
  Event<> TournamentTicketCreated;

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnPause() override;
  void OnResume() override;
  void OnQuit() override;

  Ref<MainMenuProfile> Profile() const;
  Task<> CheckAfterResume();

  Ref<quellin::RoomSocketHandler> m_roomsocketHandler;
  Ref<quellin::ReserveRoomSocketHandler> m_reserveRoomSocketHandler;
  Ref<MasterCanvas> m_masterCanvas;
  Ref<quellin::CharacterAssembler> m_characterAssembler;
  Ref<SceneObject> m_holdemultimanagerObject;
  Ref<PopupMsg> popup;  // asks for the new version
  bool m_initGameMaster = false;
  double pauseStartTime = 0;
  Task<> m_resumeCheck;
  std::string webglGUID;
};

}  // namespace quellin
