/*
 * Moves slot points between a player's coins and between players, and reports what is held.
 * Transfers are a debit followed by a credit on the ledger, and the debit is required to succeed
 * first, so a refused one creates no money at the other end. Balances in replies are read from the
 * ledger after the bookings.
 */
#include <algorithm>

#include "data/csv/coin_script.h"
#include "practice/frame/routes.h"
#include "practice/player/wallets.h"
#include "practice/slots/slot_tables.h"
#include "slots/rules/slot_routes.h"

// Slot points: the balance, what slots won and lost, the bays of a split screen, exchanges and presents. All of it is
// coin 6 of the one ledger. Only bets and prizes are booked as play ("slot ..."), which the loss limits count.
namespace quellin::practice {
namespace {

// Transfers, exchanges and presents carry other reasons, so moving points into a bay is no loss
// and being given some is no win. A new kind of play booking has to be added here to be counted.
bool IsSlotPlay(const Ledger::Entry& entry) {
  return entry.reason == "slot bet" || entry.reason == "slot prize" || entry.reason == "slot bonus";
}

ResponseSlotUpdateBalance Balance(Call& call, const ReqSlotUpdateBalance&) {
  return {.balance = call.servers.ledger.Balance(call.account.id, Houses::kSlotPoint)};
}

SlotWinLoseAllResponse WinLoseAll(Call& call, const SlotWinLoseAll&) {
  Decimal won, lost;
  // Totals are gross and over all coins, bays included: entries of -100, -50 and 120 give won 120
  // and lost 150.
  for (const Ledger::Entry& entry : call.servers.ledger.History(call.account.id)) {
    if (!IsSlotPlay(entry)) continue;
    (entry.amount > 0 ? won : lost) += entry.amount.Abs();
  }
  return {.slotWinLose = {won, lost}};
}

// For bay 0 both values are the wallet, because BayCoin(0) is the slot point coin itself.
SlotDivisionData BayState(Call& call, int bay) {
  return {.valueWallet = call.servers.ledger.Balance(call.account.id, Houses::kSlotPoint),
          .valueSlotBay = call.servers.ledger.Balance(call.account.id, BayCoin(bay))};
}

// Empties a bay back into the wallet.
void Empty(Call& call, int bay) {
  const Decimal held = call.servers.ledger.Balance(call.account.id, BayCoin(bay));
  // An empty bay is left alone, which lets ExitAllBays call this for bays that hold nothing.
  if (held <= 0) return;
  Require(call.servers.ledger.Debit(call.account.id, BayCoin(bay), held, "bay transfer"),
          SlotDivisionData::ERROR_NO_MONEY);
  call.servers.ledger.Credit(call.account.id, Houses::kSlotPoint, held, "bay transfer");
}

SlotDivisionData EnterBay(Call& call, const ReqSlotDivisionEnterData& request) {
  const Decimal value = request.value;
  // Bay 0 is refused here, though a bet may name it: it is the wallet, and the transfer would go
  // from a coin to itself.
  Require(request.slotBayNumber >= 1 && request.slotBayNumber <= kBays && request.kind == kSlotWalletKind,
          SlotDivisionData::ERROR_BAD_BAY);
  Require(value >= 0, SlotDivisionData::ERROR_BAD_BAY);
  Require(call.servers.ledger.Debit(call.account.id, Houses::kSlotPoint, value, "bay transfer"),
          SlotDivisionData::ERROR_NO_MONEY);
  // Added to what the bay already holds: entering with 200 and then 300 leaves 500 if nothing was
  // played between.
  call.servers.ledger.Credit(call.account.id, BayCoin(request.slotBayNumber), value, "bay transfer");
  return BayState(call, request.slotBayNumber);
}

SlotDivisionData ExitBay(Call& call, const ReqSlotDivisionExitData& request) {
  Require(request.slotBayNumber >= 1 && request.slotBayNumber <= kBays, SlotDivisionData::ERROR_BAD_BAY);
  Empty(call, request.slotBayNumber);
  return BayState(call, request.slotBayNumber);
}

SlotDivisionData ExitAllBays(Call& call, const ReqSlotDivisionExitAllData&) {
  for (int bay = 1; bay <= kBays; ++bay) Empty(call, bay);
  return BayState(call, 0);
}

// The edition's coins go into slot points, each unit of a coin into this many.
constexpr int kPointsPerCoin = 1000;

SlotCoinExchangeListData ExchangeList(Call&, const ReqSlotCoinExchangeListData&) {
  SlotCoinExchangeListData response;
  for (const CoinMultipleScriptData& row : TableOf<CoinMultipleScript>().GetList()) {
    // Exchange looks its offer up in this same list, so a coin filtered out here cannot be
    // exchanged either.
    if (!row.active || row.kor || !Houses::IsCrypto(row.houseSeq)) continue;
    response.list.push_back({.houseSeq = row.houseSeq,
                             .coin = row.coin,
                             .blockchain = row.blockchain,
                             .exChangeCoin = kPointsPerCoin,
                             .open = 1});
  }
  return response;
}

// Whole units of a coin for slot points. What the coin's sub coin holds is spent first, as the client counts it.
// Changing slot points back is for players with an agent, which no practice account has.
SlotCoinExchangeData Exchange(Call& call, const ReqSlotCoinExchangeData& request) {
  const Decimal coin = request.coin;
  Require(coin > 0, SlotCoinExchangeData::ERROR_COIN_IS_NOT_POSITIVE);
  Require(request.toId == Houses::kSlotPoint, SlotCoinExchangeData::ERROR_INVALID_REQUEST);
  const auto open = ExchangeList(call, {}).list;
  const auto offer = std::ranges::find(open, request.fromId, &SlotCoinExchangeListItem::houseSeq);
  Require(offer != open.end(), SlotCoinExchangeData::ERROR_NOT_OPEN);
  Require(coin.Floor() == coin, SlotCoinExchangeData::ERROR_INVALID_REQUEST);

  Ledger& ledger = call.servers.ledger;
  const CoinMultipleScriptData* row = TableOf<CoinMultipleScript>().Find(request.fromId);
  const int sub = row ? row->subCoin : 0;
  // With 5 asked for and 2 in the sub coin, 2 come from there and 3 from the coin, for 5000
  // points. Without a row or a sub coin, all of it comes from the coin itself.
  const Decimal fromSub = sub != 0 ? std::min(ledger.Balance(call.account.id, sub), coin) : Decimal();
  // Checked before the first debit, so that a shortage of the main coin does not leave the sub
  // coin already spent.
  Require(ledger.Balance(call.account.id, request.fromId) >= coin - fromSub,
          SlotCoinExchangeData::ERROR_NOT_ENOUGH_COINS);
  if (fromSub > 0)
    Require(ledger.Debit(call.account.id, sub, fromSub, "exchange for slot points"),
            SlotCoinExchangeData::ERROR_NOT_ENOUGH_COINS);
  Require(ledger.Debit(call.account.id, request.fromId, coin - fromSub, "exchange for slot points"),
          SlotCoinExchangeData::ERROR_NOT_ENOUGH_COINS);
  const Decimal points = coin * offer->exChangeCoin;
  ledger.Credit(call.account.id, Houses::kSlotPoint, points, "exchange for slot points");
  return {.coin = points};
}

PresentSlotPointResponse Present(Call& call, const PresentSlotPointRq& request) {
  const Decimal coin = request.coin;
  Require(coin > 0, PresentSlotPointResponse::ERROR_COIN_IS_NOT_POSITIVE);
  Require(request.pointKind == Houses::kSlotPoint, PresentSlotPointResponse::ERROR_INVALID_REQUEST);
  const std::optional<Account> to = call.servers.accounts.FindByNickname(request.nickname);
  // An unknown nickname and the player's own get the same error.
  Require(to && to->id != call.account.id, PresentSlotPointResponse::ERROR_INVALID_REQUEST);
  Require(call.servers.ledger.Debit(call.account.id, Houses::kSlotPoint, coin, "present of slot points"),
          PresentSlotPointResponse::ERROR_NOT_ENOUGH_COINS);
  call.servers.ledger.Credit(to->id, Houses::kSlotPoint, coin, "present of slot points");
  // The sender's balance after the present, whereas Exchange answers with the points gained.
  return {.coin = call.servers.ledger.Balance(call.account.id, Houses::kSlotPoint)};
}

// No screen sends it: it only tells the caller's points.
SlotPointResponse Points(Call& call, const SlotPointRq& request) {
  Require(request.pointKind == Houses::kSlotPoint, SlotPointResponse::ERROR_INVALID_REQUEST);
  return {.coin = call.servers.ledger.Balance(call.account.id, Houses::kSlotPoint)};
}

}  // namespace

PRACTICE_ROUTES(Balance, WinLoseAll, EnterBay, ExitBay, ExitAllBays, ExchangeList, Exchange, Present, Points);

}  // namespace quellin::practice
