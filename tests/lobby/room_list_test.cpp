/*
 * Checks the lobby's table list and the money checks made before a player joins a table. The list
 * tests send made-up server rooms through Receive_WebRoom and look at the panel's DataList, its
 * sort order or the drawn cards. The join tests fill the wallet with chosen amounts, ask the club
 * row, the match lobby and the room list in turn, and compare both the answer and the popup left
 * behind. Those steps share one wallet, rule list and popup manager, so their order matters.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "core/text/string_utility.h"
#include "data/csv/bet_rule_scripts.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/layout.h"
#include "lobby/match/ui_match_holdem.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/room_list_panel.h"
#include "lobby/rooms/rule_list_item.h"
#include "lobby/rooms/ui_table_game_list.h"
#include "net/http/routes/room.h"
#include "tests/support/ui_test.h"
#include "ui/popups/popup_base.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// The seats argument is a bit mask with the lowest bit for seat 0, and the player count is taken
// from it so that the two cannot disagree: 0b01001 means seats 0 and 3, hence two players.
GameServerData::RoomInfo Room(int number, int seats, int countMax, bool isDummy = false, std::string kind = "") {
  GameServerData::RoomInfo room;
  room.GameType = GAMETYPE::BLACKJACK_MULTI;
  room.number = number;
  room.seat = seats;
  room.countMax = static_cast<uint8_t>(countMax);
  room.countNow = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(seats)));
  room.isDummy = isDummy;
  room.kind = std::move(kind);
  room.roomName = "room " + std::to_string(number);
  return room;
}

class RoomListTest : public UiTest {
 protected:
  RoomListTest() {
    const Ref<SceneObject> screen =
        Instantiate(LoadTemplate("lobby/rooms/screen"), Instantiate(LoadTemplate("kit/canvas")));
    panel = screen->GetComponentInChildren<RoomListPanel_NEW>();
  }

  // Gives the numbers in the order the panel stores them, which is not the sorted order that
  // CompareRoomList defines. Each call replaces what the call before it listed.
  std::vector<int> Listed(std::vector<GameServerData::RoomInfo> rooms) {
    panel->Receive_WebRoom({.gameType = GAMETYPE::BLACKJACK_MULTI, .list = std::move(rooms)}, TableRoomType::NORMAL);
    std::vector<int> numbers;
    for (const RoomData& row : panel->DataList()) numbers.push_back(row.roomNumber);
    return numbers;
  }

  Ref<RoomListPanel_NEW> panel;
};

TEST_F(RoomListTest, ListsOnlyTablesWithPlayersAndDropsDummiesInTheKoreanEdition) {
  // Room 2 has no seat taken and so no players. Room 3 has two players but is a dummy, so only the
  // edition flag decides whether it stays.
  const std::vector rooms = {Room(1, 0b1, 5), Room(2, 0, 5), Room(3, 0b11, 5, true)};
  EXPECT_THAT(Listed(rooms), ElementsAre(1, 3));
  GameMaster::KOR() = true;
  EXPECT_THAT(Listed(rooms), ElementsAre(1));
}

TEST_F(RoomListTest, OrdersGamesToContinueThenFreeSeatsThenRealTablesThenNewest) {
  // Room 1 is full, which would put it near the end, but the mark set below makes it a game to
  // continue and lifts it to the top.
  auto toContinue = Room(1, 0b11111, 5);
  toContinue.isNicknameDummy = true;
  Listed({Room(2, 0b11111, 5), Room(3, 0b1, 5, true), toContinue, Room(4, 0b1, 5), Room(5, 0b1, 5)});
  // A copy is sorted here, so the panel's own list keeps its order. CompareRoomList answers with a
  // signed number, and testing it for less than zero gives the strict ordering that the sort
  // needs.
  std::vector rows = panel->DataList();
  std::ranges::sort(rows,
                    [](const RoomData& a, const RoomData& b) { return RoomListPanel_NEW::CompareRoomList(a, b) < 0; });
  std::vector<int> order;
  for (const RoomData& row : rows) order.push_back(row.roomNumber);
  // Rooms 5 and 4 tie on everything but their number, where the higher counts as newer. Room 3
  // also has free seats but is a dummy, and room 2 is full.
  EXPECT_THAT(order, ElementsAre(1, 5, 4, 3, 2));
}

TEST_F(RoomListTest, ReadsSeatsAndSpeedFromTheServersRecord) {
  Listed({Room(7, 0b01001, 5, false, "ns"), Room(8, 0b1, 5, false, "")});
  const RoomData& speed = panel->DataList().at(0);
  // Bits 0 and 3 of 0b01001 become the first and fourth entries, and the list has one entry for
  // each of the five seats.
  EXPECT_THAT(speed.seats, ElementsAre(true, false, false, true, false));
  EXPECT_TRUE(speed.isSpeedRoom);
  EXPECT_FALSE(panel->DataList().at(1).isSpeedRoom);
}

TEST_F(RoomListTest, ACardShowsTheTakenSeatsAndThePlayers) {
  // 0b10010 takes seats 1 and 4, which gives the count of 2 and leaves seat 0 hidden.
  Listed({Room(9, 0b10010, 5)});
  RunFor(0.1s);
  EXPECT_THAT(TextsOf("Rooms/List/Room/Players"), ElementsAre("2 / 5 players"));
  EXPECT_TRUE(IsShown("Rooms/List/Room/BlackjackTable/Seat1"));
  EXPECT_FALSE(IsShown("Rooms/List/Room/BlackjackTable/Seat0"));
  EXPECT_FALSE(IsShown("Rooms/List/Room/HoldemTable"));
}

TEST_F(RoomListTest, ANewTableGetsADealerOfItsGame) {
  // The dealer is drawn at random, so one call could miss a value out of range; both 0 and 4 are
  // allowed.
  for (int draw = 0; draw < 20; ++draw) {
    const int dealer = panel->RandomDealerIndex(GAMETYPE::BLACKJACK_MULTI);
    EXPECT_TRUE(dealer >= 0 && dealer <= 4) << dealer;
  }
}

TEST_F(RoomListTest, EachGamesTablesHaveItsNumberOfSeats) {
  const std::pair<GAMETYPE, int> cases[] = {{GAMETYPE::TEXASHOLDEM, 7},
                                            {GAMETYPE::BACCARA_MULTI, 5},
                                            {GAMETYPE::BLACKJACK_MULTI, 5},
                                            {GAMETYPE::BACCARA, 0},
                                            {GAMETYPE::TEXASHOLDEM_TOURNAMENT, 0}};
  for (const auto& [game, seats] : cases) EXPECT_EQ(RoomListPanel_NEW::SetCountMax(game), seats) << EnumName(game);
}

// A baccarat card's players stand where the other cards' do, at the card's left, however wide the window makes it.
TEST_F(RoomListTest, ABaccaratCardsPlayersStandAtItsLeftAtEveryWidth) {
  const Ref<SceneObject> card = Instantiate(LoadTemplate("lobby/rooms/room_row"), panel->Object());
  // Measures from the card's own left edge, so the figure does not depend on where the card sits.
  // The layout is flushed first because a new width reaches the children only once it has run.
  const auto left = [&](std::string_view path) {
    Layout::Flush();
    return card->Find(path)->Rectangle()->WorldCorners()[0].x - card->Rectangle()->WorldCorners()[0].x;
  };
  for (const float width : {480.0f, 560.0f, 640.0f}) {
    SCOPED_TRACE(width);
    card->Rectangle()->SetWidth(width);
    EXPECT_NEAR(left("BaccaratTable/Count"), left("Players"), 1);
  }
}

// The three ways to a card table check the player's money against the rule before they join, each its own way: a club's
// rule row counts the coin in use and refuses a rule it does not know; the match lobby counts baccarat points and lets
// a rule it does not know through; the room list lets nobody in before a level is chosen; with the loss limit reached,
// the room list says so in the error popup and the match lobby in a plain message.
class JoinCheckTest : public UiTest {
 protected:
  // The coin in use is set to the default house, the same one whose balance Hold fills from its
  // first argument.
  JoinCheckTest() {
    Await(m_master->InitMasterCanvas());
    ClientCoinManager::Instance()->InitClientCoin();
    MainMenuProfile::Instance()->houseKind = Houses::kDefault;
  }

  // The two balances are set apart so that a check which reads the wrong coin gives a different
  // answer.
  void Hold(Decimal inUse, Decimal baccaratPoints) {
    const PlayerWalletInfo coins[] = {{.houseSeq = Houses::kDefault, .point = inUse},
                                      {.houseSeq = ToInt(WalletKind::Baccarat), .point = baccaratPoints}};
    m_master->wallet->Init(coins, 0, 0, 0);
  }

  // What the check answered, and the popup it left, closed.
  std::pair<bool, std::string> Answer(bool passed) {
    const Ref<PopupBase> shown = Popups()->GetCurrentPopup();
    if (!shown) return {passed, ""};
    std::string said{EnumName(shown->GetPopupType())};
    // CanNotJoin is reported by its type alone; other message popups add their text, which tells
    // the loss limit apart from other refusals.
    if (const Ref<PopupMsg> message = shown.As<PopupMsg>(); message && shown->GetPopupType() != POPUP_TYPE::CanNotJoin)
      said += " " + message->MsgText();
    // Left open, this popup would be taken for the answer to the next check.
    Popups()->ClosePopup(shown);
    return {passed, said};
  }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
};

TEST_F(JoinCheckTest, EachWayInChecksItsOwnCoinAndAnswersInItsOwnWay) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  using Said = std::pair<bool, std::string>;
  // The amounts below are set around this figure, one unit either side, so it must be above zero
  // or the holding of one less would be negative.
  const Decimal least = GetScript<BetRule1Script>()->GET(1)->holding_amount;
  ASSERT_GT(least, 0);
  const Ref<SceneObject> canvas = Instantiate(LoadTemplate("kit/canvas"));
  const Ref<RuleListItem> row =
      Instantiate(LoadTemplate("lobby/rooms/rule_cell"), canvas)->GetComponent<RuleListItem>();
  const Ref<UI_MatchHoldem_KX> match =
      Instantiate(LoadTemplate("lobby/match/screen"), canvas)->GetComponent<UI_MatchHoldem_KX>();
  const Ref<UI_TableGameList_NEW> rooms =
      Instantiate(LoadTemplate("lobby/rooms/screen"), canvas)->GetComponent<UI_TableGameList_NEW>();
  const int baccarat = ToInt(GAMETYPE::BACCARA_MULTI);

  // The coin in use is exactly the least amount, which is enough, while the baccarat points fall
  // one short.
  Hold(least, least - 1);
  EXPECT_EQ(Answer(row->CheckRule(GAMETYPE::BACCARA_MULTI, 1)), Said(true, ""));
  EXPECT_EQ(Answer(match->CheckRule(baccarat)), Said(false, "CanNotJoin")) << "short of baccarat points";
  // The lookup of the unknown rule logs this error, so it has to be announced before the call.
  ExpectError("not exist id : 9001");
  EXPECT_EQ(Answer(row->CheckRule(GAMETYPE::BACCARA_MULTI, 9001)), Said(false, "CanNotJoin")) << "no such rule";

  Hold(least - 1, least);
  EXPECT_EQ(Answer(row->CheckRule(GAMETYPE::BACCARA_MULTI, 1)), Said(false, "CanNotJoin")) << "short of the coin";
  EXPECT_EQ(Answer(match->CheckRule(baccarat)), Said(true, ""));
  // The hold'em rule asks for one more than the larger of the two balances, so neither coin could
  // meet it.
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 1, .type = 101, .min_buy_in = least + 1}});
  EXPECT_EQ(Answer(match->CheckRule(0)), Said(false, "CanNotJoin")) << "a hold'em rule's least buy-in";
  // Emptying the list removes that rule, and the same balances then pass.
  GameData::Instance()->BetRuleScript.ChangeDataList({});
  EXPECT_EQ(Answer(match->CheckRule(0)), Said(true, "")) << "a hold'em rule it does not know";

  // A room list opens on no level where the player can afford none, and then lets nobody in.
  Hold(1'000'000'000, 1'000'000'000);
  EXPECT_EQ(Answer(rooms->CheckRule(GAMETYPE::BLACKJACK_MULTI)), Said(false, "CanNotJoin")) << "no level chosen";

  // Comes last because the lock turns away joins that the balances would allow.
  m_master->playerGoldStatusInfo->TestLockGame();
  const std::string limit = StringUtility::AddQuotationMarks(Lang::GET_UI("KR_GOLD_LIMIT_DISABLE_JOIN_GAME"));
  // This list still has no level chosen, yet the limit is what it reports, so the limit must be
  // looked at before the level.
  EXPECT_EQ(Answer(rooms->CheckRule(GAMETYPE::BACCARA_MULTI)), Said(false, "PopupErrorBase " + limit));
  EXPECT_EQ(Answer(match->CheckRule(baccarat)), Said(false, "PopupBaseOK " + limit));
}

}  // namespace
}  // namespace quellin
