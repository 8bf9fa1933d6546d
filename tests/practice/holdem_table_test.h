#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/config.h"
#include "net/http/routes/limit.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "tests/practice/table_client.h"
#include "tests/support/practice_test.h"

namespace quellin::practice {

// A hold'em table of its own, where bots neither come nor go, and three accounts with 1,000 of the coin each and a
// buy-in of 100 asked for.
class HoldemTableTest : public PracticeTest {
 protected:
  HoldemTableTest() {
    Room& room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, kRule);
    m_room = room.name;
    m_table = Servers().Get<HoldemTables>().TableOf(m_room);
    m_table->SetBotsComeAndGo(false);
    for (size_t index = 0; index < 3; ++index) {
      m_accounts.push_back(SeededAccount(index));
      Servers().ledger.Credit(m_accounts.back().id, kCoin, 1000, "test");
      Servers().Get<Rooms>().SetBuyIn(m_accounts.back().id, {kCoin, 100});
      m_start.push_back(Money(index));
    }
  }

  TableClient& Sit(size_t index) {
    TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Join(Token(index), m_room);
    EXPECT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
    return client;
  }
  std::string Token(size_t index) { return Servers().tokens.Issue(TokenKind::Login, m_accounts.at(index)); }
  Decimal Money(size_t index) {
    const AccountId account = m_accounts.at(index).id;
    return Servers().ledger.Balance(account, kCoin) + Servers().ledger.Balance(account, kSubCoin);
  }
  // What the player has gained since the start: a buy-in is paid out of the sub coin first.
  Decimal Wallet(size_t index) { return Money(index) - m_start.at(index); }
  void LimitLosses(size_t index, Decimal daily) {
    const std::string body = ToJson(UpdateLossLimitSettingRequest{
        .houseSeq = kCoin, .lossLimitD1 = daily, .lossLimitD7 = daily * 7, .lossLimitD30 = daily * 30});
    const HttpReply reply = SignedPost(Config::WEB_SERVER_URL() + "Player/UpdateLossLimitSetting", body, Token(index));
    ASSERT_EQ(reply.status, 200);
  }
  // The loss of a coin in a cycle's window, as the limits report it to the client.
  Decimal ReportedLoss(size_t index, int coin = kCoin, LimitCycle cycle = LimitCycle::d1) {
    const HttpReply reply = SignedPost(Config::WEB_SERVER_URL() + "Player/GetLossLimitSettingInfo", "{}", Token(index));
    EXPECT_EQ(reply.status, 200);
    for (const LossLimitSetting& setting : FromJson<GetLossLimitSettingInfoResponse>(reply.body).list) {
      if (setting.houseSeq == coin && setting.lossLimitResetCycle == cycle) return setting.loss;
    }
    ADD_FAILURE() << "no loss of the coin";
    return 0;
  }
  // The nine-seat rule at 10/20 with an ante of 2; none when the tables lack it.
  static const BetRule2ScriptData* AnteRule() {
    const auto& rules = HoldemRules();
    const auto rule = std::ranges::find_if(rules, [](const auto& row) {
      return row.type == kCoin && row.people == 9 && row.big_blind == 20 && row.ante == 2;
    });
    return rule == rules.end() ? nullptr : &*rule;
  }
  bool UntilResults(TableClient& client, int results, Seconds limit = 120s) {
    return RunUntil([&] { return client.results >= results; }, limit);
  }

  std::string m_room;
  HoldemTable* m_table = nullptr;
  std::vector<Account> m_accounts;
  std::vector<Decimal> m_start;
  std::deque<TableClient> m_clients;
};

}  // namespace quellin::practice
