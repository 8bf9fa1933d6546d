#include "slots/engine/root/slot_main.h"
#include "tests/support/engine_test.h"
#include "ui/keys/input_handler.h"
#include "ui/keys/key_bindings.h"

namespace quellin {
namespace {

// Counts what the keys asked of it; the window always rests.
class CountingReceiver final : public Tracked, public ISlotReceiver {
 public:
  explicit CountingReceiver(std::vector<std::string>& calls) : m_calls(calls) {}

  ACTION_RESULT Spin() override { return Called("Spin"); }
  ACTION_RESULT AutoSpinUI() override { return Called("AutoSpinUI"); }
  ACTION_RESULT AutoSpinUI_Focus(int) override { return Called("AutoSpinUI_Focus"); }
  ACTION_RESULT AutoSpinUI_Select(int) override { return Called("AutoSpinUI_Select"); }
  ACTION_RESULT MaxBet() override { return Called("MaxBet"); }
  ACTION_RESULT RollerUI() override { return Called("RollerUI"); }
  ACTION_RESULT RollerUI_Focus(int) override { return Called("RollerUI_Focus"); }
  ACTION_RESULT FastSpin() override { return Called("FastSpin"); }
  ACTION_RESULT Zoom() override { return Called("Zoom"); }
  ACTION_RESULT InfoUI() override { return Called("InfoUI"); }
  bool IsIdle() const override { return true; }
  bool CanStopSpin() const override { return false; }
  std::optional<FocusInfo> AutoSpinFocus() const override { return std::nullopt; }
  std::optional<FocusInfo> BetListFocus() const override { return std::nullopt; }

 private:
  ACTION_RESULT Called(std::string what) {
    m_calls.push_back(std::move(what));
    return ACTION_RESULT::SUCCESS;
  }

  std::vector<std::string>& m_calls;
};

// A machine whose keys work a receiver of its own.
class OwnKeysMachine final : public SlotMain {
 public:
  std::vector<std::string> calls;

 private:
  std::unique_ptr<ISlotReceiver> CreateSlotReceiver() override { return std::make_unique<CountingReceiver>(calls); }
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
}

}  // namespace
}  // namespace quellin
