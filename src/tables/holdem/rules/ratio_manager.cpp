/*
 * Works out chances of winning at the table by going through all the boards that can still come.
 * GetShowdown compares known hands and gives each its share of boards won outright. GetNoShowdown
 * sets one hand against unknown holdings: it counts exactly for one or two opponents, and for more
 * it feeds the two-opponent chance to curves read from an asset. Both first turn table cards into
 * evaluator ids and give an empty result when the cards cannot be used. The curves are loaded and
 * sorted in the constructor, before any look-up.
 */
#include "tables/holdem/rules/ratio_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/debug.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/text_asset.h"
#include "engine/base/json.h"
#include "tables/holdem/rules/card_set.h"
#include "tables/holdem/rules/hand_rank.h"

namespace quellin {
namespace {

using handrank::GrowingHand;

constexpr size_t kBoardSize = 5, kMostHands = 10;

using Hole = RatioManager::Hole;

// The evaluator's ids of the table's cards; nothing when one is no card or is there twice. `seen` gathers them.
std::optional<std::vector<uint8_t>> ToIds(RatioManager::Cards cards, uint64_t& seen) {
  std::vector<uint8_t> ids;
  for (const uint8_t card : cards) {
    if (!IsCard(card)) return std::nullopt;
    const uint8_t id = handrank::Card::GetID(card);
    // The exchange returns the old mask and stores the new one, so the test sees whether the card
    // was there before. Passing the same `seen` for the board and for the hands also catches a
    // card that is in both.
    if (std::exchange(seen, seen | uint64_t{1} << id) >> id & 1) return std::nullopt;
    ids.push_back(id);
  }
  return ids;
}

GrowingHand Holding(GrowingHand hand, std::span<const uint8_t> ids) {
  for (const uint8_t id : ids) hand = hand.With(id);
  return hand;
}

// Those of the cards that nobody has seen, in ascending order.
std::vector<uint8_t> Unseen(std::span<const Hole> hands, std::span<const uint8_t> table) {
  uint64_t seen = 0;
  for (const uint8_t id : table) seen |= uint64_t{1} << id;
  for (const Hole& hand : hands) seen |= uint64_t{1} << hand[0] | uint64_t{1} << hand[1];
  std::vector<uint8_t> unseen;
  for (uint8_t id = 0; id < handrank::kCards; ++id) {
    if (!(seen >> id & 1)) unseen.push_back(id);
  }
  return unseen;
}

struct ShowdownCount {
  // Every way of drawing `missing` more cards from `unseen`.
  void Complete(const GrowingHand* hands, std::span<const uint8_t> unseen, size_t missing) {
    if (missing == 1) return CountRivers(hands, unseen);
    std::array<GrowingHand, kMostHands> grown;
    for (size_t next = 0; next + missing <= unseen.size(); ++next) {
      for (size_t hand = 0; hand < handCount; ++hand) grown[hand] = hands[hand].With(unseen[next]);
      Complete(grown.data(), unseen.subspan(next + 1), missing - 1);
    }
  }

  void CountRivers(const GrowingHand* hands, std::span<const uint8_t> rivers) {
    for (const uint8_t river : rivers) {
      int best = INT32_MAX;
      size_t winner = 0;
      for (size_t hand = 0; hand < handCount; ++hand) {
        const int rank = hands[hand].With(river).Rank();
        // A lower rank is better. An equal one moves the win to the tie slot, and a later, better
        // hand takes it back: ranks 100, 100, 50 go from hand 0 to the tie slot to hand 2.
        winner = rank < best ? hand : rank == best ? kMostHands : winner;
        best = std::min(best, rank);
      }
      ++wins[winner];
    }
    // Tied boards count here but for no hand, so the shares can add up to less than 1.
    boards += std::ssize(rivers);
  }

  size_t handCount;
  std::array<int64_t, kMostHands + 1> wins{};  // the last counts the ties
  int64_t boards = 0;
};

struct Street {
  // Every way of drawing `missing` more cards from `unseen`, beginning at `first`.
  void Complete(GrowingHand mine, GrowingHand board, std::span<const uint8_t> unseen, size_t first, size_t missing) {
    if (missing == 0) return CountHoldings(mine.Rank(), board, unseen);
    // Unlike in ShowdownCount, cards that were passed over stay in `rest`, because an opponent may
    // hold them. After the erase the following card sits at `next`, so the deeper call starts
    // there and no board comes twice.
    for (size_t next = first; next < unseen.size(); ++next) {
      std::vector<uint8_t> rest(unseen.begin(), unseen.end());
      rest.erase(rest.begin() + next);
      Complete(mine.With(unseen[next]), board.With(unseen[next]), rest, next, missing - 1);
    }
  }

  void CountHoldings(int mine, GrowingHand board, std::span<const uint8_t> unseen) {
    int64_t beaten = 0;
    int beatenWith[handrank::kCards] = {};
    for (size_t a = 0; a < unseen.size(); ++a) {
      const GrowingHand withFirst = board.With(unseen[a]);
      for (size_t b = a + 1; b < unseen.size(); ++b) {
        // A larger rank is a worse hand, and a tie is not a win.
        const bool isBeaten = mine < withFirst.With(unseen[b]).Rank();
        beaten += isBeaten;
        beatenWith[a] += isBeaten;
        beatenWith[b] += isBeaten;
      }
    }
    counted.wins += beaten;
    counted.count += unseen.size() * (unseen.size() - 1) / 2;
    // Each beaten holding pairs with every one that shares no card with it.
    counted.pairs += beaten * (beaten + 1);
    // Counts ordered pairs of beaten holdings with no common card. The squares count each pair
    // that shares a card once, and each holding with itself twice, for its two cards; the extra
    // `beaten` above makes up for that. For ab, cd and ac: 3 * 4 - (4 + 1 + 4 + 1) = 2, which is
    // ab with cd in both orders.
    for (const int holdings : beatenWith) counted.pairs -= holdings * holdings;
  }

  RatioManager::StreetCount counted;
};

std::vector<double> Showdown(std::span<const Hole> hands, std::span<const uint8_t> table) {
  // `wins` has room for ten hands and the ties, and the fixed arrays are indexed without a check.
  if (hands.size() > kMostHands) return {};
  const GrowingHand board = Holding({}, table);
  std::vector<GrowingHand> dealt;
  for (const Hole& hole : hands) dealt.push_back(Holding(board, hole));
  ShowdownCount count{dealt.size()};
  count.Complete(dealt.data(), Unseen(hands, table), kBoardSize - table.size());
  std::vector<double> shares;
  for (size_t hand = 0; hand < dealt.size(); ++hand)
    shares.push_back(static_cast<double>(count.wins[hand]) / count.boards);
  return shares;
}

// The board is kept apart from the player's hand, since the opponents' holdings are added to the
// board alone.
RatioManager::StreetCount CountStreet(Hole hand, std::span<const uint8_t> table) {
  const GrowingHand board = Holding({}, table);
  Street street;
  street.Complete(Holding(board, hand), board, Unseen({&hand, 1}, table), 0, kBoardSize - table.size());
  return street.counted;
}

}  // namespace

// GetV searches by halves and so needs ascending `r`. Points with the same `r` stay in the order
// they were added.
void RatioLerp::Sort() { std::ranges::stable_sort(vec2s, {}, &Vec2::r); }

// Outside the curve the nearest end's value holds, and a curve without points throws from `at`.
// Between the points (0.2, 0.1) and (0.6, 0.3), an `r` of 0.3 is a quarter of the way and gives
// 0.15. `above` lies strictly beyond `r`, so the division is never by zero.
double RatioLerp::GetV(double r) const {
  const auto above = std::ranges::upper_bound(vec2s, r, {}, &Vec2::r);
  if (above == vec2s.begin()) return vec2s.at(0).v;
  const auto below = above - 1;
  if (above == vec2s.end()) return below->v;
  return std::lerp(below->v, above->v, (r - below->r) / (above->r - below->r));
}

RatioManager::RatioManager() {
  using Point = std::array<double, std::tuple_size_v<CurvePoint> + 1>;
  const auto streets =
      FromJson<std::array<std::vector<Point>, 3>>(Assets().Load<TextAsset>("tables/holdem/odds_curves.json")->Text());
  const auto adders = {&RatioManager::Add3, &RatioManager::Add4, &RatioManager::Add5};
  // The asset has three lists, matched to the adders by position. A row is `r` followed by one
  // value for each curve.
  for (size_t street = 0; const auto add : adders) {
    for (const Point& point : streets[street]) {
      CurvePoint values;
      std::copy(point.begin() + 1, point.end(), values.begin());
      (this->*add)(point[0], values);
    }
    ++street;
  }
  Sort();
}

// One row gives a point to all the curves of a street, which differ by the number of players.
void RatioManager::Add(Curves& curves, double r, const CurvePoint& values) {
  for (size_t curve = 0; curve < curves.size(); ++curve) curves[curve].Add(r, values[curve]);
}

void RatioManager::Sort() {
  for (Curves* const curves : {&ratioList3, &ratioList4, &ratioList5}) {
    for (RatioLerp& curve : *curves) curve.Sort();
  }
}

std::vector<double> RatioManager::GetShowdown(const std::vector<std::vector<uint8_t>>& hands, Cards table) {
  uint64_t seen = 0;
  const std::optional<std::vector<uint8_t>> board = ToIds(table, seen);
  std::vector<Hole> holes;
  for (const Cards hole : hands) {
    // Cards after the second are ignored. One bad or repeated card empties the whole result, as
    // shares of the remaining hands would mislead.
    const std::optional<std::vector<uint8_t>> ids = hole.size() >= 2 ? ToIds(hole.first(2), seen) : std::nullopt;
    if (!ids) return {};
    holes.push_back({(*ids)[0], (*ids)[1]});
  }
  if (!board) return {};
  // Other board sizes have no answer here; a full board in particular leaves nothing to draw, and
  // ShowdownCount needs at least one card to come.
  switch (board->size()) {
    case 0:
      return ShowdownCard0(holes);
    case 3:
      return ShowdownCard3(holes, std::span(*board).first<3>());
    case 4:
      return ShowdownCard4(holes, std::span(*board).first<4>());
    default:
      return {};
  }
}

void RatioResult::GetTaskShowdown(const RatioManager* ratioManager, const std::vector<std::vector<uint8_t>>& hand,
                                  RatioManager::Cards table) {
  // Cleared first, so that an earlier result does not outlive a call without a manager.
  result.clear();
  if (!ratioManager) return Debug::LogError("RatioResult | GetTaskShowdown | Error : no RatioManager");
  result = ratioManager->GetTaskShowdown(hand, table);
}

// The number of ways to deal the opponents after the first. Four players give 903 * 820 = 740,460,
// and two or fewer give 1. With nine players the product is past the range of 64-bit integers, so
// it has to stay a double.
double RatioManager::GetTotal(int playerCount) {
  double total = 1;
  // 43 cards are left for the second opponent's two, and each further opponent has two fewer.
  for (int opponent = 2, left = 43; opponent < playerCount; ++opponent, left -= 2) total *= left * (left - 1) / 2.0;
  return total;
}

std::vector<double> RatioManager::GetNoShowdown(Cards hand, Cards table, int playerCount) const {
  uint64_t seen = 0;
  const std::optional<std::vector<uint8_t>> board = ToIds(table, seen);
  const std::optional<std::vector<uint8_t>> mine = hand.size() >= 2 ? ToIds(hand.first(2), seen) : std::nullopt;
  if (!board || !mine) return {};
  const Hole hole = {(*mine)[0], (*mine)[1]};
  StreetCount street;
  double (RatioManager::*more)(double, int) const = nullptr;
  switch (board->size()) {
    case 3:
      street = NoShowdownCard3(hole, std::span(*board).first<3>()), more = &RatioManager::GetWinRatio3;
      break;
    case 4:
      street = NoShowdownCard4(hole, std::span(*board).first<4>()), more = &RatioManager::GetWinRatio4;
      break;
    case 5:
      street = NoShowdownCard5(hole, std::span(*board).first<5>()), more = &RatioManager::GetWinRatio5;
      break;
    default:
      return {};
  }
  if (playerCount == 2) return {static_cast<double>(street.wins) / street.count};
  constexpr double kSecondHoldings = 43 * 42 / 2;
  // Once a first holding is dealt, 43 cards are left for the second, which makes 903 holdings.
  // `pairs` counts both orders, as `count` times 903 does, so `r` is the chance of beating two
  // opponents at once.
  const double r = street.pairs / (street.count * kSecondHoldings);
  return {playerCount == 3 ? r : (this->*more)(r, playerCount)};
}

// Five cards are to come: two hands leave 48 unseen cards and 1,712,304 boards.
std::vector<double> RatioManager::ShowdownCard0(std::span<const Hole> hands) { return Showdown(hands, {}); }

std::vector<double> RatioManager::ShowdownCard3(std::span<const Hole> hands, std::span<const uint8_t, 3> table) {
  return Showdown(hands, table);
}

std::vector<double> RatioManager::ShowdownCard4(std::span<const Hole> hands, std::span<const uint8_t, 4> table) {
  return Showdown(hands, table);
}

// From 47 unseen cards two are drawn in 1,081 ways, and each board leaves 45 cards, or 990
// holdings, to compare.
RatioManager::StreetCount RatioManager::NoShowdownCard3(Hole hand, std::span<const uint8_t, 3> table) {
  return CountStreet(hand, table);
}

RatioManager::StreetCount RatioManager::NoShowdownCard4(Hole hand, std::span<const uint8_t, 4> table) {
  return CountStreet(hand, table);
}

// The board is complete, so a single pass over the 990 holdings gives the counts.
RatioManager::StreetCount RatioManager::NoShowdownCard5(Hole hand, std::span<const uint8_t, 5> table) {
  return CountStreet(hand, table);
}

// The first curve belongs to kFewestOnACurve players. A number of players without a curve is
// logged and gives 0.
double RatioManager::GetWinRatio(const Curves& ratioLerpList, double r, int playerCount) {
  if (playerCount >= kFewestOnACurve && playerCount <= kMostOnACurve)
    return ratioLerpList[playerCount - kFewestOnACurve].GetV(r);
  Debug::LogError("RatioManager | GetWinRatio | Error : Out Of Index | Cause : User Forced App Down?");
  return 0;
}

}  // namespace quellin
