#include "practice/instant/instant_play.h"

#include <set>

#include "data/csv/coin_script.h"
#include "instant/common/instant_errors.h"
#include "net/nats/messages.h"

namespace quellin::practice::Instant {
namespace {

constexpr int kCoin = Houses::kDefault;

// Has the players' clients fetch their wallets, once for all of a frame's bookings.
class WalletNotices final : public Tracked {
 public:
  explicit WalletNotices(Servers& servers) : m_servers(servers) {}

  void Due(AccountId account) {
    if (m_due.empty()) m_servers.timers.After(this, 0.f, &WalletNotices::Send);
    m_due.insert(account);
  }

 private:
  void Send() {
    for (const AccountId id : std::exchange(m_due, {})) {
      const std::optional<Account> account = m_servers.accounts.Find(id);
      if (!account || account->nickname.empty()) continue;
      m_servers.bus.SendCommand(Bus::TopicOf(account->nickname), NatsRecords::ServerCommand::Type::UpdateUserBuyin);
    }
  }

  Servers& m_servers;
  std::set<AccountId> m_due;
};

}  // namespace

void TakeStake(Call& call, Decimal bet, const std::vector<Decimal>& betList, const std::string& game) {
  Require(std::ranges::find(betList, bet) != betList.end(), InstantError::kBadStake);
  Require(call.servers.ledger.Debit(call.account.id, kCoin, bet, "instant " + game + " bet"), InstantError::kNoMoney);
  call.servers.Get<WalletNotices>().Due(call.account.id);
}

void PayReward(Call& call, Decimal reward, const std::string& game) {
  if (reward <= 0) return;
  call.servers.ledger.Credit(call.account.id, kCoin, reward, "instant " + game + " win");
  call.servers.Get<WalletNotices>().Due(call.account.id);
}

void Settle(Call& call, Decimal reward, const std::string& game) {
  if (reward <= 0) return;
  call.servers.ledger.Credit(call.account.id, kCoin, reward, "instant " + game + " settled");
  call.servers.Get<WalletNotices>().Due(call.account.id);
}

}  // namespace quellin::practice::Instant
