/*
 * Times the odds that `RatioManager` gives against plain loops that call `Eval7` for each possible
 * deal, before the flop and on it. Each report divides the loop's cost by the manager's, so a
 * larger figure means a faster manager.
 */
#include "bench/figures.h"
#include "tables/holdem/rules/hand_rank.h"
#include "tables/holdem/rules/ratio_manager.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using handrank::Eval::Eval7;

using HoldemOddsBench = EngineTest;

// The hands hold the four aces, whose ids are the last.
constexpr uint8_t kUnseen = 48;

TEST_F(HoldemOddsBench, AgainstAPlainLoop) {
  // Both loops add to this and the end checks it, so their results are used and the compiler
  // cannot drop the calls.
  int64_t wins = 0;
  const double plainShowdown = CostOf([&] {
    for (uint8_t a = 0; a < kUnseen; ++a)
      for (uint8_t b = a + 1; b < kUnseen; ++b)
        for (uint8_t c = b + 1; c < kUnseen; ++c)
          for (uint8_t d = c + 1; d < kUnseen; ++d)
            for (uint8_t e = d + 1; e < kUnseen; ++e)
              wins += Eval7(48, 49, a, b, c, d, e) < Eval7(50, 51, a, b, c, d, e);
  });
  // The manager numbers cards otherwise than `Eval7`: its aces are 1, 14, 27 and 40.
  const double showdown = CostOf([] { RatioManager::GetShowdown({{1, 27}, {14, 40}}, {}); });
  ReportAtLeast("Showdown odds before the flop, faster than a plain loop of Eval7 by", plainShowdown / showdown, 3);

  // Two aces against a flop of the other two and the king of spades.
  const double plainFlop = CostOf([&] {
    // Ids 47 to 51 are dealt, which leaves 47 cards: 1,081 pairs of turn and river, each with 990
    // hands.
    for (uint8_t turn = 0; turn < 47; ++turn)
      for (uint8_t river = turn + 1; river < 47; ++river)
        for (uint8_t a = 0; a < 47; ++a)
          for (uint8_t b = a + 1; b < 47; ++b)
            if (a != turn && a != river && b != turn && b != river) wins += Eval7(a, b, 47, 50, 51, turn, river);
  });
  const RatioManager manager;
  const double flop =
      CostOf([&] { manager.GetNoShowdown(std::vector<uint8_t>{1, 27}, std::vector<uint8_t>{14, 40, 52}, 3); });
  ReportAtLeast("Own odds on the flop, faster than a plain loop of Eval7 by", plainFlop / flop, 3);
  EXPECT_GT(wins, 0);
}

}  // namespace
}  // namespace quellin
