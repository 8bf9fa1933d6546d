#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/event.h"
#include "engine/base/hold.h"

namespace quellin {

class Component;

// Holds the end of the program, once it is asked to quit: for the last work that must be answered first, such as a
// cash-out. See `Engine::MayEnd`.
using QuitHold = Hold;

// The points of a frame at which the engine's systems work, in their order.
enum class Phase {
  Receive,  // the network is pumped; then work posted from other threads runs
  Input,
  Physics,  // after the fixed updates of each fixed step
  // Start hooks, updates, timed calls, routines and tasks come here.
  Tweens,
  Animation,
  // Late updates come here.
  Cameras,
  Layout,
  Draw,
  EndOfFrame,  // after the end-of-frame waits, before deferred destruction
};

// Owns the scenes and services, and steps them. There is one at a time; each test has its own.
class Engine final : public Tracked {
 public:
  struct Options {
    // Where a virtual UTC clock starts; 0 follows the device's.
    int64_t virtualUtcTicks = 0;
  };

  Engine() : Engine(Options()) {}
  explicit Engine(Options options);
  // Gives the quit notice, then destroys the scenes, the tasks, and the services from the youngest to the oldest.
  ~Engine() override;

  static Engine& Get();
  static bool Exists();

  // Runs one frame. The caller paces the frames.
  void Step(Seconds realDelta = Time::kFrame);

  // A listener's exception is logged and ends that phase for the frame.
  static Event<>& On(Phase phase);

  // Runs `work` on the main thread early in the next frame. The only call that other threads may make; the work
  // checks for itself that what it needs still exists.
  static void Post(std::function<void()> work);
  // Runs the work posted so far. `Step` does so once a frame.
  void RunPosted();

  // Gives the pause or resume notice when the state changes.
  void SetPaused(bool paused);
  bool IsPaused() const;

  // Asks the main loop to end: after this frame, or once the work that holds the end is done. The first request tells
  // `QuitRequested`, whose listeners may hold it; a second request ends the program without waiting any longer.
  void RequestQuit();
  bool IsQuitRequested() const;
  // Whether the main loop may end now: quitting was asked for, and nothing holds it, or it was asked for twice, or the
  // holds have had `kLongestQuitWait` of real time.
  bool MayEnd() const;
  [[nodiscard]] QuitHold HoldQuit();
  static constexpr Seconds kLongestQuitWait = 8s;
  // True from the quit notice on.
  bool IsQuitting() const;

  // For listeners that are not components; they are told after those.
  Event<bool> PauseChanged;
  Event<> QuitRequested;
  Event<> Quitting;

  // For `Service`.
  void Keep(std::function<void()> destroyService);

 private:
  struct State;

  void Run(Phase phase);
  void RunFixedSteps();
  void NotifyComponents(void (Component::*hook)(), const char* name);

  std::unique_ptr<State> m_state;
};

// The engine's one `T`: made at first use, destroyed with the engine. State that would otherwise be static lives here,
// so that every test starts afresh.
template <class T>
T& Service() {
  static std::unique_ptr<T> service;
  if (!service) {
    Engine& engine = Engine::Get();
    service = std::make_unique<T>();
    engine.Keep([] { service.reset(); });
  }
  return *service;
}

}  // namespace quellin
