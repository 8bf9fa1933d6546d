#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/client_journey.h"

namespace quellin {

namespace practice {
class HoldemTable;
}

// The practice table of the nine-seat room of the rule that an entry of the hold'em list offers, emptied of bots and
// with bots that stay where they are put.
practice::HoldemTable& EmptyNineSeatTableOf(practice::Servers& servers, const SceneObject& entry);

// From home to a nine-seat hold'em table of the first row of the list, with bots at the seven seats below the
// player's, so that the player sits at the server's seat 7.
class HoldemTableJourney : public ClientJourney {
 protected:
  static constexpr int kServerSeat = 7;

  // Buys in at the table's most and waits for the own seat. `deck` stacks the first hand, as `StackDeck` takes it.
  practice::HoldemTable& SitDown(std::string deck = {});
  // The same for a player who is home already.
  practice::HoldemTable& SitDownFromHome(std::string deck = {});
  // The first entry of the hold'em list opened from home, and that entry's nine-seat table, emptied of bots.
  struct ListedTable {
    Ref<SceneObject> entry;
    practice::HoldemTable& table;
  };
  ListedTable EmptyTableOfTheList();
  // From the hold'em list's entry of a table: buys in at the table's most and waits for the own seat.
  void BuyInAtTheMost(const Ref<SceneObject>& entry);
  // The same at the buy-in that the box offers.
  void BuyInAsOffered(const Ref<SceneObject>& entry);

  // Asks the table's exit to go by the choice with those words, and folds any hand that holds the leave back until
  // `left` is true.
  void Leave(const std::string& choice, FunctionRef<bool()> left);
  // Waits for the wallet to show what the ledger holds of that coin, or else of the coin that it shows.
  void ExpectTheWalletAsTheLedger(std::optional<int> coin = std::nullopt);
  // The ledger's entries of the player with this reason.
  long Booked(std::string_view reason);
  // Junk for every bot but one, who has aces and calls the player's all-in; the board makes them a full house. The
  // cards go to the seats in the hand from the lowest up, the player's last.
  static std::string BustDeck(const std::vector<int>& bots, int aces);

  practice::Account m_account;

 private:
  void BuyIn(const Ref<SceneObject>& entry, std::string_view amount);
};

}  // namespace quellin
