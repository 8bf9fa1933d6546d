#include "engine/input/window_input.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/base/window_library.h"
#include "engine/input/input.h"
#include "engine/input/system_events.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"

namespace quellin::Input {
namespace {

struct WindowInput {
  std::string headlessClipboard;
  // A finger's number is its place here; a free place is empty.
  std::vector<std::optional<SDL_FingerID>> fingers;
  bool composes = true, watchesGamepads = false;
  // Text entry is on, and whether only for the keys behind one that may bring a field the focus.
  bool entering = false, provisional = false;
  // When the window system said the next mouse button change happened, in seconds; 0 when it did not say. Its message
  // comes just before the window library's own event.
  double buttonTime = 0;
};

struct KeyRun {
  SDL_Scancode first;
  Key key;
  int count = 1;
};

constexpr KeyRun kKeyRuns[] = {
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_1, Key::Digit1, 9},
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_KP_1, Key::Keypad1, 9},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
};

void PostKey(const SDL_KeyboardEvent& event) {
  for (const KeyRun& run : kKeyRuns) {
    const int step = event.keysym.scancode - run.first;
    if (step < 0 || step >= run.count) continue;
    Post(Device::KeyChange{static_cast<Key>(ToInt(run.key) + step), event.state == SDL_PRESSED, event.repeat != 0});
  }
}

void PostButton(const SDL_MouseButtonEvent& event) {
  const double told = std::exchange(Service<WindowInput>().buttonTime, 0);
  if (event.which == SDL_TOUCH_MOUSEID || event.button > SDL_BUTTON_RIGHT) return;
  const PointerButton button = event.button == SDL_BUTTON_LEFT    ? PointerButton::Left
                               : event.button == SDL_BUTTON_RIGHT ? PointerButton::Right
                                                                  : PointerButton::Middle;
  Post(Device::PointerChange{Screen::FromWindowPoint({event.x, event.y}), event.state == SDL_PRESSED, button,
                             kMousePointer, told > 0 ? told : event.timestamp / 1000.0});
}

void PostFinger(const SDL_TouchFingerEvent& event) {
  // A touchpad's fingers are not places on the screen.
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  auto& fingers = Service<WindowInput>().fingers;
  const bool down = event.type == SDL_FINGERDOWN;
  const auto place = std::ranges::find(fingers, down ? std::nullopt : std::optional(event.fingerId));
  const int number = static_cast<int>(place - fingers.begin());
  if (place == fingers.end()) {
    if (!down) return;
    fingers.emplace_back();
  }
  const Vec2 position = Vec2(event.x, 1 - event.y) * Vec2(Screen::Size());
  if (event.type == SDL_FINGERMOTION) return Post(Device::PointerMove{position, number});
  fingers[number] = down ? std::optional(event.fingerId) : std::nullopt;
  Post(Device::PointerChange{position, down, PointerButton::Left, number, event.timestamp / 1000.0});
}

void PostStick(const SDL_ControllerAxisEvent& event) {
  const float value = static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX;
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) Post(Device::StickMove{0, value});
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) Post(Device::StickMove{1, -value});
}

// Tab, or Return on a field that is not yet taking input.
bool MayFocusAField(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return !key.repeat && (code == SDL_SCANCODE_TAB || code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER);
}

void StartTextInput() {
  if (Screen::Window()) SDL_StartTextInput();
}

void StopTextInput() {
  if (Screen::Window()) SDL_StopTextInput();
}

int WatchArrival(void*, SDL_Event* event) {
  NoteArrival(*event);
  return 0;
}

}  // namespace

// The window makes text of a key only if text entry is on as the key comes in, and a field turns it on only when the
// frame handles the key that focuses it, by when the keys typed straight after that one have come in without their
// text. So that key turns it on at once, and the frame turns it off again if no field took the focus.
void NoteArrival(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || !MayFocusAField(event.key)) return;
  WindowInput& input = Service<WindowInput>();
  if (std::exchange(input.entering, true)) return;
  input.provisional = true;
  StartTextInput();
}

void WatchArrivals() {
  if (!Screen::Window()) return;
  SDL_AddEventWatch(&WatchArrival, nullptr);
  // For the times at which the mouse's buttons went, which the window system tells in its own messages.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SettleTextEntry() {
  if (Service<WindowInput>().provisional) EndTextEntry();
}

bool IsTextEntryOn() { return Service<WindowInput>().entering; }

void PostWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return PostKey(event.key);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      return Post(Device::PointerMove{Screen::FromWindowPoint({event.motion.x, event.motion.y})});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return PostButton(event.button);
    case SDL_SYSWMEVENT:
      Service<WindowInput>().buttonTime = detail::ButtonTimeOf(event);
      return;
    case SDL_MOUSEWHEEL:
      return Post(Device::WheelTurn{{event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return PostFinger(event.tfinger);
    case SDL_TEXTINPUT:
      return Post(Device::TypedText{event.text.text});
    case SDL_TEXTEDITING:
      if (Service<WindowInput>().composes) Post(Device::Composition{event.edit.text});
      return;
    case SDL_CONTROLLERDEVICEADDED:
      SDL_GameControllerOpen(event.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION:
      return PostStick(event.caxis);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Post(Device::FocusLoss{});
      return;
    default:
      return;
  }
}

void WatchGamepads() {
  if (!Screen::Window() || std::exchange(Service<WindowInput>().watchesGamepads, true)) return;
  if (StartWindowLibrary(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("No gamepads: {}", SDL_GetError());
}

std::string Clipboard() {
  if (!Screen::Window()) return Service<WindowInput>().headlessClipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  return text ? text.get() : "";
}

void SetClipboard(std::string_view text) {
  if (Screen::Window()) {
    SDL_SetClipboardText(std::string(text).c_str());
  } else {
    Service<WindowInput>().headlessClipboard = text;
  }
}

void BeginTextEntry(Rect screenArea, bool composition) {
  WindowInput& input = Service<WindowInput>();
  input.composes = composition;
  input.entering = true;
  input.provisional = false;
  if (!Screen::Window()) return;
  const Vec2i topLeft = Screen::ToWindowPoint({screenArea.min.x, screenArea.Max().y});
  const Vec2i size = Vec2i(Screen::ToWindowPoint({screenArea.Max().x, screenArea.min.y})) - topLeft;
  const SDL_Rect area{topLeft.x, topLeft.y, size.x, size.y};
  SDL_SetTextInputRect(&area);
  StartTextInput();
}

void EndTextEntry() {
  WindowInput& input = Service<WindowInput>();
  input.entering = input.provisional = false;
  StopTextInput();
}

}  // namespace quellin::Input
