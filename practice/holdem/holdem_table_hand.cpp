#include <algorithm>

#include "engine/base/log.h"
#include "practice/holdem/holdem_table.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/limits.h"
#include "practice/player/wallets.h"
#include "tables/holdem/rules/card_set.h"

namespace quellin::practice {
namespace {

using BETSTATE = User::BETSTATE;

// The acknowledgements, as `NEXTCMD` and `ANITURNCMD` carry them.
constexpr int kDealt = 10000, kResultShown = 20000, kShowdownShown = 2;
// Beyond the client's own timer, which folds by itself: this one is for a client that has gone.
constexpr Seconds kTurnGrace{5.f};
// A little more than a client takes to play one seat's action, its gesture and its chips, before it plays the next: a
// fold takes it about 2.7 s and a raise 2.4 s at a steady frame rate, longer where frames come slowly. It holds each
// action until the one before has been shown, so a player's turn starts there only after them all.
constexpr Seconds kShowAction{4.f};
constexpr Seconds kBotThinkMin{0.8f}, kBotThinkMax{2.4f};
constexpr double kBotLeaves = 0.12, kBotArrives = 0.2;

std::string Ack(std::string_view command, int turn) { return fmt::format("{} {}", command, turn); }

}  // namespace

void HoldemTable::ScheduleHand(Seconds delay) {
  if (m_isScheduled || m_hand) return;
  m_isScheduled = true;
  m_servers.timers.After(this, delay, [this] {
    m_isScheduled = false;
    StartHand();
  });
}

// Deals whenever someone is there to see it, seated or watching; bots alone wait.
void HoldemTable::StartHand() {
  if (m_hand || m_isStopped) return;
  HandStarting();
  if (m_nextBlinds) {
    m_rule.small_blind = m_nextBlinds->smallBlind;
    m_rule.big_blind = m_nextBlinds->bigBlind;
    m_rule.ante = m_nextBlinds->ante;
    m_nextBlinds.reset();
  }
  std::vector<HoldemHand::Player> players;
  bool isWatched = false;
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (!m_seats[seat]) continue;
    Seat& at = *m_seats[seat];
    at.state = User::STATE::READY;
    at.betState = BETSTATE::NO;
    isWatched |= at.peer && at.occupant.account != 0;
    if (at.CanPlay()) players.push_back({.seat = seat, .stack = at.chips});
  }
  isWatched |= IsWatched();
  if (!isWatched && !m_isTournament) return;
  if (players.size() < 2) {
    // A player alone at a table, one that they opened say, waits for bots as those between hands at a full one do.
    if (m_botsComeAndGo) {
      BotsComeAndGo();
      ScheduleHand(kPause);
    }
    return;
  }

  const auto next = std::ranges::upper_bound(players, m_button, {}, &HoldemHand::Player::seat);
  m_button = next == players.end() ? players.front().seat : next->seat;
  ++m_gameIndex;
  m_turn = 0;
  m_isShowdown = m_isSettled = false;
  for (const HoldemHand::Player& player : players) m_seats[player.seat]->state = User::STATE::GAME;
  // The stacks as they are before the blinds, which their own packets take.
  SendAll(Info(INFO::STATE::READY));
  const std::vector<uint8_t> deck = HoldemHand::Deck(m_servers.random, std::exchange(m_stacked, {}));
  m_hand.emplace(std::move(players), m_button,
                 HoldemHand::Stakes{m_rule.small_blind, m_rule.big_blind, m_rule.ante, m_rule.chip1}, deck);
  SendAll(HOLDEM_INFO{.stake = Chips(m_hand->TotalPot(), m_rule.chip1),
                      .nowBetting = Chips(NowBetting(), m_rule.chip1),
                      .dealerIndex = m_button,
                      .state = INFO::STATE::PREFLOP});
  const HoldemHand::Player& small = *m_hand->At(m_hand->SmallBlindSeat());
  const HoldemHand::Player& big = *m_hand->At(m_hand->BigBlindSeat());
  m_seats[small.seat]->betState = BETSTATE::ONE;
  m_seats[big.seat]->betState = BETSTATE::DOUBLE;
  // The blinds are the hand's first two turns: the client starts the pot's count afresh at the first. Each blind's
  // packet puts in its ante with it, as the seat's bet counts it; the client counts in the antes of the others.
  ++m_turn;
  // The pot after the small blind is what it put in: the big blind's packet brings its own ante and the others'.
  HOLDEM_BETTING smallBlind = Betting(small.seat, BETSTATE::ONE, small.bet + AnteOf(small), false);
  smallBlind.nextIndex = big.seat;
  smallBlind.stake = smallBlind.nowBetting = Chips(small.bet + AnteOf(small), m_rule.chip1);
  SendAll(smallBlind);
  ++m_turn;
  // The big blind's packet names the first to act, whose turn begins once the deal has been shown.
  TellBetting(Betting(big.seat, BETSTATE::DOUBLE, big.bet + AnteOf(big), false));
  SendCards();
  Await(Ack("NEXTCMD", kDealt), &HoldemTable::BeginTurn);
}

// Each player sees their own cards; whoever was not dealt in sees the deal with the cards face down.
void HoldemTable::SendCards() {
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (m_seats[seat] && m_seats[seat]->peer) m_seats[seat]->peer->Send(HoleCards(seat, *m_seats[seat]));
  }
  const CARD hidden{.index = kNoSeat, .list = {0, 0}};
  for (const Ref<Peer>& observer : m_observers) {
    if (observer) observer->Send(hidden);
  }
}

CARD HoldemTable::HoleCards(int seat, const Seat& to) const {
  const HoldemHand::Player* player = m_hand->At(seat);
  if (!player || !to.cardKey) return {.index = kNoSeat, .list = {0, 0}};
  CARD cards{.index = seat, .IsSecure = true};
  for (const uint8_t card : player->cards) cards.slist.push_back(to.cardKey->Seal(card));
  return cards;
}

void HoldemTable::BeginTurn() {
  if (!m_hand) return;
  const std::optional<int> actor = m_hand->ToAct();
  if (!actor || m_hand->Contenders() == 1) return AfterAction();
  ++m_step;
  m_phase = Phase::Acting;
  const int step = m_step, seat = *actor;
  const Seat& at = *m_seats[seat];

  if (at.bot) {
    const Seconds think{m_servers.random.Range(kBotThinkMin.value, kBotThinkMax.value)};
    m_servers.timers.After(this, think, [this, step, seat] {
      if (step != m_step) return;
      Act(seat, m_seats[seat]->bot->Decide(*m_hand, m_rule.chip1, m_servers.random));
    });
    return;
  }
  // The bots may act faster than a client shows them: the turn's clock runs from when the player's own client can
  // have shown everything told before it, and so started the turn.
  const DateTime now = DateTime::UtcNow();
  const DateTime shown = m_shownBy ? std::max(now, *m_shownBy) : now;
  m_turnEnds = shown.AddSeconds(TurnTime().value + kTurnGrace.value);
  m_servers.timers.At(this, *m_turnEnds, [this, step] { OnTurnOver(step); });
  if (const std::optional<HOLDEMBETTINGCMD> early = std::exchange(m_early, std::nullopt); early && at.peer) {
    OnBet(*at.peer, *early);
  }
}

// The client folds by itself when its timer runs out; this is for one that has gone.
void HoldemTable::OnTurnOver(int step) {
  if (step != m_step || m_phase != Phase::Acting || !m_turnEnds || DateTime::UtcNow() < *m_turnEnds) return;
  const int seat = m_hand->ToAct().value();
  ++m_seats[seat]->timeOuts;
  Act(seat, {HoldemBot::Move::Kind::Fold}, true);
}

// The packet carries no turn, so a turn is known by its seat and order: an answer is taken only from the seat told to
// act, once it has shown what came before the turn, and only once. What comes else was sent for a turn that is over,
// such as a second answer sent with the first, or one that came after the turn had run out.
void HoldemTable::OnBet(Peer& peer, const HOLDEMBETTINGCMD& bet) {
  const auto seat = SeatOf(peer);
  if (!seat || !m_hand || m_isSettled || !m_hand->At(*seat) || m_told != seat) return;
  if (m_awaiting.contains(m_seats[*seat]->occupant.account) || m_early) return;
  if (m_phase != Phase::Acting) return void(m_early = bet);
  if (m_hand->ToAct() != seat) return;
  const std::optional<HoldemBot::Move> move = MoveOf(bet);
  if (!move) {
    return Log::Warning("Practice hold'em: {} cannot {} {} now", m_seats[*seat]->occupant.nickname,
                        EnumName(bet.betState), bet.coin.Total.ToString());
  }
  m_seats[*seat]->timeOuts = 0;
  Act(*seat, *move);
}

// `coin` is what the player puts in with the action. What no rule allows is refused.
std::optional<HoldemBot::Move> HoldemTable::MoveOf(const HOLDEMBETTINGCMD& bet) const {
  using Kind = HoldemBot::Move::Kind;
  const HoldemHand::Player& player = *m_hand->At(*m_hand->ToAct());
  const Decimal allIn = m_hand->MaxRaiseTo();
  const auto raiseTo = [&](Decimal total) -> std::optional<HoldemBot::Move> {
    if (total >= allIn) total = allIn;
    if (total <= m_hand->CurrentBet() || !m_hand->CanRaise()) {
      return total == allIn ? std::optional<HoldemBot::Move>({Kind::CheckOrCall}) : std::nullopt;
    }
    if (total < m_hand->MinRaiseTo()) return std::nullopt;
    return HoldemBot::Move{Kind::Raise, total};
  };
  switch (bet.betState) {
    case BETSTATE::DIE:
      return HoldemBot::Move{Kind::Fold};
    case BETSTATE::CHECK:
      if (m_hand->ToCall() > 0) return std::nullopt;
      return HoldemBot::Move{Kind::CheckOrCall};
    case BETSTATE::CALL:
      return HoldemBot::Move{Kind::CheckOrCall};
    case BETSTATE::BET:
    case BETSTATE::RAISE:
      return raiseTo(player.bet + bet.coin.Total);
    case BETSTATE::MAX:
    case BETSTATE::ALLIN:
      return raiseTo(allIn);
    default:
      return std::nullopt;
  }
}

void HoldemTable::Act(int seat, HoldemBot::Move move, bool isTimeOut) {
  using Kind = HoldemBot::Move::Kind;
  ++m_step;
  m_phase = Phase::Waiting;
  m_turnEnds.reset();
  const Decimal before = m_hand->At(seat)->committed, currentBet = m_hand->CurrentBet();
  BETSTATE action = BETSTATE::DIE;
  if (move.kind == Kind::Raise && m_hand->RaiseTo(move.raiseTo)) {
    action = currentBet == 0 ? BETSTATE::BET : BETSTATE::RAISE;
  } else if (move.kind != Kind::Fold) {
    action = m_hand->ToCall() == 0 ? BETSTATE::CHECK : BETSTATE::CALL;
    m_hand->CheckOrCall();
  } else {
    m_hand->Fold(seat);
  }
  if (isTimeOut) Log::Info("Practice hold'em: {}'s turn ran out", m_seats[seat]->occupant.nickname);
  ++m_turn;
  const bool isClosing = m_hand->Contenders() == 1 || !m_hand->ToAct();
  const HOLDEM_BETTING packet = Betting(seat, action, m_hand->At(seat)->committed - before, isClosing);
  m_seats[seat]->betState = packet.userBetState;
  TellBetting(packet);
  if (packet.betState == BETSTATE::MAX) return Await(Ack("NEXTCMD", packet.turn), &HoldemTable::AfterAction);
  AfterAction();
}

// A player who leaves during the hand gives it up.
void HoldemTable::FoldAway(int seat) {
  const HoldemHand::Player* player = m_hand->At(seat);
  if (m_isSettled || player->folded || m_hand->Contenders() == 1) return;
  if (m_phase == Phase::Acting && m_hand->ToAct() == seat) return Act(seat, {HoldemBot::Move::Kind::Fold});
  m_hand->Fold(seat);
  // Between a round's end and the next street's deal, the round is over: said so, with who opens the street, as the
  // closing action said it.
  TellBetting(Betting(seat, BETSTATE::DIE, 0, m_hand->Contenders() == 1 || !m_hand->ToAct()), true);
  if (m_phase == Phase::Acting && (m_hand->Contenders() == 1 || !m_hand->ToAct())) {
    ++m_step;
    AfterAction();
  }
}

void HoldemTable::AfterAction() {
  if (m_hand->Contenders() == 1) return Result();
  if (m_hand->ToAct()) return BeginTurn();
  if (m_hand->IsRunOut() && !m_isShowdown) return Showdown();
  if (m_hand->CurrentStreet() == HoldemHand::Street::River) return Result();
  DealStreet();
}

// Everyone who can still bet is all-in: the hands are turned up before the board is.
void HoldemTable::Showdown() {
  m_isShowdown = true;
  SendAll(SHOWDOWNRESULT{.cardList = ShownHands()});
  Await(Ack("ANITURNCMD", kShowdownShown), &HoldemTable::AfterAction);
}

void HoldemTable::DealStreet() {
  m_hand->NextStreet();
  for (const HoldemHand::Player& player : m_hand->Players()) {
    if (player.CanAct()) m_seats[player.seat]->betState = BETSTATE::NO;
  }
  const INFO::STATE state = CurrentState();
  SendAll(HOLDEM_INFO{.stake = Chips(m_hand->TotalPot(), m_rule.chip1), .dealerIndex = m_button, .state = state});
  const std::vector<uint8_t> board = m_hand->Board();
  SendAll(CARD{.index = kBoard, .list = board});
  Await(Ack("ANITURNCMD", static_cast<int>(board.size())), &HoldemTable::AfterAction);
}

std::vector<CARD> HoldemTable::ShownHands() const {
  std::vector<CARD> hands;
  for (const HoldemHand::Player& player : m_hand->Players()) {
    if (!player.folded) hands.push_back({.index = player.seat, .list = player.cards});
  }
  return hands;
}

void HoldemTable::Result() {
  ++m_step;
  m_phase = Phase::Waiting;
  const bool isContested = m_hand->Contenders() > 1;
  const std::vector<HoldemHand::Pot> pots = m_hand->Settle();
  m_isSettled = true;

  RESULT result{
      .time = DateTime::UtcNow().Ticks(), .coinList = std::vector<Decimal>(kListed), .isShowDown = m_isShowdown};
  if (isContested) result.cardList = ShownHands();
  // Those still in, from the first after the button: a split's first winner is the one who took the odd chip.
  for (const int seat : pots.front().contenders) {
    const HoldemHand::Player& player = *m_hand->At(seat);
    WINER& entry = result.list.emplace_back(WINER{.index = seat, .betting = player.committed});
    for (const HoldemHand::Pot& pot : pots) {
      for (const auto& [winner, share] : pot.winners) {
        if (winner == seat) entry.coin += share;
      }
    }
    if (!isContested) continue;
    entry.cardResult = m_hand->ValueOf(seat);
    std::vector<uint8_t> cards = m_hand->Board();
    cards.insert(cards.end(), player.cards.begin(), player.cards.end());
    for (const uint8_t card : CardSet::GetUseCards(cards)) entry.cardSetList.push_back(card);
  }
  for (const HoldemHand::Player& player : m_hand->Players()) {
    if (!m_seats[player.seat]) continue;
    m_seats[player.seat]->chips = player.stack;
    m_room.seats[player.seat]->chips = player.stack;
  }
  // The settled stacks are what the players would be paid back now; those who left the hand have lost their part.
  if (!m_isTournament) {
    m_servers.database.Transaction([this] {
      for (const HoldemHand::Player& player : m_hand->Players()) {
        const std::optional<Seat>& at = m_seats[player.seat];
        if (at && at->occupant.account != 0) {
          m_kept.Keep(m_room, player.seat, at->occupant.account, at->coin, at->chips, at->fromSubCoin);
        }
      }
      m_kept.ForgetLeftInHand(m_room.name);
    });
  }
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) result.coinList[seat] = ChipsOf(seat);
  SendAll(result);
  HandEnded(result);
  Await(Ack("NEXTCMD", kResultShown), &HoldemTable::EndHand);
}

void HoldemTable::EndHand() {
  m_hand.reset();
  m_phase = Phase::Idle;
  bool isToppedUp = false;
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (!m_seats[seat]) continue;
    const Seat& at = *m_seats[seat];
    const bool isGone = at.occupant.account != 0 && !at.peer && at.timeOuts >= kTimeOutsBeforeRemoval;
    // The chips at the table are not lost until they stay there, as the limits count them.
    const bool isOverLimit = at.occupant.account != 0 && LossLeft(m_servers, at.occupant.account, at.coin) <= 0;
    // "Top up automatically" at the buy-in: a stack down to the big blind, where the client looks for a re-buy (at the
    // table's `BigBlind` less the ante), is bought up again.
    const std::optional<Decimal> topUpTo = at.isLeaving || isGone || isOverLimit ? std::nullopt : TopUpTo(at);
    const Decimal rebuyPoint = m_rule.big_blind;
    if (topUpTo && at.chips <= rebuyPoint) isToppedUp |= TopUp(seat, *topUpTo);
    const bool isShort = at.chips < m_rule.big_blind && !(topUpTo && at.chips > rebuyPoint);
    const bool isLetGoAtLimit = isOverLimit && m_letsGoAtLossLimit;
    if (m_isTournament ? at.chips == 0 : at.isLeaving || isShort || isGone || isLetGoAtLimit) {
      // Out of chips and not bought in again: the seat says so before it goes, and the player's client tells them.
      if (!m_isTournament && isShort && !at.isLeaving && !isGone && !isLetGoAtLimit && at.occupant.account != 0) {
        SendAll(EMPTY{.index = seat, .IsEmpty = true});
      }
      Leave(seat);
    }
  }
  // Everyone sees the new stacks at once, and the player's own client takes the top-up off the wallet that it shows.
  if (isToppedUp) SendAll(Info(CurrentState()));
  BetweenHands();
  if (m_botsComeAndGo) BotsComeAndGo();
  ScheduleHand(kPause);
}

std::optional<Decimal> HoldemTable::TopUpTo(const Seat& at) const {
  if (m_isTournament || at.occupant.account == 0) return std::nullopt;
  const std::optional<BuyIn> asked = m_servers.Get<Rooms>().BuyInOf(at.occupant.account);
  if (!asked || !asked->refill || asked->coin != at.coin) return std::nullopt;
  return std::clamp(asked->amount, m_rule.min_buy_in, m_rule.max_buy_in);
}

bool HoldemTable::TopUp(int seat, Decimal to) {
  Seat& at = *m_seats[seat];
  // Out of the sub coin first where it is used, as the client takes it off the wallet that it shows.
  const Decimal held =
      (Spendable(m_servers, at.occupant.account, at.coin, TopUpSubCoinUse()) / m_rule.chip1).Floor() * m_rule.chip1;
  const Decimal more = std::min(to - at.chips, held);
  if (more <= 0 || at.chips + more < m_rule.min_buy_in) return false;
  std::optional<Paid> paid;
  m_servers.database.Transaction([&] {
    paid = Pay(m_servers, at.occupant.account, at.coin, more, "holdem buy-in", TopUpSubCoinUse());
    if (!paid) return;
    // Of the chips still there, the sub coin's part is what a cash-out would pay back into it now.
    at.fromSubCoin = std::min(at.fromSubCoin, at.chips) + paid->subCoin;
    at.chips += more;
    m_kept.Keep(m_room, seat, at.occupant.account, at.coin, at.chips, at.fromSubCoin);
  });
  if (!paid) return false;
  m_room.seats[seat]->chips = at.chips;
  return true;
}

void HoldemTable::BotsComeAndGo() {
  Random& random = m_servers.random;
  std::vector<int> bots, free;
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (!m_seats[seat]) {
      free.push_back(seat);
    } else if (m_seats[seat]->bot) {
      bots.push_back(seat);
    }
  }
  if (bots.size() > 1 && random.Chance(kBotLeaves)) Leave(random.Pick(bots));
  if (!free.empty() && random.Chance(kBotArrives)) {
    const Decimal chips = m_rule.min_buy_in + (m_rule.max_buy_in - m_rule.min_buy_in) * random.Range(0, 11) / 10;
    SeatBot(random.Pick(free), (chips / m_rule.chip1).Floor() * m_rule.chip1);
  }
}

HOLDEM_BETTING HoldemTable::Betting(int seat, BETSTATE betState, Decimal put, bool isClosing) const {
  const HoldemHand::Player& player = *m_hand->At(seat);
  const bool isAllIn = player.IsAllIn() && betState != BETSTATE::ONE && betState != BETSTATE::DOUBLE;
  HOLDEM_BETTING packet;
  packet.turn = m_turn;
  packet.index = seat;
  packet.nextIndex = isClosing ? m_hand->Contenders() == 1 ? -1 : m_hand->FirstOfNextStreet().value_or(-1)
                               : m_hand->ToAct().value_or(-1);
  packet.bettingType = isClosing ? 1 : 0;
  // The cards stay where they are: a call that shows or mucks them comes only with the hand's end.
  packet.CardOpenType = CARD::CardOpenType::GET_CARD;
  packet.coin = Chips(put, m_rule.chip1);
  packet.stake = Chips(m_hand->TotalPot(), m_rule.chip1);
  packet.nowBetting = Chips(NowBetting(), m_rule.chip1);
  packet.betState = isAllIn ? BETSTATE::MAX : betState;
  packet.userNowTurnBet = Chips(player.bet + AnteOf(player), m_rule.chip1);
  packet.userCoin = Chips(player.stack, m_rule.chip1);
  packet.userTotalBet = Chips(player.committed - player.bet - AnteOf(player), m_rule.chip1);
  packet.userBetState = isAllIn ? BETSTATE::ALLIN : betState;
  return packet;
}

void HoldemTable::TellBetting(const HOLDEM_BETTING& packet, bool isSameTurn) {
  const std::optional<int> next = packet.nextIndex >= 0 ? std::optional(packet.nextIndex) : std::nullopt;
  if (!isSameTurn || next != m_told) {
    m_told = next;
    m_early.reset();
  }
  // A blind holds up nothing on the client; every other action is played out in turn.
  if (packet.betState != BETSTATE::ONE && packet.betState != BETSTATE::DOUBLE) {
    const DateTime now = DateTime::UtcNow();
    m_shownBy = (m_shownBy ? std::max(now, *m_shownBy) : now).AddSeconds(kShowAction.value);
    // Told while the table waits for what it told before, so shown after it.
    if (!m_awaited.empty()) ++m_toldWhileAwaited;
  }
  SendAll(packet);
}

// As long as the client's own timer for the street.
Seconds HoldemTable::TurnTime() const {
  if (m_room.isSpeed) return 8.f;
  const bool isLong = !m_hand || m_hand->CurrentStreet() == HoldemHand::Street::PreFlop ||
                      m_hand->CurrentStreet() == HoldemHand::Street::River;
  return isLong ? 12.f : 8.f;
}

void HoldemTable::Await(std::string ack, void (HoldemTable::*then)()) {
  ++m_step;
  m_phase = Phase::Waiting;
  m_awaited = std::move(ack);
  m_then = then;
  m_awaiting.clear();
  for (const std::optional<Seat>& seat : m_seats) {
    if (seat && seat->peer) m_awaiting.insert(seat->occupant.account);
  }
  m_awaitsWatcher = m_awaiting.empty() && IsWatched();
  const int step = m_step;
  m_servers.timers.After(this, m_awaiting.empty() && !m_awaitsWatcher ? Seconds() : kAckLimit, [this, step] {
    if (step == m_step) Proceed();
  });
}

void HoldemTable::OnNext(Peer& peer, const NEXTCMD& next) { Acknowledge(peer, Ack("NEXTCMD", next.turn)); }

void HoldemTable::OnAniTurn(Peer& peer, const ANITURNCMD& turn) { Acknowledge(peer, Ack("ANITURNCMD", turn.aniTurn)); }

void HoldemTable::Acknowledge(const Peer& peer, const std::string& ack) {
  if (m_awaitsWatcher && ack == m_awaited && !SeatOf(peer)) {
    m_awaitsWatcher = false;
    return ProceedSoon();
  }
  const auto seat = SeatOf(peer);
  if (seat && ack == m_awaited && m_awaiting.erase(m_seats[*seat]->occupant.account) && m_awaiting.empty()) {
    ProceedSoon();
  }
}

void HoldemTable::AwaitNoLonger(AccountId account) {
  if (!m_awaited.empty() && m_awaiting.erase(account) && m_awaiting.empty()) ProceedSoon();
}

// Every client waited for has acknowledged what it waited for, so it has shown all told before it: what was told since
// is shown from now, and so is what is told next, not behind the time that `kShowAction`, a generous guess, still
// counted for the actions before.
void HoldemTable::ProceedSoon() {
  m_shownBy.reset();
  if (const int told = std::exchange(m_toldWhileAwaited, 0); told > 0) {
    m_shownBy = DateTime::UtcNow().AddSeconds(kShowAction.value * static_cast<float>(told));
  }
  const int step = m_step;
  m_servers.timers.After(this, Seconds(), [this, step] {
    if (step == m_step) Proceed();
  });
}

void HoldemTable::Proceed() {
  const auto then = std::exchange(m_then, nullptr);
  m_toldWhileAwaited = 0;
  m_awaited.clear();
  m_awaiting.clear();
  m_awaitsWatcher = false;
  ++m_step;
  m_phase = Phase::Idle;
  if (then) (this->*then)();
}

}  // namespace quellin::practice
