#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/csv/coin_script.h"
#include "tests/support/client_journey.h"

namespace quellin {

// From home, as a player comes to an instant game: the slots tile, then the game's cell in the slot lobby's list; the
// wallet follows the servers' pushes.
class InstantGameJourney : public ClientJourney {
 protected:
  static constexpr int kCoin = Houses::kDefault;

  // Home first, and the ledger's balance there in `m_start`.
  void ArriveAt(const std::string& game);
  void Enter(const std::string& game);
  // By the slot layout's home button, with the wallet where the servers' ledger has it.
  void Leave();
  void ExpectWalletIsTheLedgers();
  // The refusal's popup, closed as a player closes it.
  void Dismiss(const std::string& message, std::string_view shot = "refused");
  Decimal Ledger();
  // As a player quits: the menu's "Quit the game", and "Quit" in the question. Gives how long the program went on
  // after that.
  double Quit();
  // From the title after a quit, where the player is still known.
  void PlayAgain();
  // The screen that a text's letters cover, as they stand or `drop` lower in the text's own units.
  Rect InkOnScreen(const Target& text, float drop = 0);
  // The screen that the letters of the amount won cover on their way up, from their rest 100 lower to where they stand
  // once risen.
  Rect WayOfTheAmountWon();
  // At Tower and Mines the amount won rises into the table's title row, centred on the table between the title and the
  // past games' button, over none of `board`, at every shape of window.
  void ExpectTheAmountWonInTheTitleRow(const std::vector<std::string>& board);

  practice::Account m_account;
  Decimal m_start;
};

}  // namespace quellin
