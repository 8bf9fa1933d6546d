/*
 * Subscribes a thousand update slots of four kinds, 250 of each, and expects 600 frames of them to
 * allocate nothing.
 */
#include "bench/figures.h"
#include "core/reactive/observable.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using UpdateSlotBench = EngineTest;

TEST_F(UpdateSlotBench, ThePassAllocatesNothing) {
  ObservableManager::Instance()->SetLinkEngineMainBehaviour(Make<Component>());
  int64_t runs = 0;
  const Callback<> count{this, [&] { ++runs; }};
  for (int i = 0; i < 250; ++i) {
    Observable::Update().Subscribe(count);
    Observable::Update().Timing(0.1s).Subscribe(count);
    Observable::Update().Condition({this, [] { return Time::Frame() % 20 > 0; }}).Throttle(0.1s).Subscribe(count);
    Observable::Update().UntilAlive(this).When(DateTime::UtcNow() + 1s).Subscribe(count);
  }
  // These frames let first-time allocations happen before the count; their runs are then dropped.
  Step(10);
  runs = 0;
  ReportAtMost("1,000 update slots, 600 frames", AllocationsIn([&] { Step(600); }), 0, "allocations");
  // The 250 plain slots account for 150,000 runs, so a larger number shows that filtered slots
  // fired too.
  EXPECT_GT(runs, 250 * 600);
}

}  // namespace
}  // namespace quellin
