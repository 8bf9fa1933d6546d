#include "app/game_data.h"
#include "data/csv/coin_script.h"
#include "data/csv/script.h"
#include "engine/input/input.h"
#include "lobby/rooms/rule_list_item.h"
#include "lobby/rooms/ui_house_rule_game_list.h"
#include "practice/rooms/rooms.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tests/support/holdem_table_journey.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/client_coin_manager.h"

// A club's hold'em rules, and a table of one of them.
namespace quellin {
namespace {

class ClubRules : public HoldemTableJourney {
 protected:
  void OpenRules() {
    const BetRule2Script& rules = GameData::Instance()->BetRuleScript;
    WaitUntil("the hold'em rules", [&] { return !rules.GetList().empty(); });
    Click(Words("Club tables"));
    WaitFor("Rules/List/rule_cell");
    RunFor(0.5s);
  }
  // The buy-in of the first rule that has a table running.
  void OpenAnOpenRule() {
    const std::vector<Ref<SceneObject>> cells = AllShown("Rules/List/rule_cell");
    const auto open = std::ranges::find_if(
        cells, [](const Ref<SceneObject>& cell) { return !cell->FindDescendant("Block")->IsActive(); });
    ASSERT_NE(open, cells.end());
    Click(*open);
    WaitFor(Words("Sit down"));
    RunFor(0.5s);  // the popup's fade
  }
  // Sits down at the first open rule with "Top up automatically" so: the amount chosen, and the buy-in that the server
  // was asked for.
  std::optional<std::pair<Decimal, practice::BuyIn>> SitDownWithTopUp(bool isTopUp) {
    m_account = ArriveHome();
    OpenRules();
    OpenAnOpenRule();
    if (Get<PopupBuyIn>("buy_in(Clone)")->IsAutoReBuyIn() != isTopUp) {
      Click("buy_in(Clone)/Auto/Switch");
      RunFor(0.5s);
    }
    EXPECT_EQ(Get<PopupBuyIn>("buy_in(Clone)")->IsAutoReBuyIn(), isTopUp);
    const Decimal buyIn = Get<PopupBuyIn>("buy_in(Clone)")->currentBuyInValue();
    Click(Words("Sit down"));
    WaitForScene(SceneType::Game_Holdem_1F);
    WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
    const std::optional<practice::BuyIn> asked = Servers().Get<practice::Rooms>().BuyInOf(m_account.id);
    if (!asked) return std::nullopt;
    return std::pair(buyIn, *asked);
  }
};

TEST_F(ClubRules, club_rules) {
  ArriveHome();
  OpenRules();
  Screenshot("rules");
  const std::vector<Ref<SceneObject>> cells = AllShown("Rules/List/rule_cell");
  ASSERT_FALSE(cells.empty());
  EXPECT_THAT(TextsOf(cells[0]), testing::IsSupersetOf({"Level", "1", "Rake", "3.5%", "Rakeback", "10.0%"}));

  // A rule with a running table opens the buy-in of the club's rule; a closed one does nothing.
  const auto closed = std::ranges::find_if(
      cells, [](const Ref<SceneObject>& cell) { return cell->FindDescendant("Block")->IsActive(); });
  ASSERT_NE(closed, cells.end());
  Click(*closed);
  RunFor(1s);
  EXPECT_FALSE(IsShown(Words("Sit down")));
  const auto open = std::ranges::find_if(
      cells, [](const Ref<SceneObject>& cell) { return !cell->FindDescendant("Block")->IsActive(); });
  ASSERT_NE(open, cells.end());
  Click(*open);
  WaitFor(Words("Sit down"));
  RunFor(0.5s);
  Screenshot("buy_in");
  Click(Words("Cancel").In("buy_in"));
  WaitForGone(Words("Sit down"));
  Click("Back");
  WaitFor("support_game_panel");
}

// Rules left before the server's figures for them come: the figures find no list to fill.
TEST_F(ClubRules, rules_left_before_their_figures_come) {
  ArriveHome();
  const BetRule2Script& rules = GameData::Instance()->BetRuleScript;
  WaitUntil("the hold'em rules", [&] { return !rules.GetList().empty(); });
  Servers().faults.Delay("GameServerData/RoleInfoTableCntByLv", 1.5s);
  Click(Words("Club tables"));
  WaitFor("Rules/List");
  Click("Back");
  WaitFor("support_game_panel");
  RunFor(3s);
  EXPECT_FALSE(IsShown("Rules/List"));
}

// A club rule's table is played in the coin the player holds.
TEST_F(ClubRules, a_club_rule_seats_the_player_at_its_table) {
  ArriveHome();
  OpenRules();
  OpenAnOpenRule();
  Click(Words("Sit down"));
  WaitForScene(SceneType::Game_Holdem_1F);
  EXPECT_EQ(GameData::Instance()->SelectGameType, GAMETYPE::TEXASHOLDEM);
  RunFor(2s);
  EXPECT_FALSE(IsShown(WordsWith("could not give you a seat")));
  Screenshot("club_table");
}

// A club's level counts the coin alone: its buy-in shows that wallet only, with the whole amount taken from it, and
// the chips are bought with that coin, though a bonus could have paid, and go back into it when the player leaves.
TEST_F(ClubRules, a_club_level_is_bought_into_with_the_wallet_that_its_buy_in_shows) {
  m_account = ArriveHome();
  const int coin = Master()->GetWalletKind();
  const int bonus = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
  const auto ledger = [&] {
    return std::pair(Servers().ledger.Balance(m_account.id, coin), Servers().ledger.Balance(m_account.id, bonus));
  };
  const auto [held, bonusHeld] = ledger();
  ASSERT_GT(bonusHeld, 0) << "a bonus that could pay";
  OpenRules();
  OpenAnOpenRule();
  EXPECT_FALSE(IsShown("buy_in(Clone)/Wallets/SubWallet"));
  const Decimal buyIn = Get<PopupBuyIn>("buy_in(Clone)")->currentBuyInValue();
  ASSERT_GT(buyIn, 0);
  const auto written = [](Decimal amount) {
    return ClientCoinManager::ConvertCoinToString(amount, false, "#,0.#####", 5);
  };
  EXPECT_THAT(TextOf("buy_in(Clone)/Wallets/MainWallet/Value"),
              testing::AllOf(testing::StartsWith(written(held)), testing::HasSubstr(written(buyIn))));
  Screenshot("buy_in");
  Click(Words("Sit down"));
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  WaitUntil("the chips bought", [&] { return ledger() != std::pair(held, bonusHeld); });
  EXPECT_EQ(ledger(), std::pair(held - buyIn, bonusHeld)) << "the coin and the bonus after the buy-in";
  WaitUntil(
      "the wallet to follow the ledger",
      [&] { return std::pair(Master()->GetWalletCoin(coin), Master()->GetWalletCoin(bonus)) == ledger(); }, 30s);

  // The question before leaving says where the chips go back: into the coin alone.
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  RunFor(0.5s);  // the popup's fade
  EXPECT_TRUE(IsShown(WordsWith("return to your wallet")));
  EXPECT_FALSE(IsShown(WordsWith("Bonus"))) << "the leave question names the bonus";
  Press(Key::Escape);
  WaitForGone(Words("Go home"));
  const auto chips = [&] { return Servers().ledger.Balance(m_account.id, coin) - (held - buyIn); };
  Leave("Go home", [&] { return chips() > 0; });
  EXPECT_EQ(Servers().ledger.Balance(m_account.id, bonus), bonusHeld) << "the cash-out paid into the bonus";
}

// The buy-in's "Top up automatically" reaches the server from a club's level as from any other table, so that a stack
// that a hand leaves at the big blind is bought up again to the amount brought.
TEST_F(ClubRules, a_club_level_tops_up_automatically_as_its_buy_in_asked) {
  const std::optional<std::pair<Decimal, practice::BuyIn>> asked = SitDownWithTopUp(true);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked->second.refill) << "the server was told not to top up";
  EXPECT_EQ(asked->second.amount, asked->first);
}

// Turned off, it stays off: the seat is not topped up.
TEST_F(ClubRules, a_club_level_bought_into_with_the_top_up_off_is_not_topped_up) {
  const std::optional<std::pair<Decimal, practice::BuyIn>> asked = SitDownWithTopUp(false);
  ASSERT_TRUE(asked);
  EXPECT_FALSE(asked->second.refill) << "the server was told to top up";
}

// The servers give a seat that they keep back for any join: a club's level offers that seat instead of its buy-in,
// "Forget it" leaves everything as it was, and "Go back" takes the seat with its chips, buying nothing.
TEST_F(ClubRules, a_club_level_offers_the_seat_that_the_servers_keep) {
  ASSERT_TRUE(SitDownWithTopUp(true));
  const std::string kept = GameData::Instance()->JoinGameChannel;
  const std::optional<practice::BuyIn> bought = Servers().Get<practice::Rooms>().BuyInOf(m_account.id);
  ASSERT_TRUE(bought);
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  const size_t joins = Received("ADDCMD").size(), buyIns = Received("Player/SetReBuyIn").size();
  OpenRules();
  const std::vector<Ref<SceneObject>> cells = AllShown("Rules/List/rule_cell");
  const auto open = std::ranges::find_if(
      cells, [](const Ref<SceneObject>& cell) { return !cell->FindDescendant("Block")->IsActive(); });
  ASSERT_NE(open, cells.end());
  for (const char* answer : {"Forget it", "Go back"}) {
    Click(*open);
    WaitFor(WordsWith("A game you left is still running"));
    RunFor(0.5s);  // the popup's fade
    EXPECT_FALSE(IsShown(Words("Sit down"))) << "a buy-in";
    Click(Words(answer));
    WaitForGone(WordsWith("A game you left is still running"));
    if (std::string_view(answer) == "Forget it") {
      RunFor(1s);
      EXPECT_FALSE(IsShown(Words("Sit down"))) << "a buy-in after declining";
      EXPECT_EQ(Received("ADDCMD").size(), joins);
    }
  }
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  const ADDCMD join = FromJson<ADDCMD>(Received("ADDCMD").back());
  EXPECT_TRUE(join.Replay);
  EXPECT_EQ(join.Channel, kept);
  EXPECT_EQ(Received("Player/SetReBuyIn").size(), buyIns) << "the buy-in asked for again";
  const std::optional<practice::BuyIn> after = Servers().Get<practice::Rooms>().BuyInOf(m_account.id);
  ASSERT_TRUE(after);
  EXPECT_EQ(std::tie(after->coin, after->amount, after->refill),
            std::tie(bought->coin, bought->amount, bought->refill));
  Screenshot("kept_seat");
}

// A table that turns the player's buy-in down, the wallet having been emptied meanwhile, says that it has no seat to
// give: the player had none there to be taken back to.
TEST_F(ClubRules, a_club_table_that_turns_the_buy_in_down_says_that_it_gave_no_seat) {
  m_account = ArriveHome();
  OpenRules();
  OpenAnOpenRule();
  Servers().faults.Delay("ADDCMD", 3s);
  Click(Words("Sit down"));
  WaitUntil("the join", [&] { return !Received("ADDCMD").empty(); });
  const int coin = Master()->GetWalletKind();
  ASSERT_TRUE(Servers().ledger.Debit(m_account.id, coin, Servers().ledger.Balance(m_account.id, coin), "club test"));
  WaitFor(WordsWith("could not give you a seat"), 60s);
  EXPECT_FALSE(IsShown(WordsWith("back")));
  Screenshot("turned_down");
}

}  // namespace
}  // namespace quellin
