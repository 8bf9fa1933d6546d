#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/base/math.h"

namespace quellin {

// Keys are named for their place on a US keyboard. A phone's back key is `Escape`.
NAMED_ENUM(Key, None, Backspace, Tab, Return, Escape, Space, Quote, Comma, Minus, Period, Slash, Digit0, Digit1, Digit2,
           Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Semicolon, Equals, LeftBracket, Backslash,
           RightBracket, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
           Delete, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
           KeypadPeriod, KeypadMinus, KeypadPlus, KeypadEnter, Up, Down, Right, Left, Insert, Home, End, PageUp,
           PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, RightShift, LeftShift, RightControl,
           LeftControl, RightAlt, LeftAlt);

// A finger counts as the left button.
enum class PointerButton { Left, Right, Middle };

// Fingers are numbered from 0.
inline constexpr int kMousePointer = -1;

enum class TouchPhase { Began, Held, Ended };

struct Touch {
  int id = 0;
  Vec2 position{0}, delta{0};
  TouchPhase phase = TouchPhase::Began;
};

// What the devices report. Positions are screen pixels from the bottom left.
namespace Device {

struct KeyChange {
  Key key;
  bool down;
  bool repeat = false;
};
struct PointerMove {
  Vec2 position;
  int pointer = kMousePointer;
};
struct PointerChange {
  Vec2 position;
  bool down;
  PointerButton button = PointerButton::Left;
  int pointer = kMousePointer;
  // When it happened, in seconds on the device's own clock; 0 when the device does not tell, and then the frame's
  // time stands for it.
  double time = 0;
};
// In notches; up and right are positive.
struct WheelTurn {
  Vec2 amount;
};
struct TypedText {
  std::string text;
};
// What an input method is still putting together.
struct Composition {
  std::string text;
};
struct StickMove {
  int axis;
  float value;
};
// The window no longer gets input, so whatever is held is let go.
struct FocusLoss {};

using Report =
    std::variant<KeyChange, PointerMove, PointerChange, WheelTurn, TypedText, Composition, StickMove, FocusLoss>;

}  // namespace Device

// The state of the devices in this frame.
namespace Input {

// Takes effect at the start of the next frame. The window's events and the tests' both come this way.
void Post(Device::Report report);

bool IsHeld(Key key);
bool WentDown(Key key);
bool WentUp(Key key);
// Each time a key went down or up in this frame, in the order it happened; a key pressed twice within one slow frame
// is there twice. A key that a control consumed as it went down is not there, and a repeat never is.
std::span<const Device::KeyChange> KeyChanges();
// The arrows, W A S D and a gamepad's left stick; each axis is in -1..1.
Vec2 MoveAxis();
// While muted, the functions above report nothing. The selected control still gets its keys.
void SetKeysMuted(bool muted);
bool IsShiftHeld();
bool IsControlHeld();

// The pointer is the mouse or the first finger.
bool IsHeld(PointerButton button);
bool WentDown(PointerButton button);
bool WentUp(PointerButton button);
Vec2 PointerPosition();
Vec2 PointerDelta();
Vec2 Wheel();

// In the order they came down. One that ended is listed for that frame.
std::span<const Touch> Touches();
// By how many pixels the first two fingers moved apart.
float Pinch();

// Raised once the frame's state is complete and the interface has had its events.
Event<>& Updated();

// Headless, the clipboard is the engine's own.
std::string Clipboard();
void SetClipboard(std::string_view text);

// Brings up the device's text entry beside that part of the screen. Without composition, what an input method is
// still putting together is not reported.
void BeginTextEntry(Rect screenArea, bool composition);
void EndTextEntry();

}  // namespace Input

// First and second are fingers; the mouse stands in for the first. The `Mouse` and `Touch` ones read that device
// alone: its left button or first finger, and where that last was. `AnyKey` is held while a key is, and begins again
// at each key that goes down.
enum class InputSource {
  Press,
  SecondPress,
  Position,
  SecondPosition,
  Wheel,
  Move,
  MousePress,
  MousePosition,
  TouchPress,
  TouchPosition,
  AnyKey
};

// Turns its sources into events: the first source that is not at zero gives the value. `Started` comes when it leaves
// zero, `Performed` at every new value but zero, and `Cancelled` when it returns to zero or the action is disabled. A
// press has the value (1, 0).
class InputAction final : public Tracked {
 public:
  explicit InputAction(InputSource source) : m_sources{source} {}
  explicit InputAction(std::vector<InputSource> sources) : m_sources(std::move(sources)) {}

  // Starts disabled.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return m_enabled; }
  Vec2 Value() const { return m_value; }
  // Without any, it stays at zero.
  void SetSources(std::vector<InputSource> sources) { m_sources = std::move(sources); }
  const std::vector<InputSource>& Sources() const { return m_sources; }

  Event<Vec2> Started, Performed, Cancelled;

 private:
  void Poll();
  void Become(Vec2 value);

  std::vector<InputSource> m_sources;
  Vec2 m_value{0};
  bool m_enabled = false;
};

}  // namespace quellin
