/*
 * Runs the browser start flow's error state against a real state machine and popups. The fixture
 * shares one board between test and machine: a test writes the error's kind and number there, then
 * switches to the error state, which reads them.
 */
#include "app/browser/webgl_start_scene.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class BrowserStartTest : public UiTest {
 protected:
  BrowserStartTest() {
    machine.Add({std::make_shared<WebGlState_CIShow>(), std::make_shared<WebGlState_ErrorCheck>()});
  }

  // Both values go on the board before the change of state, so that the state finds them when it
  // starts.
  void Fail(WglSeqErrorType kind, int code) {
    board->Set<int>(ToInt(WglKey::WglSeqErrorType), ToInt(kind));
    board->Set<int>(ToInt(WglKey::WglSeqErrorNum), code);
    machine.Change<WebGlState_ErrorCheck>();
    Step();
  }
  bool IsIn(const std::type_info& state) const {
    // Binding to a reference lets typeid give the state's actual class rather than ProcessState.
    const ProcessState& current = *machine.GetCurState().Get();
    return typeid(current) == state;
  }

  // Declared before the machine, whose initializer uses it; members are built in this order.
  std::shared_ptr<WglBoard> board = std::make_shared<WglBoard>();
  WebGlStateMachine machine{nullptr, board};
};

TEST_F(BrowserStartTest, AnErrorIsShownAndAnyButtonReturnsToTheTitle) {
  // The fallback of 0 differs from 2, so a key that was never written would fail here.
  EXPECT_EQ(board->Get<int>(ToInt(WglKey::HouseSeq), 0), 2);
  Fail(WglSeqErrorType::Error_BuyInSet, 2);
  WaitFor(WordsWith("buy-in"));
  EXPECT_TRUE(IsIn(typeid(WebGlState_ErrorCheck)));
  Click(Words("OK"));
  Step();
  EXPECT_TRUE(IsIn(typeid(WebGlState_CIShow)));
}

TEST_F(BrowserStartTest, AnErrorOfNoKindOrWithoutWordsHoldsTheFlow) {
  ExpectError("Not Exist Error Type Method (None)");
  Fail(WglSeqErrorType::None, 0);
  RunFor(1s);
  EXPECT_TRUE(IsIn(typeid(WebGlState_ErrorCheck)));
  Fail(WglSeqErrorType::Null_CanJoinRoom, 0);
  RunFor(1s);
  EXPECT_TRUE(IsIn(typeid(WebGlState_ErrorCheck)));
  EXPECT_FALSE(Popups()->IsPopupVisible());
}

}  // namespace
}  // namespace quellin
