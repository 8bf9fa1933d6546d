/*
 * Runs the hold'em lobby screen as three panels over one selected coin. Data arrives in two steps:
 * RequestRoom asks for the player's rooms, then Receive_WebRoom sorts the answer into roomInfos
 * and inviteRoomInfos and asks for the bet rules, whose arrival redraws the current panel. The
 * list methods read only stored state (the rules, the rooms, the coin and currentflag), so a box
 * click can redraw without a request. After that CoUpdateRule repeats the rule request alone, and
 * the rooms stay as last answered until RequestRoom runs again.
 */
#include "lobby/match/ui_match_holdem.h"

#include <algorithm>
#include <set>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "lobby/side/side_panel.h"
#include "net/socket/socket_handlers.h"
#include "scenes/scene_manager.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_component.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using PanelState = UI_MatchHoldem_KX::MatchHoldemPanelState;
using State = BetRule2ScriptData::State;

GameData& Join() { return *GameData::Instance(); }

// True when `set` holds every bit of `part`. With set 5 (two and nine seats), part 4 gives 5 & 4 =
// 4 and passes, while part 2 gives 0 and fails.
bool Has(peopleScale set, peopleScale part) { return (ToInt(set) & ToInt(part)) == ToInt(part); }

// An unknown house yields a static default row instead of null, so callers can copy the result
// without a test.
const CoinMultipleScriptData& CoinRow(int houseSeq) {
  static const CoinMultipleScriptData kUnknown;
  const auto* row = GetScript<CoinMultipleScript>()->Find(houseSeq);
  return row ? *row : kUnknown;
}

}  // namespace

REGISTER_COMPONENT(UI_MatchHoldem_KX);

void UI_MatchHoldem_KX::PeopleButtons::Describe(Fields& fields) { REQUIRED_FIELDS(checkImage, checkButton, scale); }

void UI_MatchHoldem_KX::PeopleButtons::InitBtn(Callback<void(peopleScale)> callback, peopleScale flags) {
  clickAction = std::move(callback);
  InitCheckBox(flags);
}

// Sets the tick without running clickAction, so binding the boxes at the start does not flip the
// lobby's currentflag.
void UI_MatchHoldem_KX::PeopleButtons::InitCheckBox(peopleScale flags) {
  m_isCheck = Has(flags, scale);
  checkImage->SetActive(m_isCheck);
}

// The box and the lobby each flip their own copy of the choice, here and in UpdateCheck. They
// agree because InitCheckBox started the box from the same flags, so a click must always change
// both.
void UI_MatchHoldem_KX::PeopleButtons::SwitchingCheck() {
  m_isCheck = !m_isCheck;
  checkImage->SetActive(m_isCheck);
  if (clickAction) clickAction(scale);
}

void UI_MatchHoldem_KX::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_matchHoldemPanels, m_uiTitleText, m_directBuyInItem, m_matchScrollView, m_createCustomRoomList,
                  m_customRoomList, m_createCustomRoomBtn, m_inviteRoomCheckBtn, m_changeWalletToggle, peopleButtons);
  // This one may be absent from the scene, hence the null test in Receive_WebRoom.
  OPTIONAL_FIELDS(reddotComp);
  fields.Action("OnClickClose", &UI_MatchHoldem_KX::OnClickClose);
  fields.Action("OnClickCreateCustomRoom", &UI_MatchHoldem_KX::OnClickCreateCustomRoom);
  fields.Action("OnClickInvitedRoom", &UI_MatchHoldem_KX::OnClickInvitedRoom);
  fields.Action("ChangeWalletToggle", &UI_MatchHoldem_KX::ChangeWalletToggle);
  fields.Action("OnClickEntryBaccarat", &UI_MatchHoldem_KX::OnClickEntryBaccarat);
  fields.Action("OnClickEntryForSingle", &UI_MatchHoldem_KX::OnClickEntryForSingle);
  fields.Action("CheckPeople", &UI_MatchHoldem_KX::CheckPeople);
}

void UI_MatchHoldem_KX::StartGameSequence(const Parameters& parameters) {
  FadeInStartGameSequence();
  // The list covers the lobby, so the panel beside it goes.
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->sidePanel->CloseCurrentPanel();
  // A restart by the stack, when a screen above closes, keeps the coin and the boxes as they are.
  const auto coin = ParameterAt<int>(parameters, 0);
  if (m_isStarted && !coin) return;
  m_isStarted = true;
  m_selectedCoinData = CoinRow(coin.value_or(GameMaster::Instance()->GetWalletKind()));
  // A later start with a coin comes through here too. The boxes then take currentflag as the
  // player left it, not the initial All.
  for (PeopleButtons& box : peopleButtons) box.InitBtn({this, &UI_MatchHoldem_KX::UpdateCheck}, currentflag);

  // The number of parameters picks the mode; the second value itself is not read.
  if (parameters.size() == 2) {
    ForceInviteRoom();
  } else {
    m_panelState = PanelState::Room;
    ChangePanelState();
  }
  // Set after ChangePanelState, because the UpdateRoomList it runs ends by resetting m_selectSID.
  // Set any earlier, the wish would be spent on the rules at hand before the fresh ones arrive.
  if (parameters.size() == 3) m_selectSID = ParameterAt<int>(parameters, 2).value_or(kNoRule);

  // The switch between silver and gold is the Brindle edition's: the other editions play other houses, which the
  // player picks before the list opens, and a switch there would leave the list and the profile bar on a house that the
  // edition has not got.
  m_changeWalletToggle->Object()->Parent()->SetActive(Config::BRINDLE_BUILD());
  if (Config::BRINDLE_BUILD()) {
    // Sends the room request itself, which is why only the other branch calls RequestRoom.
    ChangeWalletToggle(true);
  } else {
    RequestRoom();
  }
  // After baccarat the selected game would still name the baccarat servers.
  Join().SelectGameType = GAMETYPE::TEXASHOLDEM;
  GameMaster::Instance()->RoomSocketHandler()->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
}

void UI_MatchHoldem_KX::EndGameSequence(Ref<GameUISequence>) {
  if (const auto socket = GameMaster::Instance()->RoomSocketHandler()) socket->Close();
}

// From the create panel this goes back one step, not out of the screen. The invite toggle keeps
// its state while that panel is open, so it still tells which list the player came from.
void UI_MatchHoldem_KX::OnClickClose() {
  if (m_panelState == PanelState::CreateCustom) {
    panelState(m_inviteRoomCheckBtn->IsOn() ? PanelState::CustomRoom : PanelState::Room);
    return;
  }
  GameMaster::CompleteScreenTweens();
  GameUIManager::Instance()->PopSequence(GAME_UI_MODE::UI_Main, {});
  // Home shows its first panel again, as the list found it.
  const Ref<GameMaster> master = GameMaster::Instance();
  if (SceneManager::Instance()->CurrentSceneType() == SceneType::Home && !Config::BRINDLE_BUILD()) {
    master->masterCanvas()->mainMenu->sidePanel->OnClickSideMenu(SidePanelType::SupportGamePanel);
  }
  // Takes back the coin that ChangeWalletToggle showed on the profile through FakeChangeHouseKind.
  if (Config::BRINDLE_BUILD()) MainMenuProfile::Instance()->RevertHouseKind();
}

void UI_MatchHoldem_KX::panelState(MatchHoldemPanelState state) {
  m_panelState = state;
  ChangePanelState();
}

// The buttons are first set as the Room panel needs them, then each case hides what it does not
// use, so nothing stays hidden after a return from another panel. The first size box goes on both
// private panels, whose lists read only the six- and nine-seat bits.
void UI_MatchHoldem_KX::ChangePanelState() {
  const auto master = GameMaster::Instance();
  const bool mayCreate = Config::BUILD() == Config::Build::DEBUG || master->hasAgent || GameMaster::KOR();
  m_createCustomRoomBtn->SetActive(mayCreate && !GameMaster::isTableGameScene());
  m_inviteRoomCheckBtn->Object()->SetActive(true);
  if (!peopleButtons.empty()) peopleButtons[0].checkButton->Object()->SetActive(true);

  switch (m_panelState) {
    case PanelState::CustomRoom:
      ReddotManager::Instance()->Read(ReddotCategory::InviteHoldemRoom, 0, -1);
      if (!peopleButtons.empty()) peopleButtons[0].checkButton->Object()->SetActive(false);
      ShowTitle();
      UpdateInviteRoomList();
      break;
    case PanelState::CreateCustom:
      m_uiTitleText->SetText(Lang::GET_UI("UI_HOLDEMMATCH_CREATE_CUSTOM_TITLE"));
      m_createCustomRoomBtn->SetActive(false);
      m_inviteRoomCheckBtn->Object()->SetActive(false);
      if (!peopleButtons.empty()) peopleButtons[0].checkButton->Object()->SetActive(false);
      UpdateCreateRoomList();
      break;
    case PanelState::Room:
      ShowTitle();
      UpdateRoomList();
      break;
    default:
      break;
  }
  // The enum value is the index: Room 0, CreateCustom 1, CustomRoom 2. The scene's panel list must
  // keep that order; None is -1 and hides them all.
  for (int panel = 0; panel < std::ssize(m_matchHoldemPanels); ++panel) {
    m_matchHoldemPanels[panel]->SetActive(panel == ToInt(m_panelState));
  }
}

void UI_MatchHoldem_KX::ShowTitle() {
  const std::string coin = Config::APPLE_PLATFORM_KX() ? "Gold" : m_selectedCoinData.coin;
  m_uiTitleText->SetText(FormatText(Lang::GET_UI("UI_MATCHHOLDEM_TITLE"), coin));
}

// Redraws the current panel only. The others need no refresh, since ChangePanelState rebuilds a
// list when its panel opens.
void UI_MatchHoldem_KX::UpdateList() {
  switch (m_panelState) {
    case PanelState::Room:
      return UpdateRoomList();
    case PanelState::CreateCustom:
      return UpdateCreateRoomList();
    case PanelState::CustomRoom:
      return UpdateInviteRoomList();
    default:
      return;
  }
}

// Appends without clearing, so several table sizes can gather in one list. New rows carry no room
// until the caller fills one in.
void UI_MatchHoldem_KX::AddRangeHoldemMatchRoomInfo(std::vector<HoldemMatchRoomInfo>& target,
                                                    const std::vector<BetRule2ScriptData>& rules) {
  for (const BetRule2ScriptData& rule : rules) target.emplace_back(rule);
}

// Builds the rows from the rules, one table size after another, then adds the counts and kept
// seats by rule id. With no box ticked the list is empty.
void UI_MatchHoldem_KX::UpdateRoomList() {
  const BetRule2Script& rules = Join().BetRuleScript;
  const int coin = m_selectedCoinData.houseSeq;
  matchRoomInfos.clear();
  for (const auto [bit, people] :
       {std::pair{peopleScale::People_2, 2}, {peopleScale::People_6, 6}, {peopleScale::People_9, 9}}) {
    if (Has(currentflag, bit)) AddRangeHoldemMatchRoomInfo(matchRoomInfos, rules.GetRoomList(coin, people));
  }

  std::optional<HoldemMatchRoomInfo> direct;
  for (HoldemMatchRoomInfo& row : matchRoomInfos) {
    const int id = row.betData.id;
    // A rule missing from a count dictionary keeps the number that its own script row carries.
    if (const auto count = Join().BetRuleTableCountDict.find(id); count != Join().BetRuleTableCountDict.end()) {
      row.tableCount(count->second);
    }
    if (const auto count = Join().BetRulePeopleCountDict.find(id); count != Join().BetRulePeopleCountDict.end()) {
      row.allPersonCount(count->second);
    }
    // Where several rooms share a rule, the first one in roomInfos is taken.
    const auto replay = std::ranges::find(roomInfos, id, &GameServerData::RoomInfo::SID);
    row.replayRoomInfo = replay != roomInfos.end() ? std::optional(*replay) : std::nullopt;
    // A copy, not a pointer: the sort below moves the rows, and a pointer into the vector would
    // end up at some other rule. It is taken last, so it includes the counts and the kept seat.
    if (m_selectSID == id) direct = row;
  }

  // Compares the open state's number first, then puts rows with a kept seat ahead, then more
  // seats, then the higher speed number. Between two rows of equal state without a seat, nine
  // seats at speed 0 gives (1, -9, 0) and six at speed 1 gives (1, -6, -1), so the nine-seat row
  // leads. Full ties keep the rules' order.
  std::ranges::stable_sort(matchRoomInfos, [](const HoldemMatchRoomInfo& a, const HoldemMatchRoomInfo& b) {
    const auto key = [](const HoldemMatchRoomInfo& row) {
      return std::tuple(ToInt(row.betData.open), row.replayRoomInfo ? 0 : 1, -row.betData.people,
                        -ToInt(row.betData.speed));
    };
    return key(a) < key(b);
  });
  m_matchScrollView->UpdateData(matchRoomInfos);
  DirectBuyIn(direct ? &*direct : nullptr);
  // Cleared even when no row matched, so a requested rule gets one try and the timed refresh does
  // not open the same buy-in again.
  m_selectSID = kNoRule;
}

// Works from rooms to rules, the reverse of UpdateRoomList: two rooms at one rule make two rows. A
// room is left out when its rule is not loaded or not open, or when its size is unticked or is
// neither six nor nine seats. The selected coin is not tested here; it went out with the request.
void UI_MatchHoldem_KX::UpdateInviteRoomList() {
  std::vector<HoldemMatchRoomInfo> rows;
  for (const GameServerData::RoomInfo& room : inviteRoomInfos) {
    const auto rule = Join().BetRuleScript.GET(room.SID);
    if (!rule) continue;
    const bool wanted = (Has(currentflag, peopleScale::People_6) && rule->people == 6) ||
                        (Has(currentflag, peopleScale::People_9) && rule->people == 9);
    if (!wanted || rule->open != State::Open) continue;
    // The flag decides which field is filled, so a row holds either a seat to return to or an
    // invitation, never both.
    HoldemMatchRoomInfo& row = rows.emplace_back(*rule);
    (room.isNicknameDummy ? row.replayRoomInfo : row.customRoomInfo) = room;
  }
  // Higher speed numbers come first, and rooms of equal speed keep the order of the server's
  // answer.
  std::ranges::stable_sort(rows, std::greater{},
                           [](const HoldemMatchRoomInfo& row) { return ToInt(row.betData.speed); });
  m_customRoomList->UpdateData(std::move(rows));
}

void UI_MatchHoldem_KX::UpdateCreateRoomList() {
  std::vector<HoldemMatchRoomInfo> rows;
  const BetRule2Script& rules = Join().BetRuleScript;
  const int coin = m_selectedCoinData.houseSeq;
  if (Has(currentflag, peopleScale::People_6)) AddRangeHoldemMatchRoomInfo(rows, rules.GetRoomList(coin, 6));
  if (Has(currentflag, peopleScale::People_9)) AddRangeHoldemMatchRoomInfo(rows, rules.GetRoomList(coin, 9));
  // In the Brindle edition, house 2 also loses the rules with an ante from 10000 up: 9999 stays,
  // 10000 goes.
  std::erase_if(rows, [coin](const HoldemMatchRoomInfo& row) {
    return row.betData.open != State::Open || (Config::BRINDLE_BUILD() && coin == 2 && row.betData.ante >= 10000);
  });
  // The stable sort leaves six-seat rules ahead of nine-seat ones at equal speed, because they
  // were appended first.
  std::ranges::stable_sort(rows, std::greater{},
                           [](const HoldemMatchRoomInfo& row) { return ToInt(row.betData.speed); });
  m_createCustomRoomList->UpdateData(std::move(rows));
}

// The index comes from the scene's action, so one that matches no box is ignored.
void UI_MatchHoldem_KX::CheckPeople(int box) {
  if (box >= 0 && box < std::ssize(peopleButtons)) peopleButtons[box].SwitchingCheck();
}

// Exclusive-or flips just the clicked size: 7 with flag 2 becomes 5, and a second click makes 5 ^
// 2 = 7 again.
void UI_MatchHoldem_KX::UpdateCheck(peopleScale flag) {
  currentflag = peopleScale{ToInt(currentflag) ^ ToInt(flag)};
  UpdateList();
}

// Sets no panel itself: the switch to the invited rooms comes from the toggle's own action,
// OnClickInvitedRoom.
void UI_MatchHoldem_KX::ForceInviteRoom() { m_inviteRoomCheckBtn->SetOn(true); }

void UI_MatchHoldem_KX::ChangeWalletToggle(bool isOn) {
  const int coin = isOn ? ToInt(WalletKind::Gold) : ToInt(WalletKind::Silver);
  MainMenuProfile::Instance()->FakeChangeHouseKind(coin);
  m_selectedCoinData = CoinRow(coin);
  // Silent, because StartGameSequence calls this method directly too: a plain SetOn could run the
  // action again and send a second request.
  m_changeWalletToggle->SetOnSilently(isOn);
  // The create panel's title names no coin, so it is left alone.
  if (m_panelState == PanelState::Room || m_panelState == PanelState::CustomRoom) ShowTitle();
  RequestRoom();
}

// Sends the room names that the client remembers, entered ones first, without repeats: entered A,
// B and invited B, C go out as A, B, C. Receive_WebRoom hands the names in the answer back to the
// same two caches.
void UI_MatchHoldem_KX::RequestRoom() {
  std::vector<std::string> names = Join().GetEnteredRoomList();
  for (std::string& name : Join().GetInviteRoomList()) {
    if (std::ranges::count(names, name) == 0) names.push_back(std::move(name));
  }
  const Ref<GameMaster> master = GameMaster::Instance();
  master->SendWebPacket(GameServerDataRoomInfoRequest{.gameType = GAMETYPE::TEXASHOLDEM,
                                                      .nickname = master->GetPlayerName(),
                                                      .houseSeq = m_selectedCoinData.houseSeq,
                                                      .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                                                      .currentRoomNameList = std::move(names)},
                        {this, &UI_MatchHoldem_KX::Receive_WebRoom}, {}, false);
}

void UI_MatchHoldem_KX::Receive_WebRoom(const GameServerDataRoomInfoResponse& response) {
  // A failed answer changes nothing: the stored rooms, the rows and any running refresh stay as
  // they are.
  if (!response.IsDone()) return;
  roomInfos.clear();
  inviteRoomInfos.clear();
  for (const GameServerData::RoomInfo& room : response.replayRoomList) {
    // A private room counts as invited even when the player has a seat there. A public room is
    // kept only for such a seat, and the rest are dropped.
    if (room.isPrivateChannel) {
      inviteRoomInfos.push_back(room);
    } else if (room.isNicknameDummy) {
      roomInfos.push_back(room);
    }
  }
  if (reddotComp) reddotComp->SetObserveReddotCounting(true);
  const auto names = [](const std::vector<GameServerData::RoomInfo>& rooms) {
    std::vector<std::string> result;
    for (const auto& room : rooms) result.push_back(room.roomName);
    return result;
  };
  Join().RefreshCacheEnteredRoom(names(roomInfos));
  Join().RefreshInviteRoom(names(inviteRoomInfos));
  // The seat that the servers keep, which every row offers before a buy-in, as the servers know it now. Seated at a
  // table, the table's own stands; one who only watches is offered the seat as it is now, not as it was before the
  // watch, when the servers may since have let it go.
  if (!HoldemBuyIn::IsSeatedAtATable()) {
    // Private rooms count here as well, unlike in roomInfos. If several hold a seat, the last in
    // the answer stands; if none does, the former offer is cleared.
    std::optional<GameServerData::RoomInfo> kept;
    for (const GameServerData::RoomInfo& room : response.replayRoomList) {
      if (room.isNicknameDummy) kept = room;
    }
    Join().replayRoomData = kept;
  }

  // The overlay goes up before the request because either callback takes it down. A new way out of
  // this request must end the wait too, or the overlay would stay.
  UIGameWaitPacket::StartWaitPakcet();
  Join().RequsetBettingRule2({this, &UI_MatchHoldem_KX::OnRulesArrived},
                             {this, &UI_MatchHoldem_KX::FailedRequestGameRule});
  // Replaces the loop already running, so repeated room requests do not pile up timers.
  Restart(m_coUpdateRule, CoUpdateRule());
}

void UI_MatchHoldem_KX::OnRulesArrived() {
  UpdateList();
  UIGameWaitPacket::EndWaitPacket();
}

// Serves the timed requests as well. The rows stay as they were, and CoUpdateRule goes on to ask
// again at its next turn.
void UI_MatchHoldem_KX::FailedRequestGameRule() {
  UIGameWaitPacket::EndWaitPacket();
  Debug::LogError("NetWork Error (requset betRuleScript)");
}

// Waits before its first request, since Receive_WebRoom has just sent one. It passes UpdateList,
// not OnRulesArrived, because it raises no overlay and so has none to end. The loop has no exit of
// its own; its life is that of m_coUpdateRule.
Routine UI_MatchHoldem_KX::CoUpdateRule() {
  while (true) {
    co_await Delay(UPDATE_BETRULE_TIME);
    Join().RequsetBettingRule2({this, &UI_MatchHoldem_KX::UpdateList},
                               {this, &UI_MatchHoldem_KX::FailedRequestGameRule});
  }
}

// Uses an item outside the lists, so the buy-in takes the same path as a row's click. The row must
// be bound first, as the click joins whatever the item then shows. Null means that no rule was
// asked for or found.
void UI_MatchHoldem_KX::DirectBuyIn(const HoldemMatchRoomInfo* row) {
  if (!row) return;
  m_directBuyInItem->UpdateContent(*row);
  m_directBuyInItem->OnClickRoom();
}

void UI_MatchHoldem_KX::OnClickCreateCustomRoom() {
  UpdateCreateRoomList();
  panelState(PanelState::CreateCustom);
}

void UI_MatchHoldem_KX::OnClickInvitedRoom(bool isOn) {
  if (isOn) UpdateInviteRoomList();
  panelState(isOn ? PanelState::CustomRoom : PanelState::Room);
}

void UI_MatchHoldem_KX::OnClickEntryBaccarat() {
  EnterBaccarat(GAMETYPE::BACCARA_MULTI, true, "Try Enter BaccaratMulti");
}

void UI_MatchHoldem_KX::OnClickEntryForSingle() { EnterBaccarat(GAMETYPE::BACCARA, false, "Try Enter BaccaratSingle"); }

void UI_MatchHoldem_KX::EnterBaccarat(GAMETYPE type, bool isEntry, const char* logLine) {
  const Ref<GameMaster> master = GameMaster::Instance();
  master->masterCanvas()->mainMenu->goButton->CloseMenu();
  // A refusal returns before the wallet is switched, so there is no coin to put back.
  if (!Join().SetGameData({.roomNumber = -1,
                           .roomBetRule = 1,
                           .roomEntry = isEntry,
                           .roomDealer = 0,
                           .gameType = type,
                           .roomType = 1})) {
    return;
  }
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  // Reverted before houseKind is read, so the coin remembered for a failed entry is the profile's
  // own, not the one shown by the lobby's switch.
  profile->RevertHouseKind();
  const int coin = profile->houseKind;
  profile->ChangeWalletKind(WalletKind::None, ToInt(WalletKind::Baccarat), true);
  Join().SelectGameType = type;
  const Ref<SceneManager> scenes = SceneManager::Instance();
  // Taken before the move, to be compared afterwards: an unchanged name means that no table
  // opened.
  const std::string scene = scenes->SceneName();
  if (type == GAMETYPE::BACCARA_MULTI) {
    master->SceneToGameBaccaraMulti();
  } else {
    master->SceneToGameBaccara();
  }
  // A table that does not open leaves the player in this lobby, which must go on listing the coin they chose. The room
  // socket's reconnection that the switch asked for serves the coin put back.
  if (scenes->SceneName() == scene) profile->ChangeWalletKind(WalletKind::None, coin, false);
  Debug::Log(logLine);
}

// Checked against rule 1, the one level this lobby's joins choose (its baccarat buttons); before either is pressed no
// level is chosen, and rule 0 names none.
bool UI_MatchHoldem_KX::CheckRule(int type) {
  const Ref<GameMaster> master = GameMaster::Instance();
  // The limit is tested before the balance and returns at once, so a player who fails both sees
  // one popup.
  if (master->playerGoldStatusInfo->IsLimitOver()) {
    PopupManager::Instance()->ShowPopupMsg(Lang::GET_UI("KR_GOLD_LIMIT_DISABLE_JOIN_GAME"));
    return false;
  }
  const Decimal balance = master->wallet->GetWalletCoin(WalletKind::Baccarat, false);
  // A balance equal to the least amount is enough. Where no least amount is known it counts as 0,
  // and an empty wallet passes.
  if (balance >= Join().LeastToJoin(static_cast<GAMETYPE>(type), 1).value_or(0)) return true;
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::CanNotJoin);
  return false;
}

}  // namespace quellin
