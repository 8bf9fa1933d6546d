/*
 * Keeps one row in the database for each fee paid into a tournament still being played. Keep()
 * adds it, Forget() removes it, and the constructor refunds what an earlier run left behind.
 */
#include "practice/tournament/tournament_entries.h"

#include "engine/base/log.h"
#include "practice/player/paid_at_start.h"
#include "practice/player/wallets.h"

namespace quellin::practice {

TournamentEntries::TournamentEntries(Servers& servers) : m_servers(servers) {
  servers.database.Run(R"(CREATE TABLE IF NOT EXISTS tournament_entries (
      account INTEGER NOT NULL REFERENCES accounts, coin INTEGER NOT NULL, fee TEXT NOT NULL,
      from_sub_coin TEXT NOT NULL))");
  // Runs before any Keep() of this run, so the unconditional DELETE in it can hit only rows of
  // earlier runs.
  PayBackLeftOver();
}

void TournamentEntries::Keep(AccountId account, int coin, Decimal fee, Decimal fromSubCoin) {
  m_servers.database.Run("INSERT INTO tournament_entries (account, coin, fee, from_sub_coin) VALUES (?, ?, ?, ?)",
                         {account, coin, fee, fromSubCoin});
}

void TournamentEntries::Forget(AccountId account) {
  m_servers.database.Run("DELETE FROM tournament_entries WHERE account = ?", {account});
}

void TournamentEntries::PayBackLeftOver() {
  int entries = 0;
  // The refunds and the deletion commit together, so a stop halfway cannot make the next start
  // refund an entry twice.
  m_servers.database.Transaction([&] {
    for (const Row& row : m_servers.database.Run("SELECT account, coin, fee, from_sub_coin FROM tournament_entries")) {
      PayBack(m_servers, row[0].Integer(), row[1].Int(), row[2].Amount(), row[3].Amount(), "tournament entry back");
      m_servers.Get<PaidAtStart>().Paid(row[0].Integer());
      ++entries;
    }
    m_servers.database.Run("DELETE FROM tournament_entries");
  });
  if (entries > 0) Log::Info("Tournament entries that the last servers left unplayed, now paid back: {}", entries);
}

PRACTICE_FEATURE(TournamentEntries);

}  // namespace quellin::practice
