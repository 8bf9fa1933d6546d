/*
 * Takes a browser player from sign-in to a seat at a hold'em table, as states of a machine.
 * Signing in ends with a web token; then a room is searched for, a buy-in is registered with the
 * server, and the room is joined over its socket. The later states hand their results on through
 * the QuickSeat on the shared board: the bet rule and room come from the search, the buy-in from
 * the next state. They read these without checking, so the order of the states matters. Failures
 * in those states mostly end in ErrorSequence.
 */
#include "app/browser/webgl_quick_seat.h"

#include "app/client.h"
#include "app/game_data.h"
#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "auth/identity/signin_providers.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "engine/base/strings.h"
#include "events/event_scheduler.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu_kx.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/account.h"
#include "net/http/routes/room.h"
#include "net/http/routes/token.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/room.h"
#include "net/socket/socket_handlers.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/wallet.h"
#include "world/background.h"

namespace quellin {
namespace {

constexpr int kPubStreetArea = 6;  // its rooms are not for a quick seat

Ref<GameMaster> Master() { return GameMaster::Instance(); }

// Made on first use, so whichever state comes first can write to it; later calls on the same board
// give the same object.
QuickSeat& SeatOf(WglBoard& board) {
  if (!board.quickSeat) board.quickSeat = std::make_shared<QuickSeat>();
  return *board.quickSeat;
}

// Every button quits: the browser build has nowhere else to go without an account.
void RefuseAccount() {
  const PopupButtonDelegate quit{Forever(), QuitClient};
  PopupManager::GetInstance()->ShowPopup(POPUP_TYPE::NotPlayerInvaild, quit, quit, quit, false, true);
}

// Used twice for one seat: the buy-in state passes an empty channel, and the join state passes the
// room's name.
GameData::Join JoinOf(const RoomData& room, const BetRule2ScriptData& rule, Decimal buyIN, int roomType,
                      std::string channel) {
  return {.roomNumber = room.roomNumber,
          .roomBetRule = rule.id,
          .roomFake = room.isFake,
          .roomEntry = false,
          .roomDealer = room.dealerIndex,
          .gameType = GAMETYPE::TEXASHOLDEM,
          .channel = std::move(channel),
          .buyIN = buyIN,
          .isFriendRoom = false,
          .roomType = roomType,
          .isReplay = false};
}

}  // namespace

Task<> WebGlState_AutoLogin::Enter(StateParameters) {
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_Intro);
  // The state lasts until a web token is there, which LoginAuthResult sets when none is held.
  // After a refused account it goes on waiting behind the popup.
  co_await Until([] { return !WebExecuter::token().GetToken().empty(); });
}

// Signs in with the id and password, then hands the resulting token to AuthAnonymous, whose
// verdict LoginAuthResult takes up. An empty id or password is refused without asking the server.
Task<> WebGlState_AutoLogin::LoginIdPW(std::string id, std::string pw) {
  if (id.empty() || pw.empty()) co_return RefuseAccount();
  const Ref<GameMaster> master = Master();
  const std::string token = co_await master->signinProviders->accountAuthProviders->Signin(master->webExecuter, id, pw);
  Debug::Log("[UI_Register] Login result : {}", !token.empty());
  // Without a token nothing is stored, so the preferences keep their earlier values.
  if (token.empty()) co_return;
  PlayerPrefs::SetString(PlayerPrefs::Key::LOGGED_ID, id);
  PlayerPrefs::SetInt(PlayerPrefs::Key::AutoSignIn, 0);
  PlayerPrefs::SetString(PlayerPrefs::Key::LOCAL_SAVE_ID, id);
  co_await LoginAuthResult(co_await master->authExecuter->AuthAnonymous(token));
}

Task<> WebGlState_AutoLogin::LoginAuthResult(bool result) {
  if (!result) co_return RefuseAccount();
  const Ref<WebExecuter> web = Master()->webExecuter;
  // No reply, a failed reply and a reply that the account does not exist are all treated as a
  // refusal.
  const auto contain = co_await web->CallAuth(AccountContain{}, {.wating = false});
  if (!contain || !contain->IsDone() || !contain->exist) co_return RefuseAccount();
  // A token already held is kept, and a new one is requested only when there is none. Setting it
  // also lets the wait in Enter end. A failure here is reported as a network error, since the
  // account is known to exist by now.
  if (WebExecuter::token().GetToken().empty()) {
    const auto issued = co_await web->CallAuth(JWTIssue{}, {.wating = false});
    if (!issued || !issued->IsDone()) co_return Master()->NetworkError();
    WebExecuter::token().SetToken(issued->token);
  }
  SetUserInfo();
}

void WebGlState_AutoLogin::SetUserInfo() {
  // The callback is empty because nothing in this state waits for the answer.
  Master()->SendPlayerInfoResponse({this, [] {}}, {}, {});
}

Task<> WebGlState_FindHoldemRoom::Enter(StateParameters) {
  m_machine->Wait();
  GameUIManager::Instance()->FadeOutMask(0s);
  // The cast gives null for another kind of main menu, and the panel is then left alone. Entering
  // does not search for a room; that begins with RequestRoom.
  if (const auto menu = Master()->masterCanvas()->mainMenu.As<MainMenu_KX>()) menu->OnClickTableGamePanel();
  co_return;
}

void WebGlState_FindHoldemRoom::RequestRoom() {
  // The silver wallet looks for rules of type 1, and any other wallet for type 2. The level comes
  // from the board, or is 0 when unset.
  const int type = MainMenuProfile::Instance()->walletKind == WalletKind::Silver ? 1 : 2;
  const auto rule = GameData::Instance()->BetRuleScript.GET(board->Get<int>(ToInt(WglKey::Level), 0), type);
  if (!rule) return Debug::LogError("WebGlState_FindHoldemRoom : no bet rule of type {}", type);
  // Put on the board before the request goes out, because the next two states read the rule
  // without checking it. When no rule was found, the line above has already returned and nothing
  // is sent.
  SeatOf(*board).betRuleData = rule;
  const GameServerDataRoomInfoRequest request{.gameType = GAMETYPE::TEXASHOLDEM,
                                              .nickname = Master()->GetPlayerName(),
                                              .houseSeq = board->Get<int>(ToInt(WglKey::HouseSeq), 0),
                                              .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                                              .SID = rule->id};
  Master()->SendWebPacket(request, {this, &WebGlState_FindHoldemRoom::Receive_WebRoom}, {}, false);
}

// Takes the first room in the server's order that fits, not the emptiest or fullest. Of three
// hold'em rows, one in area 6, one with 9 of 9 players and one with 5 of 9, the third is chosen.
// Nothing comes back when no row fits.
std::optional<RoomData> WebGlState_FindHoldemRoom::ChooseRoom(const std::vector<GameServerData::RoomInfo>& list,
                                                              bool skipDummies) {
  for (const GameServerData::RoomInfo& row : list) {
    if ((skipDummies && row.isDummy) || row.GameType != GAMETYPE::TEXASHOLDEM || row.area == kPubStreetArea ||
        row.seat == 0) {
      continue;
    }
    RoomData room{.gameType = row.GameType,
                  .isFake = false,
                  .isDummy = row.isDummy,
                  .roomName = row.roomName,
                  .roomNumber = row.number,
                  .dealerIndex = row.dealer,
                  .countNow = row.countNow,
                  .countMax = row.countMax,
                  .area = row.area,
                  .isSpeedRoom = Contains(row.kind, "s"),
                  .isDummyPlay = row.isNicknameDummy};
    // One entry for each seat up to countMax, taken or not, so an index into seats is the seat
    // number.
    for (int seat = 0; seat < row.countMax; ++seat) room.seats.push_back(row.IsSeat(seat));
    Debug::Log("Room. Number = {} || countNow = {} || isDummyPlay = {}", room.roomNumber, room.countNow,
               room.isDummyPlay);
    // A full room is dropped and the search goes on with the next row.
    if (room.countNow != room.countMax) return room;
  }
  return std::nullopt;
}

void WebGlState_FindHoldemRoom::Receive_WebRoom(const GameServerDataRoomInfoResponse& response) {
  if (!response.IsDone()) return ErrorSequence(WglSeqErrorType::Error_Network, response.error);
  // Dummy rooms are passed over when KOR() is true and may be chosen otherwise.
  std::optional<RoomData> room = ChooseRoom(response.list, GameMaster::KOR());
  if (!room) return ErrorSequence(WglSeqErrorType::Null_CanJoinRoom, 0);
  // The room must be on the board before the buy-in state begins, since that state reads it as
  // soon as it is entered.
  SeatOf(*board).roomData = std::move(room);
  SetNextSequence(typeid(WebGlState_HoldemSetBuyIn), true);
}

void WebGlState_FindHoldemRoom::RequsetBettingRule2() {
  GameData::Instance()->RequsetBettingRule2({this, [] {
                                               GameData& join = *GameData::Instance();
                                               // The counts are written into a local list, which
                                               // replaces the stored one in a single call at the
                                               // end.
                                               std::vector<BetRule2ScriptData> rules = join.BetRuleScript.GetList();
                                               for (BetRule2ScriptData& rule : rules) {
                                                 // Rules of another type stay in the list unchanged;
                                                 // leaving them out would lose them when the list is
                                                 // put back.
                                                 if (rule.type != MainMenuProfile::Instance()->houseKind) continue;
                                                 // A rule without an entry keeps the count it had,
                                                 // and the same holds for the people below.
                                                 if (const auto tables = join.BetRuleTableCountDict.find(rule.id);
                                                     tables != join.BetRuleTableCountDict.end())
                                                   rule.tableCount = tables->second;
                                                 if (const auto people = join.BetRulePeopleCountDict.find(rule.id);
                                                     people != join.BetRulePeopleCountDict.end())
                                                   rule.allPersonCount = people->second;
                                               }
                                               join.BetRuleScript.ChangeDataList(std::move(rules));
                                             }});
}

Task<> WebGlState_HoldemSetBuyIn::Enter(StateParameters) {
  m_machine->Wait();
  RequestHoldemBuyInSetting();
  co_return;
}

// The buy-in is the lowest of the rule's maximum, the gold and houseZero. With a maximum of 2000,
// gold of 1550 and chip1 of 100, the cap is 1550, and 15.5 times 100 gives 1550 again; a houseZero
// of 1200 then lowers it to 1200. A chip1 of 0 skips the division.
PlayerSetReBuyIn WebGlState_HoldemSetBuyIn::GetBuyInValue(const BetRule2ScriptData& rule, Decimal gold,
                                                          Decimal houseZero, int houseKind) {
  const Decimal cap = rule.max_buy_in > gold ? gold : rule.max_buy_in;
  // Divided and multiplied back at once, as the server expects: no rounding between.
  Decimal value = rule.chip1 > 0 ? cap / rule.chip1 * rule.chip1 : cap;
  if (houseZero < value) value = houseZero;
  return {.houseSeq = houseKind, .value = value, .refill = 0};
}

// Needs the rule and the room that the search left on the board.
void WebGlState_HoldemSetBuyIn::RequestHoldemBuyInSetting() {
  QuickSeat& seat = SeatOf(*board);
  const Wallet& wallet = *Master()->wallet;
  seat.reBuyIN = GetBuyInValue(*seat.betRuleData, wallet.GetWalletCoin(WalletKind::Gold), wallet.GetWalletCoin(0),
                               MainMenuProfile::Instance()->houseKind);
  // The join data is set before the server is asked, and a refusal here ends the attempt with no
  // request sent.
  if (!GameData::Instance()->SetGameData(JoinOf(*seat.roomData, *seat.betRuleData, seat.reBuyIN->value,
                                                board->Get<int>(ToInt(WglKey::RoomType), 0), ""))) {
    return ErrorSequence(WglSeqErrorType::Error_BuyInSet, 0);
  }
  // Raised only once the join data is accepted, so the error return above leaves no overlay
  // behind.
  UIGameWaitPacket::StartWaitPakcet();
  Master()->webExecuter->Request(*seat.reBuyIN, {this, &WebGlState_HoldemSetBuyIn::ResponseHoldemBuyInSetting});
}

void WebGlState_HoldemSetBuyIn::ResponseHoldemBuyInSetting(const PlayerSetReBuyInResponse& response) {
  // Taken down first, so that it goes away on failure as well as on success.
  UIGameWaitPacket::EndWaitPacket();
  if (!response.IsDone()) return ErrorSequence(WglSeqErrorType::Error_BuyInSet, response.error);
  SetNextSequence(typeid(WebGlState_HoldemJoin), true);
}

Task<> WebGlState_HoldemJoin::Enter(StateParameters) {
  // Registered before the join command is sent, so that an answer cannot arrive without a handler.
  Master()->RoomSocketHandler()->AddHandler(this, &WebGlState_HoldemJoin::Receive_RoomAdd);
  RequestJoinRoom();
  co_return;
}

void WebGlState_HoldemJoin::RequestJoinRoom() {
  const QuickSeat& seat = SeatOf(*board);
  const RoomData& room = *seat.roomData;
  const ROOMADDCMD command{.uid = Master()->GetMyUserInfo().uid,
                           .houseSeq = seat.betRuleData->type,
                           .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                           .GameType = room.gameType,
                           .Number = room.roomNumber,
                           .SID = seat.betRuleData->id};
  Debug::Log("Join Holdem Room. Number = {}", room.roomNumber);
  // Set a second time, now with the room's name as the channel, which the buy-in state left empty.
  if (!GameData::Instance()->SetGameData(JoinOf(room, *seat.betRuleData, seat.reBuyIN->value,
                                                board->Get<int>(ToInt(WglKey::RoomType), 0), room.roomName))) {
    return ErrorSequence(WglSeqErrorType::Error_BuyInSet, 0);
  }
  // The wallet kind's number goes into the key, so each kind keeps its own buy-in: kind 2 would
  // give HOLDEM_BUYIN_VALUE_2_1. The amount is stored as text.
  PlayerPrefs::SetString(fmt::format("HOLDEM_BUYIN_VALUE_{}_{}", ToInt(MainMenuProfile::Instance()->walletKind), 1),
                         seat.reBuyIN->value.ToString());
  PlayerPrefs::SetInt(PlayerPrefs::Key::HoldemRebuyinAuto, 1);
  const Ref<RoomSocketHandler> socket = Master()->RoomSocketHandler();
  // Checked before sending; without a connection the attempt ends here, though the two preferences
  // above are already written.
  if (!socket->IsConnect()) return ErrorSequence(WglSeqErrorType::Error_RoomNotReadyJoin, 0);
  socket->SendPack(command);
}

// The arrival of the packet is what counts, and its contents are not read. The mask fades and the
// menu changes in the callback given to the scene change.
void WebGlState_HoldemJoin::Receive_RoomAdd(const ROOMADD&) {
  Master()->SceneToGameHoldemMulti({this, [] {
                                      GameUIManager::Instance()->FadeOutMask(0.5s);
                                      const Ref<MainMenu> menu = Master()->masterCanvas()->mainMenu;
                                      // The menu may have no event scheduler, and there are then
                                      // no events to close.
                                      if (menu->eventScheduler) menu->eventScheduler->CloseEvents();
                                      menu->SetUIByGameType(Background::GameType::HolemMulti);
                                    }});
}

}  // namespace quellin
