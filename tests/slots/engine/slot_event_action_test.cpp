/*
 * Checks the bus that hands an event to the handlers registered for its class. The handlers here
 * are coroutines that stay running until the test releases them or their token is cancelled, so a
 * test can look at the bus while they run. Registration flags decide whether a class drops events
 * while it is busy and whether a general cancel spares it.
 */
#include "slots/engine/events/slot_event_action.h"

#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// Handlers that wait for the test to let them end, and count what they saw.
class SlotEventActionTest : public EngineTest {
 public:
  // Counts the run and keeps a copy of the token before it waits, so that the test can see the
  // start at once and the cancellation later, through the copy.
  Task<> OnMark(SlotEventAction_Mark mark, CancelToken token) {
    ++runs;
    last = mark.type;
    tokens.push_back(token);
    co_await Until([&] { return released || token.IsCancelled(); });
  }
  Task<> OnOther(SlotEventAction_Mark, CancelToken) {
    ++others;
    co_return;
  }
  Task<> OnIdle(SlotEventAction_IdleSymbol, CancelToken token) {
    idleTokens.push_back(token);
    co_await Until([&] { return released || token.IsCancelled(); });
  }

  static SlotEventAction& Bus() { return *SlotEventAction::Instance(); }
  // Builds a new handler value at each call. Adding twice and removing work only because handlers
  // are matched by object and method.
  SlotEventAction::Handler<SlotEventAction_Mark> Mark() { return {this, &SlotEventActionTest::OnMark}; }

  int runs = 0, others = 0;
  bool released = false;
  SlotEventAction_Mark::eType last{};
  std::vector<CancelToken> tokens, idleTokens;
};

TEST_F(SlotEventActionTest, AHandlerIsKeptOnceAtTheEndAndEveryHandlerRuns) {
  Bus().AddEventAction<SlotEventAction_Mark>(Mark());
  Bus().AddEventAction<SlotEventAction_Mark>({this, &SlotEventActionTest::OnOther});
  Bus().AddEventAction<SlotEventAction_Mark>(Mark());
  // Set before the event, so the handler has nothing to wait for.
  released = true;
  Bus().ExecuteEventAction(SlotEventAction_Mark::Of(SlotEventAction_Mark::eType::WinPopup));
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(last, SlotEventAction_Mark::eType::WinPopup);

  Bus().RemoveEventAction<SlotEventAction_Mark>(Mark());
  Bus().ExecuteEventAction(SlotEventAction_Mark{});
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(others, 2);
}

TEST_F(SlotEventActionTest, AClassThatChecksOnceDropsEventsWhileItsHandlersRun) {
  Bus().AddEventAction<SlotEventAction_Mark>(Mark(), true);
  Bus().ExecuteEventAction(SlotEventAction_Mark{});
  // Arrives while the first run still waits, so it is dropped, not queued: the count is still 1
  // after three steps, and only an event sent after the release makes it 2.
  Bus().ExecuteEventAction(SlotEventAction_Mark{});
  Step(3);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Bus().IsPlaying<SlotEventAction_Mark>());
  released = true;
  Step(3);
  EXPECT_FALSE(Bus().IsPlaying<SlotEventAction_Mark>());
  Bus().ExecuteEventAction(SlotEventAction_Mark{});
  Step();
  EXPECT_EQ(runs, 2);
}

TEST_F(SlotEventActionTest, CancellingGivesTheNextEventAFreshTokenAndSparesProtectedClasses) {
  Bus().AddEventAction<SlotEventAction_Mark>(Mark());
  // The last argument protects the class from CancelAllEventAction. Cancelling the class by name,
  // as at the end of this test, still reaches it.
  Bus().AddEventAction<SlotEventAction_IdleSymbol>({this, &SlotEventActionTest::OnIdle}, false, true);
  Bus().ExecuteEventAction(SlotEventAction_Mark{});
  Bus().ExecuteEventAction(SlotEventAction_IdleSymbol{});
  Step();
  Bus().CancelAllEventAction();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(tokens[0].IsCancelled());
  EXPECT_FALSE(idleTokens.at(0).IsCancelled()) << "a protected class is left alone";

  Bus().ExecuteEventAction(SlotEventAction_Mark{});
  Step();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_FALSE(tokens[1].IsCancelled());
  Bus().CancelEventAction<SlotEventAction_IdleSymbol>();
  EXPECT_TRUE(idleTokens[0].IsCancelled());
}

TEST_F(SlotEventActionTest, AnEventWithoutHandlersDoesNothing) {
  EXPECT_FALSE(Bus().TypeCheckList<SlotEventAction_Window>());
  Bus().ExecuteEventAction(SlotEventAction_Window{});
  EXPECT_FALSE(Bus().IsPlaying<SlotEventAction_Window>());
}

}  // namespace
}  // namespace quellin
