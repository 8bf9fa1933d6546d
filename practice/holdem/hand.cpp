/*
 * Runs the betting as a state machine around the seat that is to act. Each action moves chips
 * through Put and then calls PassTurn, which finds the next seat that owes an answer or, finding
 * none, ends the round. The caller goes on with NextStreet or, when the hand is over, with Settle,
 * which must run once: it pays from `committed` and does not clear it. Players stay in rising
 * order of seat, since After finds its place by binary search.
 */
#include "practice/holdem/hand.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/base/random.h"
#include "tables/holdem/rules/card_set.h"
#include "tables/holdem/rules/hand_rank.h"

namespace quellin {

std::vector<uint8_t> HoldemHand::Deck(Random& random, std::string_view stacked) {
  std::vector<uint8_t> deck(handrank::kCards);
  std::iota(deck.begin(), deck.end(), 1);
  random.Shuffle(deck);
  // Swapping cards to the top, rather than inserting them, keeps the deck's size and each card in
  // it once.
  for (auto top = deck.begin(); const handrank::Card& wanted : handrank::Card::Cards(stacked)) {
    std::iter_swap(top++, std::ranges::find(deck, wanted.id, [](int card) { return handrank::Card::GetID(card); }));
  }
  return deck;
}

HoldemHand::HoldemHand(std::vector<Player> players, int button, Stakes stakes, const std::vector<uint8_t>& deck)
    : m_players(std::move(players)),
      m_button(button),
      m_stakes(stakes),
      m_currentBet(stakes.bigBlind),
      m_lastRaise(stakes.bigBlind) {
  auto card = deck.begin();
  for (Player& player : m_players) {
    player.cards = {card[0], card[1]};
    card += 2;
    Put(player, stakes.ante);
    player.bet = player.lastPut = 0;  // an ante is no bet
  }
  m_board.assign(card, card + 5);
  // Heads-up, the button posts the small blind.
  m_smallBlindSeat = m_players.size() == 2 ? button : After(button).front()->seat;
  m_bigBlindSeat = After(m_smallBlindSeat).front()->seat;
  Put(Mutable(m_smallBlindSeat), stakes.smallBlind);
  Put(Mutable(m_bigBlindSeat), stakes.bigBlind);
  // Posting a blind does not set `actedAt`, so the big blind still gets its turn when everyone
  // just calls.
  PassTurn(m_bigBlindSeat);
}

const HoldemHand::Player* HoldemHand::At(int seat) const {
  const auto found = std::ranges::find(m_players, seat, &Player::seat);
  return found == m_players.end() ? nullptr : &*found;
}

std::vector<uint8_t> HoldemHand::Board() const {
  return {m_board.begin(), m_board.begin() + (m_street == Street::PreFlop ? 0 : 2 + static_cast<int>(m_street))};
}

Decimal HoldemHand::TotalPot() const {
  Decimal total;
  for (const Player& player : m_players) total += player.committed;
  return total;
}

Decimal HoldemHand::Uncalled() const {
  if (m_toAct) return 0;
  // With 100, 60 and 60 put in, 40 is uncalled; a tie for the top gives 0.
  const Player& top = *std::ranges::max_element(m_players, {}, &Player::committed);
  if (top.folded) return 0;
  Decimal matched;
  for (const Player& player : m_players) {
    if (&player != &top) matched = std::max(matched, player.committed);
  }
  return top.committed - matched;
}

int HoldemHand::Contenders() const { return static_cast<int>(std::ranges::count(m_players, false, &Player::folded)); }

int HoldemHand::PlayersWithChips() const { return static_cast<int>(std::ranges::count_if(m_players, &Player::CanAct)); }

Decimal HoldemHand::ToCall() const { return std::min(m_currentBet - At(m_toAct.value())->bet, At(*m_toAct)->stack); }

bool HoldemHand::CanRaise() const {
  const Player& player = *At(m_toAct.value());
  // After a last full raise of 100, a player who acted at a bet of 100 may not raise again over an
  // all-in to 130, but may once further all-ins bring the bet to 200.
  const bool isReopened = !player.actedAt || m_currentBet - *player.actedAt >= m_lastRaise;
  return isReopened && MaxRaiseTo() > m_currentBet && PlayersWithChips() > 1;
}

Decimal HoldemHand::MinRaiseTo() const { return std::min(m_currentBet + m_lastRaise, MaxRaiseTo()); }

Decimal HoldemHand::MaxRaiseTo() const { return At(m_toAct.value())->bet + At(*m_toAct)->stack; }

// After ends with the seat it is given, so the entry before that is the player just ahead of
// whoever is to act. Searching from there tries the current seat first.
void HoldemHand::Fold(int seat) {
  if (!At(seat) || At(seat)->folded || Contenders() == 1) return;
  Mutable(seat).folded = true;
  // Whoever is to act stays so, unless this has ended the round.
  if (m_toAct) PassTurn(After(*m_toAct).end()[-2]->seat);
}

void HoldemHand::CheckOrCall() {
  Player& player = Mutable(m_toAct.value());
  Put(player, ToCall());
  player.actedAt = m_currentBet;
  PassTurn(player.seat);
}

bool HoldemHand::RaiseTo(Decimal total) {
  if (!CanRaise() || total < MinRaiseTo() || total > MaxRaiseTo()) return false;
  Player& player = Mutable(*m_toAct);
  // This is measured before the current bet moves. A short all-in does not lower the step that the
  // next raise needs.
  m_lastRaise = std::max(m_lastRaise, total - m_currentBet);
  Put(player, total - player.bet);
  player.actedAt = m_currentBet = total;
  PassTurn(player.seat);
  return true;
}

bool HoldemHand::IsRunOut() const { return !m_toAct && Contenders() > 1 && PlayersWithChips() <= 1; }

std::optional<int> HoldemHand::FirstOfNextStreet() const {
  if (PlayersWithChips() <= 1) return std::nullopt;
  const auto order = After(m_button);
  return (*std::ranges::find_if(order, &Player::CanAct))->seat;
}

void HoldemHand::NextStreet() {
  m_street = static_cast<Street>(static_cast<int>(m_street) + 1);
  for (Player& player : m_players) {
    player.bet = player.lastPut = 0;
    // Were this kept, the first check could end the round, as no bet is below a current bet of 0.
    player.actedAt.reset();
  }
  m_currentBet = 0;
  m_lastRaise = m_stakes.bigBlind;
  m_toAct = FirstOfNextStreet();
}

// Each distinct amount that a contender put in closes one layer. With 50, 200 and 200 from
// contenders and 80 from a player who folded, the first pot is 4 * 50 = 200 for all three, the
// second 150 + 150 + 30 = 330 for the two at 200.
std::vector<HoldemHand::Pot> HoldemHand::Pots() const {
  std::set<Decimal> levels;
  for (const Player& player : m_players) {
    if (!player.folded) levels.insert(player.committed);
  }
  std::vector<Pot> pots;
  Decimal below;
  for (const Decimal level : levels) {
    Pot& pot = pots.emplace_back();
    for (const Player* player : After(m_button)) {
      // The last pot also takes what a player who left had put in above everyone else.
      const Decimal reached = level == *levels.rbegin() ? player->committed : std::min(player->committed, level);
      pot.amount += std::max(reached - below, Decimal(0));
      if (!player->folded && player->committed >= level) pot.contenders.push_back(player->seat);
    }
    below = level;
  }
  std::erase_if(pots, [](const Pot& pot) { return pot.amount == 0; });
  return pots;
}

std::vector<HoldemHand::Pot> HoldemHand::Settle() {
  std::vector<Pot> pots = Pots();
  for (Pot& pot : pots) {
    std::vector<int> best = pot.contenders;
    const int64_t value = ValueOf(std::ranges::max(best, {}, [&](int seat) { return ValueOf(seat); }));
    std::erase_if(best, [&](int seat) { return ValueOf(seat) != value; });
    // For 105 in chips of 5 between two winners, 105 / 5 / 2 = 10.5 is floored to 10, so each gets
    // 50 and the first also the 5 left over.
    const Decimal share = (pot.amount / m_stakes.chip / best.size()).Floor() * m_stakes.chip;
    for (const int seat : best) pot.winners.emplace_back(seat, share);
    pot.winners.front().second += pot.amount - share * best.size();
    for (const auto& [seat, won] : pot.winners) Mutable(seat).stack += won;
  }
  return pots;
}

int64_t HoldemHand::ValueOf(int seat) const {
  std::vector<uint8_t> cards = Board();
  cards.insert(cards.end(), At(seat)->cards.begin(), At(seat)->cards.end());
  return CardSet::GetValue(cards);
}

// Of seats 1, 3 and 5, asking for 3 gives 5, 1, 3.
std::vector<const HoldemHand::Player*> HoldemHand::After(int seat) const {
  std::vector<const Player*> order;
  for (const Player& player : m_players) order.push_back(&player);
  std::ranges::rotate(order, std::ranges::upper_bound(order, seat, {}, &Player::seat));
  return order;
}

void HoldemHand::Put(Player& player, Decimal amount) {
  amount = std::min(amount, player.stack);
  player.stack -= amount;
  player.bet += amount;
  player.lastPut = amount;
  player.committed += amount;
}

void HoldemHand::PassTurn(int from) {
  m_toAct.reset();
  if (Contenders() == 1) return;
  // This can be less than the current bet when the big blind was short. If it went all-in for 30
  // of 100 and the small blind has 50 in, the small blind owes nothing more, since nobody could
  // match it.
  const Decimal highest = std::ranges::max(m_players, {}, &Player::bet).bet;
  for (const Player* player : After(from)) {
    if (!player->CanAct()) continue;
    // Against nothing but all-ins, there is only a bet to answer.
    const bool isDue = PlayersWithChips() > 1 ? !player->actedAt || player->bet < m_currentBet : player->bet < highest;
    if (isDue) {
      m_toAct = player->seat;
      return;
    }
  }
}

}  // namespace quellin
