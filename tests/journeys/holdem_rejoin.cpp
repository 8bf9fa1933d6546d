#include <functional>
#include <tuple>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "data/csv/coin_script.h"
#include "engine/base/json.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/limit.h"
#include "net/http/routes/player.h"
#include "net/http/web_executer.h"
#include "net/socket/packets/client.h"
#include "practice/frame/commands.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/player/limits.h"
#include "practice/rooms/rooms.h"
#include "profile/player_host.h"
#include "scenes/scene_manager.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_table_journey.h"
#include "ui/overlays/wait_overlay.h"
#include "wallet/limits/player_gold_status_info.h"

namespace quellin {
namespace {

// A player who loses the connection keeps the seat and the cards: the table comes back by itself after a cut, and
// through "continue" after the client was ended; a player who stays away is taken off.
class HoldemRejoin : public HoldemTableJourney {
 protected:
  HoldemRejoin() { AllowNotYet("HoldemCanvas::ActiveSqueezeCamera"); }

  std::vector<ADDCMD> Joins() const {
    std::vector<ADDCMD> joins;
    for (const std::string& json : Received("ADDCMD")) joins.push_back(FromJson<ADDCMD>(json));
    return joins;
  }
  size_t BuyIns() {
    size_t count = 0;
    for (const auto& entry : Servers().ledger.History(m_account.id, DateTime::UtcNow().AddDays(-1))) {
      if (entry.reason == "holdem buy-in") ++count;
    }
    return count;
  }
  // From home, by "continue", to the seat that the servers kept.
  void GoBackToTheKeptSeat() {
    GoBackFromHome("Back to your table", SceneType::Game_Holdem_1F);
    WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  }

  // The hold'em room where the servers seat the player, or nothing.
  std::string SeatedRoom() {
    for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
      if (room.game == GAMETYPE::TEXASHOLDEM && room.SeatOf(m_account.id)) return room.name;
    }
    return {};
  }
  bool IsSeatedAtServer() const {
    const std::optional<int> seat = m_table->room().SeatOf(m_account.id);
    return seat && m_table->Stacks().at(*seat).has_value();
  }

  // The player sits at a table of the accounts' second coin, chosen for it, and the client starts again at home, where
  // the default coin is chosen and the servers keep the seat.
  static constexpr int kTron = 102;
  void SitAtATableOfTheSecondCoinAndStartAgain() {
    m_account = ArriveHome();
    ASSERT_TRUE(MainMenuProfile::Instance()->ChangeWalletKind(MainMenuProfile::WalletKind::None, kTron, true));
    m_table = &SitDownFromHome();
    const std::optional<BetRule2ScriptData> rule =
        GameData::Instance()->BetRuleScript.GET(GameData::Instance()->JoinRoomBetRuleID);
    ASSERT_TRUE(rule);
    ASSERT_EQ(rule->type, kTron) << "a table of the chosen coin";
    ASSERT_TRUE(IsSeatedAtServer());
    Restart();
    Click("Known/StartButton");
    WaitForScene(SceneType::Home);
    ASSERT_EQ(Master()->GetWalletKind(), Houses::kDefault) << "the start chooses the default coin";
    ASSERT_TRUE(IsSeatedAtServer());
  }
  void OpenTheLobbyWhileWatching(const std::string& kept, std::function<void()> beforeTheLobby = {},
                                 const std::string& coin = "USDT");
  void GoBackToTheSeatKeptElsewhere(const std::string& kept);
  // Back at that seat: the bar, the bets, the re-buy-in, a top-up once every chip is lost and the leave all go in the
  // seat's coin, and the wallet follows the ledger in each coin.
  void PlayTheKeptSeatOfTheSecondCoin() {
    EXPECT_EQ(Master()->GetWalletKind(), kTron);
    ExpectTheWalletAsTheLedger(kTron);
    ExpectTheWalletAsTheLedger(Houses::kDefault);
    RunFor(1s);
    EXPECT_TRUE(IsShown("Profile/BuyIn")) << "the top-up of the table's coin";
    ExpectABetMarkedWith(kTron);
    Screenshot("kept-seat-of-another-coin");
    // The re-buy-in set at the table is paid from the table's coin.
    const size_t asked = Received("Player/SetReBuyIn").size();
    Click("BuyIn");
    WaitFor("buy_in(Clone)/ReBuyInOk");
    RunFor(0.5s);
    Click("buy_in(Clone)/ReBuyInOk");
    WaitUntil("the re-buy-in set", [&] { return Received("Player/SetReBuyIn").size() > asked; });
    EXPECT_EQ(FromJson<PlayerSetReBuyIn>(Received("Player/SetReBuyIn").back()).houseSeq, kTron);
    WaitForGone("buy_in(Clone)/ReBuyInOk");
    ExpectTheWalletAsTheLedger(kTron);

    // Every chip lost: the top-up before the next hand is paid from the table's coin, and the wallet shows what the
    // ledger took, of each coin.
    while (m_table->Hand()) {
      if (Table()->IsMyTurn() && IsClickable(Words("Fold"))) Click(Words("Fold"));
      RunFor(0.3s);
    }
    std::vector<int> bots;
    for (int seat = 0; seat < kServerSeat; ++seat) {
      if (const auto& at = m_table->Seats()[seat]; at && at->chips > 0 && !at->isAway) bots.push_back(seat);
    }
    ASSERT_FALSE(bots.empty());
    const size_t buyIns = BuyIns();
    m_table->StackDeck(
        BustDeck(bots, *std::ranges::max_element(bots, {}, [&](int seat) { return m_table->Seats()[seat]->chips; })));
    WaitUntil("the player's turn", [&] { return Table()->IsMyTurn() && IsClickable(Words("Fold")); }, 120s);
    RunFor(0.5s);
    Click(Words("All-in").In("betting_bar(Clone)"));
    RunFor(0.5s);
    if (IsShown(Words("All-in").In("check_box(Clone)"))) Tap(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the hand's end", [&] { return !m_table->Hand(); }, 120s);
    WaitUntil("the top-up", [&] { return BuyIns() > buyIns; }, 30s);
    EXPECT_GT(m_table->Stacks().at(kServerSeat).value_or(0), 0) << "bought in again";
    const int tronBonus = GetScript<CoinMultipleScript>()->Find(kTron)->subCoin;
    for (const int coin : {kTron, tronBonus, Houses::kDefault}) {
      SCOPED_TRACE(fmt::format("coin {}", coin));
      if (coin > 0) ExpectTheWalletAsTheLedger(coin);
    }

    const size_t removes = Received("REMOVECMD").size();
    Leave("Go home", [&] { return Received("REMOVECMD").size() > removes; });
    WaitForScene(SceneType::Home);
    WaitUntil("the seat let go", [&] { return !IsSeatedAtServer(); }, 30s);
    EXPECT_EQ(FromJson<REMOVECMD>(Received("REMOVECMD").back()).houseSeq, kTron);
    ExpectTheWalletAsTheLedger(kTron);
    ExpectTheWalletAsTheLedger(Houses::kDefault);
  }

  static PlayerGoldStatusInfo& Loss() { return *GameMaster::Instance()->playerGoldStatusInfo; }
  // The player's loss limit of the coin, the same for every cycle, as the limit settings save it.
  void LimitLoss(int coin, Decimal limit) {
    const auto saved = Await(PlayerWeb()->Call(UpdateLossLimitSettingRequest{
        .houseSeq = coin, .lossLimitD1 = limit, .lossLimitD7 = limit, .lossLimitD30 = limit}));
    ASSERT_TRUE(saved && saved->IsDone());
    Loss().ResetCall();
    WaitUntil("the limit is loaded", [&] { return Loss().LimitCoin() == limit; });
  }
  // With a loss limit just above what the day has cost, from home to a table whose first hand loses more than that:
  // small cards for the player, big pairs for the bots, and a board that gives the player nothing.
  practice::HoldemTable& SitDownToLoseTheLimit(int coin) {
    Loss().ResetCall();
    WaitUntil("the limit in force", [] { return Loss().LimitCoin() > 0; });
    // A day that has won so far has cost nothing.
    const Decimal lost = std::max(Loss().LimitCoin() - practice::LossLeft(Servers(), m_account.id, coin), Decimal(0));
    LimitLoss(coin, lost + 1);
    return SitDownFromHome("AhAdKhKdQhQdJhJdThTd9h9d8h8d7c2sKsQc6h4s3c");
  }
  // Whatever the turn asks, a check or a call, by the button that shows it.
  void CallOrCheck() {
    const size_t sent = Received("HOLDEMBETTINGCMD").size();
    Click("betting_bar(Clone)/Group/Actions/Call");
    if (IsShown(Words("All-in").In("check_box(Clone)"))) Click(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the action to go", [&] { return Received("HOLDEMBETTINGCMD").size() > sent; });
  }

  // Checks or calls at each of the player's turns until `done`.
  void PlayUntil(std::string_view what, FunctionRef<bool()> done) {
    for (;;) {
      WaitUntil(what, [&] { return done() || (Table()->IsMyTurn() && IsClickable(Words("Fold"))); }, 120s);
      if (done()) return;
      RunFor(0.5s);
      CallOrCheck();
    }
  }

  practice::HoldemTable* m_table = nullptr;
};

TEST_F(HoldemRejoin, holdem_rejoin) {
  // The player's kings against the bots' small cards, and a board that gives nobody anything more.
  practice::HoldemTable& table = SitDown("7c2d8h3s9d4c6h2s5d3c9hJs4h8dKhKdAs7dQc2hJd");
  m_table = &table;
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer() && Table()->GetMyPlayer()->IsCanSqueeze; }, 40s);
  const uint8_t card0 = Table()->myCard0, card1 = Table()->myCard1;
  ASSERT_NE(card0, 0);
  const int hand = table.HandsPlayed();

  // Through the first round, to the flop, calling whatever the bots bet.
  PlayUntil("the flop", [] { return Table()->dealerCard[2] != 0; });
  Screenshot("flop");

  // The network fails: the table cleans up behind its overlay and takes the seat back with the same cards.
  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  WaitUntil("the join again", [&] { return Joins().size() == 2; }, 30s);
  EXPECT_TRUE(Joins().back().Replay);
  EXPECT_FALSE(Joins().back().IsCreateRoom);
  WaitUntil("the cards again", [] { return Table()->PosIndex >= 0 && Table()->myCard0 != 0; }, 30s);
  EXPECT_FALSE(Table()->holdemCanvas()->IsFadeMaskClear()) << "laid out again in the dark";
  EXPECT_NE(Table()->dealerCard[2], 0) << "the flop is laid out again";
  EXPECT_EQ(table.HandsPlayed(), hand) << "the same hand";
  EXPECT_EQ(Table()->myCard0, card0);
  EXPECT_EQ(Table()->myCard1, card1);
  Screenshot("back-on-the-flop");
  // Once the overlay has gone, the board in the middle of the screen shows the flop too.
  WaitUntil("the overlay to go", [] { return PopupCleaningRoom::Instance()->IsClose(); }, 30s);
  const std::vector<uint8_t> flop(Table()->dealerCard.begin(), Table()->dealerCard.begin() + 3);
  EXPECT_EQ(Table()->holdemCanvas()->PublicCardPanel()->CurrentCards(), flop);
  // The table comes back from black once the overlay has gone.
  WaitUntil("the table back from black", [] { return Table()->holdemCanvas()->IsFadeMaskClear(); }, 10s);
  RunFor(0.5s);
  // Back on the own turn, which is played from the bar as before the loss.
  ASSERT_TRUE(Table()->IsMyTurn());
  EXPECT_TRUE(IsClickable(Words("Check").In("betting_bar(Clone)")) ||
              IsClickable(Words("Call").In("betting_bar(Clone)")));
  Screenshot("flop-again");

  // Play goes on to the end of the hand.
  PlayUntil("the hand's end", [&] { return table.HandsPlayed() != hand || !table.Hand(); });
  WaitUntil(
      "the stacks",
      [&] {
        const Decimal shown = Table()->GetMyPlayer()->MyChips->_Chips().GetCoin();
        return table.Stacks().at(kServerSeat) && shown == *table.Stacks().at(kServerSeat);
      },
      30s);
  EXPECT_EQ(BuyIns(), 1u);

  // The client ends; its seat waits. "Continue" takes it back without paying in again.
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  ASSERT_TRUE(IsSeatedAtServer());
  GoBackToTheKeptSeat();
  EXPECT_EQ(Table()->GetReverseRotate(Table()->PosIndex), kServerSeat);
  EXPECT_TRUE(Joins().back().Replay);
  EXPECT_EQ(BuyIns(), 1u) << "no new buy-in";
  Screenshot("continued");

  // Four turns in a row left to run out: the table lets the player go and says why. Its button promises nothing that
  // it does not do: the floor's "Go home" goes home, this one only closes, and so does the back key.
  WaitUntil("the seat to be given up", [&] { return !IsSeatedAtServer(); }, 900s);
  EXPECT_EQ(Received("REMOVECMD").size(), 1u) << "the client left by itself";
  WaitFor(Words("\"You sat out several turns in a row, so you have left the table.\""));
  RunFor(2s);  // the popup's fade, and the lobby's first requests
  Screenshot("timed-out");
  EXPECT_FALSE(IsShown(Words("Go home")));
  EXPECT_TRUE(IsClickable(Words("OK")));
  Press(Key::Escape);
  WaitForGone(WordsWith("You sat out several turns"), 5s);
  const int coin = Master()->GetWalletKind();
  ExpectTheWalletAsTheLedger();
  RunFor(2s);
  EXPECT_FALSE(IsShown(Words("Back to your table"))) << "there is no seat to go back to";

  // A loss limit just above what the day has cost: the player sits down again, and the first hand that loses more
  // than that is the last. At a dealer that leaves the limit to the client, the client gives the seat up, goes home
  // and says why.
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  practice::HoldemTable& again = SitDownToLoseTheLimit(coin);
  again.SetLetsGoAtLossLimit(false);
  m_table = &again;
  const int hands = again.HandsPlayed();
  const size_t leaves = Received("REMOVECMD").size();
  PlayUntil("the limit's end", [&] { return !Table() || !IsSeatedAtServer(); });
  EXPECT_GT(again.HandsPlayed(), hands);
  WaitUntil("the table left", [] { return !Table(); }, 30s);
  WaitUntil("the seat given up", [&] { return !IsSeatedAtServer(); }, 30s);
  EXPECT_EQ(Received("REMOVECMD").size(), leaves + 1);
  WaitForScene(SceneType::Home);
  WaitFor(WordsWith("reached your loss limit, so you have left the table"));
  EXPECT_TRUE(Loss().IsLimitOver());
  ExpectTheWalletAsTheLedger(coin);
  WaitUntil("the wait overlay to lift", [] { return UIGameWaitPacket::IsReceivePacket(); }, 10s);
  RunFor(1s);  // the popup's fade
  // The bar is back on the wallet: the seat's chips are not shown at home.
  EXPECT_FALSE(IsShown("Profile/BuyIn"));
  EXPECT_TRUE(IsShown("Profile/Info"));
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 0);
  Screenshot("loss-limit");
  Click(Words("OK"));

  // The way in says so at once: no buy-in box, nothing asked of the tables.
  const size_t joins = Joins().size(), rooms = Received("ROOMADDCMD").size(), buyIns = BuyIns();
  Click("Games/Holdem");
  Click(WaitFor("Rooms/List/Entry"));
  WaitFor(WordsWith("You can play again when its period ends."));
  RunFor(1s);  // the popup's fade
  Screenshot("join-refused");
  EXPECT_FALSE(IsShown(Words("Sit down"))) << "no buy-in box";
  EXPECT_EQ(Joins().size(), joins);
  EXPECT_EQ(Received("ROOMADDCMD").size(), rooms);
  EXPECT_EQ(BuyIns(), buyIns) << "nothing paid in";
  EXPECT_FALSE(Table() && Table()->PosIndex >= 0);
}

// A seat kept while the client was ended, gone back to once the loss limit has been reached meanwhile, at a table that
// leaves the limit to the client: the next result finds the limit reached, and the client gives the seat up, goes home
// and says why.
TEST_F(HoldemRejoin, a_kept_seat_gone_back_to_past_the_loss_limit_is_given_up) {
  practice::HoldemTable& table = SitDown();
  table.SetLetsGoAtLossLimit(false);
  m_table = &table;
  const int coin = Master()->GetWalletKind();
  Loss().ResetCall();
  WaitUntil("the limit in force", [] { return Loss().LimitCoin() > 0; });
  // Folded until a blind has been lost.
  const auto lost = [&] { return Loss().LimitCoin() - practice::LossLeft(Servers(), m_account.id, coin); };
  for (;;) {
    WaitUntil(
        "a turn or a loss", [&] { return lost() > 0 || (Table()->IsMyTurn() && IsClickable(Words("Fold"))); }, 120s);
    if (lost() > 0) break;
    Click(Words("Fold"));
    RunFor(1s);
  }
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  ASSERT_TRUE(IsSeatedAtServer());
  LimitLoss(coin, lost());
  WaitUntil("the limit reached", [] { return Loss().IsLimitOver(); });
  ASSERT_TRUE(IsSeatedAtServer());
  const size_t leaves = Received("REMOVECMD").size();
  GoBackFromHome("Back to your table", SceneType::Game_Holdem_1F);
  WaitUntil("the seat given up", [&] { return !IsSeatedAtServer(); }, 60s);
  EXPECT_EQ(Received("REMOVECMD").size(), leaves + 1);
  EXPECT_TRUE(Joins().back().Replay);
  WaitForScene(SceneType::Home);
  WaitFor(WordsWith("reached your loss limit, so you have left the table"));
  ExpectTheWalletAsTheLedger(coin);
  Screenshot("kept-seat-past-the-limit");
}

// The table's connection lost for good while the seat is being given up for the loss limit, so that no removal comes
// to say why the table is left: the table tells of the connection, as it does of any connection lost for good, and
// its OK goes home, where the player is told of the limit too.
TEST_F(HoldemRejoin, a_connection_lost_for_good_while_leaving_at_the_loss_limit_tells_of_both) {
  m_account = ArriveHome();
  const int coin = Master()->GetWalletKind();
  practice::HoldemTable& table = SitDownToLoseTheLimit(coin);
  table.SetLetsGoAtLossLimit(false);
  m_table = &table;
  // The leave is lost on its way, and once it has gone out the table's servers take no connection.
  Servers().faults.Drop("REMOVECMD", practice::Faults::kAlways);
  const size_t leaves = Received("REMOVECMD").size();
  // Folded until a blind is lost, which is past the limit.
  const auto left = [&] { return Received("REMOVECMD").size() > leaves; };
  for (;;) {
    WaitUntil(
        "a turn or the leave",
        [&] {
          return left() ||
                 (Table()->IsMyTurn() && Table()->holdemCanvas()->IsFadeMaskClear() && IsClickable(Words("Fold")));
        },
        120s);
    if (left()) break;
    Click(Words("Fold"));
    RunFor(1s);
  }
  EXPECT_TRUE(Loss().IsLimitOver());
  Servers().faults.closedPorts.insert(ToInt(practice::Port::Tables));
  WaitFor(WordsWith("The connection to the table was lost"), 300s);
  EXPECT_TRUE(Table()) << "told at the table";
  EXPECT_FALSE(IsShown(WordsWith("reached your loss limit"))) << "one thing at a time";
  RunFor(1s);  // the popup's fade
  Screenshot("connection-lost-at-the-limit");
  Click(Words("OK"));
  WaitForScene(SceneType::Home);
  WaitFor(WordsWith("reached your loss limit, so you have left the table"));
  RunFor(1s);
  Screenshot("home-after-the-lost-connection");
  // The bar is back on the wallet, as after any other leave.
  EXPECT_FALSE(IsShown("Profile/BuyIn"));
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 0);
  EXPECT_EQ(Master()->GetWalletCoin(coin), Servers().ledger.Balance(m_account.id, coin));
  Click(Words("OK"));
  WaitForGone(WordsWith("reached your loss limit"), 5s);
}

// The coin and its bonus that the player sees are what the servers hold, at a friends' table, at a public table after
// it and back at a friends' seat kept while the client was ended; the top-up of each table counts the bonus exactly
// where the servers would take it, which a friends' table never does.
TEST_F(HoldemRejoin, friends_table_wallet) {
  m_account = ArriveHome();
  const int coin = Master()->GetWalletKind();
  const int bonus = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
  ASSERT_GT(bonus, 0);
  ASSERT_GT(Servers().ledger.Balance(m_account.id, bonus), 0) << "a bonus that a wrong split would show";
  const auto walletAsLedger = [&](std::string_view where) {
    WaitUntil(
        fmt::format("the wallet {} to follow the ledger", where),
        [&] {
          return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin) &&
                 Master()->GetWalletCoin(bonus) == Servers().ledger.Balance(m_account.id, bonus);
        },
        30s);
  };
  // The profile bar's buy-in at the table opens its top-up, which names the bonus where it would pay.
  const auto topUpCountsTheBonus = [&] {
    Click("Profile/BuyIn");
    WaitFor(Words("OK").In("buy_in"));
    RunFor(0.5s);  // the popup's fade
    const bool counted = IsShown("buy_in(Clone)/Wallets/SubWallet");
    Press(Key::Escape);
    WaitForGone(Words("OK").In("buy_in"));
    return counted;
  };
  const auto openFriendsTable = [&] {
    Click("Games/Holdem");
    WaitFor("Rooms/List/Entry");
    Click(Words("Private table"));
    const Ref<SceneObject> open = WaitFor("CreateList/List/Entry");
    RunFor(1s);
    Click(open);
    WaitFor(Words("New table"));
    RunFor(1s);
    EXPECT_FALSE(IsShown("buy_in(Clone)/Wallets/SubWallet")) << "its buy-in names the bonus";
    Click(Words("New table"));
    WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
    WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
    EXPECT_TRUE(Joins().back().IsCreateRoom);
    EXPECT_TRUE(Joins().back().IsPrivateChannel);
  };
  const auto goHome = [&] {
    const size_t removes = Received("REMOVECMD").size();
    Leave("Go home", [&] { return Received("REMOVECMD").size() > removes; });
    WaitForScene(SceneType::Home);
    WaitUntil("the seat let go", [&] { return SeatedRoom().empty(); }, 30s);
  };

  openFriendsTable();
  walletAsLedger("at the friends' table");
  EXPECT_FALSE(topUpCountsTheBonus()) << "at the friends' table";
  Screenshot("friends-table");
  goHome();
  walletAsLedger("at home after the friends' table");

  // A public table of the list straight after: bought into as the servers take it, bonus first.
  m_table = &SitDownFromHome();
  EXPECT_FALSE(GameData::Instance()->IsFriendRoom);
  EXPECT_FALSE(Joins().back().IsPrivateChannel);
  walletAsLedger("at the public table");
  EXPECT_TRUE(topUpCountsTheBonus()) << "at the public table";
  Screenshot("public-table");
  goHome();
  walletAsLedger("at home after the public table");

  // A friends' table again, kept while the client is ended, and gone back to from home after the start.
  openFriendsTable();
  const std::string friends = GameData::Instance()->JoinGameChannel;
  ASSERT_EQ(SeatedRoom(), friends);
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  ASSERT_EQ(SeatedRoom(), friends);
  walletAsLedger("at home with the friends' seat kept");
  GoBackToTheKeptSeat();
  EXPECT_TRUE(Joins().back().Replay);
  EXPECT_EQ(Joins().back().Channel, friends);
  EXPECT_TRUE(Joins().back().IsPrivateChannel);
  EXPECT_TRUE(GameData::Instance()->IsFriendRoom);
  walletAsLedger("back at the kept friends' seat");
  EXPECT_FALSE(topUpCountsTheBonus()) << "back at the kept friends' seat";
  Screenshot("kept-friends-seat");

  // Asked for a public table instead, the lobby offers the kept friends' seat, where the servers would seat the player
  // whatever the join asked for, and no buy-in that would not be taken.
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  const auto takeTheOfferedSeat = [&] {
    const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
    RunFor(1s);
    const size_t buyIns = BuyIns();
    Click(entry);
    WaitFor(WordsWith("A game you left is still running"));
    RunFor(1s);
    EXPECT_FALSE(IsShown(Words("Sit down"))) << "a buy-in";
    Click(Words("Go back"));
    WaitForScene(SceneType::Game_Holdem_1F);
    WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
    EXPECT_TRUE(Joins().back().Replay);
    EXPECT_EQ(Joins().back().Channel, friends);
    EXPECT_EQ(BuyIns(), buyIns);
  };
  const auto sitAgainAfterTheServersStart = [&] {
    const size_t joins = Joins().size();
    RestartServers();
    WaitUntil("the join again", [&] { return Joins().size() > joins; }, 30s);
    EXPECT_EQ(Joins().back().Channel, friends);
    WaitUntil("the own seat again", [&] { return SeatedRoom() == friends && Table() && Table()->PosIndex >= 0; }, 30s);
  };
  Click("Games/Holdem");
  takeTheOfferedSeat();
  EXPECT_EQ(SeatedRoom(), friends);
  EXPECT_EQ(GameData::Instance()->JoinGameChannel, friends);
  EXPECT_TRUE(GameData::Instance()->IsFriendRoom);
  walletAsLedger("at the kept friends' seat that a public join found");
  EXPECT_FALSE(topUpCountsTheBonus()) << "at the kept friends' seat that a public join found";
  Screenshot("kept-friends-seat-by-a-public-join");

  // The servers stop and start again: the reconnect asks for that friends' table, and sits down at it again.
  sitAgainAfterTheServersStart();
  walletAsLedger("seated again at the friends' table after the servers' start");
  EXPECT_FALSE(topUpCountsTheBonus()) << "seated again at the friends' table after the servers' start";

  // The same from the floor, where no list of rooms to go back to is held until the lobby has the servers' own.
  const int friendsRule = GameData::Instance()->JoinRoomBetRuleID;
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  GoToFloor();
  ASSERT_FALSE(GameData::Instance()->replayRoomData) << "the floor holds no room to go back to";
  Click("RightTop/Play");
  Click(WaitFor(Words("Hold'em")));
  Click(WaitFor(Words("USDT")));
  takeTheOfferedSeat();
  EXPECT_EQ(SeatedRoom(), friends);
  EXPECT_EQ(GameData::Instance()->JoinRoomBetRuleID, friendsRule);
  EXPECT_TRUE(GameData::Instance()->IsFriendRoom);
  walletAsLedger("at the kept friends' seat that a join from the floor found");
  EXPECT_FALSE(topUpCountsTheBonus()) << "at the kept friends' seat that a join from the floor found";
  Screenshot("kept-friends-seat-by-a-join-from-the-floor");
  sitAgainAfterTheServersStart();
  EXPECT_EQ(Joins().back().SID, friendsRule) << "the reconnect's";
}

// A seat kept at a table of another coin than the default, gone back to from home after a start: the table plays with
// its own coin, in the bar, in its bets and in its re-buy-in, and the seat's chips come back to that coin when it is
// left.
TEST_F(HoldemRejoin, a_kept_seat_of_another_coin_gone_back_to_after_a_start_plays_with_that_coin) {
  SitAtATableOfTheSecondCoinAndStartAgain();
  GoBackToTheKeptSeat();
  EXPECT_TRUE(Joins().back().Replay);
  PlayTheKeptSeatOfTheSecondCoin();
}

// From a table of the default coin watched, the lobby opened over it at the levels of `coin`, once it has the servers'
// rooms.
void HoldemRejoin::OpenTheLobbyWhileWatching(const std::string& kept, std::function<void()> beforeTheLobby,
                                             const std::string& coin) {
  Click("Games/Holdem");
  Click(WaitFor("Rooms/List/Entry")->GetComponentInParent<HoldemMatchRoomItem>()->Object()->Find("Observe"));
  Click(WaitFor("Views/List/Rooms/Entry"));
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the watched table", [] { return Table() && HoldemMultiHandler::IsObserverPlayer(); }, 30s);
  ASSERT_NE(GameData::Instance()->JoinGameChannel, kept);
  RunFor(2s);
  if (beforeTheLobby) beforeTheLobby();
  const size_t asked = Received("GameServerData/RoomInfo").size();
  Click("RightTop/Play");
  Click(WaitFor(Words("Hold'em")));
  Click(WaitFor(Words(coin)));
  WaitFor("Rooms/List/Entry");
  WaitUntil("the lobby's rooms", [&] { return Received("GameServerData/RoomInfo").size() > asked; }, 10s);
  RunFor(1s);  // their answer
}

// One who only watches a table has no seat there: a level chosen in the lobby over it offers the seat kept elsewhere,
// and going back to it buys nothing, leaving the top-up that the servers keep for that seat as it was.
TEST_F(HoldemRejoin, a_seat_kept_elsewhere_is_offered_at_a_watched_table) {
  SitAtATableOfTheSecondCoinAndStartAgain();
  const std::string kept = SeatedRoom();
  OpenTheLobbyWhileWatching(kept);
  Click("Rooms/List/Entry");
  GoBackToTheSeatKeptElsewhere(kept);
}

// Asked whether to go back to the seat kept elsewhere, from a watched table: the watched table is left, and the seat
// is taken back with no buy-in, leaving the top-up that the servers keep for that seat as it was.
void HoldemRejoin::GoBackToTheSeatKeptElsewhere(const std::string& kept) {
  const std::optional<practice::BuyIn> bought = Servers().Get<practice::Rooms>().BuyInOf(m_account.id);
  ASSERT_TRUE(bought);
  const size_t buyIns = Received("Player/SetReBuyIn").size();
  WaitFor(WordsWith("A game you left is still running"));
  RunFor(0.5s);  // the popup's fade
  EXPECT_FALSE(IsShown(Words("Sit down"))) << "a buy-in";
  Click(Words("Go back"));
  // The watched table is left first.
  WaitFor(WordsWith("move to the new table"));
  RunFor(0.5s);
  Click(Words("OK"));
  WaitUntil("the kept seat", [&] { return Table() && Table()->PosIndex >= 0 && SeatedRoom() == kept; }, 30s);
  EXPECT_TRUE(FromJson<ADDCMD>(Received("ADDCMD").back()).Replay);
  EXPECT_EQ(Master()->GetWalletKind(), kTron);
  EXPECT_EQ(Received("Player/SetReBuyIn").size(), buyIns) << "a buy-in asked for";
  const std::optional<practice::BuyIn> after = Servers().Get<practice::Rooms>().BuyInOf(m_account.id);
  ASSERT_TRUE(after);
  EXPECT_EQ(std::tie(after->coin, after->amount, after->refill),
            std::tie(bought->coin, bought->amount, bought->refill));
}

// The lobby's own row for the kept seat's level, in that seat's coin, continues it from a watched table too.
TEST_F(HoldemRejoin, a_seat_continued_from_its_row_at_a_watched_table_is_sat_at_again) {
  SitAtATableOfTheSecondCoinAndStartAgain();
  const std::string kept = SeatedRoom();
  OpenTheLobbyWhileWatching(kept, {}, "TRX");
  Click(WaitFor(Words("Continue")));
  GoBackToTheSeatKeptElsewhere(kept);
}

// A seat let go by the servers while the player watched another table is offered no more: the level chosen there is
// bought into, in its own coin, and the chips of the seat let go are back in the wallet.
TEST_F(HoldemRejoin, a_seat_let_go_while_watching_is_not_offered_at_the_watched_table) {
  SitAtATableOfTheSecondCoinAndStartAgain();
  const std::string kept = SeatedRoom();
  OpenTheLobbyWhileWatching(kept, [&] {
    m_table->GiveUp(m_table->room().SeatOf(m_account.id).value_or(-1));
    ASSERT_EQ(SeatedRoom(), "") << "the seat let go";
  });
  Click("Rooms/List/Entry");
  WaitFor(Words("Sit down"));
  RunFor(0.5s);  // the popup's fade
  EXPECT_FALSE(IsShown(WordsWith("A game you left is still running"))) << "the seat let go offered";
  Click("buy_in(Clone)/Window/Buttons/Entry");
  RunFor(1s);
  Click(Words("OK"));
  WaitUntil("a seat", [&] { return Table() && Table()->PosIndex >= 0 && !SeatedRoom().empty(); }, 30s);
  EXPECT_NE(SeatedRoom(), kept);
  EXPECT_FALSE(FromJson<ADDCMD>(Received("ADDCMD").back()).Replay);
  EXPECT_EQ(FromJson<PlayerSetReBuyIn>(Received("Player/SetReBuyIn").back()).houseSeq, Houses::kDefault);
  EXPECT_EQ(Master()->GetWalletKind(), Houses::kDefault);
  ExpectTheWalletAsTheLedger(kTron);
  ExpectTheWalletAsTheLedger(Houses::kDefault);
}

// The same seat found by the table itself, where the join context holds no list that names it, as after a move to
// another scene: a level of the default coin bought into at a watched table is answered with the kept seat, and the
// table turns to that seat's coin.
TEST_F(HoldemRejoin, a_kept_seat_of_another_coin_found_by_a_join_from_a_watched_table_plays_with_that_coin) {
  SitAtATableOfTheSecondCoinAndStartAgain();
  const std::string kept = SeatedRoom();
  OpenTheLobbyWhileWatching(kept);
  GameData::Instance()->replayRoomData.reset();
  Click("Rooms/List/Entry");
  Click(WaitFor("buy_in(Clone)/Window/Buttons/Entry"));
  RunFor(1s);
  Click(Words("OK"));
  WaitUntil("the kept seat", [&] { return Table() && Table()->PosIndex >= 0 && SeatedRoom() == kept; }, 30s);
  ASSERT_EQ(FromJson<PlayerSetReBuyIn>(Received("Player/SetReBuyIn").back()).houseSeq, Houses::kDefault)
      << "a buy-in of the default coin's level";
  WaitUntil("the kept table's word", [] { return !GameData::Instance()->isKeptRoomAsked; }, 10s);
  EXPECT_EQ(GameData::Instance()->JoinGameChannel, kept);
  PlayTheKeptSeatOfTheSecondCoin();
}
// In the Brindle edition the loss limit reached at the table leaves for no other scene: the table says why, and the
// client ends at the answer.
TEST_F(HoldemRejoin, brindle_holdem_loss_limit) {
  Config::Current().BRINDLE_BUILD = true;
  m_account = ArriveHome();
  const int coin = Master()->GetWalletKind();
  practice::HoldemTable& table = SitDownToLoseTheLimit(coin);
  m_table = &table;
  const SceneType scene = SceneManager::Instance()->CurrentSceneType();
  PlayUntil("the limit's end", [&] { return IsShown(WordsWith("reached your loss limit")); });
  EXPECT_TRUE(Loss().IsLimitOver());
  RunFor(1s);  // the popup's fade
  EXPECT_TRUE(Table()) << "still at the table";
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), scene);
  EXPECT_FALSE(Engine::Get().IsQuitRequested());
  Screenshot("loss-limit");
  Click(Words("OK"));
  WaitUntil("the client to end", [] { return Engine::Get().IsQuitRequested(); }, 5s);
}

// A connection that kept its seat hears the running hand while the player is away from the table; back at a table,
// what it heard before the join's answer holds nothing up: the seat is there, and the cover lifts.
TEST_F(HoldemRejoin, a_table_sat_at_again_lifts_its_cover_whatever_the_connection_heard_meanwhile) {
  SitDown();
  Leave("Go home", [&] { return !Received("REMOVECMD").empty(); });
  WaitForScene(SceneType::Home);
  const Ref<practice::Peer> shared = Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0);
  shared->Send(HOLDEM_INFO{.dealerIndex = 1, .state = INFO::STATE::FLOP});
  shared->Send(CARD{.index = -1, .list = {1, 2, 3}});
  RunFor(1s);
  SitDownFromHome();
  WaitUntil("the cover lifts", [] { return PopupCleaningRoom::Instance()->IsClose(); }, 5s);
}

// The servers are stopped cleanly in the middle of a hand and started again: the client, which ran on at the table,
// sits down again by its reconnect, with the chips that the seat had when the hand began, bought again out of the
// wallet that the start paid them back into.
TEST_F(HoldemRejoin, a_table_s_servers_stopped_and_started_again_seat_the_player_again) {
  practice::HoldemTable& table = SitDown();
  const std::string room = table.room().name;
  WaitUntil("a hand in play", [&] { return table.Hand() != nullptr; }, 60s);
  const auto kept = [&] {
    return Servers().database.First("SELECT chips FROM holdem_chips WHERE account = ? AND seat >= 0", {m_account.id});
  };
  ASSERT_TRUE(kept());
  const Decimal stack = (*kept())[0].Amount();
  const size_t joins = Joins().size();
  RestartServers();
  // The connection drops, not the seat: the profile bar keeps the seat's chips while the client joins again.
  bool barKeptTheSeat = true;
  WaitUntil(
      "the join again",
      [&] {
        barKeptTheSeat = barKeptTheSeat && IsShown("Profile/BuyIn") && !IsShown("Profile/Info");
        return Joins().size() > joins;
      },
      30s);
  EXPECT_TRUE(barKeptTheSeat);
  EXPECT_TRUE(Joins().back().Replay);
  const auto seatedAgain = [&]() -> practice::HoldemTable* {
    for (const practice::Room& each : Servers().Get<practice::Rooms>().All()) {
      if (each.game == GAMETYPE::TEXASHOLDEM && each.SeatOf(m_account.id)) {
        return Servers().Get<practice::HoldemTables>().TableOf(each.name);
      }
    }
    return nullptr;
  };
  WaitUntil("the own seat again", [&] { return seatedAgain() && Table() && Table()->PosIndex >= 0; }, 30s);
  practice::HoldemTable& again = *seatedAgain();
  EXPECT_EQ(again.room().name, room) << "the same table, which the start made again";
  EXPECT_EQ(again.Stacks().at(*again.room().SeatOf(m_account.id)), stack);
  EXPECT_EQ(BuyIns(), 2u) << "paid back at the start and bought again";
  ExpectTheWalletAsTheLedger();
  RunFor(1s);
  EXPECT_TRUE(IsShown("Profile/BuyIn"));
  EXPECT_GT(MainMenuProfile::Instance()->buyINchips(), 0);
  Screenshot("seated-again-after-a-restart");
}

}  // namespace
}  // namespace quellin
