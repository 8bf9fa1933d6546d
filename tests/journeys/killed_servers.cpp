#include "data/csv/coin_script.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/wallets.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

using KilledServers = ClientJourney;

// Servers killed with the player at a table pay the chips back as they start again, but the player's client, which
// ran on through the restart, was not there to hear of it: its wallet shows the money once it is heard from again.
TEST_F(KilledServers, killed_servers) {
  const practice::Account player = ArriveHome();
  const int coin = Houses::kDefault;
  const Decimal before = Servers().ledger.Balance(player.id, coin);
  // What killed servers leave behind: the buy-in taken, the seat's chips kept beside the ledger.
  ASSERT_TRUE(Servers().ledger.Debit(player.id, coin, 300, "holdem buy-in"));
  Servers().Get<practice::TableChips>().Keep(practice::Room{.name = "TEXASHOLDEM_2_99"}, 0, player.id, coin, 300, 0);
  practice::TellWallet(Servers(), player.id);
  ASSERT_TRUE(RunUntil([&] { return Master()->GetWalletCoin(coin) == before - 300; }, 10s));

  RestartServers();
  // The client's bus finds the new broker; then the player opens a list of tables, which the servers hear.
  RunFor(5s);
  EXPECT_EQ(Servers().ledger.Balance(player.id, coin), before);
  Click("Games/Blackjack");
  WaitFor("Rooms/List/Room");
  EXPECT_TRUE(RunUntil([&] { return Master()->GetWalletCoin(coin) == before; }, 30s))
      << "the wallet shows " << Master()->GetWalletCoin(coin).ToString();
}

}  // namespace
}  // namespace quellin
