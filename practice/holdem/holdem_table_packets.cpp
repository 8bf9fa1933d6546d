/*
 * Builds the packets that show a hold'em table to its clients, and carries out the commands that
 * change a seat without betting. The packets are made afresh from the seats and, where a hand
 * runs, from the hand, whose stacks and bets then take precedence over the chips noted at the
 * seat. A command names no seat: the handlers find it from the sender's socket, so a player can
 * act only for their own, and then broadcast the result. SitOut and MoveSeat take seat numbers
 * instead and check them themselves. The last handlers drop watchers, for whom the table may be
 * holding up its next step.
 */
#include <algorithm>

#include "data/csv/coin_script.h"
#include "net/socket/packets/tournament.h"
#include "practice/holdem/holdem_table.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/wallets.h"

namespace quellin::practice {

// Packets

// Whoever has left has taken the chips, even from a hand that goes on.
Decimal HoldemTable::ChipsOf(int seat) const {
  if (!m_seats[seat]) return 0;
  if (m_hand) {
    // During a hand a bet lowers the stack in the hand, not the chips at the seat, so the hand is
    // asked first. A seat that is not in the hand falls through to its own chips.
    if (const HoldemHand::Player* player = m_hand->At(seat)) return player->stack;
  }
  return m_seats[seat]->chips;
}

User HoldemTable::UserOf(int seat) const {
  // The seat must be taken: the optional is read unchecked, and Info skips empty seats before it
  // calls this.
  const Seat& at = *m_seats[seat];
  User user;
  user.userInfo = at.info;
  user.coin = Chips(ChipsOf(seat), m_rule.chip1);
  user.state = at.state;
  user.IsEmpty = at.isAway;
  user.betState = at.betState;
  if (const HoldemHand::Player* player = m_hand ? m_hand->At(seat) : nullptr) {
    // With an ante of 10 and a bet of 50 before the flop, committed is 60 and this shows 60. On a
    // later street AnteOf is 0, so a bet of 100 shows as 100.
    user.nowTurnBet = Chips(player->bet + AnteOf(*player), m_rule.chip1);
    user.nowTurnLastBet = Chips(player->lastPut, m_rule.chip1);
    // What went in on earlier streets. Before the flop it comes to 0, since bet and ante together
    // are all that is committed; with 160 committed and a bet of 100 on a later street it is 60.
    user.totalBet = Chips(player->committed - player->bet - AnteOf(*player), m_rule.chip1);
  }
  return user;
}

// Before the flop the client counts each seat's ante in with its bet, and the table's bet with the table's ante: what a
// seat has to call is still the difference, and the blind is the table's bet less the ante.
Decimal HoldemTable::AnteOf(const HoldemHand::Player& player) const {
  return m_hand && m_hand->CurrentStreet() == HoldemHand::Street::PreFlop ? player.committed - player.bet : Decimal();
}

Decimal HoldemTable::NowBetting() const {
  const bool isPreFlop = m_hand && m_hand->CurrentStreet() == HoldemHand::Street::PreFlop;
  // Has to add the ante on the same street as AnteOf does. At a bet of 100 and an ante of 10 the
  // table shows 110 against a seat's 60, which leaves the true 50 to call; with the ante on one
  // side only, the client would be 10 out.
  return m_hand ? m_hand->CurrentBet() + (isPreFlop ? m_rule.ante : Decimal()) : Decimal();
}

INFO HoldemTable::Info(INFO::STATE state) const {
  // A negative button is sent as dealer index 0, and -1 as the next index means that nobody is to
  // act, in which case the bet is sent as 0 too.
  INFO info{.RoomLevel = m_room.roomLevel,
            .channelName = m_room.name,
            .gameIndex = m_gameIndex,
            .stake = Chips(m_hand ? m_hand->TotalPot() : Decimal(), m_rule.chip1),
            .nowBetting = Chips(m_hand && m_hand->ToAct() ? NowBetting() : Decimal(), m_rule.chip1),
            // The client finds the blind by `BigBlind` less the ante, as it takes every bet before the flop.
            .BigBlind = m_rule.big_blind + m_rule.ante,
            .Ante = m_rule.ante,
            .dealerIndex = std::max(m_button, 0),
            .userList = std::vector<std::optional<User>>(kListed),
            .Dealer = m_room.dealer,
            .nextIndex = m_hand && m_hand->ToAct() ? *m_hand->ToAct() : -1,
            .IsSendShowdown = m_isShowdown,
            .IsSpeedRoom = m_room.isSpeed,
            .state = state};
  // The list has kListed places whatever the table's size, and empty seats stay as empty entries,
  // so that a position in the list is the seat number. There must not be more seats than kListed.
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (!m_seats[seat]) continue;
    info.userList[seat] = UserOf(seat);
    if (m_seats[seat]->state == User::STATE::GAME) ++info.PlayingUserCnt;
  }
  // Can only be set after the loop, which counts the players. Seated players in another state than
  // GAME do not count, so three seats with one of them waiting are heads-up.
  info.IsHeadsUp = info.PlayingUserCnt == 2;
  return info;
}

// Only the player's own copy tells the wallet that is left after the buy-in, which the client shows from then on.
ADD HoldemTable::OwnAddOf(int seat, bool isReplay) const {
  ADD add = AddOf(seat, isReplay);
  const Seat& at = *m_seats[seat];
  add.userInfo->point = m_servers.ledger.Balance(at.occupant.account, at.coin);
  const CoinMultipleScriptData* row = TableOf<CoinMultipleScript>().Find(at.coin);
  if (row && row->subCoin > 0) add.userInfo->kx_point = m_servers.ledger.Balance(at.occupant.account, row->subCoin);
  return add;
}

ADD HoldemTable::AddOf(int seat, bool isReplay) const {
  const Seat& at = *m_seats[seat];
  return {.userInfo = at.info,
          .Coin = Chips(ChipsOf(seat), m_rule.chip1),
          .Channel = m_room.name,
          .RoomNumber = m_room.number,
          .index = seat,
          .Error = ADD_ERROR::NONE,
          .Replay = isReplay,
          .TIME_MAX = static_cast<int>(TurnTime().value),
          .TimeChipCount = at.timeChips};
}

// The cards that are out: the board, and the own hole cards face up. Others' are only said to be there.
HOLDEM_CARDINIT HoldemTable::CardInit(int forSeat) const {
  HOLDEM_CARDINIT init;
  init.dealerCard.index = kBoard;
  if (!m_hand) return init;
  init.dealerCard.list = m_hand->Board();
  init.cardList.resize(kListed);
  for (const HoldemHand::Player& player : m_hand->Players()) {
    auto& cards = init.cardList[player.seat].emplace();
    // Tested before the own seat, so a player who has folded is not sent their own cards again,
    // and a showdown does not open folded hands.
    if (player.folded) {
      cards.CardOpenType = CARD::CardOpenType::None;
    } else if (player.seat == forSeat || m_isShowdown) {
      cards = {CARD::CardOpenType::GET_CARD, player.cards[0], player.cards[1]};
    } else {
      cards.CardOpenType = CARD::CardOpenType::GET_CARD;
    }
  }
  return init;
}

// The client's commands

void HoldemTable::OnRemove(Peer& peer, const REMOVECMD&) {
  if (const auto seat = SeatOf(peer)) Leave(*seat);
}

void HoldemTable::OnTimeChip(Peer& peer, const TIMECHIPCMD&) {
  const auto seat = SeatOf(peer);
  // The seat is tested first, so an empty ToAct cannot equal it: between turns nobody can spend a
  // time chip.
  const bool isOwnTurn = seat && m_phase == Phase::Acting && m_hand && m_hand->ToAct() == seat;
  if (!isOwnTurn || m_seats[*seat]->timeChips == 0) {
    return peer.Send(TIMECHIP{.ok = false, .count = seat ? m_seats[*seat]->timeChips : 0});
  }
  --m_seats[*seat]->timeChips;
  // Counted from the running deadline, not from now, so the seconds still left are kept: a chip
  // used with 4 seconds to go gives those 4 and kTimeChipSeconds more.
  m_turnEnds = m_turnEnds.value_or(DateTime::UtcNow()).AddSeconds(kTimeChipSeconds.value);
  // Copied by value, so that the timer reports the step it was set for, even if the table has
  // moved on when it fires.
  const int step = m_step;
  m_servers.timers.At(this, *m_turnEnds, [this, step] { OnTurnOver(step); });
  peer.Send(TIMECHIP{.ok = true, .count = m_seats[*seat]->timeChips, .time = static_cast<int>(kTimeChipSeconds.value)});
}

// Live actions go to everyone, the sender included.
void HoldemTable::OnUserAction(Peer& peer, const USERACTIONCMD& action) {
  if (const auto seat = SeatOf(peer)) {
    SendAll(USERACTION{.index = *seat, .action = action.action, .progress = action.progress});
  }
}

void HoldemTable::OnChat(Peer& peer, const CHATCMD& chat) {
  if (const auto seat = SeatOf(peer)) SendAll(CHAT{.index = *seat, .message = chat.message});
}

void HoldemTable::OnEmpty(Peer& peer, const EMPTYCMD& away) {
  if (const auto seat = SeatOf(peer)) SitOut(*seat, away.IsEmpty);
}

void HoldemTable::SitOut(int seat, bool isAway) {
  if (seat < 0 || seat >= std::ssize(m_seats) || !m_seats[seat]) return;
  m_seats[seat]->isAway = isAway;
  SendAll(EMPTY{.index = seat, .IsEmpty = isAway});
}

bool HoldemTable::MoveSeat(int from, int to) {
  const auto isSeat = [this](int seat) { return seat >= 0 && seat < std::ssize(m_seats); };
  // A hand knows its players by seat number, so nobody may move while one runs. Moving a seat onto
  // itself is refused as well, as the target is then taken.
  if (m_hand || !isSeat(from) || !isSeat(to) || !m_seats[from] || m_seats[to]) return false;
  // The exchange empties the old seat. A plain move would leave the optional engaged, and the seat
  // would still look taken. The room's own list must change along with it.
  m_seats[to] = std::exchange(m_seats[from], std::nullopt);
  m_room.seats[to] = std::exchange(m_room.seats[from], std::nullopt);
  if (const Seat& moved = *m_seats[to]; moved.occupant.account != 0 && !m_isTournament) {
    // The kept chips are filed under room and seat, so they have to follow the player. One
    // transaction keeps a stop in between from losing the row or leaving it under both seats.
    m_servers.database.Transaction([&] {
      m_kept.Forget(m_room.name, from);
      m_kept.Keep(m_room, to, moved.occupant.account, moved.coin, moved.chips, moved.fromSubCoin);
    });
  }
  SendAll(CHANGEPOS{.startPos = from, .endPos = to});
  return true;
}

void HoldemTable::OnEmotion(Peer& peer, const EMOTIONCHANGECMD& emotion) {
  if (const auto seat = SeatOf(peer)) SendAll(EMOTIONCHANGE{.index = *seat, .kind = emotion.kind, .v = emotion.v});
}

void HoldemTable::OnSymbol(Peer& peer, const SYMBOLCHANGECMD& symbol) {
  if (const auto seat = SeatOf(peer)) {
    // Stored as well as broadcast, since UserOf and AddOf copy this info for clients that come
    // later.
    m_seats[*seat]->info.symbol = symbol.id;
    m_seats[*seat]->info.frame = symbol.frame;
    SendAll(SYMBOLCHANGE{.index = *seat, .id = symbol.id, .frame = symbol.frame});
  }
}

void HoldemTable::OnItem(Peer& peer, const ITEMCHANGECMD& item) {
  if (const auto seat = SeatOf(peer)) {
    ITEMCHANGE change;
    static_cast<IItemConvertible&>(change) = item;
    change.index = *seat;
    SendAll(change);
  }
}

bool HoldemTable::IsWatched() const {
  // A watcher whose socket has gone can leave an empty reference behind, so the list's size alone
  // does not tell whether anyone watches.
  return std::ranges::any_of(m_observers, [](const Ref<Peer>& observer) { return static_cast<bool>(observer); });
}

void HoldemTable::OnStopWatching(Peer& peer, const RELAYREMOVECMD&) {
  std::erase_if(m_observers, [&](const Ref<Peer>& observer) { return !observer || observer.Get() == &peer; });
  peer.Send(RELAYREMOVE{});
  // The sender must be off the list by now, or it would count as a watcher still. The table goes
  // on only when the last one leaves while it is waiting for them.
  if (m_awaitsWatcher && !IsWatched()) ProceedSoon();
}

// A player whose socket has gone keeps the seat for a while; see `kTimeOutsBeforeRemoval`.
void HoldemTable::OnClosed(Peer& peer) {
  std::erase_if(m_observers, [&](const Ref<Peer>& observer) { return !observer || observer.Get() == &peer; });
  if (m_awaitsWatcher && !IsWatched()) ProceedSoon();
  const auto seat = SeatOf(peer);
  if (!seat) return;
  // Only the link to the socket is cut; the occupant, the chips and the place in a running hand
  // stay as they are.
  m_seats[*seat]->peer = nullptr;
  AwaitNoLonger(m_seats[*seat]->occupant.account);
}

}  // namespace quellin::practice
