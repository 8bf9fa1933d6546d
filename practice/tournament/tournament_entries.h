#pragma once

#include "practice/frame/servers.h"

namespace quellin::practice {

// The entry fees of those still playing the tournament, kept in the database in the same transactions as the ledger
// entries that paid them and the places that end them. Servers that stop or are killed before the tournament ends
// take it away from its players, who can never win their places now: the next start pays back every entry still
// kept. A player whose place was fixed has had the tournament paid for. `servers.Get<TournamentEntries>()`.
class TournamentEntries final : public Tracked {
 public:
  explicit TournamentEntries(Servers& servers);

  void Keep(AccountId account, int coin, Decimal fee, Decimal fromSubCoin);
  // The player's place is fixed.
  void Forget(AccountId account);

 private:
  void PayBackLeftOver();

  Servers& m_servers;
};

}  // namespace quellin::practice
