#include "app/game_data.h"
#include "data/csv/bet_rule_scripts.h"
#include "data/csv/coin_script.h"
#include "data/csv/script.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/scene/engine.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/room_list_panel.h"
#include "lobby/rooms/ui_table_game_list.h"
#include "net/http/jwt_token.h"
#include "net/http/routes/player.h"
#include "net/http/web_executer.h"
#include "net/nats/messages.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_handlers.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tests/support/client_journey.h"
#include "ui/stack/game_ui_manager.h"

// The ways to a card table that the room list offers besides its rows.
namespace quellin {
namespace {

class TableListWays : public ClientJourney {
 protected:
  static Ref<UI_TableGameList_NEW> List() {
    return GameUIManager::Instance()->GetCurrentUISequence().As<UI_TableGameList_NEW>();
  }
  // The first level of a coin, by default the one in use.
  BetRule2ScriptData FirstHoldemRule() { return FirstHoldemRule(Master()->GetWalletKind()); }
  BetRule2ScriptData FirstHoldemRule(int coin) {
    const BetRule2Script& rules = GameData::Instance()->BetRuleScript;
    WaitUntil("the hold'em rules", [&] { return !rules.GetList().empty(); });
    const auto rule = rules.GET(1, coin);
    EXPECT_TRUE(rule);
    return rule.value_or(rules.GetList().front());
  }
  void OpenBlackjackList() {
    Click("Games/Blackjack");
    WaitFor("Rooms/List/Room");
    RunFor(0.5s);
  }
  void PressQuickSeatAsTheListOpens(const std::string& way = "Quick seat") {
    const size_t asked = Received("GameServerData/RoomInfo").size();
    Click("Games/Blackjack");
    WaitFor(Words(way));
    ASSERT_EQ(Received("GameServerData/RoomInfo").size(), asked) << "the level was chosen before the press";
    Click(Words(way));
  }
};

// A friend's invitation asks for the buy-in, sets it, and seats the player at the friend's table: one of another coin
// than the bar's, which buys in with the table's coin.
TEST_F(TableListWays, an_invitation_to_holdem_buys_in_and_sits_down) {
  constexpr int kTron = 102;  // the practice accounts' second coin
  const practice::Account player = ArriveHome();
  OpenBlackjackList();
  ASSERT_NE(Master()->GetWalletKind(), kTron);
  const Decimal tron = Servers().ledger.Balance(player.id, kTron);
  const BetRule2ScriptData rule = FirstHoldemRule(kTron);
  List()->PlayTableGameDirectly({.sender = "Odette",
                                 .GameData = {.RoomNumber = -1, .RoomBetRule = rule.id, .RoomEntry = true},
                                 .GameType = GAMETYPE::TEXASHOLDEM});
  WaitFor(Words("Sit down"));
  Screenshot("invitation_buy_in");
  Click(Words("Sit down"));
  WaitForScene(SceneType::Game_Holdem_1F);
  const GameData& join = *GameData::Instance();
  EXPECT_EQ(join.JoinRoomBetRuleID, rule.id);
  EXPECT_TRUE(join.JoinRoomEntry);
  EXPECT_EQ(join.SelectGameType, GAMETYPE::TEXASHOLDEM);
  const std::vector<std::string> buyIns = Received("Player/SetReBuyIn");
  EXPECT_EQ(buyIns.size(), 2u);
  for (const std::string& buyIn : buyIns) EXPECT_EQ(FromJson<PlayerSetReBuyIn>(buyIn).houseSeq, kTron) << buyIn;
  // The bar shows the coin that paid, and the wallet what the ledger holds of each coin.
  EXPECT_EQ(Master()->GetWalletKind(), kTron);
  WaitUntil("the chips bought", [&] { return Servers().ledger.Balance(player.id, kTron) < tron; });
  const int bonus = GetScript<CoinMultipleScript>()->Find(Houses::kDefault)->subCoin;
  for (const int coin : {Houses::kDefault, bonus, kTron}) {
    WaitUntil(fmt::format("the wallet's {} to follow the ledger", coin),
              [&] { return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(player.id, coin); });
  }

  // At a table the coins' panel offers no game to go back to, whatever the join context holds.
  GameData::Instance()->replayRoomData = GameServerData::RoomInfo{.number = 7};
  Click("RightTop/Play");
  WaitFor("support_game_panel");
  RunFor(0.5s);
  EXPECT_FALSE(IsShown(Words("Back to your table")));
  Screenshot("coins_at_the_table");

  // The guide shows the table's page.
  Click("MenuButtons/Guide");
  WaitFor("guide/Holdem");
  RunFor(0.5s);
  EXPECT_FALSE(IsShown("guide/Home"));
  Screenshot("guide_at_the_table");
  Click("guide/Close");
  WaitForGone("guide");
}

// While the client is in the background the list lets go of the room socket; back, it asks for the rooms again.
TEST_F(TableListWays, a_list_put_away_asks_for_its_rooms_again) {
  ArriveHome();
  OpenBlackjackList();
  const size_t asked = Received("GameServerData/RoomInfo").size();
  Engine::Get().SetPaused(true);
  SkipTime(5s);
  EXPECT_FALSE(Master()->RoomSocketHandler()->IsConnect());
  Engine::Get().SetPaused(false);
  WaitUntil("the rooms asked for", [&] { return Received("GameServerData/RoomInfo").size() > asked; });
  WaitUntil("the room socket", [] { return Master()->RoomSocketHandler()->IsConnect(); });
  RunFor(1s);
  Click(AllShown("Rooms/List/Room").at(0));
  WaitFor(WordsWith("Sit down at this table"));
}

// A hold'em game still running is asked for with the signed-in player's id, unless a join is on its way.
TEST_F(TableListWays, a_running_holdem_game_is_asked_for_by_the_player) {
  ArriveHome();
  OpenBlackjackList();
  UI_TableGameList_NEW::isReadyJoinHoldem = true;
  List()->CheckReplayInHoldem();
  RunFor(1s);
  EXPECT_TRUE(Received("REPLAYCMD").empty());

  UI_TableGameList_NEW::isReadyJoinHoldem = false;
  List()->CheckReplayInHoldem();
  WaitUntil("the question", [&] { return !Received("REPLAYCMD").empty(); });
  const auto asked = FromJson<REPLAYCMD>(Received("REPLAYCMD").back());
  EXPECT_EQ(asked.uid, WebExecuter::token().GetUserID());
  EXPECT_EQ(asked.area, GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM));
  EXPECT_EQ(asked.houseSeq, Master()->GetWalletKind());
}

// A hold'em level without a buy-in of the player's asks for one by itself, once; put away, it offers the most allowed.
TEST_F(TableListWays, a_holdem_level_without_a_buy_in_asks_for_one_once) {
  ArriveHome();
  FirstHoldemRule();
  // This list finds hold'em levels by the profile's wallet kind, where the match lobby finds them by coin.
  const auto rule = GameData::Instance()->BetRuleScript.GET(1, ToInt(MainMenuProfile::Instance()->walletKind));
  ASSERT_TRUE(rule);
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_TableGameList_NEW, {LobbyGameType::Holdem});
  WaitFor(Words("Sit down"));
  Screenshot("holdem_levels_buy_in");
  Click(Words("Cancel").In("buy_in"));
  WaitForGone(Words("Sit down"));
  RunFor(2s);
  EXPECT_FALSE(IsShown(Words("Sit down")));
  Screenshot("holdem_levels");
  const Decimal most = std::min(rule->max_buy_in, UI_TableGameList_NEW::JoinBalance());
  EXPECT_EQ(TextOf("BuyInValue"), Format("N0", most));
}

// A new table or any seat of the level carries the room of the row last chosen, also when its question was declined.
TEST_F(TableListWays, a_new_table_carries_the_room_last_chosen) {
  AllowNotYet("BlackjackMultiHandler");
  ArriveHome();
  OpenBlackjackList();
  const Ref<SceneObject> row = AllShown("Rooms/List/Room").at(0);
  const std::string room = row->GetComponentInParent<RoomListItem_NEW>()->Data().roomName;
  ASSERT_FALSE(room.empty());
  Click(row);
  WaitFor(WordsWith("Sit down at this table"));
  Click(Words("Cancel"));
  WaitForGone(WordsWith("Sit down at this table"));
  Click(Words("New table"));
  WaitUntil("the join", [] { return GameData::Instance()->JoinRoomCreater; });
  EXPECT_EQ(GameData::Instance()->JoinGameChannel, room);
  EXPECT_EQ(GameData::Instance()->JoinRoomNumber, -1);
}

// A way in pressed as the list opens, before it has chosen its level, goes on once it has; a player who can afford no
// level is still told so.
TEST_F(TableListWays, quick_seat_pressed_as_the_list_opens_waits_for_the_level) {
  AllowNotYet("BlackjackMultiHandler");
  ArriveHome();
  PressQuickSeatAsTheListOpens();
  EXPECT_FALSE(IsShown(WordsWith("have enough to sit at this level")));
  WaitUntil("the join", [] { return GameData::Instance()->JoinRoomEntry; });
  EXPECT_NE(GameData::Instance()->JoinRoomBetRuleID, 0);
}

TEST_F(TableListWays, quick_seat_pressed_as_the_list_opens_without_the_money_says_so) {
  ArriveHome(2);
  PressQuickSeatAsTheListOpens();
  WaitFor(WordsWith("have enough to sit at this level"));
  RunFor(1s);
  EXPECT_FALSE(GameData::Instance()->JoinRoomEntry);
}

// Such a press goes nowhere once the list is closed before it has chosen its level, and the list opened again takes
// the next press as usual.
TEST_F(TableListWays, quick_seat_pressed_as_the_list_opens_goes_with_the_list_closed_meanwhile) {
  AllowNotYet("BlackjackMultiHandler");
  ArriveHome();
  PressQuickSeatAsTheListOpens();
  List()->OnClickClose();
  RunFor(1s);
  EXPECT_FALSE(GameData::Instance()->JoinRoomEntry);
  EXPECT_FALSE(IsShown(WordsWith("have enough to sit at this level")));
  OpenBlackjackList();
  Click(Words("Quick seat"));
  WaitUntil("the join", [] { return GameData::Instance()->JoinRoomEntry; });
}

// New table goes the same way.
TEST_F(TableListWays, a_new_table_pressed_as_the_list_opens_waits_for_the_level) {
  AllowNotYet("BlackjackMultiHandler");
  ArriveHome();
  PressQuickSeatAsTheListOpens("New table");
  EXPECT_FALSE(IsShown(WordsWith("have enough to sit at this level")));
  WaitUntil("the join", [] { return GameData::Instance()->JoinRoomCreater; });
  EXPECT_NE(GameData::Instance()->JoinRoomBetRuleID, 0);
}

// A level picked by hand while the list opens is the one such a press sits at, not the one the list would choose.
TEST_F(TableListWays, quick_seat_pressed_as_the_list_opens_sits_at_the_level_then_picked_by_hand) {
  AllowNotYet("BlackjackMultiHandler");
  ArriveHome();
  PressQuickSeatAsTheListOpens();
  Click(Words("Level 2"));
  WaitUntil("the join", [] { return GameData::Instance()->JoinRoomEntry; });
  const auto* rule = GetScript<BetRule1Script>()->GET(2, ToInt(MainMenuProfile::Instance()->walletKind));
  ASSERT_TRUE(rule);
  EXPECT_EQ(GameData::Instance()->JoinRoomBetRuleID, rule->id);
}

// A hold'em level without a buy-in of the player's asks for one before such a press buys in.
TEST_F(TableListWays, quick_seat_pressed_as_a_holdem_list_opens_asks_for_the_buy_in_first) {
  ArriveHome();
  FirstHoldemRule();
  const size_t asked = Received("GameServerData/RoomInfo").size();
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_TableGameList_NEW, {LobbyGameType::Holdem});
  WaitFor(Words("Quick seat"));
  ASSERT_EQ(Received("GameServerData/RoomInfo").size(), asked) << "the level was chosen before the press";
  Click(Words("Quick seat"));
  WaitFor(Words("Sit down"));
  RunFor(1s);
  EXPECT_TRUE(Received("Player/SetReBuyIn").empty());
}

// At a table the profile bar's buy-in opens the popup that changes the buy-in of the table the player sits at.
TEST_F(TableListWays, the_menu_opens_the_buy_in_of_the_joined_rule) {
  ArriveHome();
  GameData::Instance()->JoinRoomBetRuleID = FirstHoldemRule().id;
  Master()->masterCanvas()->mainMenu->OnClickBuyIn();
  WaitFor(Words("OK").In("buy_in"));
  EXPECT_FALSE(IsShown(Words("Sit down")));
}

}  // namespace
}  // namespace quellin
