/*
 * Shows players their balances, books free charges, payments and refunds in the ledger, and sums
 * up what was won and lost by day. The ledger holds the money; the client's coin table tells which
 * sub coin goes with a coin, which `Pay`, `PayBack` and `Spendable` all go by. The start of an
 * entry's reason decides whether it belongs to a game, both for the daily results and for telling
 * the client. Other entries queue their account in `WalletPush` as soon as they are booked, while
 * a game's wait for a call of `TellWallet`.
 */
#include "practice/player/wallets.h"

#include <algorithm>
#include <set>

#include "data/csv/coin_script.h"
#include "net/http/routes/player.h"
#include "net/http/routes/virtual_currency.h"
#include "net/nats/messages.h"
#include "practice/app/player_info.h"

namespace quellin::practice {
namespace {

// Ties the start of a ledger reason to the two sums of a day's record that it counts in. Pointers
// to members let `DailyResults` pick the sum from the table without a branch for each game.
struct Game {
  std::string_view name;
  Decimal DateUseWalletInfo::* won;
  Decimal DateUseWalletInfo::* lost;
};

using Day = DateUseWalletInfo;
// The first name that the reason starts with wins, so no name here may begin with an earlier one.
// "baccara" also takes in reasons that start with "baccarat", and "instant" adds to the same sums
// as "slot".
constexpr Game kGames[] = {
    {"baccara", &Day::baccaraPlus, &Day::baccaraMinus}, {"blackjack", &Day::blackjackPlus, &Day::blackjackMinus},
    {"holdem", &Day::holdemPlus, &Day::holdemMinus},    {"slot", &Day::slotPlus, &Day::slotMinus},
    {"instant", &Day::slotPlus, &Day::slotMinus},       {"wheel", &Day::bigWheelPlus, &Day::bigWheelMinus},
    {"lotto", &Day::lottoPlus, &Day::lottoMinus},       {"tournament", &Day::tournamentPlus, &Day::tournamentMinus},
};

constexpr std::pair<int, int> kWelcome[] = {
    {Houses::kDefault, 1'000},         {102, 1'000},
    {Houses::kEditionPoint, 50},       {Houses::kSlotPoint, 100'000},
    {Houses::kBaccaratPoint, 100'000}, {Houses::kGold, 100'000},
    {Houses::kSilver, 500'000},
};

// For one dollar, by `CurrencySymbol`.
constexpr Decimal kCurrencyRates[] = {0,        1380, 1,  7.2_dec, 32,  150,   16000, 0.92_dec, 25000, 3.67_dec,
                                      3.75_dec, 90,   34, 4.5_dec, 120, 42000, 278,   57,       84};
// Dollars for one unit of the coin. `Rates` multiplies them by the currency's rate: coin 102 in
// the currency at index 1 gives 0.25 * 1380 = 345.
constexpr std::pair<int, Decimal> kDollarPrices[] = {{101, 1}, {102, 0.25_dec}, {111, 0.18_dec}};

// The client counts a day's charges left out of ten and says so, so the server allows that many.
constexpr int kChargeTo = 100'000, kChargeBelow = 10'000, kChargesPerDay = 10;

struct GoldCharges {
  // The count holds only for the UTC day stored with it, so a new day starts again at 0 without
  // anything being reset.
  int CountToday() const { return day == DateTime::UtcNow().Date() ? count : 0; }

  DateTime day;
  int count = 0;
  RECORD_FIELDS(day, count)
};

// Gives a pointer into the constant table, which stays valid, or null where the reason is not a
// game's.
const Game* GameOf(const Ledger::Entry& entry) {
  const auto found =
      std::ranges::find_if(kGames, [&](const Game& game) { return entry.reason.starts_with(game.name); });
  return found == std::end(kGames) ? nullptr : found;
}

// Has a player's client fetch its wallet, once for all the entries of a frame.
class WalletPush final : public Tracked {
 public:
  explicit WalletPush(Servers& servers) : m_servers(servers) {
    servers.ledger.Changed.Add(this, &WalletPush::OnBooked);
  }

  void Due(AccountId account) {
    // Has to look before the insert: only the first account of a batch sets the timer, and those
    // that follow join the set, which also drops repeats.
    if (m_due.empty()) m_servers.timers.After(this, 0.f, &WalletPush::Send);
    m_due.insert(account);
  }

 private:
  void OnBooked(const Ledger::Entry& entry) {
    if (!IsPlay(entry)) Due(entry.account);
  }

  void Send() {
    // The set is emptied before anything is sent, so an account that falls due during the loop
    // starts a new batch with its own timer instead of changing the set being walked.
    for (const AccountId id : std::exchange(m_due, {})) {
      const std::optional<Account> account = m_servers.accounts.Find(id);
      // The topic is made from the nickname, so an account without one cannot be addressed.
      if (!account || account->nickname.empty()) continue;
      m_servers.bus.SendCommand(Bus::TopicOf(account->nickname), NatsRecords::ServerCommand::Type::UpdateUserBuyin);
    }
  }

  Servers& m_servers;
  std::set<AccountId> m_due;
};

}  // namespace

void TellWallet(Servers& servers, AccountId account) { servers.Get<WalletPush>().Due(account); }

namespace {

void FillWallet(Call& call, PlayerInfoResponse& info) {
  // Comes before the balances are read, so that a new player's first answer already shows the
  // welcome amounts.
  Welcome(call.servers, call.account.id);
  info.pwil = WalletsOf(call.servers, call.account.id);
  info.diamond = call.servers.ledger.Balance(call.account.id, Houses::kDiamond).ToInt();
}

PlayerUpdateWalletResponse UpdateWallet(Call& call, const PlayerUpdateWallet&) {
  return {.pwil = WalletsOf(call.servers, call.account.id)};
}

PlayerChargeGoldResponse ChargeGold(Call& call, const PlayerChargeGold&) {
  const int used = call.servers.accounts.Load<GoldCharges>(call.account.id).CountToday();
  const Decimal gold = call.servers.ledger.Balance(call.account.id, Houses::kGold);
  // The count is checked before the balance, so a player who fails both is told of the count.
  Require(used < kChargesPerDay, PlayerChargeGoldResponse::ERROR_OVER_CHARGE_COUNT);
  Require(gold < kChargeBelow, PlayerChargeGoldResponse::ERROR_OVER_MIN_VALUE);
  // Fills up to `kChargeTo` instead of adding it: with 4,000 held, 96,000 is booked. The reason is
  // not a game's, so the booking also has the client fetch its wallet.
  call.servers.ledger.Credit(call.account.id, Houses::kGold, kChargeTo - gold, "free charge");
  call.servers.accounts.Store(call.account.id, GoldCharges{DateTime::UtcNow().Date(), used + 1});
  return {.gold = kChargeTo, .count = used + 1};
}

UseWalletAllCoinInfoResponse DailyResults(Call& call, const UseWalletAllCoinInfoRequest& request) {
  UseWalletAllCoinInfoResponse response{.nowDate = DateTime::UtcNow()};
  // The number of days includes today: 1 starts at today's midnight in UTC, 7 goes back six days
  // before it. Zero and negative numbers count as 1.
  const DateTime since = response.nowDate.Date().AddDays(1 - std::clamp(request.day, 1, 366));
  // Sorted by day and then by coin, which is also the order of the answer.
  std::map<std::pair<DateTime, int>, Day> days;
  for (const Ledger::Entry& entry : call.servers.ledger.History(call.account.id, since)) {
    const Game* game = GameOf(entry);
    if (!game) continue;
    const Day blank{.nickname = call.account.nickname, .date = entry.time.Date(), .houseSeq = entry.coin};
    // The blank record is used only for the first entry of a day and coin; later ones find the
    // record already there and add to it.
    Day& day = days.try_emplace({blank.date, entry.coin}, blank).first->second;
    // The sign picks the sum and both sums grow upwards: -300 for "holdem" adds 300 to
    // `holdemMinus`.
    day.*(entry.amount > 0 ? game->won : game->lost) += entry.amount.Abs();
  }
  for (const auto& [key, day] : days) response.list.push_back(day);
  return response;
}

VirtualCurrencyGetCoinConversionRateResponse Rates(Call&, const VirtualCurrencyGetCoinConversionRateRequest& request) {
  VirtualCurrencyGetCoinConversionRateResponse response;
  // Keeps the index inside the table, 1 to 18, and refuses 0, whose rate is only a filler.
  Require(request.currencySymbol > 0 && request.currencySymbol < std::ssize(kCurrencyRates), response.INVALID_REQUEST);
  for (const auto& [coin, dollars] : kDollarPrices) {
    // The answer follows the order of the price table. A coin asked for twice appears once, and
    // one without a price is left out.
    if (std::ranges::count(request.houseSeq, coin) == 0) continue;
    response.conversionRates.push_back({coin, dollars * kCurrencyRates[request.currencySymbol]});
  }
  return response;
}

}  // namespace

void Welcome(Servers& servers, AccountId account) {
  // `FillWallet` calls this each time, so an account with balances has to come through unchanged.
  if (!servers.ledger.Balances(account).empty()) return;
  for (const auto& [coin, amount] : kWelcome) servers.ledger.Credit(account, coin, amount, "welcome");
}

bool IsPlay(const Ledger::Entry& entry) { return GameOf(entry) != nullptr; }

std::vector<PlayerWalletInfo> WalletsOf(Servers& servers, AccountId account) {
  // A copy, because `operator[]` below adds a zero for a coin without a balance.
  std::map<int, Decimal> balances = servers.ledger.Balances(account);
  std::vector<PlayerWalletInfo> wallets;
  for (const CoinMultipleScriptData& row : TableOf<CoinMultipleScript>().GetList()) {
    // A coin that is no longer active stays on the list for a player whose balances still include
    // it.
    if (!row.active && !balances.contains(row.houseSeq)) continue;
    const int charges = row.houseSeq == Houses::kGold ? servers.accounts.Load<GoldCharges>(account).CountToday() : 0;
    wallets.push_back({.houseName = row.coin,
                       .houseSeq = row.houseSeq,
                       .subCoinSeq = row.subCoin,
                       .point = balances[row.houseSeq],
                       .chargeCount = charges});
  }
  return wallets;
}

Decimal Spendable(Servers& servers, AccountId account, int coin, SubCoin subCoin) {
  // Null when the sub coin is not to be used or the table does not have the coin; then the coin's
  // own balance counts alone.
  const CoinMultipleScriptData* row = subCoin == SubCoin::Used ? TableOf<CoinMultipleScript>().Find(coin) : nullptr;
  return servers.ledger.Balance(account, coin) + (row ? servers.ledger.Balance(account, row->subCoin) : Decimal());
}

std::optional<Paid> Pay(Servers& servers, AccountId account, int coin, Decimal price, const std::string& reason,
                        SubCoin subCoin, std::optional<Decimal> subCoinAtMost) {
  const CoinMultipleScriptData* row = TableOf<CoinMultipleScript>().Find(coin);
  // Refused before anything is booked. The row is also needed below to name the sub coin.
  if (!row || price < 0) return std::nullopt;
  // The smallest of the price, the sub coin's balance and the limit. For a price of 500 with 120
  // in the sub coin, 120 comes from there and 380 from the coin; with a limit of 50 it is 50 and
  // 450. A missing limit falls back to the price and so limits nothing.
  const Decimal fromSubCoin =
      subCoin == SubCoin::Used
          ? std::min({price, servers.ledger.Balance(account, row->subCoin), subCoinAtMost.value_or(price)})
          : Decimal();
  const Paid paid{.coin = price - fromSubCoin, .subCoin = fromSubCoin};
  // The coin's share goes first because it is the one that may not be covered: the sub coin's was
  // already cut to its balance. If this debit fails, `||` stops before the sub coin is touched.
  if (!servers.ledger.Debit(account, coin, paid.coin, reason) ||
      !servers.ledger.Debit(account, row->subCoin, paid.subCoin, reason)) {
    return std::nullopt;
  }
  return paid;
}

void PayBack(Servers& servers, AccountId account, int coin, Decimal amount, Decimal fromSubCoin,
             const std::string& reason) {
  const CoinMultipleScriptData* row = TableOf<CoinMultipleScript>().Find(coin);
  // With 120 taken from the sub coin, 300 paid back splits into 120 and 180, while 80 goes wholly
  // to the sub coin. The amount must not be negative, since `std::clamp` needs its lower bound to
  // be no higher than the upper one.
  const Decimal toSubCoin = row && row->subCoin > 0 ? std::clamp(fromSubCoin, Decimal(), amount) : Decimal();
  if (toSubCoin > 0) servers.ledger.Credit(account, row->subCoin, toSubCoin, reason);
  // Shares of zero are not booked, so paying back nothing leaves no entry.
  if (amount > toSubCoin) servers.ledger.Credit(account, coin, amount - toSubCoin, reason);
}

PRACTICE_FEATURE(WalletPush);
PRACTICE_PLAYER_INFO(FillWallet);
PRACTICE_ROUTES(UpdateWallet, ChargeGold, DailyResults, Rates);

}  // namespace quellin::practice
