#include "tables/holdem/rules/ratio_manager.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "core/debug.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/text_asset.h"
#include "engine/base/json.h"
#include "tables/holdem/rules/card_set.h"
#include "tables/holdem/rules/hand_rank.h"

namespace quellin {
namespace {

using handrank::GrowingHand;

constexpr size_t kBoardSize = 5, kFlopSize = 3, kMostHands = 10;

// The evaluator's ids of the cards that nobody has seen.
class Deck {
 public:
  // Nothing when one of the cards is not in the deck.
  std::optional<GrowingHand> Deal(GrowingHand hand, RatioManager::Cards cards) {
    for (const uint8_t card : cards) {
      if (!IsCard(card) || std::erase(unseen, handrank::Card::GetID(card)) == 0) return std::nullopt;
      hand = hand.With(handrank::Card::GetID(card));
    }
    return hand;
  }

  std::vector<uint8_t> unseen = [] {
    std::vector<uint8_t> all(handrank::kCards);
    std::iota(all.begin(), all.end(), 0);
    return all;
  }();
};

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
        winner = rank < best ? hand : rank == best ? kMostHands : winner;
        best = std::min(best, rank);
      }
      ++wins[winner];
    }
    boards += std::ssize(rivers);
  }

  size_t handCount;
  std::array<int64_t, kMostHands + 1> wins{};  // the last counts the ties
  int64_t boards = 0;
};

struct StreetCount {
  // Every way of drawing `missing` more cards from `unseen`, beginning at `first`.
  void Complete(GrowingHand mine, GrowingHand board, std::span<const uint8_t> unseen, size_t first, size_t missing) {
    if (missing == 0) return CountHoldings(mine.Rank(), board, unseen);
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
        const bool isBeaten = mine < withFirst.With(unseen[b]).Rank();
        beaten += isBeaten;
        beatenWith[a] += isBeaten;
        beatenWith[b] += isBeaten;
      }
    }
    wins += beaten;
    count += unseen.size() * (unseen.size() - 1) / 2;
    // Each beaten holding pairs with every one that shares no card with it.
    pairs += beaten * (beaten + 1);
    for (const int holdings : beatenWith) pairs -= holdings * holdings;
  }

  int64_t wins = 0, pairs = 0, count = 0;
};

}  // namespace

void RatioLerp::Add(double r, double v) { vec2s.insert(std::ranges::upper_bound(vec2s, std::pair(r, v)), {r, v}); }

double RatioLerp::GetV(double r) const {
  const auto above = std::ranges::upper_bound(vec2s, r, {}, &std::pair<double, double>::first);
  if (above == vec2s.begin()) return vec2s.at(0).second;
  const auto below = above - 1;
  if (above == vec2s.end()) return below->second;
  return std::lerp(below->second, above->second, (r - below->first) / (above->first - below->first));
}

RatioManager::RatioManager() {
  using Point = std::array<double, std::tuple_size_v<Curves> + 1>;
  const auto streets =
      FromJson<std::array<std::vector<Point>, 3>>(Assets().Load<TextAsset>("tables/holdem/odds_curves.json")->Text());
  for (size_t street = 0; street < streets.size(); ++street) {
    for (const Point& point : streets[street]) {
      for (size_t curve = 0; curve + 1 < point.size(); ++curve)
        m_ratioLists[street][curve].Add(point[0], point[curve + 1]);
    }
  }
}

std::vector<double> RatioManager::GetShowdown(const std::vector<std::vector<uint8_t>>& hands, Cards table) {
  if ((!table.empty() && table.size() < kFlopSize) || table.size() >= kBoardSize || hands.size() > kMostHands)
    return {};
  Deck deck;
  const std::optional<GrowingHand> board = deck.Deal({}, table);
  std::vector<GrowingHand> dealt;
  for (const Cards hole : hands) {
    const std::optional<GrowingHand> hand = board && hole.size() >= 2 ? deck.Deal(*board, hole.first(2)) : std::nullopt;
    if (!hand) return {};
    dealt.push_back(*hand);
  }
  ShowdownCount count{dealt.size()};
  count.Complete(dealt.data(), deck.unseen, kBoardSize - table.size());
  std::vector<double> shares;
  for (size_t hand = 0; hand < dealt.size(); ++hand)
    shares.push_back(static_cast<double>(count.wins[hand]) / count.boards);
  return shares;
}

std::vector<double> RatioManager::GetNoShowdown(Cards hand, Cards table, int playerCount) const {
  if (hand.size() < 2 || table.size() < kFlopSize || table.size() > kBoardSize) return {};
  Deck deck;
  const std::optional<GrowingHand> board = deck.Deal({}, table);
  const std::optional<GrowingHand> mine = board ? deck.Deal(*board, hand.first(2)) : std::nullopt;
  if (!mine) return {};
  StreetCount street;
  street.Complete(*mine, *board, deck.unseen, 0, kBoardSize - table.size());
  if (playerCount == 2) return {static_cast<double>(street.wins) / street.count};
  constexpr double kSecondHoldings = 43 * 42 / 2;
  const double r = street.pairs / (street.count * kSecondHoldings);
  return {playerCount == 3 ? r : GetWinRatio(m_ratioLists[table.size() - kFlopSize], r, playerCount)};
}

double RatioManager::GetWinRatio(const Curves& ratioLerpList, double r, int playerCount) {
  if (playerCount >= kFewestOnACurve && playerCount <= kMostOnACurve)
    return ratioLerpList[playerCount - kFewestOnACurve].GetV(r);
  Debug::LogError("RatioManager | GetWinRatio | Error : Out Of Index | Cause : User Forced App Down?");
  return 0;
}

}  // namespace quellin
