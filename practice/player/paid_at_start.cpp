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
// fetched its wallet, for a while.
void PaidAtStart::OnSignedIn(const Account& account) {
  if (m_accounts.contains(account.id)) Tell(account.id, kTellings);
}

void PaidAtStart::Tell(AccountId account, int times) {
  if (times == 0 || !m_accounts.contains(account)) return;
  TellWallet(m_servers, account);
  m_servers.timers.After(this, kBetweenTellings, [this, account, times] { Tell(account, times - 1); });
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
