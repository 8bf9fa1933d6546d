#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "net/http/routes/limit.h"
#include "practice/frame/servers.h"
#include "practice/rooms/rooms.h"

namespace quellin::practice {

// What the players have at the hold'em tables, kept in the database beside the ledger entries that bought and cashed
// the chips, in the same transactions. Servers that stop, cleanly or killed, leave them here: the next start pays back
// whatever they left, so that no coin is lost or paid twice, and gives each seat once to its client, which may have run
// on through the restart and ask for it again. `servers.Get<TableChips>()`.
class TableChips final : public Tracked {
 public:
  explicit TableChips(Servers& servers);

  // The seat's chips, as the ledger would pay them back now: outside a hand what the seat holds, in one what it held
  // at the hand's start, since nothing has been settled yet. Whether the table was a friends' one is kept with it.
  void Keep(const Room& room, int seat, AccountId account, int coin, Decimal chips, Decimal fromSubCoin);
  void Forget(const std::string& room, int seat);
  // What a player who left an unfinished hand had put into it: theirs again unless the hand is settled.
  void KeepLeftInHand(const std::string& room, AccountId account, int coin, Decimal chips, Decimal fromSubCoin);
  // The hand has been settled.
  void ForgetLeftInHand(const std::string& room);

  // What the account has at the tables in a coin, as it would be paid back now, with what it put into hands that it
  // has left unsettled; `fromSubCoin` of it would go back into the coin's sub coin.
  struct Held {
    Decimal chips, fromSubCoin;
  };
  Held HeldBy(AccountId account, int coin) const;
  // The same as the running window of a loss limit's cycle began.
  Held HeldAsWindowBegan(AccountId account, int coin, LimitCycle cycle) const;

  // A seat that the last servers left open, which this start has paid back.
  struct PaidSeat {
    int coin = 0;
    Decimal chips, fromSubCoin;
    bool isPrivate = false;  // the seat was at a friends' table
  };
  // The seat that the account held at the room when the last servers ended, once: its client, which ran on, asks to
  // be seated again there.
  std::optional<PaidSeat> TakePaidSeat(AccountId account, const std::string& room);

 private:
  // The chips that earlier servers left at their tables go back to the wallets that bought them. Servers from before
  // the chips were kept as the windows began left their seats without that.
  void PayBackLeftOver(bool keptAsWindowsBegan);
  // Before the chips of these change: the first change in each cycle's window keeps what they were as it began, since
  // nothing changed them in between.
  void KeepAsWindowsBegan(AccountId account, int coin);
  void KeepAsWindowBegan(AccountId account, int coin, LimitCycle cycle, const Held& held);
  // The same where the chips may have changed in the windows, unkept: what the seats hold now, less what the window's
  // buy-ins paid, which the window counts already as the hands take it. What its hands took before now cannot be told,
  // and is not counted. Nor can the seat that each buy-in paid for, since the ledger's entries name no room: the
  // account's seats in the coin are taken together, so a seat bought in the window beside one held from before it
  // may count less than its hands took.
  void KeepAsWindowsBeganByLedger(AccountId account, int coin);
  void KeepAsWindowsBeganAt(const std::string& room, int seat);

  Servers& m_servers;
  std::map<std::pair<AccountId, std::string>, PaidSeat> m_paidSeats;
};

}  // namespace quellin::practice
