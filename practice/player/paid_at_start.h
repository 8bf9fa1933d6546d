#pragma once

#include <map>
#include <set>

#include "practice/frame/servers.h"

namespace quellin::practice {

// Money that the servers pay back as they start, for what the servers before them left unsettled, reaches wallets
// while no client is connected to hear of it. A client that ran on through the restart still shows the wallet without
// it: it is told whenever it is heard from, until it has fetched its wallet. `servers.Get<PaidAtStart>()`.
class PaidAtStart final : public Tracked {
 public:
  explicit PaidAtStart(Servers& servers);

  void Paid(AccountId account) { m_accounts.insert(account); }

 private:
  static constexpr int kTellings = 10;
  static constexpr Seconds kBetweenTellings{2.f};

  void OnSigned(const Account& account, const std::string& route);
  void OnSignedIn(const Account& account);
  void Tell(AccountId account);

  Servers& m_servers;
  std::set<AccountId> m_accounts;
  // Those being told every 2 s, with how many times more: once each period, however many of their sockets sign in.
  std::map<AccountId, int> m_tellingsLeft;
};

}  // namespace quellin::practice
