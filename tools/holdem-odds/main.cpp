// Simulates hold'em against random hands that all see the river, and prints JSON.
//   preflop      table rows with each starting hand's share of the pot
//   situations   for random hands on the flop, turn and river, the chance of an outright win among 3 to 9 players
// Tools are built before the client and cannot use its evaluator, hence the small one here.
#include <array>
#include <bit>
#include <cstdint>

#include <fmt/format.h>

#include "engine/base/random.h"

namespace {

constexpr int kRanks = 13;
constexpr int kMostPlayers = 10;
constexpr int kDeals = 40'000;  // for a standard error of a quarter of a percent at most
constexpr int kSituations = 3'000, kDealsOfASituation = 800;

// Sixteen bits for each suit, the deuce lowest.
using Cards = uint64_t;

Cards Card(int rank, int suit) { return Cards{1} << (suit * 16 + rank); }

unsigned Highest(unsigned ranks, int count) {
  while (std::popcount(ranks) > count) ranks &= ranks - 1;
  return ranks;
}

unsigned BestStraight(unsigned ranks) {
  ranks = ranks << 1 | ranks >> (kRanks - 1);  // the ace also counts low
  return std::bit_floor(ranks & ranks >> 1 & ranks >> 2 & ranks >> 3 & ranks >> 4);
}

// Of seven cards; the higher wins.
uint32_t Strength(Cards cards) {
  const auto score = [](uint32_t category, unsigned main, unsigned rest = 0) {
    return category << 26 | main << 13 | rest;
  };
  unsigned once = 0, twice = 0, thrice = 0, fourTimes = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const unsigned ranks = cards >> suit * 16 & 0xFFFF;
    // Seven cards with a flush hold neither quads nor a full house.
    if (std::popcount(ranks) >= 5)
      return BestStraight(ranks) ? score(8, BestStraight(ranks)) : score(5, Highest(ranks, 5));
    fourTimes |= thrice & ranks;
    thrice |= twice & ranks;
    twice |= once & ranks;
    once |= ranks;
  }
  const unsigned trips = Highest(thrice, 1), pairs = Highest(twice, 2);
  if (fourTimes) return score(7, fourTimes, Highest(once ^ fourTimes, 1));
  if (trips && twice != trips) return score(6, trips, Highest(twice ^ trips, 1));
  if (BestStraight(once)) return score(4, BestStraight(once));
  if (trips) return score(3, trips, Highest(once ^ trips, 2));
  return score(std::popcount(pairs), pairs, Highest(once ^ pairs, 5 - 2 * std::popcount(pairs)));
}

// Adds them to `used`.
Cards Draw(int count, Cards& used, quellin::Random& random) {
  const Cards before = used;
  while (std::popcount(used ^ before) < count) {
    const int card = random.Range(0, 4 * kRanks);
    used |= Card(card % kRanks, card / kRanks);
  }
  return used ^ before;
}

// By the number of players.
using Shares = std::array<double, kMostPlayers + 1>;

Shares Simulate(Cards hand, quellin::Random& random) {
  Shares shares{};
  for (int deal = 0; deal < kDeals; ++deal) {
    Cards used = hand;
    const auto draw = [&](int count) { return Draw(count, used, random); };
    const Cards board = draw(5);
    const uint32_t own = Strength(hand | board);
    for (int players = 2, sharing = 1; players <= kMostPlayers; ++players) {
      const uint32_t other = Strength(draw(2) | board);
      if (other > own) break;
      sharing += other == own;
      shares[players] += 1.0 / sharing / kDeals;
    }
  }
  return shares;
}

void PrintTable(const char* name, bool suited, quellin::Random& random) {
  std::array<std::array<Shares, kRanks>, kRanks> shares;
  for (int high = 0; high < kRanks; ++high) {
    for (int low = 0; low <= high; ++low) {
      shares[high][low] = shares[low][high] =
          Simulate(Card(high, 0) | Card(low, suited && low != high ? 0 : 1), random);
    }
  }
  // The table numbers the ace 1 and the king 13.
  const auto rankOf = [](int number) { return (number + kRanks - 2) % kRanks; };
  fmt::print("\"{}\": [", name);
  for (int players = 2; players <= kMostPlayers; ++players) {
    for (int first = 1; first <= kRanks; ++first) {
      fmt::print("{}[\"{}_{}\"", players == 2 && first == 1 ? "" : ",\n", players, first);
      for (int second = kRanks; second >= 1; --second)
        fmt::print(", {:.3f}", shares[rankOf(first)][rankOf(second)][players]);
      fmt::print("]");
    }
  }
  fmt::print("]");
}

void PrintSituation(int boardSize, quellin::Random& random) {
  Cards known = 0;
  const Cards hand = Draw(2, known, random), down = Draw(boardSize, known, random);
  Shares wins{};
  for (int deal = 0; deal < kDealsOfASituation; ++deal) {
    Cards used = known;
    const Cards board = down | Draw(5 - boardSize, used, random);
    const uint32_t own = Strength(hand | board);
    for (int players = 2; players < kMostPlayers && Strength(Draw(2, used, random) | board) < own; ++players) {
      wins[players] += 1.0 / kDealsOfASituation;
    }
  }
  fmt::print("[{:.4f}]", fmt::join(wins.begin() + 3, wins.end() - 1, ","));
}

}  // namespace

int main(int argc, char** argv) {
  quellin::Random random(1);
  if (argc == 2 && std::string_view(argv[1]) == "preflop") {
    fmt::print("{{");
    PrintTable("PreFlopOdds_SUITED", true, random);
    fmt::print(",\n");
    PrintTable("PreFlopOdds_OFFSUIT", false, random);
    fmt::print("}}\n");
    return 0;
  }
  for (int boardSize = 3; boardSize <= 5; ++boardSize) {
    for (int situation = 0; situation < kSituations; ++situation) {
      fmt::print("{}", situation > 0 ? "," : boardSize == 3 ? "[[" : "],\n[");
      PrintSituation(boardSize, random);
    }
  }
  fmt::print("]]\n");
}
