#include "engine/widgets/dropdown.h"
#include "tests/support/driver.h"
#include "tests/ui/controls_test.h"
#include "ui/controls/banner_scroll.h"
#include "ui/controls/focus_sequencer.h"
#include "ui/controls/inputs.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/texts.h"
#include "ui/keys/input_handler.h"
#include "ui/keys/ui_command.h"

namespace quellin {
namespace {

using testing::ElementsAre;

TEST_F(SharedControlsTest, AKeysCommandsRunInOrderWhateverTheEarlierOnesDid) {
  ExpectError("broken");
  ExpectError("Key Event Failed : Key Down = F, eventType = FOLD");
  const Ref<InputHandler> keys = Make<InputHandler>();
  int calls = 0;
  keys->InitEvent(EVENT_KIND::FOLD,
                  std::make_unique<ActionCommand>([]() -> ACTION_RESULT { throw std::runtime_error("broken"); }));
  keys->InitEvent(EVENT_KIND::CALL, std::make_unique<ActionCommand>([&] { return SuccessIf(++calls); }));
  for (const EVENT_KIND kind : {EVENT_KIND::FOLD, EVENT_KIND::CALL, EVENT_KIND::CHECK, EVENT_KIND::CALL})
    keys->Bind(Key::F, kind, true);
  Press(Key::F);
  EXPECT_EQ(calls, 1);
}

TEST_F(SharedControlsTest, AKeyRunsAtMostEightEvents) {
  ExpectError("takes no event beyond 8");
  const Ref<InputHandler> keys = Make<InputHandler>();
  std::vector<EVENT_KIND> ran;
  for (int each = 0; each <= InputHandler::MAX_EVENT_CAPACITY; ++each) {
    const auto kind = static_cast<EVENT_KIND>(ToInt(EVENT_KIND::FOLD) + each);
    keys->InitEvent(kind,
                    std::make_unique<ActionCommand>([&ran, kind] { return SuccessIf((ran.push_back(kind), true)); }));
    keys->Bind(Key::F, kind, true);
  }
  Press(Key::F);
  ASSERT_EQ(std::ssize(ran), InputHandler::MAX_EVENT_CAPACITY);
  EXPECT_EQ(ran.back(), static_cast<EVENT_KIND>(ToInt(EVENT_KIND::FOLD) + 7));
}

TEST_F(SharedControlsTest, AHeldKeyRepeatsUntilAFieldTakesTheKeyboard) {
  const Ref<InputHandler> keys = Make<InputHandler>();
  int position = 0;
  auto step = std::make_unique<UIFocusCommand>(
      FocusType::Next, [&] { return FocusInfo{position, 0, 50}; },
      [&](int index) { return SuccessIf(position = index); });
  keys->InitEvent(EVENT_KIND::BET_ADJUST_UP,
                  std::make_unique<HoldKeyCommand>(keys, HoldCommandIntervalSO{{0.5f, 0.1f}}, std::move(step)));
  keys->Bind(Key::Up, EVENT_KIND::BET_ADJUST_UP);
  SetKey(Key::Up, true);
  RunFor(0.75s);
  EXPECT_EQ(position, 4);
  The<CustomInputField>()->Select();
  SetKey(Key::Up, false);
  RunFor(2s);
  EXPECT_EQ(position, 4);
}

// A slow frame takes in several keys at once, and they act in the order they were pressed: Up then Return at an
// open list moves the mark and takes the new entry, Return then Up takes the old one and the list is shut for Up. Each
// press counts, also that of a step repeated while held, as a table's bet step is.
TEST_F(SharedControlsTest, KeysPressedWithinOneFrameActInTheOrderPressed) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held step" : "plain step");
    const Ref<InputHandler> keys = Make<InputHandler>();
    int position = 0, taken = -1;
    const auto isOpen = [&taken] { return taken < 0; };
    std::unique_ptr<KeyCommand> step = std::make_unique<UIFocusCommand>(
        FocusType::Next, [&] { return FocusInfo{position, 0, 5}; },
        [&](int index) { return SuccessIf(position = index); }, isOpen);
    if (held) step = std::make_unique<HoldKeyCommand>(keys, HoldCommandIntervalSO{{0.5f}}, std::move(step));
    keys->InitEvent(EVENT_KIND::ROLLERUI_NEXT, std::move(step));
    keys->InitEvent(EVENT_KIND::ROLLERUI_SELECT,
                    std::make_unique<UISelectCommand>(
                        [&] { return position; }, [&](int index) { return SuccessIf((taken = index) >= 0); }, isOpen));
    keys->Bind(Key::Up, EVENT_KIND::ROLLERUI_NEXT);
    keys->Bind(Key::Return, EVENT_KIND::ROLLERUI_SELECT);
    const auto takenAfter = [&](std::initializer_list<Key> pressed) {
      position = 0;
      taken = -1;
      PressWithinAFrame(pressed);
      return std::pair(taken, position);
    };
    EXPECT_EQ(takenAfter({Key::Up, Key::Return}), std::pair(1, 1));
    EXPECT_EQ(takenAfter({Key::Return, Key::Up}), std::pair(0, 0));
    EXPECT_EQ(takenAfter({Key::Up, Key::Up, Key::Return}), std::pair(2, 2));
    RunFor(1s);
    EXPECT_EQ(position, 2) << "a step let go within its frame goes on repeating";
    keys->Object()->Destroy();
  }
}

// Counts the screens that it is asked to open; none is ever shown.
class CountingScreens final : public Tracked, public IUIManagerReceiver {
 public:
  explicit CountingScreens(int& opened) : m_opened(opened) {}
  void Open(int) override { ++m_opened; }
  void Close() override {}
  int GetCurId() const override { return -1; }

 private:
  int& m_opened;
};

// The keys of `BindStepSpinAndOpen` over something that can block them (a popup or a covering screen).
class BlockedKeysTest : public SharedControlsTest {
 protected:
  // Holds Up until the step has moved four times, then blocks the keys: the held step moves no further, and is let go.
  void HoldTheStepThenBlock(Key openKey, EVENT_KIND openEvent, std::string_view what) {
    BindStepSpinAndOpen(keys, position, calls, &screens, openKey, openEvent);
    SetKey(Key::Up, true);
    RunFor(0.75s);
    EXPECT_EQ(position, 4);
    blocked = true;
    RunFor(2s);
    EXPECT_EQ(position, 4) << "went on repeating under the " << what;
    SetKey(Key::Up, false);
  }

  const Ref<InputHandler> keys = Make<InputHandler>();
  bool blocked = false;
  int position = 0, calls = 0, opened = 0;
  CountingScreens screens{opened};
};

TEST_F(BlockedKeysTest, BehindAPopupAHeldKeyLetsGoAndOnlyTheKeysThatOpenThingsAnswer) {
  keys->SetPopupShown({keys, [this] { return blocked; }});
  HoldTheStepThenBlock(Key::T, EVENT_KIND::TICKET, "popup");
  Press(Key::Space);
  Press(Key::T);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(opened, 1);
  blocked = false;
  Step();
  Press(Key::Space);
  EXPECT_EQ(calls, 1);
}

TEST_F(BlockedKeysTest, UnderACoveringScreenEveryKeyWaitsAndAHeldOneLetsGo) {
  keys->SetCovered({keys, [this] { return blocked; }});
  HoldTheStepThenBlock(Key::C, EVENT_KIND::CHAT, "screen");
  Press(Key::Space);
  Press(Key::C);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(opened, 0) << "a key that opens things answered under the screen";
  blocked = false;
  Step();
  Press(Key::C);
  Press(Key::Space);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quellin
