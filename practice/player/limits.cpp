/*
 * Keeps the limits that players set on losses, deposits and withdrawals, and works out how much of
 * them is used. Only chosen limits are stored; the use is summed at each request from the ledger's
 * recent entries and, for losses, corrected by the chips at the hold'em tables. UsedIn sums one
 * coin, LostIn adds the sub coin and the tables, and LossLeft turns that into the room left under
 * the tightest limit. The windows come from WindowStart, so ledger sums and table chips must be
 * asked for the same cycle.
 */
#include "practice/player/limits.h"

#include "data/csv/coin_script.h"
#include "net/http/routes/limit.h"
#include "practice/frame/routes.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/wallets.h"

namespace quellin::practice {
namespace {

constexpr int kChangesPerMonth = 2;

struct CoinLimit {
  // The count belongs to the month of the last change, so it needs no reset: two changes in March
  // read as 0 in April.
  int ChangesThisMonth() const {
    const DateTime now = DateTime::UtcNow();
    return changed.Year() == now.Year() && changed.Month() == now.Month() ? changes : 0;
  }

  int coin = 0;
  LimitType type{};
  // Indexed by CycleIndex, so there has to be one for each of kLimitCycles.
  std::vector<Decimal> amounts;  // by cycle
  DateTime changed;
  int changes = 0;
  RECORD_FIELDS(coin, type, amounts, changed, changes)
};

// Only those that the player has changed.
struct ChosenLimits {
  std::vector<CoinLimit> limits;
  RECORD_FIELDS(limits)

  CoinLimit& Of(int coin, LimitType type) {
    for (CoinLimit& limit : limits) {
      if (limit.coin == coin && limit.type == type) return limit;
    }
    // The defaults for the longer cycles are 5 and 10 times the daily one: 100,000, 500,000 and
    // 1,000,000 for a crypto coin.
    const Decimal daily = Houses::IsCrypto(coin) ? 100'000 : 100'000'000;
    // The reference points into the vector, and a later call that adds a limit may move it: use it
    // up before calling again.
    return limits.emplace_back(CoinLimit{coin, type, {daily, daily * 5, daily * 10}});
  }
};

std::vector<Ledger::Entry> RecentEntries(Call& call) {
  // Reaches back one full longest cycle from now. A running window began at most its own length
  // ago, so these entries cover the windows of the shorter cycles too.
  return call.servers.ledger.History(call.account.id, DateTime::UtcNow().AddDays(-CycleDays(LimitCycle::d30)));
}

// Losses and withdrawals are negative in the ledger, so their sum is turned around at the end:
// play entries of -500 and +200 give a loss of 300. A net gain comes out as a negative loss.
Decimal UsedIn(const std::vector<Ledger::Entry>& entries, int coin, LimitType type, LimitCycle cycle) {
  const DateTime start = WindowStart(cycle);
  Decimal sum;
  for (const Ledger::Entry& entry : entries) {
    const bool counts = type == LimitType::LOSS
                            ? IsPlay(entry)
                            : entry.reason.starts_with(type == LimitType::DEPOSIT ? "deposit" : "withdrawal");
    if (counts && entry.coin == coin && entry.time >= start) sum += entry.amount;
  }
  return type == LimitType::DEPOSIT ? sum : -sum;
}

// What the account has at the hold'em tables that would go back into a coin: now, and as the cycle's window began.
struct AtTables {
  Decimal now, atStart;
};

// A coin's own seats, and its part of the seats of the coins whose sub coin it is: the chips that leave a table go
// back into the sub coin first, up to what it paid for them.
AtTables HeldFor(Servers& servers, AccountId account, int coin, LimitCycle cycle) {
  const TableChips& tables = servers.Get<TableChips>();
  AtTables held{tables.HeldBy(account, coin).chips, tables.HeldAsWindowBegan(account, coin, cycle).chips};
  for (const CoinMultipleScriptData& row : TableOf<CoinMultipleScript>().GetList()) {
    // A row that names itself as its sub coin is skipped, as its seats are counted above.
    if (row.subCoin != coin || row.houseSeq == coin) continue;
    held.now += tables.HeldBy(account, row.houseSeq).fromSubCoin;
    held.atStart += tables.HeldAsWindowBegan(account, row.houseSeq, cycle).fromSubCoin;
  }
  return held;
}

// A coin's loss takes in what its sub coin paid for it: the tables spend the sub coin first. Chips at a hold'em table
// are not lost while they stay there, whatever bought them: a buy-in is lost as the hands take it. So are the chips
// that a seat held as the window began, bought before it, which the window's hands may take and its cash-out pays
// back: the window counts what its hands took, and a gain once it is cashed out.
Decimal LostIn(const std::vector<Ledger::Entry>& entries, int coin, LimitCycle cycle, const AtTables& held) {
  const CoinMultipleScriptData* row = TableOf<CoinMultipleScript>().Find(coin);
  // 0 means no sub coin, also for a coin without a row.
  const int subCoin = row && row->subCoin > 0 ? row->subCoin : 0;
  Decimal lost = UsedIn(entries, coin, LimitType::LOSS, cycle);
  Decimal boughtIn = BoughtInWindow(entries, coin, cycle);
  if (subCoin > 0) {
    lost += UsedIn(entries, subCoin, LimitType::LOSS, cycle);
    boughtIn += BoughtInWindow(entries, subCoin, cycle);
  }
  // With 1,000 both lost and bought in, and none held at the start, 700 chips now leave a loss of
  // 300. With 1,500 now, the min stops at 1,000 and the loss is 0: the 500 won count only after
  // the cash-out. Chips from before the window work alike: 400 at the start and 300 now, without
  // entries, are a loss of 100.
  return lost + held.atStart - std::min(held.now, boughtIn + held.atStart);
}

// Requests number the kinds from 1.
LimitType TransferType(int requested, int coin, int error) {
  // So 2 becomes LimitType 1 and 3 becomes 2. Other numbers, 1 included, are refused with the
  // caller's error, as is a coin without a row.
  Require((requested == 2 || requested == 3) && TableOf<CoinMultipleScript>().Find(coin), error);
  return LimitType{requested - 1};
}

template <class Response>
Response Change(Call& call, int coin, LimitType type, const std::vector<Decimal>& amounts) {
  // Testing the smallest amount tests them all: a single 0 or negative one refuses the change.
  Require(std::ranges::min(amounts) > 0 && TableOf<CoinMultipleScript>().Find(coin), Response::ERROR_INVALID_REQUEST);
  auto chosen = call.servers.accounts.Load<ChosenLimits>(call.account.id);
  CoinLimit& limit = chosen.Of(coin, type);
  const int used = limit.ChangesThisMonth();
  Require(used < kChangesPerMonth, Response::ERROR_CHANGE_COUNT);
  // Writes through the reference into the loaded record, which is then stored whole. The count was
  // read before, as this replaces the month it depends on: a first change stores 1, a second 2,
  // and a third in the same month is refused above.
  limit = {coin, type, amounts, DateTime::UtcNow(), used + 1};
  call.servers.accounts.Store(call.account.id, chosen);
  const std::string time = limit.changed.ToString();
  return {{}, time, time, time};
}

GetLossLimitSettingInfoResponse LossLimits(Call& call, const GetLossLimitSettingInfoRequest&) {
  // A working copy: the default limits that Of adds to it below are not stored.
  auto chosen = call.servers.accounts.Load<ChosenLimits>(call.account.id);
  const std::vector<Ledger::Entry> entries = RecentEntries(call);
  // Silver's own entries alone, without the sub coin and table chips that the list below takes in.
  GetLossLimitSettingInfoResponse response{.silverTodayLoss =
                                               UsedIn(entries, Houses::kSilver, LimitType::LOSS, LimitCycle::d1)};
  for (const CoinMultipleScriptData& coin : TableOf<CoinMultipleScript>().GetList()) {
    const CoinLimit& limit = chosen.Of(coin.houseSeq, LimitType::LOSS);
    for (const LimitCycle cycle : kLimitCycles) {
      const AtTables held = HeldFor(call.servers, call.account.id, coin.houseSeq, cycle);
      response.list.push_back({.houseSeq = coin.houseSeq,
                               .loss = LostIn(entries, coin.houseSeq, cycle, held),
                               .lossLimit = limit.amounts.at(CycleIndex(cycle)),
                               .lossLimitResetCycle = cycle,
                               .lossLimitStartTime = WindowStart(cycle).ToString(),
                               .lossLimitChangeTime = limit.changed.ToString(),
                               .lossLimitChangeCount = limit.ChangesThisMonth()});
    }
  }
  return response;
}

UpdateLossLimitSettingResponse ChangeLossLimit(Call& call, const UpdateLossLimitSettingRequest& request) {
  return Change<UpdateLossLimitSettingResponse>(call, request.houseSeq, LimitType::LOSS,
                                                {request.lossLimitD1, request.lossLimitD7, request.lossLimitD30});
}

GetLimitSettingInfoResponse TransferLimits(Call& call, const GetLimitSettingInfoRequest& request) {
  GetLimitSettingInfoResponse response;
  const LimitType type = TransferType(request.type, request.houseSeq, response.ERROR_COIN_KIND);
  // Copied, not bound to a reference: the record that Of points into is gone at the end of this
  // statement.
  const CoinLimit limit = call.servers.accounts.Load<ChosenLimits>(call.account.id).Of(request.houseSeq, type);
  const std::vector<Ledger::Entry> entries = RecentEntries(call);
  for (const LimitCycle cycle : kLimitCycles) {
    response.list.push_back({.houseSeq = request.houseSeq,
                             .limitCoin = limit.amounts.at(CycleIndex(cycle)),
                             .changeCnt = limit.ChangesThisMonth(),
                             .resetCycle = cycle,
                             .limitStartTime = WindowStart(cycle).ToString(),
                             .limitChangeTime = limit.changed.ToString(),
                             .type = type,
                             .coin = UsedIn(entries, request.houseSeq, type, cycle)});
  }
  return response;
}

UpdateLimitSettingResponse ChangeTransferLimit(Call& call, const UpdateLimitSettingRequest& request) {
  const LimitType type = TransferType(request.type, request.houseSeq, UpdateLimitSettingResponse::ERROR_COIN_KIND);
  return Change<UpdateLimitSettingResponse>(call, request.houseSeq, type,
                                            {request.limitD1, request.limitD7, request.limitD30});
}

VirtualCurrencyWalletInquiryResponse Inquiry(Call& call, const VirtualCurrencyWalletInquiry& request) {
  VirtualCurrencyWalletInquiryResponse response;
  const auto start = DateTime::TryParse(request.startTime), end = DateTime::TryParse(request.endTime);
  Require(start && end, response.ERROR_TIME_FORMAT);
  // Takes the list by value, so it can filter it and hand it back while the loaded record stays
  // whole.
  const auto select = [&](std::vector<VirtualCurrencyLogData> entries, Decimal& total) {
    // The request's times have no fraction of a second.
    std::erase_if(entries, [&](const VirtualCurrencyLogData& entry) {
      // Keeps the whole last second: an end of 12:00:00 still takes an entry at 12:00:00.7, but
      // not one at 12:00:01.
      return entry.walletIndex != request.walletIndex || entry.wrtime < *start ||
             (entry.wrtime - *end).TotalSeconds() >= 1;
    });
    for (const VirtualCurrencyLogData& entry : entries) {
      // Transfers with another outcome stay in the list but do not add to the total.
      if (entry.action == "Success") total += Decimal::Parse(entry.amount);
    }
    return entries;
  };
  const auto transfers = call.servers.accounts.Load<CoinTransfers>(call.account.id);
  response.withdrawalList = select(transfers.withdrawals, response.totalWithdrawal);
  response.depositList = select(transfers.deposits, response.totalDeposit);
  return response;
}

}  // namespace

DateTime WindowStart(LimitCycle cycle) {
  // The integer division below rounds down to a whole number of cycles. With a length of 7 days,
  // day 738,000 falls in the window that began on day 737,996. Windows thus start at midnight UTC,
  // are the same for all accounts, and do not follow calendar months.
  const int64_t length = CycleDays(cycle) * TimeSpan::kTicksPerDay;
  return DateTime::FromTicks(DateTime::UtcNow().Ticks() / length * length, TimeKind::Utc);
}

Decimal BoughtInWindow(const std::vector<Ledger::Entry>& entries, int coin, LimitCycle cycle) {
  const DateTime start = WindowStart(cycle);
  Decimal paid;
  for (const Ledger::Entry& entry : entries) {
    // Buy-ins are debits with negative amounts; subtracting them makes the result positive.
    if (entry.reason == "holdem buy-in" && entry.coin == coin && entry.time >= start) paid -= entry.amount;
  }
  return paid;
}

Decimal LossLeft(Servers& servers, AccountId account, int coin) {
  const CoinLimit limit = servers.accounts.Load<ChosenLimits>(account).Of(coin, LimitType::LOSS);
  const auto entries = servers.ledger.History(account, DateTime::UtcNow().AddDays(-CycleDays(LimitCycle::d30)));
  std::optional<Decimal> left;
  for (const LimitCycle cycle : kLimitCycles) {
    const Decimal room =
        limit.amounts.at(CycleIndex(cycle)) - LostIn(entries, coin, cycle, HeldFor(servers, account, coin, cycle));
    // The first cycle sets the value and later ones can only lower it: rooms of 40, 900 and 2,000
    // leave 40. A room below 0 is kept, so callers must expect negative results.
    left = std::min(left.value_or(room), room);
  }
  return *left;
}

PRACTICE_ROUTES(LossLimits, ChangeLossLimit, TransferLimits, ChangeTransferLimit, Inquiry);

}  // namespace quellin::practice
