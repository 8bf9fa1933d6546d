#include "engine/input/input.h"

#include <algorithm>
#include <array>

#include "engine/input/router.h"
#include "engine/input/window_input.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

constexpr float kStickDeadZone = 0.2f;

struct Switch {
  bool held = false, wentDown = false, wentUp = false;

  // Whether it changed.
  bool Set(bool down) {
    if (down == std::exchange(held, down)) return false;
    (down ? wentDown : wentUp) = true;
    return true;
  }
  void NextFrame() { wentDown = wentUp = false; }
};

class Devices : public Tracked {
 public:
  Devices() { Engine::On(Phase::Input).Add(this, &Devices::Update); }

  Switch& operator[](Key key) { return keys.at(ToInt(key)); }
  Switch& operator[](PointerButton button) { return buttons.at(ToInt(button)); }

  std::vector<Device::Report> queue;
  std::array<Switch, ToInt(Key::LeftAlt) + 1> keys;
  std::array<Switch, 3> buttons;
  // Each device apart, for actions bound to one of them.
  Switch mouseLeft, firstFinger;
  Vec2 mousePosition{0}, fingerPosition{0};
  std::vector<Device::KeyChange> keyChanges;
  std::vector<Touch> touches;
  Vec2 position{0}, delta{0}, wheel{0}, stick{0};
  bool muted = false;
  detail::PointerRouter router;
  Event<> updated;

 private:
  void Update() {
    BeginFrame();
    for (const Device::Report& report : std::exchange(queue, {})) {
      std::visit([this](const auto& each) { Take(each); }, report);
    }
    router.Update();
    detail::UpdateFocus();
    updated();
    Input::SettleTextEntry();
  }

  void BeginFrame() {
    for (Switch& key : keys) key.NextFrame();
    for (Switch& button : buttons) button.NextFrame();
    mouseLeft.NextFrame();
    firstFinger.NextFrame();
    keyChanges.clear();
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches) touch = {touch.id, touch.position, Vec2(0), TouchPhase::Held};
    delta = wheel = Vec2(0);
  }

  bool IsPrimary(int pointer) const {
    return pointer == kMousePointer || (!touches.empty() && touches.front().id == pointer);
  }

  Touch* FindTouch(int id) {
    const auto isIt = [id](const Touch& touch) { return touch.id == id && touch.phase != TouchPhase::Ended; };
    const auto found = std::ranges::find_if(touches, isIt);
    return found == touches.end() ? nullptr : &*found;
  }

  // Each change is noted, in the order the player made them: Up then Return within one slow frame moves a list's
  // mark and then takes it, and Up pressed twice moves it twice.
  void SetKey(Key key, bool down) {
    if ((*this)[key].Set(down)) keyChanges.push_back({key, down});
  }

  void Take(const Device::KeyChange& change) {
    SetKey(change.key, change.down);
    if (change.down) router.KeyDown();
    if (change.down && router.enabled) detail::RouteKey(change);
  }

  void Take(const Device::PointerMove& move) {
    Touch* touch = FindTouch(move.pointer);
    if (touch) touch->delta += move.position - std::exchange(touch->position, move.position);
    if (IsPrimary(move.pointer)) delta += move.position - std::exchange(position, move.position);
    if (move.pointer == kMousePointer) mousePosition = move.position;
    if (touch && IsPrimary(move.pointer)) fingerPosition = move.position;
    if (touch || move.pointer == kMousePointer) router.Move(move.pointer, move.position);
  }

  void Take(const Device::PointerChange& change) {
    if (change.down && change.pointer != kMousePointer) touches.push_back({change.pointer, change.position});
    if (IsPrimary(change.pointer)) {
      position = change.position;
      (*this)[change.button].Set(change.down);
      const bool mouse = change.pointer == kMousePointer;
      (mouse ? mousePosition : fingerPosition) = change.position;
      if (change.button == PointerButton::Left) (mouse ? mouseLeft : firstFinger).Set(change.down);
    }
    if (Touch* touch = FindTouch(change.pointer); touch && !change.down) touch->phase = TouchPhase::Ended;
    if (change.button != PointerButton::Left) return;
    if (change.down) return router.Press(change.pointer, change.position, change.time);
    router.Release(change.pointer, change.position);
  }

  void Take(const Device::WheelTurn& turn) {
    wheel += turn.amount;
    router.Turn(turn.amount);
  }

  void Take(const Device::TypedText& typed) {
    if (!router.enabled) return;
    detail::ForHandlers<FocusHandler>(Focus::Selected(), [&](FocusHandler& handler) { handler.OnText(typed.text); });
  }

  void Take(const Device::Composition& composed) {
    if (!router.enabled) return;
    detail::ForHandlers<FocusHandler>(Focus::Selected(),
                                      [&](FocusHandler& each) { each.OnComposition(composed.text); });
  }

  void Take(const Device::StickMove& move) {
    stick[move.axis != 0] = std::abs(move.value) < kStickDeadZone ? 0 : move.value;
  }

  void Take(const Device::FocusLoss&) {
    for (size_t key = 0; key < keys.size(); ++key) SetKey(static_cast<Key>(key), false);
    for (Switch& button : buttons) button.Set(false);
    mouseLeft.Set(false);
    firstFinger.Set(false);
    for (Touch& touch : touches) touch.phase = TouchPhase::Ended;
    stick = Vec2(0);
    router.Cancel();
  }
};

Devices& State() { return Service<Devices>(); }

const Touch* SecondTouch() {
  const std::span<const Touch> touches = Input::Touches();
  return touches.size() > 1 && touches[1].phase != TouchPhase::Ended ? &touches[1] : nullptr;
}

struct Reading {
  Vec2 value{0};
  bool began = false;  // pressed or turned anew in this frame, and perhaps let go again
};

Reading Pressing(const Switch& button) { return {{button.held, 0}, button.wentDown}; }

Reading AnyKey() {
  Reading reading;
  if (State().muted) return reading;
  for (const Switch& key : State().keys) {
    if (key.held) reading.value = {1, 0};
    reading.began |= key.wentDown;
  }
  return reading;
}

Reading Read(InputSource source) {
  switch (source) {
    case InputSource::Press:
      return Pressing(State()[PointerButton::Left]);
    case InputSource::MousePress:
      return Pressing(State().mouseLeft);
    case InputSource::TouchPress:
      return Pressing(State().firstFinger);
    case InputSource::SecondPress:
      return {{SecondTouch() != nullptr, 0}};
    case InputSource::Position:
      return {Input::PointerPosition()};
    case InputSource::MousePosition:
      return {State().mousePosition};
    case InputSource::TouchPosition:
      return {State().fingerPosition};
    case InputSource::SecondPosition:
      return {SecondTouch() ? SecondTouch()->position : Vec2(0)};
    case InputSource::Wheel:
      return {Input::Wheel(), Input::Wheel() != Vec2(0)};
    case InputSource::Move:
      return {Input::MoveAxis()};
    case InputSource::AnyKey:
      return AnyKey();
  }
  return {};
}

}  // namespace

namespace Input {

void Post(Device::Report report) { State().queue.push_back(std::move(report)); }

bool IsHeld(Key key) { return !State().muted && State()[key].held; }
bool WentDown(Key key) { return !State().muted && State()[key].wentDown; }
bool WentUp(Key key) { return !State().muted && State()[key].wentUp; }
std::span<const Device::KeyChange> KeyChanges() {
  return State().muted ? std::span<const Device::KeyChange>() : State().keyChanges;
}
bool IsShiftHeld() { return State()[Key::LeftShift].held || State()[Key::RightShift].held; }
bool IsControlHeld() { return State()[Key::LeftControl].held || State()[Key::RightControl].held; }
void SetKeysMuted(bool muted) { State().muted = muted; }

Vec2 MoveAxis() {
  WatchGamepads();
  if (State().muted) return Vec2(0);
  const auto either = [](Key one, Key other) { return IsHeld(one) || IsHeld(other) ? 1.f : 0.f; };
  const Vec2 keys(either(Key::Right, Key::D) - either(Key::Left, Key::A),
                  either(Key::Up, Key::W) - either(Key::Down, Key::S));
  return glm::clamp(keys + State().stick, -1.f, 1.f);
}

bool IsHeld(PointerButton button) { return State()[button].held; }
bool WentDown(PointerButton button) { return State()[button].wentDown; }
bool WentUp(PointerButton button) { return State()[button].wentUp; }
Vec2 PointerPosition() { return State().position; }
Vec2 PointerDelta() { return State().delta; }
Vec2 Wheel() { return State().wheel; }
std::span<const Touch> Touches() { return State().touches; }

float Pinch() {
  const Touch* second = SecondTouch();
  if (!second) return 0;
  const Vec2 apart = second->position - Touches()[0].position;
  return glm::length(apart) - glm::length(apart - second->delta + Touches()[0].delta);
}

Event<>& Updated() { return State().updated; }

}  // namespace Input

void Focus::Consume(Key key) {
  State()[key].wentDown = false;
  // The control takes it as it goes down, so its press is the last one noted.
  std::vector<Device::KeyChange>& changes = State().keyChanges;
  const auto press = std::ranges::find_if(changes.rbegin(), changes.rend(), [key](const Device::KeyChange& change) {
    return change.key == key && change.down;
  });
  if (press != changes.rend()) changes.erase(std::next(press).base());
}

Event<const PointerEvent&>& Pointer::Pressed() { return State().router.pressed; }
void Pointer::SetEnabled(bool enabled) { State().router.enabled = enabled; }
bool Pointer::IsEnabled() { return State().router.enabled; }

void InputAction::SetEnabled(bool enabled) {
  if (enabled == std::exchange(m_enabled, enabled)) return;
  if (enabled) return Input::Updated().Add(this, &InputAction::Poll);
  Input::Updated().Remove(this, &InputAction::Poll);
  Become(Vec2(0));
}

void InputAction::Poll() {
  Reading now;
  for (const InputSource source : m_sources) {
    const Reading reading = Read(source);
    if (now.value == Vec2(0)) now.value = reading.value;
    now.began |= reading.began;
  }
  if (now.began && now.value == Vec2(0)) {
    // A quick tap can begin and end within one frame.
    Become({1, 0});
    if (!m_enabled) return;  // a listener switched it off
  } else if (now.began && now.value == m_value) {
    // Each notch of the wheel is an event, also when it equals the last.
    return Performed(m_value);
  }
  Become(now.value);
}

void InputAction::Become(Vec2 value) {
  const Vec2 previous = std::exchange(m_value, value);
  if (value == previous) return;
  if (value == Vec2(0)) return Cancelled(value);
  if (previous == Vec2(0)) Started(value);
  Performed(value);
}

}  // namespace quellin
