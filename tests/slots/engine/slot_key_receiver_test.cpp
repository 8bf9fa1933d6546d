#include "slots/engine/root/slot_main.h"
#include "tests/support/engine_test.h"
#include "ui/keys/input_handler.h"
#include "ui/keys/key_bindings.h"

namespace quellin {
namespace {

// Counts what the keys asked of it; the window rests unless told otherwise.
class CountingReceiver final : public Tracked, public ISlotReceiver {
 public:
  explicit CountingReceiver(std::vector<std::string>& calls) : m_calls(calls) {}

  // Set while the auto-spin list is open.
  std::optional<FocusInfo> autoSpinFocus;
  bool idle = true;

  ACTION_RESULT Spin() override { return Called("Spin"); }
  ACTION_RESULT AutoSpinUI() override { return Called("AutoSpinUI"); }
  ACTION_RESULT AutoSpinUI_Focus(int) override { return Called("AutoSpinUI_Focus"); }
  ACTION_RESULT AutoSpinUI_Select(int index) override { return Called(fmt::format("AutoSpinUI_Select {}", index)); }
  ACTION_RESULT MaxBet() override { return Called("MaxBet"); }
  ACTION_RESULT RollerUI() override { return Called("RollerUI"); }
  ACTION_RESULT RollerUI_Focus(int) override { return Called("RollerUI_Focus"); }
  ACTION_RESULT FastSpin() override { return Called("FastSpin"); }
  ACTION_RESULT Zoom() override { return Called("Zoom"); }
  ACTION_RESULT InfoUI() override { return Called("InfoUI"); }
  bool IsIdle() const override { return idle; }
  bool CanStopSpin() const override { return false; }
  std::optional<FocusInfo> AutoSpinFocus() const override { return autoSpinFocus; }
  std::optional<FocusInfo> BetListFocus() const override { return std::nullopt; }

 private:
  ACTION_RESULT Called(std::string what) {
    m_calls.push_back(std::move(what));
    return ACTION_RESULT::SUCCESS;
  }

  std::vector<std::string>& m_calls;
};

// The line chooser of a machine whose player picks its lines.
class CountingLines final : public Tracked, public ISlotReceiver_PaylineHighlight {
 public:
  explicit CountingLines(std::vector<std::string>& calls) : m_calls(calls) {}

  ACTION_RESULT LineUI(bool isActive) override {
    m_calls.push_back(isActive ? "open" : "close");
    m_open = isActive;
    return ACTION_RESULT::SUCCESS;
  }
  ACTION_RESULT LineSelect(int lineIdx) override {
    m_calls.push_back(fmt::format("line {}", lineIdx));
    return ACTION_RESULT::SUCCESS;
  }
  bool IsLineUIOpen() const override { return m_open; }

 private:
  std::vector<std::string>& m_calls;
  bool m_open = false;
};

// A machine whose keys work a receiver of its own.
class OwnKeysMachine final : public SlotMain {
 public:
  std::vector<std::string> calls;
  Ref<CountingReceiver> receiver;

 private:
  std::unique_ptr<ISlotReceiver> CreateSlotReceiver() override {
    auto made = std::make_unique<CountingReceiver>(calls);
    receiver = made.get();
    return made;
  }
};

class SlotKeyReceiverTest : public EngineTest {};

TEST_F(SlotKeyReceiverTest, AMachineThatMakesItsOwnReceiverGetsTheDesktopKeys) {
  // Kept inactive: the machine does not start up, and only its keys are bound.
  const Ref<SceneObject> object = SceneObject::Create("Machine");
  object->SetActive(false);
  const Ref<OwnKeysMachine> machine = object->AddComponent<OwnKeysMachine>();
  machine->SetKeyBind();
  const Ref<InputHandler> keys = object->GetComponent<InputHandler>();
  ASSERT_TRUE(keys);
  for (const Key key : {Key::Space, Key::A, Key::M, Key::R, Key::F, Key::F1}) keys->Execute(key, true);
  EXPECT_EQ(machine->calls,
            (std::vector<std::string>{"Spin", "AutoSpinUI", "MaxBet", "RollerUI", "FastSpin", "InfoUI"}));

  // Return picks the auto-spin entry that the keys' mark is on, only while the list is open.
  machine->calls.clear();
  keys->Execute(Key::Return, true);
  EXPECT_THAT(machine->calls, testing::IsEmpty()) << "the list is shut";
  ASSERT_TRUE(machine->receiver);
  machine->receiver->autoSpinFocus = FocusInfo{.Index = 2, .Min = 0, .Max = 4};
  keys->Execute(Key::Return, true);
  keys->Execute(Key::KeypadEnter, true);
  EXPECT_EQ(machine->calls, (std::vector<std::string>{"AutoSpinUI_Select 2", "AutoSpinUI_Select 2"}));
}

// The lines key opens the chooser and closes it again, only while the machine rests; a line is chosen only while the
// chooser is open.
TEST_F(SlotKeyReceiverTest, TheLineKeysOpenTheChooserAtRestAndPickOnlyWhileItIsOpen) {
  std::vector<std::string> calls;
  CountingReceiver machine(calls);
  CountingLines lines(calls);
  const auto toggle = LineUICommand(&lines, &machine);
  const auto third = LineUISelectCommand(&lines, 3);
  EXPECT_EQ(third->Execute(), ACTION_RESULT::FAILED);
  machine.idle = false;
  EXPECT_EQ(toggle->Execute(), ACTION_RESULT::FAILED);
  machine.idle = true;
  EXPECT_EQ(toggle->Execute(), ACTION_RESULT::SUCCESS);
  EXPECT_EQ(third->Execute(), ACTION_RESULT::SUCCESS);
  EXPECT_EQ(toggle->Execute(), ACTION_RESULT::SUCCESS);
  EXPECT_EQ(third->Execute(), ACTION_RESULT::FAILED);
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "line 3", "close"}));
}

}  // namespace
}  // namespace quellin
