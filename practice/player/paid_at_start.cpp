#include "practice/player/paid_at_start.h"

#include "net/http/routes/player.h"
#include "net/http/routes/player_info.h"
#include "practice/frame/routes.h"
#include "practice/player/wallets.h"

namespace quellin::practice {

PaidAtStart::PaidAtStart(Servers& servers) : m_servers(servers) {
  servers.Get<WebApi>().Signed.Add(this, &PaidAtStart::OnSigned);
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
