#include "practice/player/paid_at_start.h"

#include "net/http/routes/player.h"
#include "net/http/routes/player_info.h"
#include "practice/frame/commands.h"
#include "practice/frame/routes.h"
#include "practice/player/wallets.h"

namespace quellin::practice {

PaidAtStart::PaidAtStart(Servers& servers) : m_servers(servers) {
  servers.Get<WebApi>().Signed.Add(this, &PaidAtStart::OnSigned);
  servers.Get<Sockets>().SignedIn.Add(this, &PaidAtStart::OnSignedIn);
}

// A client that ran on at a table signs in there first, with its reconnect, and may be turned away, as by a tournament
// that these servers do not hold; its message bus finds the new broker a little later. It is told until it has
// fetched its wallet, for a while from its latest sign-in: a second socket that signs in lengthens the while.
void PaidAtStart::OnSignedIn(const Account& account) {
  if (!m_accounts.contains(account.id)) return;
  const bool isTelling = m_tellingsLeft.contains(account.id);
  m_tellingsLeft[account.id] = kTellings;
  if (!isTelling) Tell(account.id);
}

void PaidAtStart::Tell(AccountId account) {
  const auto left = m_tellingsLeft.find(account);
  if (left == m_tellingsLeft.end()) return;
  if (left->second == 0 || !m_accounts.contains(account)) return void(m_tellingsLeft.erase(left));
  --left->second;
  TellWallet(m_servers, account);
  m_servers.timers.After(this, kBetweenTellings, [this, account] { Tell(account); });
}

void PaidAtStart::OnSigned(const Account& account, const std::string& route) {
  if (!m_accounts.contains(account.id)) return;
  // Either answer carries the wallet as the ledger has it.
  if (route == PlayerUpdateWallet::GetRoute() || route == PlayerInfo::GetRoute()) {
    m_accounts.erase(account.id);
  } else {
    TellWallet(m_servers, account.id);
  }
}

}  // namespace quellin::practice
