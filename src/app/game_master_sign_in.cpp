/*
 * Signs a player in: builds the player info request, and from the reply fills the game master and
 * starts the home scene. SendPlayerInfoResponse covers the browser start and passes an accepted
 * reply to StartPlayer, which also serves a start from the title. StartPlayer sets the token, has
 * SetPlayerInfo replace the last account's state, and only then adds tournaments, chat, friends
 * and tracking. State that must not carry over from one account to the next is cleared in
 * ForgetLastAccount.
 */
#include "app/app_services_provider.h"
#include "app/attribution_setting.h"
#include "app/game_data.h"
#include "app/game_master.h"
#include "app/tracking_manager.h"
#include "auth/identity/nice_api.h"
#include "avatar/owned_items.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/text/conversions.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/account.h"
#include "net/http/routes/club.h"
#include "net/http/routes/interaction.h"
#include "net/http/routes/player_info.h"
#include "net/http/routes/room.h"
#include "net/models/player_chat_setting_data.h"
#include "platform/device_info.h"
#include "profile/player_symbol_info.h"
#include "profile/settings/setting_panel.h"
#include "social/chat_manager.h"
#include "tournament/tournament_point_rating.h"
#include "ui/boards/message_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/limits/transfer_limits.h"
#include "wallet/purchase/purchase_manager.h"
#include "wallet/wallet.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

// What the servers call the kind of device.
std::string RuntimePlatform() {
  switch (Config::PLATFORM()) {
    case Config::Platform::ANDROID:
      return "Android";
    case Config::Platform::IOS:
      return "IPhonePlayer";
    case Config::Platform::STANDALONE_WIN:
      return "WindowsPlayer";
    case Config::Platform::STANDALONE_OSX:
      return "OSXPlayer";
    // No name is given for this kind, so it falls through to the operating system's own
    // description.
    case Config::Platform::ETC:
      break;
  }
  return DeviceInfo::OperatingSystem();
}

// The game master outlives a sign-out, and these are only ever added to.
void ForgetLastAccount(GameMaster& master) {
  for (auto* lists :
       {&master.tournamentList, &master.sitAndGoList, &master.joinTournamentList, &master.joinSitAndGoList}) {
    lists->clear();
  }
  master.userTagInfoList.reset();
  master.tagInfoList.reset();
  master.myClubName.clear();
  master.myClubSeq = GameMaster::INVALID_VALUE;
  master.clubPRMessage.clear();
  master.clubTableInfoList.clear();
  master.houseListRes.reset();
  master.clubPlayingTableGameList.clear();
  master.playingTableGameList.clear();
  master.IsApplyPurchase = false;
  master.eventReceiveDate = {};
}

// Skips entries that are not numbers instead of failing: "3,x,7" gives 3 and 7.
std::vector<int> ReadNumbers(std::string_view list) {
  std::vector<int> numbers;
  for (const std::string& item : Split(list, ',')) {
    if (const auto number = TryParse<int>(item)) numbers.push_back(*number);
  }
  return numbers;
}

// Ordinary, special and agent tournaments are joined in that order and set in one call, while
// sit-and-go games are set separately with the flag true. It must run after ForgetLastAccount,
// which empties these lists.
void TakeTournaments(GameMaster& master, const PlayerInfoResponse& info) {
  std::vector<TournamentData> listed = info.tournamentList;
  listed.insert(listed.end(), info.tournamentSpecialList.begin(), info.tournamentSpecialList.end());
  listed.insert(listed.end(), info.tournamentAgentList.begin(), info.tournamentAgentList.end());
  master.SetTournamentList(listed, false);
  master.SetTournamentList(info.tournamentSitNGoList, true);
  master.SetJoinTournamentList(info.tournamentJoinList, false);
}

void RegisterForPush(GameMaster& master, const CloudMessageInfo& push) {
  // A reply that already reports a registration needs no second one, so nothing is sent.
  if (push.cloudMessageRegister) return;
  const CloudMessageRegister request{.reg_id = master.appServicesProvider->regId(),
                                     .machine_id = GameUtil::GetUniqueDeviceID(),
                                     .os_info = RuntimePlatform(),
                                     .selectItem = push.cloudMessageSelectItem};
  // A registration turns push messages on with the kinds sent; the settings show that now, as they would at the next
  // sign-in.
  const auto check = [&master, selectItem = request.selectItem](const CloudMessageRegisterResponse& reply) {
    if (!reply.IsDone()) {
      master.NetworkError();
      return;
    }
    *master.cloudMessageInfo = {
        .state = SystemNotify::Register, .cloudMessageRegister = true, .cloudMessageSelectItem = selectItem};
    // A settings window opened before this answer, as it opens by itself at a new player's first arrival.
    if (const Ref<SettingPanel> settings = Scenes::FindComponent<SettingPanel>()) settings->TakePushState();
  };
  master.SendWebPacket(request, {&master, check}, {}, false);
}

// Reads the user ID from the web token, so the token must be set before this is called. The
// properties are set before the event is sent.
void ReportSignIn(GameMaster& master, int level) {
  using Property = TrackingManager::PropertiesKind;
  const auto tracking = TrackingManager::Instance();
  if (const std::string user = WebExecuter::token().GetUserID(); !user.empty()) tracking->SetUserID(user);
  tracking->SetUserProperties(Property::last_login_date, DateTime::UtcNow().ToString());
  tracking->SetUserProperties(Property::level, std::to_string(level));
  tracking->SendEvent(TrackingManager::EventKind::account_login).Done();

  const std::string adid = AttributionSetting::GetADID();
  // Without an advertising ID there is nothing to register, and the sign-in report ends here.
  if (adid.empty()) return;
  master.SendWebPacket(AdvertisingIDRegister{.adid = adid, .devicePlatform = EnumName(Config::PLATFORM())}, {}, {},
                       false);
}

}  // namespace

PlayerInfo GameMaster::MakePlayerInfoRequest() {
  PlayerInfo request{.login_platform = PlayerPrefs::GetString(PlayerPrefs::Key::LoginPlatform),
                     .lang = ToInt(Lang::lang()),
                     .adult = KOR(),
                     .device_id = GameUtil::GetUniqueDeviceID(),
                     .country_code = PlayerPrefs::GetString(PlayerPrefs::Key::REGOIN),
                     .os_info = RuntimePlatform(),
                     .devicePlatform = EnumName(Config::PLATFORM())};
  // The identity values are read at the moment the request is built, so under KOR() they must be
  // in place before this call.
  if (KOR()) {
    request.connInfo = NiceAPIManager::Instance()->connInfo();
    request.dupInfo = NiceAPIManager::Instance()->dupInfo();
  }
  return request;
}

// Replaces the account's state in the game master with that of the reply. The emotion, symbol,
// rating and wallet objects used here belong to the sign-in as a whole, so a value that is new per
// account needs either an assignment here or a line in ForgetLastAccount.
void GameMaster::SetPlayerInfo(const PlayerInfoResponse& info) {
  // Comes first, because it would otherwise erase what the lines below and TakeTournaments fill
  // in.
  ForgetLastAccount(*this);
  // The bus lets the later of two sign-ins stay, however long either program has been open.
  Guid = NewGuid();
  GuidGenerateTime = DateTime::UtcNow();

  playerItemInfo->Init(info.own);
  playerMountItemInfo->Init(info.mount);
  ownVoicePackList = ReadNumbers(info.own.voice);
  EquipVoicePack = info.equipItem.voice;
  // The full set is built before the quick one, which takes over its limited emotions through
  // ShareLimitedEmotion. In both, the limited emotions are in place before Init; the flag is false
  // for the full set and true for the quick one.
  playerEmotionInfo = std::make_shared<PlayerEmotionInfo>(info.playerEmot);
  playerEmotionInfo->InitLimitedEmotion(info.own.limitedEmotionList, false);
  playerEmotionInfo->Init(false);
  playerQuickEmotionInfo =
      std::make_shared<PlayerEmotionInfo>(info.playerEmotEquip.value_or(PlayerEmotionInfo::GetDefault()));
  playerQuickEmotionInfo->ShareLimitedEmotion(*playerEmotionInfo);
  playerQuickEmotionInfo->Init(true);
  playerLimitDepositInfo->Init();
  playerLimitWithdrawInfo->Init();
  playerSymbolInfo->Init(info.symbol, info.limitedSymbolList);
  tpRating->SetRating(info.tpSeason, info.tpWeek);
  Debug::Log("[TP_LOG] tpSeason {} tpWeek {}", info.tpSeason, info.tpWeek);

  // Nothing here waits for the player to be created, so the lines below must not count on
  // playerParts being ready.
  CreatePlayerAsync(info);
  ClientCoinManager::Instance()->InitClientCoin();
  wallet->Init(info.pwil, info.seed, info.giveSeedCount, info.diamond);
  Profile()->Init(info.level, info.exp, info.symbol.icon, info.symbol.frame);
  playerGoldStatusInfo->Init();

  *playerChatSettingData = PlayerChatSettingData::Decode(info.setting);
  isAccountLink = info.isAccountLink;
  isAgent = info.isAgent;
  hasAgent = info.hasAgent;
  agentSlot = info.agentSlot;
  agentState = info.agentState;
  *cloudMessageInfo = info.cloudMessageInfo;
  IsSimpleCreate = info.simpleCrate != 0;
  IdChange = info.idChange;
  NicknameChangeCount = info.nicknameChange;
  purchaseList = info.purchaseList;
  SetTournamentTicket(info.tournamentTicketList);
}

// Takes the reply by value, so the coroutine has its own copy. The body contains no co_await and
// runs straight through.
Task<> GameMaster::StartPlayer(PlayerInfoResponse info, StartFrom from) {
  // Set before anything is sent, and ReportSignIn later reads the user ID from it.
  WebExecuter::token().SetToken(info.token);
  RegisterForPush(*this, info.cloudMessageInfo);
  BLOCK_IP() = info.isBlockIp;
  WITHDRAWAL_RESTRICTED() = info.isWithdrawalRestricted;
  if (from == StartFrom::Title) SetWebGUID();
  SetPlayerInfo(info);
  PlayerPrefs::SetString(PlayerPrefs::Key::LOCAL_SAVE_NICKNAME, info.nickname);
  // The sign-in is on disk now, and not only once the client pauses or quits: "Keep me logged in" must outlast a
  // client that is killed or crashes at home.
  PlayerPrefs::SaveBeside();
  // Must follow SetPlayerInfo, which clears the tournament lists.
  TakeTournaments(*this, info);
  // Only the browser start asks for the betting rules and creates the purchase manager here.
  if (from == StartFrom::Browser) {
    GameData::Instance()->RequsetBettingRule2();
    CreatePurchaseManager(false);
  }

  // The joined lists are copied into the callback, because info is gone once this coroutine ends
  // and the home scene may finish loading later.
  const auto onLoad = [this, tournaments = info.tournamentJoinList, sitAndGos = info.tournamentSitNGoJoinList] {
    GameUIManager::GetInstance()->FadeOutMask(0.5s);
    CheckTournamentJoin(tournaments, sitAndGos);
    // The purchase manager can be missing, so this step is skipped then.
    if (purchaseManager) purchaseManager->Initialize();
  };
  SceneToHome(true, {this, onLoad});
  ChatManager::Instance()->Init(metaExecuter->OnChangeChannelInfoAction);
  Get_FriendsInfoList();
  MessageManager::GetInstance()->ShowRollingNotices(info.r_n_l);
  ReportSignIn(*this, info.level);
  co_return;
}

// Has three outcomes. An accepted reply runs StartPlayer and then onsuccessFunc; a refused one
// goes to checkerror with its error, the reply and the route; onFailedToResponse is passed on as
// the request's failure handler.
void GameMaster::SendPlayerInfoResponse(Callback<> onsuccessFunc,
                                        Callback<void(int, const PlayerInfoResponse&, std::string_view)> checkerror,
                                        Callback<> onFailedToResponse) {
  const auto answer = [this, onsuccessFunc, checkerror](const PlayerInfoResponse& info) {
    if (!info.IsDone()) return checkerror(info.error, info, PlayerInfo::GetRoute());
    // StartPlayer does not suspend, so Result has nothing to wait for. onsuccessFunc follows
    // directly and is not tied to the home scene's onLoad.
    StartPlayer(info, StartFrom::Browser).Result();
    onsuccessFunc();
  };
  webExecuter->Request(MakePlayerInfoRequest(), {this, answer},
                       {.wating = true, .failed = onFailedToResponse, .timeout = false});
}

}  // namespace quellin
