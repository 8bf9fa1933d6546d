#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/script_data_loader.h"
#include "net/models/player_items.h"
#include "practice/frame/servers.h"

namespace quellin::practice {

// One of the client's tables, which the servers read too.
template <class Table>
const Table& TableOf() {
  if (!GetScript<Table>()) ScriptDataLoader::LoadNow();
  return *GetScript<Table>();
}

// Of both editions: the client drops those that it does not list.
std::vector<PlayerWalletInfo> WalletsOf(Servers& servers, AccountId account);

// Whether a price may be taken out of the coin's sub coin. The client leaves the sub coin out where a friends' table
// or a club's level is bought into, and counts the coin alone there.
enum class SubCoin { Used, Unused };

// What a new player holds, booked once for an account that has nothing booked yet: play money in the coin that the
// tables take and the points and coins that the slot machines and other games take, so that each can be tried.
void Welcome(Servers& servers, AccountId account);

// What `Pay` can take of the coin: its own balance and, where it is used, its sub coin's.
Decimal Spendable(Servers& servers, AccountId account, int coin, SubCoin subCoin = SubCoin::Used);

// What `Pay` took out of the coin itself and out of its sub coin.
struct Paid {
  Decimal coin, subCoin;
};

// Takes a price as the client reckons it: out of the sub coin first, where it is used, and no more of it than
// `subCoinAtMost` where that is given. Books nothing unless both together cover it.
[[nodiscard]] std::optional<Paid> Pay(Servers& servers, AccountId account, int coin, Decimal price,
                                      const std::string& reason, SubCoin subCoin = SubCoin::Used,
                                      std::optional<Decimal> subCoinAtMost = std::nullopt);

// Pays back money that `Pay` took for something that can be cashed in again, such as a table's chips: into the sub
// coin first, up to `fromSubCoin`, what was taken out of it, and the rest into the coin itself. So a sub coin's bonus
// money never comes back as the coin's cash, while what it won on top does.
void PayBack(Servers& servers, AccountId account, int coin, Decimal amount, Decimal fromSubCoin,
             const std::string& reason);

// Whether the entry's reason begins with the name of a game: "baccarat", "blackjack", "holdem", "slot", "wheel",
// "lotto", "tournament", "instant". Those count towards the loss limits. Any other entry is pushed to the client,
// whereas a game tells its own results, when they are due to be seen.
bool IsPlay(const Ledger::Entry& entry);

// Has the player's client fetch its wallet, once for all of a frame's changes: for a game whose results are due now.
void TellWallet(Servers& servers, AccountId account);

}  // namespace quellin::practice
