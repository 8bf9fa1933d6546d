/*
 * Drives pointer, key and action input through a canvas and checks which object gets which event,
 * and in what order. Boxes made by Watch note their presses, releases and clicks by name, tests
 * play gestures or post raw device events, and Notes returns and empties the record. Several tests
 * turn on time: a double click is judged by when the device says the presses were made, and its
 * second press must not reach what a vanished dialog uncovered. RunFor(0.5s) is therefore used to
 * part one click from the next.
 */
#include <SDL.h>

#include "engine/base/strings.h"
#include "engine/input/pointer.h"
#include "engine/input/window_input.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "tests/support/canvas_test.h"
#include "tests/support/driver.h"
#include "tests/support/window_system.h"

namespace quellin {
namespace {

using testing::ElementsAre;

class InputTest : public CanvasTest, public Driver {
 protected:
  // A box that notes its pointer events.
  Ref<PointerEvents> Watch(std::string name, Rect area, Ref<Component> parent = nullptr) {
    // Without a parent the box goes on the test's canvas, where a box added later lies over those
    // added before it.
    const auto events = Add<Image>(area, parent)->Object()->AddComponent<PointerEvents>();
    Note(events->Down, name + " down");
    Note(events->Up, name + " up");
    Note(events->Clicked, name + " click");
    return events;
  }

  template <class Source>
  void Note(Source& event, std::string what) {
    // The name is copied into the handler, which runs long after this call has returned.
    event.Add(this, [this, what] { m_notes.push_back(what); });
  }

  std::string Notes() { return Join(std::exchange(m_notes, {}), ", "); }
  void Finger(int id, Vec2 at, bool down) { Input::Post(Device::PointerChange{at, down, PointerButton::Left, id}); }

  std::vector<std::string> m_notes;
};

TEST_F(InputTest, AClickNeedsTheReleaseOverThePressedObject) {
  Watch("a", {{0, 0}, {100, 100}});
  Watch("b", {{100, 0}, {100, 100}});
  ClickAt({50, 50});
  EXPECT_EQ(Notes(), "a down, a up, a click");
  // A tap or a slow frame gives the press and the release together.
  TapAt({150, 50});
  EXPECT_EQ(Notes(), "b down, b up, b click");
  // Pressed on "a" and released over "b": "a" gets the release, but neither gets a click.
  PointerDown({50, 50});
  PointerUp({150, 50});
  EXPECT_EQ(Notes(), "a down, a up");
  PointerDown({50, 50});
  // Losing the focus ends the press with an "up" and no click, and the real release afterwards
  // adds nothing.
  Input::Post(Device::FocusLoss{});
  PointerUp({50, 50});
  EXPECT_EQ(Notes(), "a down, a up");
}

TEST_F(InputTest, AParentsDragOrALongPressUsesUpTheClick) {
  const auto list = Watch("list", {{0, 0}, {200, 200}});
  // The row is a child of the list and has the press, but only the list listens for drags.
  const auto row = Watch("row", {{0, 0}, {100, 100}}, list);
  Note(list->DragBegan, "begin");
  Note(list->DragEnded, "end");
  Note(row->LongPressed, "long");
  // The drag passes up to the list. The row is released before the drag begins, and so gets no
  // click at the end.
  Drag(row, {0, 30});
  EXPECT_EQ(Notes(), "row down, row up, begin, end");
  Hold(row, 1s);
  EXPECT_EQ(Notes(), "row down, long, row up");
}

TEST_F(InputTest, HoverAndOutsidePressesCountDescendantsAsInside) {
  const auto menu = Add<Image>({{0, 0}, {100, 100}})->Object()->AddComponent<PointerEvents>();
  // The flyout lies beside the menu's own area, but as its child it counts as inside, so a press
  // there is neither an exit nor a press outside.
  const auto flyout = Add<Image>({{100, 0}, {100, 100}}, menu);
  Note(menu->Entered, "enter");
  Note(menu->Exited, "exit");
  Note(menu->PressedOutside, "outside");
  ClickAt({50, 50});
  ClickAt({150, 50});
  EXPECT_EQ(Notes(), "enter");
  flyout->Object()->DestroyNow();
  // Nothing moves the pointer here; with the flyout gone, the same place is now outside the menu.
  Step();
  ClickAt({150, 50});
  EXPECT_EQ(Notes(), "exit, outside");
}

TEST_F(InputTest, PriorityOutranksTheDrawingOrder) {
  const auto front = Make<Canvas>();
  front->SetSortingOrder(100);
  const Ref<SceneObject> over = Add<Image>({{0, 0}, {50, 50}}, front)->Object();
  const Ref<SceneObject> under = Add<Image>({{0, 0}, {50, 50}})->Object();
  EXPECT_EQ(Pointer::ObjectAt({9, 9}), over);
  // The canvas is drawn under the one with order 100, but a priority of 150 puts its objects first
  // for hits.
  m_canvas->Object()->AddComponent<HitPriority>()->SetPriority(150);
  EXPECT_EQ(Pointer::ObjectAt({9, 9}), under);
  EXPECT_THAT(Pointer::ObjectsAt({9, 9}), ElementsAre(under, over));
}

// A fast double click on a button that closes its dialog: both presses were aimed at the dialog.
TEST_F(InputTest, TheSecondPressOfADoubleClickDoesNotFallThroughAClosedDialog) {
  Watch("under", {{0, 0}, {200, 100}});
  // Lies over "under" on the same canvas and is shown by the dialog's click, so there are two
  // wrong targets for the second press: one that was there before and one that has just appeared.
  const Ref<SceneObject> uncovered = Watch("uncovered", {{0, 0}, {100, 100}})->Object();
  uncovered->SetActive(false);
  const auto front = Make<Canvas>();
  front->SetSortingOrder(100);
  const auto dialog = Watch("dialog", {{0, 0}, {100, 100}}, front);
  // On the dialog's own canvas, so when it is shown it opens in front, where the dialog was, and
  // not behind it.
  const Ref<SceneObject> next = Watch("next", {{0, 0}, {100, 100}}, front)->Object();
  next->SetActive(false);
  bool asksAgain = false;
  dialog->Clicked.Add(this, [&] {
    dialog->Object()->SetActive(false);
    (asksAgain ? next : uncovered)->SetActive(true);
  });

  ClickAt({50, 50});
  // No time passes between the two clicks, so this one belongs to the double click and is
  // swallowed.
  ClickAt({50, 50});
  EXPECT_EQ(Notes(), "dialog down, dialog up, dialog click") << "nor what lay under it, nor what its going showed";
  RunFor(0.5s);
  ClickAt({50, 50});
  EXPECT_EQ(Notes(), "uncovered down, uncovered up, uncovered click") << "a later click is a click of its own";

  uncovered->SetActive(false);
  dialog->Object()->SetActive(true);
  asksAgain = true;
  // Without this pause the next press would count as a double click with the one before.
  RunFor(0.5s);
  ClickAt({50, 50});
  ClickAt({50, 50});
  EXPECT_EQ(Notes(), "dialog down, dialog up, dialog click, next down, next up, next click")
      << "the question that opened in its place takes the second press";
}

// The dialog goes a frame or more after the click that answered it: once the answer to its request comes, or at the
// end of the frame that destroys it. A dialog that stays, though something now covers it, has not gone.
TEST_F(InputTest, TheSecondPressOfADoubleClickDoesNotFallThroughADialogThatGoesLater) {
  Watch("under", {{0, 0}, {200, 100}});
  const auto front = Make<Canvas>();
  front->SetSortingOrder(100);
  const auto top = Make<Canvas>();
  top->SetSortingOrder(200);
  const Ref<SceneObject> cover = Watch("cover", {{0, 0}, {100, 100}}, top)->Object();
  // Plays one double click on a fresh dialog: onClick runs inside the first click, later runs a
  // frame after it, and the second click follows three frames on. It returns the notes of that run
  // alone.
  const auto doubleClick = [&](std::function<void(SceneObject&)> onClick, std::function<void(SceneObject&)> later) {
    cover->SetActive(false);
    const auto dialog = Watch("dialog", {{0, 0}, {100, 100}}, front);
    dialog->Clicked.Add(this, [dialog, onClick] { onClick(*dialog->Object()); });
    Step();
    ClickAt({50, 50});
    Step();
    // The reference turns empty once the dialog is destroyed, as it is in the second run, where
    // there is nothing left to act on.
    if (dialog) later(*dialog->Object());
    Step(3);
    ClickAt({50, 50});
    // A dialog that was only hidden or covered is removed here, so that the next run does not meet
    // it.
    if (dialog) dialog->Object()->DestroyNow();
    RunFor(0.5s);
    return Notes();
  };
  const auto nothing = [](SceneObject&) {};

  EXPECT_EQ(doubleClick(nothing, [](SceneObject& dialog) { dialog.SetActive(false); }),
            "dialog down, dialog up, dialog click")
      << "closed when its answer came";
  EXPECT_EQ(doubleClick([](SceneObject& dialog) { dialog.Destroy(); }, nothing), "dialog down, dialog up, dialog click")
      << "destroyed at the end of the frame";
  // The dialog is still there, so nothing is held back and the cover takes the second click at
  // once.
  EXPECT_EQ(doubleClick(nothing, [&](SceneObject&) { cover->SetActive(true); }),
            "dialog down, dialog up, dialog click, cover down, cover up, cover click")
      << "what opened over the dialog that stays";
}

TEST_F(InputTest, ADoubleClickIsTimedAsTheDeviceTellsAcrossASlowFrame) {
  std::vector<int> counts;
  Watch("box", {{0, 0}, {200, 100}})->Down.Add(this, [&](const PointerEvent& press) {
    counts.push_back(press.clickCount);
  });
  // The time goes along with the event, while the frames run on by half a second after each click.
  // Counted in frames, no two clicks would be close.
  const auto click = [this](double time) {
    Input::Post(Device::PointerChange{{50, 50}, true, PointerButton::Left, kMousePointer, time});
    Input::Post(Device::PointerChange{{50, 50}, false, PointerButton::Left, kMousePointer, time + 0.03});
    Step();
    RunFor(0.5s);
  };
  click(10);
  // 10.1 is a tenth of a second after 10 and counts as a second click; 11 is 0.9 seconds later and
  // starts over at 1.
  click(10.1);
  click(11);
  EXPECT_THAT(counts, ElementsAre(1, 2, 1));
}

// The window library stamps its events as it takes them in, once a frame; the window system tells when each press was.
TEST_F(InputTest, AMouseDoubleClickIsTimedAsTheWindowSystemTellsIt) {
  std::vector<int> counts;
  Watch("box", {{0, 0}, {200, 100}})->Down.Add(this, [&](const PointerEvent& press) {
    counts.push_back(press.clickCount);
  });
  // Both times are in milliseconds: takenIn goes on the library's event, pressed on the window
  // system's.
  const auto click = [this](Uint32 takenIn, unsigned long pressed) {
    for (const bool down : {true, false}) {
      // Posted first, so that the window system's time is there when the library's event is
      // handled.
      PostWindowSystemButton(down, pressed + (down ? 0 : 30));
      SDL_Event event{};
      // SDL counts y from the top and the canvas from the bottom, hence the height minus 50.
      event.button = {.type = static_cast<Uint32>(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP),
                      .timestamp = takenIn,
                      .button = SDL_BUTTON_LEFT,
                      .state = static_cast<Uint8>(down ? SDL_PRESSED : SDL_RELEASED),
                      .x = 50,
                      .y = Screen::Height() - 50};
      Input::PostWindowEvent(event);
    }
    Step();
    RunFor(0.5s);
  };
  // By the library's stamps each click comes 600 ms after the last. The window system has them 100
  // and 900 ms apart, which gives the counts 1, 2, 1.
  click(10000, 5000);
  click(10600, 5100);  // taken in after a slow frame, but pressed a tenth of a second after the first
  click(11200, 6000);
  EXPECT_THAT(counts, ElementsAre(1, 2, 1));
}

// Only the double click is held back: a player who clicks on at a double click's pace, at what the dialog's going
// uncovered, is not kept waiting for a pause.
TEST_F(InputTest, PressesPastTheDoubleClicksTimeReachWhatTheDialogUncovered) {
  Watch("under", {{0, 0}, {200, 100}});
  const auto front = Make<Canvas>();
  front->SetSortingOrder(100);
  const auto dialog = Watch("dialog", {{0, 0}, {100, 100}}, front);
  dialog->Clicked.Add(this, [&] { dialog->Object()->SetActive(false); });

  ClickAt({50, 50});
  RunFor(0.25s);
  // A quarter of a second after the dialog went, this click is still taken as the second of a
  // double click and reaches nothing.
  ClickAt({50, 50});
  EXPECT_EQ(Notes(), "dialog down, dialog up, dialog click");
  RunFor(0.25s);
  // The swallowed click does not start the wait again: time is counted from the first, so half a
  // second is enough.
  ClickAt({50, 50});
  EXPECT_EQ(Notes(), "under down, under up, under click") << "half a second after the dialog went";
}

// A slow frame takes in several keys, which keep the order they came in; W goes down, up and down again in it.
TEST_F(InputTest, TheWindowsKeysLastOneFrameKeepTheirOrderAndCanBeMuted) {
  for (const auto [code, down] : {std::pair(SDL_SCANCODE_KP_9, true),
                                  {SDL_SCANCODE_W, true},
                                  {SDL_SCANCODE_0, true},
                                  {SDL_SCANCODE_W, false},
                                  {SDL_SCANCODE_W, true},
                                  {SDL_SCANCODE_F12, true}}) {
    Input::PostWindowEvent({.key = {.type = down ? SDL_KEYDOWN : SDL_KEYUP,
                                    .state = static_cast<Uint8>(down ? SDL_PRESSED : SDL_RELEASED),
                                    .keysym = {.scancode = code}}});
  }
  // A key repeat of the held F12 is not a change, so the seven events give six entries.
  Input::PostWindowEvent(
      {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .repeat = 1, .keysym = {.scancode = SDL_SCANCODE_F12}}});
  Step();
  std::vector<std::string> changes;
  for (const Device::KeyChange& change : Input::KeyChanges()) {
    changes.push_back(fmt::format("{} {}", EnumName(change.key), change.down ? "down" : "up"));
  }
  EXPECT_THAT(changes, ElementsAre("Keypad9 down", "W down", "Digit0 down", "W up", "W down", "F12 down"));
  EXPECT_TRUE(Input::WentDown(Key::W));
  Step();
  // WentDown holds for one frame only, while W itself is still held and goes on moving the axis.
  EXPECT_FALSE(Input::WentDown(Key::W));
  EXPECT_EQ(Input::MoveAxis(), Vec2(0, 1));
  // Muting hides even a key that is down at that moment.
  Input::SetKeysMuted(true);
  EXPECT_FALSE(Input::IsHeld(Key::W));
}

TEST_F(InputTest, ActionsFollowTapsAndTheSecondFinger) {
  InputAction press(InputSource::Press), second(InputSource::SecondPress);
  for (InputAction* action : {&press, &second}) {
    Note(action->Started, action == &press ? "start" : "start2");
    Note(action->Cancelled, action == &press ? "cancel" : "cancel2");
    action->SetEnabled(true);
  }
  // The finger is down and up again before the step, and the action must still report both.
  Finger(0, {10, 10}, true);
  Finger(0, {10, 10}, false);
  Step();
  EXPECT_EQ(Notes(), "start, cancel");

  Finger(0, {10, 10}, true);
  Finger(1, {50, 10}, true);
  Step();
  Input::Post(Device::PointerMove{{80, 10}, 1});
  Step();
  // The fingers were 40 apart and are now 70, so the pinch is 30. The pointer's position stays
  // with the first finger.
  EXPECT_EQ(Input::Pinch(), 30);
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, 10));
  Finger(1, {80, 10}, false);
  Step();
  // The first finger is still down, so its action has started again but is not cancelled.
  EXPECT_EQ(Notes(), "start, start2, cancel2");
}

TEST_F(InputTest, AnAnyKeyActionIsPerformedAtEveryKeyThatGoesDown) {
  InputAction keys(InputSource::AnyKey);
  int performed = 0;
  keys.Performed.Add(this, [&performed](Vec2) { ++performed; });
  Note(keys.Cancelled, "cancel");
  keys.SetEnabled(true);
  Input::Post(Device::KeyChange{Key::A, true});
  Step();
  // The action is already running because of A, yet a further key performs it again.
  Input::Post(Device::KeyChange{Key::Return, true});  // while A is held
  Step();
  Step();
  EXPECT_EQ(performed, 2) << "a key held is no new one";
  // Two keys go up, but the action ends once, when none is held any more.
  Input::Post(Device::KeyChange{Key::A, false});
  Input::Post(Device::KeyChange{Key::Return, false});
  Step();
  EXPECT_EQ(Notes(), "cancel");
  Input::Post(Device::KeyChange{Key::Space, true});
  Input::Post(Device::KeyChange{Key::Space, false});
  Step();
  EXPECT_EQ(performed, 3) << "a tap within one frame";
}

}  // namespace
}  // namespace quellin
