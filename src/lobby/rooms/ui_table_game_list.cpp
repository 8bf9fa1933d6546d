/*
 * Runs the list of tables for one card game: the player picks a bet level, and the rooms of that
 * level's rule are requested and passed to the room panel. `StartGameSequence` settles the game
 * first, since levels, stored keys, requests and the socket all depend on `m_cmdGameType`.
 * `OpenAtLevel` then selects the remembered level after a short delay. Rooms arrive both as web
 * replies and as socket packets, and both are handed over with the current `m_roomType`. Hold'em
 * also keeps a buy-in for each level, which the player is asked for when none is stored.
 */
#include "lobby/rooms/ui_table_game_list.h"

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/text/color_util.h"
#include "data/csv/bet_rule_scripts.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/bet_info_level_item.h"
#include "lobby/side/side_panel.h"
#include "net/http/jwt_token.h"
#include "net/http/routes/player.h"
#include "net/http/routes/room.h"
#include "net/http/web_executer.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/room.h"
#include "net/socket/socket_handlers.h"
#include "scenes/scene_manager.h"
#include "tables/common/popups/popup_buy_in.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using Kind = CoolDownUI::CoolDownKind;
using PlayerState = GameData::InGamePlayerState;

GameData& JoinData() { return *GameData::Instance(); }
Ref<RoomSocketHandler> RoomSocket() { return GameMaster::Instance()->RoomSocketHandler(); }

// The least that a level asks for.
std::optional<Decimal> Minimum(GAMETYPE game, int level, WalletKind kind) {
  // Hold'em measures a level by its least buy-in, the other games by the amount to be held. An
  // empty result means that the level has no rule for this wallet, which callers treat differently
  // from a balance that is too low.
  if (game == GAMETYPE::TEXASHOLDEM) {
    const auto rule = JoinData().BetRuleScript.GET(level, ToInt(kind));
    return rule ? std::optional(rule->min_buy_in) : std::nullopt;
  }
  const auto* rule = GetScript<BetRule1Script>()->GET(level, ToInt(kind));
  return rule ? std::optional(rule->holding_amount) : std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(UI_TableGameList_NEW);

void UI_TableGameList_NEW::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_roomListPanel, m_betLevelItems, m_refreshFillIcon, m_refreshMask, m_singlePlayerObj,
                  m_betInfo_1_Name, m_betInfo_1_Value, m_betInfo_2_Name, m_betInfo_2_Value, m_betInfo_3_Name,
                  m_betInfo_3_Value, m_buyinButton, m_myBuyinText, m_speedButton, m_singleCreateButton,
                  m_multiCreateButton, m_multiEntryButton, m_speedSignInButtons, m_observer_mode_toggle);
  OPTIONAL_FIELDS(m_title);
  fields.Action("OnClickClose", &UI_TableGameList_NEW::OnClickClose);
  fields.Action("OnClickRefresh", &UI_TableGameList_NEW::OnClickRefresh);
  fields.Action("OnClickBetLevel", &UI_TableGameList_NEW::OnClickBetLevel);
}

// The balance that `CheckBetLevel`, `StoredBuyIn`, `GetBuyIn` and `CheckRule` compare with, so
// that they agree on what the player can afford.
Decimal UI_TableGameList_NEW::JoinBalance() {
  const Ref<GameMaster> master = GameMaster::Instance();
  return master->wallet->GetWalletCoin(master->GetWalletKind(), false);
}

void UI_TableGameList_NEW::StartGameSequence(const Parameters& parameters) {
  FadeInStartGameSequence();
  // The list covers the lobby, so the panel beside it goes.
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->sidePanel->CloseCurrentPanel();
  if (JoinData().IsInGamePlayerState(PlayerState::Observer_TestAdmin)) {
    JoinData().ResetInGamePlayerState(PlayerState::Observer_TestAdmin);
  }
  // Without a parameter the screen shows the game it had before.
  m_type = ParameterAt<GameType>(parameters).value_or(m_type);
  const Ref<GameMaster> master = GameMaster::Instance();
  // The level lookups read the wallet kind from the profile, so this comes before `Init`.
  MainMenuProfile::Instance()->ChangeWalletKind(WalletKind::None, master->GetWalletKind(), true);

  if (m_title) m_title->SetText(Lang::GET_UI("ROOMLIST_TITLE_" + EnumName(m_type)));
  m_speedButton->Object()->SetActive(m_type != GameType::BlackJack);
  m_singlePlayerObj->SetActive(m_type == GameType::Baccara);
  std::optional<PlayerPrefs::Key> tabKey;
  // Stays -1 for a game that has no case below, so that no stored tab is applied to it.
  int tabIndex = -1;
  switch (m_type) {
    case GameType::Baccara:
      m_cmdGameType = GAMETYPE::BACCARA_MULTI;
      tabKey = PlayerPrefs::Key::BACCARA_TAB_INDEX;
      tabIndex = PlayerPrefs::GetInt(*tabKey, 0);
      break;
    case GameType::BlackJack:
      m_cmdGameType = GAMETYPE::BLACKJACK_MULTI;
      tabKey = PlayerPrefs::Key::BLACKJACK_TAB_INDEX;
      tabIndex = PlayerPrefs::GetInt(*tabKey, 1);
      // Blackjack has no tab 0: a stored 0 is read as 1, the same as its default.
      if (tabIndex == 0) tabIndex = 1;
      break;
    case GameType::Holdem:
      m_cmdGameType = GAMETYPE::TEXASHOLDEM;
      tabKey = PlayerPrefs::Key::HOLDEM_TAB_INDEX;
      tabIndex = PlayerPrefs::GetInt(*tabKey, 0);
      break;
    default:
      break;
  }
  m_buyinButton->Object()->SetActive(m_cmdGameType == GAMETYPE::TEXASHOLDEM);
  m_myBuyinText->Object()->SetActive(m_cmdGameType == GAMETYPE::TEXASHOLDEM);
  // `Init` rates the levels by the minimums of `m_cmdGameType`, so the switch above has to come
  // first.
  Init();

  // The list comes from the room server of the game shown here.
  JoinData().SelectGameType = m_cmdGameType;
  const Ref<RoomSocketHandler> socket = RoomSocket();
  // Removing the old callback first leaves a single one when the screen is opened again.
  socket->OpenAction.RemoveAll(this);
  // The callback only raises a flag; `OnLateUpdate` picks it up and attaches the packet handlers.
  socket->OpenAction.Add(this, [this] { m_isInitSocket = true; });
  socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  // A socket that is open already may not announce itself again, so the flag is raised here too.
  if (socket->IsConnect()) m_isInitSocket = true;

  // Comes after the visibility set above for the speed button, which would otherwise show it
  // again.
  if (GameMaster::IsIndoorHoldemPub()) {
    m_speedButton->Object()->SetActive(false);
    m_multiCreateButton->Object()->SetActive(false);
  }
  // `OnClickSpeed` stores the room type as a number, and 2 is SPEED, counting from ALL as 0. The
  // first room request waits for `OpenAtLevel`, so its replies already meet this type.
  if (tabIndex == 2) OnClickSpeed();
  InitObserverMode();
}

void UI_TableGameList_NEW::Init() {
  Object()->SetActive(true);
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) {
    coolDown->AddCoolDown(Kind::TableGameRoomRefresh, this, REFRESH_ROOMLIST_COOLDOWN);
  }
  const auto* coin = GetScript<CoinMultipleScript>()->Find(GameMaster::Instance()->GetWalletKind());
  for (const Ref<BetInfoLevelItem_NEW>& item : m_betLevelItems) {
    if (coin) item->SetButtonAction(item->Level(), *coin, {this, &UI_TableGameList_NEW::OnClickBetLevel});
  }
  // Must run before a level is selected: `OnClickBetLevel` turns away levels that are not marked
  // as active and affordable.
  CheckBetLevel();
  m_buyinButton->Clicked.Add(this, &UI_TableGameList_NEW::OnClickBuyIn);
  m_speedButton->Clicked.Add(this, &UI_TableGameList_NEW::OnClickSpeed);
  m_singleCreateButton->Clicked.Add(this, &UI_TableGameList_NEW::OnClickEntryForSingle);
  m_multiCreateButton->Clicked.Add(this, &UI_TableGameList_NEW::CreateRoomProcess);
  m_multiEntryButton->Clicked.Add(this, &UI_TableGameList_NEW::OnClickEntry);
  // Raised before the coroutine starts, so that there is no gap in which a press could act without
  // a selected level.
  m_isChoosingLevel = true;
  m_pressedBeforeLevel = nullptr;
  Start(OpenAtLevel());
}

// Selects the remembered level, then runs the press that came in during the delay. The flag drops
// before that press runs, or `WaitForLevel` would hold it back once more. The exchange empties the
// member first, so the press cannot run twice.
Routine UI_TableGameList_NEW::OpenAtLevel() {
  co_await Delay(0.25s);
  OnClickBetLevel(GetLevelCache());
  m_isChoosingLevel = false;
  const std::function<void()> press = std::exchange(m_pressedBeforeLevel, nullptr);
  // A level without a buy-in of the player's asks for one first, as it would have of a later press.
  if (press && !m_buyinPopup) press();
}

// True means that the press has been taken over and the caller has to stop. The first press is
// kept and later ones are dropped, so impatient tapping leads to one action.
bool UI_TableGameList_NEW::WaitForLevel(std::function<void()> press) {
  if (!m_isChoosingLevel) return false;
  if (!m_pressedBeforeLevel) m_pressedBeforeLevel = std::move(press);
  return true;
}

// Only the cooldown ends here; the socket handlers are taken off by `OnClickClose` and
// `OnDestroy`.
void UI_TableGameList_NEW::EndGameSequence(Ref<GameUISequence>) {
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) coolDown->RemoveCoolDown(Kind::TableGameRoomRefresh, this);
}

void UI_TableGameList_NEW::OnDestroy() {
  // The handlers point to this object, so they go before the base class tears it down.
  RemoveHandlers();
  GameUISequence::OnDestroy();
}

void UI_TableGameList_NEW::RemoveHandlers() {
  const Ref<GameMaster> master = GameMaster::Instance();
  // The game master can be gone already when the object is destroyed, and then there is no socket
  // to detach from.
  if (!master) return;
  if (const Ref<RoomSocketHandler> socket = master->RoomSocketHandler()) {
    socket->OpenAction.RemoveAll(this);
    socket->RemoveHandlers(this);
  }
  // Lowered so that `SetConnect` attaches the handlers again at the next opening.
  m_hasHandlers = false;
}

void UI_TableGameList_NEW::OnClickClose() {
  GameMaster::CompleteScreenTweens();
  // No later answer may move the player from whatever screen comes next.
  RemoveHandlers();
  GameUIManager::Instance()->PopSequence(GAME_UI_MODE::UI_Main, {});
  // Home shows its first panel again, as the list found it.
  const Ref<GameMaster> master = GameMaster::Instance();
  if (SceneManager::Instance()->CurrentSceneType() == SceneType::Home && !Config::BRINDLE_BUILD()) {
    master->masterCanvas()->mainMenu->sidePanel->OnClickSideMenu(SidePanelType::SupportGamePanel);
  }
  // Done in every scene, unlike the side panel above, which returns in Home alone.
  master->masterCanvas()->mainMenu->goButton->DeactiveAllSelectedIcon(false);
}

void UI_TableGameList_NEW::OnLateUpdate() {
  // The exchange consumes the flag, so several openings before this point lead to one
  // `SetConnect`.
  if (!std::exchange(m_isInitSocket, false)) return;
  SetConnect();
}

// Each opening clears `isReadyJoinHoldem`, even when the handlers are still attached. The handlers
// themselves are added only once, or every packet would be handled twice.
void UI_TableGameList_NEW::SetConnect() {
  isReadyJoinHoldem = false;
  if (m_hasHandlers) return;
  InitAddHandler();
}

void UI_TableGameList_NEW::OnPause() {
  Debug::LogWarning("OnApplicationPause : {}", true);
  // Closing the socket takes every list handler off it; they come back when it opens again.
  RoomSocket()->Disconnect();
  // Left at true, this would make `SetConnect` return early after the pause, and no room packet
  // would reach the list.
  m_hasHandlers = false;
}

// The callback on `OpenAction` outlives the pause, so reopening the socket brings the handlers
// back through `OnLateUpdate`. The refresh is an ordinary one and does nothing while the cooldown
// runs.
void UI_TableGameList_NEW::OnResume() {
  Debug::LogWarning("OnApplicationPause : {}", false);
  const Ref<RoomSocketHandler> socket = RoomSocket();
  Debug::LogWarning("ConnectStatus:{}", socket->IsConnect());
  socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  OnClickRefresh();
}

// Asks about hold'em whatever game the list shows, and sends nothing once `isReadyJoinHoldem` is
// set.
void UI_TableGameList_NEW::CheckReplayInHoldem() {
  if (isReadyJoinHoldem) return;
  RoomSocket()->SendPack(REPLAYCMD{.houseSeq = GameMaster::Instance()->GetWalletKind(),
                                   .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                                   .uid = WebExecuter::token().GetUserID()});
}

// Does not look for handlers that are already there; `SetConnect` does that before it calls.
void UI_TableGameList_NEW::InitAddHandler() {
  const Ref<RoomSocketHandler> socket = RoomSocket();
  socket->AddHandler(this, &UI_TableGameList_NEW::Receive_Room);
  socket->AddHandler(this, &UI_TableGameList_NEW::Receive_ROOMADD);
  m_hasHandlers = true;
}

// The cooldown binds this button only. Choosing a level calls `RequestRoom` directly and is never
// held back by it.
void UI_TableGameList_NEW::OnClickRefresh() {
  if (!m_isEndCoolTime) return;
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) coolDown->CoolTime(Kind::TableGameRoomRefresh);
  RequestRoom();
}

// `value` runs from 0 to 1: at 0.4 the icon is filled to 0.6 and the mask is shown, at 1 both are
// gone and the button works again.
bool UI_TableGameList_NEW::CoolTime(float value) {
  m_isEndCoolTime = 1 - value <= 0;
  m_refreshFillIcon->SetFillAmount(m_isEndCoolTime ? 0 : 1 - value);
  m_refreshMask->SetActive(!m_isEndCoolTime);
  return m_isEndCoolTime;
}

// Asks for the rooms of the selected rule, so `m_selectedBetRuleID` has to be set beforehand.
void UI_TableGameList_NEW::RequestRoom() {
  const Ref<GameMaster> master = GameMaster::Instance();
  GameServerDataRoomInfoRequest request{.gameType = m_cmdGameType,
                                        .nickname = master->GetPlayerName(),
                                        .houseSeq = master->GetWalletKind(),
                                        .area = GameData::GetAreaNumberByGame(m_cmdGameType),
                                        .SID = m_selectedBetRuleID};
  const auto listen = [this](const GameServerDataRoomInfoResponse& reply) { Receive_WebRoom(reply); };
  // Baccarat has single and multiplayer tables under two game types, so it takes two requests.
  // Both replies go to the same receiver, and only the second request passes a callback that ends
  // the wait.
  if (m_cmdGameType == GAMETYPE::BACCARA_MULTI) {
    GameServerDataRoomInfoRequest single = request;
    single.gameType = GAMETYPE::BACCARA;
    master->SendWebPacket(single, {this, listen}, {}, false);
  }
  master->SendWebPacket(request, {this, listen}, {this, [] { UIGameWaitPacket::EndWaitPacket(); }}, false);
  UIGameWaitPacket::StartWaitPakcet();
}

void UI_TableGameList_NEW::Receive_WebRoom(const GameServerDataRoomInfoResponse& response) {
  // A failed reply ends the wait and leaves the rooms on screen as they are.
  if (!response.IsDone()) return UIGameWaitPacket::EndWaitPacket();
  m_roomListPanel->Receive_WebRoom(response, m_roomType);
}

void UI_TableGameList_NEW::Receive_Room(const ROOM& room) {
  m_roomListPanel->Receive_Room(room, m_cmdGameType, m_roomType);
}

// Marks each level in two ways: active when it has a rule for this wallet, and enough when the
// balance covers it. A minimum of 500 is met by exactly 500.
void UI_TableGameList_NEW::CheckBetLevel() {
  // An observer plays with no money, so every level counts as affordable; whether a level is
  // active is left as it was.
  if (JoinData().IsInGamePlayerState(PlayerState::Observer_Start)) {
    for (const auto& item : m_betLevelItems) item->EnoughState(true);
    return;
  }
  const WalletKind kind = MainMenuProfile::Instance()->walletKind;
  const Decimal balance = JoinBalance();
  for (const auto& item : m_betLevelItems) {
    const auto minimum = Minimum(m_cmdGameType, item->Level(), kind);
    item->isActive(minimum.has_value());
    if (minimum) item->EnoughState(balance >= *minimum);
  }
}

// Makes a level the current one: stores its rule, shows its three limits, requests its rooms and
// remembers it for next time. A level that is unknown, inactive or too expensive is ignored and
// leaves the earlier selection in place.
void UI_TableGameList_NEW::OnClickBetLevel(int level) {
  const auto item = std::ranges::find(m_betLevelItems, level, [](const auto& each) { return each->Level(); });
  if (item == m_betLevelItems.end() || !(*item)->isActive() || !(*item)->EnoughState()) return;
  m_selectedRoomLevel = level;
  const WalletKind kind = MainMenuProfile::Instance()->walletKind;

  // Each line pairs the key of a label with its amount; both branches fill all three, so the texts
  // below need no case for the game.
  std::array<std::pair<std::string_view, Decimal>, 3> lines{};
  if (m_cmdGameType == GAMETYPE::TEXASHOLDEM) {
    const auto rule = JoinData().BetRuleScript.GET(level, ToInt(kind));
    if (!rule) return;
    m_selectedBetRuleID = rule->id;
    lines = {{{"ROOMLIST_BB", rule->big_blind},
              {"ROOMLIST_SB", rule->small_blind},
              {"ROOMLIST_MIN_BUYIN", rule->min_buy_in}}};
  } else {
    const auto* rule = GetScript<BetRule1Script>()->GET(level, ToInt(kind));
    if (!rule) return;
    m_selectedBetRuleID = rule->id;
    lines = {{{"ROOMLIST_MINBET", rule->min_bet_amount},
              {"ROOMLIST_MAXBET", rule->max_bet_amount},
              {"ROOMLIST_MIN_DEPOSIT", rule->holding_amount}}};
  }
  const std::array<std::pair<Ref<Text>, Ref<Text>>, 3> texts{{{m_betInfo_1_Name, m_betInfo_1_Value},
                                                              {m_betInfo_2_Name, m_betInfo_2_Value},
                                                              {m_betInfo_3_Name, m_betInfo_3_Value}}};
  for (size_t line = 0; line < lines.size(); ++line) {
    texts[line].first->SetText(Lang::GET_UI(lines[line].first));
    texts[line].second->SetText(ClientCoinManager::ConvertCoinToString(lines[line].second));
  }
  // Comes after the rule id is stored, because `GetBuyIn` may open the buy-in popup, which looks
  // the rule up by that id.
  if (m_cmdGameType == GAMETYPE::TEXASHOLDEM) GetBuyIn();
  for (const auto& each : m_betLevelItems) each->SelectedStatus(each->Level() == level);
  RequestRoom();
  PlayerPrefs::SetInt(keyStr(), level);
  PlayerPrefs::Save();
}

// One entry for each game and wallet, such as `TEXASHOLDEM_BET_LEVEL_Club`. `OnClickBetLevel`
// writes it and `GetLevelCache` reads it, and a change of the format would lose the levels players
// have stored.
std::string UI_TableGameList_NEW::keyStr() const {
  return fmt::format("{}_BET_LEVEL_{}", EnumName(m_cmdGameType), EnumName(MainMenuProfile::Instance()->walletKind));
}

// Starts at the remembered level and steps down to one the balance covers. With 4 stored, minimums
// of 1000, 500 and 200 for levels 4, 3 and 2, and a balance of 600, the result is 3. Level 1 is
// returned without a check, as the last resort; `OnClickBetLevel` still decides whether it can be
// selected.
int UI_TableGameList_NEW::GetLevelCache() {
  int level = PlayerPrefs::GetInt(keyStr(), 1);
  m_selectedRoomLevel = level;
  if (level < 2) return level;
  const Decimal balance = GameMaster::Instance()->GetWalletCoin();
  for (; level >= 2; --level) {
    const auto minimum = Minimum(m_cmdGameType, level, MainMenuProfile::Instance()->walletKind);
    if (minimum && balance >= *minimum) return level;
  }
  return 1;
}

// An empty result means that the popup has just been opened and the caller should wait for its
// callbacks. A text that cannot be parsed is logged and then treated like a missing one.
std::optional<Decimal> UI_TableGameList_NEW::StoredBuyIn(const BetRule2ScriptData& rule) {
  const std::string stored =
      PlayerPrefs::GetString(fmt::format("HOLDEM_BUYIN_VALUE_{}_{}", rule.type, rule.level), "0");
  Decimal value;
  if (const auto parsed = Decimal::TryParse(stored)) {
    value = *parsed;
  } else {
    Debug::LogWarning("Error BuyinValue");
  }
  if (value != 0) return value;
  // A player who never chose a buy-in for the level is asked once; while the popup is up, the most it allows.
  if (!m_buyinPopup) {
    OnClickBuyIn();
    return std::nullopt;
  }
  // With a maximum of 2000 and a balance of 1500 this gives 1500.
  return std::min(rule.max_buy_in, JoinBalance());
}

void UI_TableGameList_NEW::GetBuyIn() {
  const auto rule = JoinData().BetRuleScript.GET(m_selectedRoomLevel, ToInt(MainMenuProfile::Instance()->walletKind));
  if (!rule) return;
  const auto value = StoredBuyIn(*rule);
  // The old text and value stay until the popup answers, and its callbacks come back to this
  // method.
  if (!value) return;
  m_myBuyinText->SetText(Format("N0", *value));
  // A stored buy-in above the balance is still shown in full, but in the other colour.
  m_myBuyinText->SetColor(JoinBalance() < *value ? ColorUtil::BUYIN_VALUE_TEXT : kWhite);
  m_buyINValue = *value;
}

// Looks the rule up by id, while `GetBuyIn` uses level and wallet; `OnClickBetLevel` sets both
// from the same rule.
void UI_TableGameList_NEW::OnClickBuyIn() {
  const auto rule = JoinData().BetRuleScript.GET(m_selectedBetRuleID);
  if (!rule) return;
  const auto chosen = [this](const Parameters& parameters) {
    m_buyINValue = ParameterAt<Decimal>(parameters, 0).value_or(m_buyINValue);
    GetBuyIn();
  };
  const auto kept = [this] { GetBuyIn(); };
  // Kept as a member because `StoredBuyIn` must not open a second popup over it, and `OpenAtLevel`
  // drops a waiting press while it is up.
  m_buyinPopup =
      PopupManager::Instance()->ShowPopup<PopupBuyIn>(POPUP_TYPE::BuyIn, {this, chosen}, {this, kept}, {this, kept});
  if (m_buyinPopup) m_buyinPopup->InitBetRule(*rule, false, PopupBuyIn::BUTTON_TYPE::EntryRoom);
}

// Switches between SPEED and NORMAL and stores the choice for the next opening. It sends no
// request: the new type takes effect when the next reply or packet is handed to the panel.
void UI_TableGameList_NEW::OnClickSpeed() {
  m_isSpeedCheck = !m_isSpeedCheck;
  m_roomType = m_isSpeedCheck ? RoomType::SPEED : RoomType::NORMAL;
  const int value = ToInt(m_roomType);
  switch (m_cmdGameType) {
    case GAMETYPE::TEXASHOLDEM:
      PlayerPrefs::SetInt(PlayerPrefs::Key::HOLDEM_TAB_INDEX, value);
      break;
    case GAMETYPE::BLACKJACK_MULTI:
      PlayerPrefs::SetInt(PlayerPrefs::Key::BLACKJACK_TAB_INDEX, value);
      break;
    // Both kinds of baccarat share one entry, the one that `StartGameSequence` reads.
    case GAMETYPE::BACCARA:
    case GAMETYPE::BACCARA_MULTI:
      PlayerPrefs::SetInt(PlayerPrefs::Key::BACCARA_TAB_INDEX, value);
      break;
    default:
      break;
  }
  for (const auto& sign : m_speedSignInButtons) sign->SetActive(m_isSpeedCheck);
}

// The gold limit is tested first and has its own message, so a player over it is not told that the
// balance is too low. A rule with no known minimum is refused as well.
bool UI_TableGameList_NEW::CheckRule(GAMETYPE type) {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master->playerGoldStatusInfo->IsLimitOver()) {
    if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg()) {
      popup->SetMsgText(Lang::GET_UI("KR_GOLD_LIMIT_DISABLE_JOIN_GAME"));
    }
    return false;
  }
  const std::optional<Decimal> minimum = JoinData().LeastToJoin(type, m_selectedBetRuleID);
  if (minimum && JoinBalance() >= *minimum) return true;
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::CanNotJoin);
  return false;
}

// A seat is true when taken: {true, false} has room, {true, true} has none. An empty list counts
// as full.
bool UI_TableGameList_NEW::CheckEmptySeats(const std::vector<bool>& seats) {
  return std::ranges::any_of(seats, [](bool taken) { return !taken; });
}

void UI_TableGameList_NEW::InitObserverMode() {
  const bool shown = JoinData().IsInGamePlayerState(PlayerState::Observer_TestAdmin) && m_type == GameType::Holdem;
  m_observer_mode_toggle->Object()->SetActive(shown);
  // Clearing first keeps one handler when the screen is opened again, and the silent reset below
  // leaves the player state alone.
  m_observer_mode_toggle->ValueChanged.Clear();
  m_observer_mode_toggle->ValueChanged.Add(this, &UI_TableGameList_NEW::OnObserverChanged);
  m_observer_mode_toggle->SetOnSilently(false);
}

// The state has to change first, because `CheckBetLevel` reads it to rate the levels. While
// observing, the buttons for buying in, creating and entering are disabled.
void UI_TableGameList_NEW::OnObserverChanged(bool isOn) {
  if (isOn) {
    JoinData().SetInGamePlayerState(PlayerState::Observer_Start);
  } else {
    JoinData().RemoveInGamePlayerState(PlayerState::Observer_Start);
  }
  for (const Ref<Button>& button : {m_buyinButton, m_singleCreateButton, m_multiCreateButton, m_multiEntryButton}) {
    button->SetInteractable(!isOn);
  }
  m_roomListPanel->RefreshList();
  CheckBetLevel();
  int highest = 0;
  for (const auto& item : m_betLevelItems) {
    if (item->isActive() && item->EnoughState()) highest = std::max(highest, item->Level());
  }
  // Leaving observer mode can make the selected level too expensive. With level 5 selected and 3
  // the highest affordable, 5 loses its mark and 3 is chosen.
  if (highest < m_selectedRoomLevel) {
    for (const auto& item : m_betLevelItems) {
      // Unmarked here because `OnClickBetLevel` returns before it updates the marks when no level
      // qualifies.
      if (item->Level() == m_selectedRoomLevel) item->SelectedStatus(false);
    }
    OnClickBetLevel(highest);
  }
}

}  // namespace quellin
