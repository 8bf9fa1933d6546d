/*
 * Keeps a database row for the chips at each hold'em seat, and pays out at the next start whatever
 * rows are left. Keep and Forget replace and remove a seat's row, while chips left in an
 * unfinished hand go under a seat number that no real seat has. Before a row changes, the
 * account's total in that coin is saved once per loss limit window, which HeldAsWindowBegan later
 * reads. The constructor prepares the tables, then pays back the leftovers and remembers the seats
 * for TakePaidSeat.
 */
#include "practice/holdem/table_chips.h"

#include "data/csv/coin_script.h"
#include "engine/base/log.h"
#include "practice/player/limits.h"
#include "practice/player/paid_at_start.h"
#include "practice/player/wallets.h"

namespace quellin::practice {
namespace {

// In place of a seat: the chips of one who has left the hand that holds them.
constexpr int kLeftInHand = -1;

}  // namespace

TableChips::TableChips(Servers& servers) : m_servers(servers) {
  servers.database.Run(R"(CREATE TABLE IF NOT EXISTS holdem_chips (
      room TEXT NOT NULL, seat INTEGER NOT NULL, account INTEGER NOT NULL REFERENCES accounts,
      coin INTEGER NOT NULL, chips TEXT NOT NULL, from_sub_coin TEXT NOT NULL,
      is_private INTEGER NOT NULL DEFAULT 0))");
  // A folder from before the tables' privacy was kept: its seats were taken as public ones.
  if (!servers.database.First("SELECT 1 FROM pragma_table_info('holdem_chips') WHERE name = 'is_private'")) {
    // The CREATE above leaves a table that exists as it is, so the column has to be added here.
    // Its default fills the old rows with 0.
    servers.database.Run("ALTER TABLE holdem_chips ADD COLUMN is_private INTEGER NOT NULL DEFAULT 0");
  }
  // Has to be asked before the table is created below; afterwards the answer would be yes on every
  // start.
  const bool keptAsWindowsBegan =
      servers.database
          .First("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'holdem_chips_as_window_began'")
          .has_value();
  // By cycle, the loss limits' own numbers; a row whose window has gone by stands for nothing.
  servers.database.Run(R"(CREATE TABLE IF NOT EXISTS holdem_chips_as_window_began (
      account INTEGER NOT NULL REFERENCES accounts, coin INTEGER NOT NULL, cycle INTEGER NOT NULL,
      window_start INTEGER NOT NULL, chips TEXT NOT NULL, from_sub_coin TEXT NOT NULL,
      PRIMARY KEY (account, coin, cycle)))");
  // Comes last, as it reads the privacy column and writes to the windows' table.
  PayBackLeftOver(keptAsWindowsBegan);
}

void TableChips::Keep(const Room& room, int seat, AccountId account, int coin, Decimal chips, Decimal fromSubCoin) {
  m_servers.database.Transaction([&] {
    // The table has no unique key on room and seat, so without this a second row would count the
    // chips twice. Forget also saves the old total first: when 1000 becomes 1500, it stores 1000
    // and deletes the row, and the save on the next line, which now finds 0, is turned down
    // because the window has its entry.
    Forget(room.name, seat);
    KeepAsWindowsBegan(account, coin);
    m_servers.database.Run(
        "INSERT INTO holdem_chips (room, seat, account, coin, chips, from_sub_coin, is_private) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {room.name, seat, account, coin, chips, fromSubCoin, room.isPrivate ? 1 : 0});
  });
}

void TableChips::Forget(const std::string& room, int seat) {
  // Must precede the delete, as the row tells whose chips they are and how many.
  KeepAsWindowsBeganAt(room, seat);
  m_servers.database.Run("DELETE FROM holdem_chips WHERE room = ? AND seat = ?", {room, seat});
}

// Adds a row without removing others, since several players may leave the same hand. They all
// share one seat number, so ForgetLeftInHand clears them together.
void TableChips::KeepLeftInHand(const std::string& room, AccountId account, int coin, Decimal chips,
                                Decimal fromSubCoin) {
  KeepAsWindowsBegan(account, coin);
  m_servers.database.Run(
      "INSERT INTO holdem_chips (room, seat, account, coin, chips, from_sub_coin) VALUES (?, ?, ?, ?, ?, ?)",
      {room, kLeftInHand, account, coin, chips, fromSubCoin});
}

void TableChips::ForgetLeftInHand(const std::string& room) { Forget(room, kLeftInHand); }

TableChips::Held TableChips::HeldBy(AccountId account, int coin) const {
  Held held;
  for (const Row& row : m_servers.database.Run(
           "SELECT chips, from_sub_coin FROM holdem_chips WHERE account = ? AND coin = ?", {account, coin})) {
    const Decimal chips = row[0].Amount();
    held.chips += chips;
    // As a cash-out pays it back.
    held.fromSubCoin += std::clamp(row[1].Amount(), Decimal(), chips);
  }
  return held;
}

TableChips::Held TableChips::HeldAsWindowBegan(AccountId account, int coin, LimitCycle cycle) const {
  // The window's start has to match, so an entry from an earlier window is passed over.
  const std::optional<Row> kept = m_servers.database.First(
      "SELECT chips, from_sub_coin FROM holdem_chips_as_window_began "
      "WHERE account = ? AND coin = ? AND cycle = ? AND window_start = ?",
      {account, coin, ToInt(cycle), WindowStart(cycle)});
  // Unchanged since the window began.
  if (!kept) return HeldBy(account, coin);
  return {(*kept)[0].Amount(), (*kept)[1].Amount()};
}

void TableChips::KeepAsWindowsBegan(AccountId account, int coin) {
  const Held held = HeldBy(account, coin);
  for (const LimitCycle cycle : kLimitCycles) KeepAsWindowBegan(account, coin, cycle, held);
}

void TableChips::KeepAsWindowBegan(AccountId account, int coin, LimitCycle cycle, const Held& held) {
  // The first save in a window wins. A later one with the same start fails the WHERE and changes
  // nothing, while one from a newer window overwrites the entry, so there is at most one row per
  // account, coin and cycle.
  m_servers.database.Run(
      "INSERT INTO holdem_chips_as_window_began (account, coin, cycle, window_start, chips, from_sub_coin) "
      "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account, coin, cycle) DO UPDATE SET "
      "window_start = excluded.window_start, chips = excluded.chips, from_sub_coin = excluded.from_sub_coin "
      "WHERE window_start < excluded.window_start",
      {account, coin, ToInt(cycle), WindowStart(cycle), held.chips, held.fromSubCoin});
}

void TableChips::KeepAsWindowsBeganByLedger(AccountId account, int coin) {
  const Held held = HeldBy(account, coin);
  const CoinMultipleScriptData* row = TableOf<CoinMultipleScript>().Find(coin);
  const int subCoin = row && row->subCoin > 0 ? row->subCoin : 0;
  const auto entries = m_servers.ledger.History(account, DateTime::UtcNow().AddDays(-CycleDays(LimitCycle::d30)));
  for (const LimitCycle cycle : kLimitCycles) {
    const Decimal fromSubCoin = subCoin > 0 ? BoughtInWindow(entries, subCoin, cycle) : Decimal();
    // With 1000 held, 400 of it from the sub coin, and buy-ins in the window of 300 in the coin
    // and 200 from the sub coin, this gives 500, of which 200 from the sub coin. Where the buy-ins
    // exceed what is left at the tables, the clamp makes it 0.
    const Decimal chips =
        std::clamp(held.chips - BoughtInWindow(entries, coin, cycle) - fromSubCoin, Decimal(), held.chips);
    KeepAsWindowBegan(account, coin, cycle, {chips, std::clamp(held.fromSubCoin - fromSubCoin, Decimal(), chips)});
  }
}

void TableChips::KeepAsWindowsBeganAt(const std::string& room, int seat) {
  // One seat number can stand for several accounts here, namely those who left a hand, and
  // DISTINCT saves each account and coin once.
  for (const Row& row : m_servers.database.Run(
           "SELECT DISTINCT account, coin FROM holdem_chips WHERE room = ? AND seat = ?", {room, seat})) {
    KeepAsWindowsBegan(row[0].Integer(), row[1].Int());
  }
}

std::optional<TableChips::PaidSeat> TableChips::TakePaidSeat(AccountId account, const std::string& room) {
  const auto found = m_paidSeats.find({account, room});
  if (found == m_paidSeats.end()) return std::nullopt;
  // Copied before the erase, which would leave a reference dangling. With the entry gone, a second
  // request for the same seat finds nothing.
  const PaidSeat paid = found->second;
  m_paidSeats.erase(found);
  return paid;
}

void TableChips::PayBackLeftOver(bool keptAsWindowsBegan) {
  int seats = 0;
  // The payments and the final delete commit together: a start that is cut short leaves the rows
  // for the next one and has paid nothing.
  m_servers.database.Transaction([&] {
    for (const Row& row : m_servers.database.Run(
             "SELECT room, seat, account, coin, chips, from_sub_coin, is_private FROM holdem_chips")) {
      const AccountId account = row[2].Integer();
      // The rows stay until the loop is done, so the total saved here covers all the account's
      // seats in the coin, including those already paid back in this loop.
      if (keptAsWindowsBegan) {
        KeepAsWindowsBegan(account, row[3].Int());
      } else {
        KeepAsWindowsBeganByLedger(account, row[3].Int());
      }
      // The client that ran on may ask for the room by its name.
      m_servers.Get<Rooms>().KeepFree(row[0].Text());
      const PaidSeat paid{.coin = row[3].Int(),
                          .chips = row[4].Amount(),
                          .fromSubCoin = row[5].Amount(),
                          .isPrivate = row[6].Int() != 0};
      if (paid.chips > 0) {
        PayBack(m_servers, account, paid.coin, paid.chips, paid.fromSubCoin, "holdem cash-out");
        m_servers.Get<PaidAtStart>().Paid(account);
        // Chips left in a hand are paid back too, but their owner had given up the seat, so there
        // is none to return to.
        if (row[1].Int() != kLeftInHand) m_paidSeats[{account, row[0].Text()}] = paid;
      }
      ++seats;
    }
    m_servers.database.Run("DELETE FROM holdem_chips");
  });
  if (seats > 0) Log::Info("Seats that the last servers left open, now paid back: {}", seats);
}

PRACTICE_FEATURE(TableChips);

}  // namespace quellin::practice
