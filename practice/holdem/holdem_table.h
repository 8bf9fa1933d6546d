#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/csv/bet_rule_scripts.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/holdem.h"
#include "net/socket/packets/table.h"
#include "practice/frame/commands.h"
#include "practice/holdem/bot.h"
#include "practice/holdem/card_key.h"
#include "practice/holdem/hand.h"
#include "practice/rooms/rooms.h"

namespace quellin::practice {

enum class SubCoin;

class TableChips;

// The dealer of one hold'em room. It seats players and bots, plays hands by `HoldemHand`, and tells each client what
// happens in the order that the client's table expects. Wherever the client shows something before play goes on, the
// dealer waits for its acknowledgement, though never longer than a limit, so that a lost client cannot stall the table.
// Seats are the room's, from 0; a client turns them to its own.
class HoldemTable final : public Tracked {
 public:
  // What happens while a client is to acknowledge: the next step runs when all have, or when the limit is over.
  static constexpr Seconds kAckLimit{20.f};
  // How long the next hand waits after a result, or after someone sits down at an idle table.
  static constexpr Seconds kPause{2.f};
  static constexpr int kTimeChips = 3;
  static constexpr int kBoard = -1, kNoSeat = -2;  // in place of a `CARD`'s seat
  // The lists by seat have as many entries as the client has seats, whatever the room's size.
  static constexpr int kListed = 9;
  static constexpr Seconds kTimeChipSeconds{15.f};
  // A player whose socket has gone keeps the seat for a return, until this many turns in a row have run out.
  static constexpr int kTimeOutsBeforeRemoval = 4;

  struct Seat {
    Occupant occupant;
    UserInfo info;
    Ref<Peer> peer;  // empty for a bot, and while a player's socket is gone
    std::optional<CardKey> cardKey;
    std::optional<HoldemBot> bot;
    Decimal chips;        // outside a hand; in one, `HoldemHand` keeps the stack
    int coin = 0;         // the ledger's coin, for a player
    Decimal fromSubCoin;  // of what the player paid for the chips, what came out of the coin's sub coin
    User::STATE state = User::STATE::READY;
    User::BETSTATE betState = User::BETSTATE::NO;
    bool isAway = false;
    bool isLeaving = false;  // after this hand
    int timeOuts = 0;
    int timeChips = kTimeChips;

    // Dealt into the next hand.
    bool CanPlay() const { return chips > 0 && !isAway; }
  };

  HoldemTable(Servers& servers, Room& room, const BetRule2ScriptData& rule);
  ~HoldemTable() override;

  // The player has signed in on `peer`. Seats them (again, after a lost connection), or refuses with an `ADD` error.
  void Join(Peer& peer, const ADDCMD& join);
  // Seats a player whose seat here the last servers left open with these chips, which this start paid back, `toSubCoin`
  // of them into the coin's sub coin; the client hears its return. Refuses with an `ADD` error where it cannot.
  void SitAgain(Peer& peer, const ADDCMD& join, int coin, Decimal chips, Decimal toSubCoin);
  // An observer, who sees everything but the hole cards.
  void Watch(Peer& peer);

  // The next hand's deck begins with these cards, as `HoldemHand::Deck` takes them. For tests and journeys.
  void StackDeck(std::string cards) { m_stacked = std::move(cards); }
  // Seats a bot; nothing when the seat is taken or in the hand.
  void SeatBot(int seat, Decimal chips);
  // Takes a bot off its seat between hands.
  void RemoveBot(int seat);
  // Between hands, bots leave and others come now and then, as at a real table.
  void SetBotsComeAndGo(bool comeAndGo) { m_botsComeAndGo = comeAndGo; }
  // Between hands, a player whose loss limit is reached is let go. Told otherwise, the table leaves that to the
  // player's client, as a server that does not count the limits at its tables would. For tests and journeys.
  void SetLetsGoAtLossLimit(bool letsGo) { m_letsGoAtLossLimit = letsGo; }

  // A tournament's table. Its chips are the tournament's, so nothing is paid in or out; it deals whether or not anyone
  // watches, its blinds are set from outside, and at the end of a hand only those without chips leave.
  void MakeTournamentTable();
  // From the next hand on.
  void SetBlinds(Decimal smallBlind, Decimal bigBlind, Decimal ante);
  // Deals no more hands, or again.
  void Stop() { m_isStopped = true; }
  void Resume();
  // The player leaves the table now, as with `REMOVECMD`.
  void GiveUp(int seat);
  // The seat's player sits out from the next hand on, or plays again, as with `EMPTYCMD`; the table is told.
  void SitOut(int seat, bool isAway);
  // Between hands, whoever sits at `from` moves to the free seat `to`, and every client is told. False during a hand,
  // from a free seat or to a taken one. For tests and journeys.
  bool MoveSeat(int from, int to);
  // A tournament's player, with the tournament's chips: the client hears its seat as after any join. False without a
  // free seat or a key for the cards.
  bool SeatEntrant(Peer& peer, const UserInfo& info, std::string_view publicKey, Decimal chips);
  // Between hands, for a move to another table: the seat is given up as a departure, though the player is not told.
  std::optional<Seat> Release(int seat);
  // Seats whoever another table released. A player's client comes with `Arrive`; until then the seat plays on without
  // it, as after a lost connection.
  bool Take(Seat seat);
  // The moved player's client asks for its new seat, or comes back after a lost connection with a new key.
  bool Arrive(Peer& peer, std::string_view publicKey = {});

  // To every client at the table, watchers too.
  template <class Packet>
  void SendAll(const Packet& packet) {
    for (Peer* peer : Clients()) peer->Send(packet);
  }

  const Room& room() const { return m_room; }
  const std::vector<std::optional<Seat>>& Seats() const { return m_seats; }
  const HoldemHand* Hand() const { return m_hand ? &*m_hand : nullptr; }
  // The chips that each seat has in front of it, bets included; nothing for a free seat.
  std::vector<std::optional<Decimal>> Stacks() const;
  int HandsPlayed() const { return m_gameIndex; }
  // Raised after each hand's result has been told.
  Event<const RESULT&> HandEnded;
  // Raised as a hand is about to be dealt, and between hands once those who leave have gone.
  Event<> HandStarting, BetweenHands;
  // Whenever a seat is given up, with the chips that were left; not for a move to another table.
  Event<const Occupant&, Decimal> Left;
  // Once a watcher has been told the table.
  Event<Peer&> Watched;

 private:
  enum class Phase { Idle, Acting, Waiting };

  // holdem_table.cpp: seats and packets
  std::optional<int> SeatOf(const Peer& peer) const;
  // Someone watches the table without a seat at it.
  bool IsWatched() const;
  std::optional<int> SeatOfAccount(AccountId account) const;
  std::optional<int> FreeSeat() const;
  void Listen(Peer& peer);
  bool Refuse(Peer& peer, ADD_ERROR error, std::string message = {});
  void Return(Peer& peer, const ADDCMD& join, int seat);
  // Tells a seated player's client the table as it is.
  void Welcome(Peer& peer, int seat, bool isReplay);
  // Buys the chips from the wallet and seats the player, or refuses. A seat taken again after a start, `paidBack`, is
  // bought with no more of the sub coin than the start paid back into it.
  void SitDown(Peer& peer, const ADDCMD& join, int coin, Decimal buyIn, std::optional<Decimal> paidBack);
  void Sit(int seat, Seat taken, bool isReplay = false);
  void Leave(int seat);
  // The stack that "Top up automatically" at the buy-in asks this seat to be bought up to, if it does.
  std::optional<Decimal> TopUpTo(const Seat& at) const;
  // Buys the seat more chips from the wallet, up to that stack or what the wallet holds, as long as the stack then
  // reaches the table's least buy-in. False, with nothing paid, where it would not.
  bool TopUp(int seat, Decimal to);
  // Whether the sub coin pays, first, for the chips that a seat is bought with and for those it is topped up with.
  SubCoin SitDownSubCoinUse() const;
  SubCoin TopUpSubCoinUse() const;
  void CashOut(int seat);
  Decimal ChipsOf(int seat) const;
  INFO::STATE CurrentState() const;
  User UserOf(int seat) const;
  INFO Info(INFO::STATE state) const;
  ADD AddOf(int seat, bool isReplay) const;
  ADD OwnAddOf(int seat, bool isReplay) const;
  HOLDEM_CARDINIT CardInit(int forSeat) const;
  std::vector<Peer*> Clients() const;

  void OnBet(Peer& peer, const HOLDEMBETTINGCMD& bet);
  void OnNext(Peer& peer, const NEXTCMD& next);
  void OnAniTurn(Peer& peer, const ANITURNCMD& turn);
  void OnRemove(Peer& peer, const REMOVECMD& remove);
  void OnTimeChip(Peer& peer, const TIMECHIPCMD& ask);
  void OnUserAction(Peer& peer, const USERACTIONCMD& action);
  void OnChat(Peer& peer, const CHATCMD& chat);
  void OnEmpty(Peer& peer, const EMPTYCMD& away);
  void OnEmotion(Peer& peer, const EMOTIONCHANGECMD& emotion);
  void OnSymbol(Peer& peer, const SYMBOLCHANGECMD& symbol);
  void OnItem(Peer& peer, const ITEMCHANGECMD& item);
  void OnStopWatching(Peer& peer, const RELAYREMOVECMD&);
  void OnClosed(Peer& peer);

  // holdem_table_hand.cpp: the hand
  void ScheduleHand(Seconds delay);
  void StartHand();
  void SendCards();
  void BeginTurn();
  void OnTurnOver(int step);
  void Act(int seat, HoldemBot::Move move, bool isTimeOut = false);
  void FoldAway(int seat);
  void AfterAction();
  void Showdown();
  void DealStreet();
  void Result();
  void EndHand();
  void BotsComeAndGo();
  HOLDEM_BETTING Betting(int seat, User::BETSTATE betState, Decimal put, bool isClosing) const;
  // Sends an action to the table: the seat that it names is told that its turn comes, a new turn unless `isSameTurn`.
  void TellBetting(const HOLDEM_BETTING& packet, bool isSameTurn = false);
  // The ante that the packets count in with a seat's bet, and the table's bet so counted.
  Decimal AnteOf(const HoldemHand::Player& player) const;
  Decimal NowBetting() const;
  std::optional<HoldemBot::Move> MoveOf(const HOLDEMBETTINGCMD& bet) const;
  CARD HoleCards(int seat, const Seat& to) const;
  std::vector<CARD> ShownHands() const;
  Seconds TurnTime() const;
  // Goes on with `then` once every seated client has sent this acknowledgement, or after `kAckLimit`. Where only bots
  // sit, a watcher's acknowledgement does, so that the hand goes at the pace of whoever sees it.
  void Await(std::string ack, void (HoldemTable::*then)());
  void Acknowledge(const Peer& peer, const std::string& ack);
  void Proceed();
  // Once the command that is being handled is over.
  void ProceedSoon();
  // The wait goes on without that player: gone, or on a new connection, which is shown the table as it stands and has
  // nothing of what came before to acknowledge.
  void AwaitNoLonger(AccountId account);

  Servers& m_servers;
  TableChips& m_kept;
  Room& m_room;
  BetRule2ScriptData m_rule;
  std::vector<std::optional<Seat>> m_seats;
  std::vector<Ref<Peer>> m_observers;
  std::optional<HoldemHand> m_hand;
  std::string m_stacked;
  int m_button = -1;
  int m_gameIndex = 0;
  int m_turn = 0;  // turns of this hand, the blinds the first two
  Phase m_phase = Phase::Idle;
  int m_step = 0;  // moves on whenever the hand does, so that a late timer finds it changed
  bool m_isShowdown = false;
  bool m_isSettled = false;  // the pots have been paid
  bool m_isScheduled = false;
  bool m_botsComeAndGo = true;
  bool m_letsGoAtLossLimit = true;
  bool m_isTournament = false;
  bool m_isStopped = false;
  std::optional<HoldemHand::Stakes> m_nextBlinds;
  std::string m_awaited;  // such as "NEXTCMD 10000"
  void (HoldemTable::*m_then)() = nullptr;
  std::set<AccountId> m_awaiting;
  bool m_awaitsWatcher = false;
  std::optional<DateTime> m_turnEnds;
  // When the clients can have shown, one after the other, every action told since they last acknowledged all they had
  // been told; none when nothing has been told since.
  std::optional<DateTime> m_shownBy;
  // The actions told while the table waited for an acknowledgement: a client shows them after what it acknowledges.
  int m_toldWhileAwaited = 0;
  // The seat that the last `HOLDEM_BETTING` named to act next: the only one whose answer is taken, and only once it
  // has shown what the turn waits for, as its client starts the turn only then. Nothing once that turn is over.
  std::optional<int> m_told;
  // Its answer, sent before the turn had begun here, such as while others were still showing the deal.
  std::optional<HOLDEMBETTINGCMD> m_early;
};

}  // namespace quellin::practice
