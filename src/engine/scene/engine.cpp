/*
 * Runs the program one frame at a time in a fixed order, and takes it down in an order that lets
 * late work still find the engine. Phase listeners, update lists, timed calls and tasks take turns
 * within a frame, while work from other threads waits in a locked list until the main thread
 * collects it. A request to quit only sets state here: the main loop asks whether it may end, and
 * game time is held at zero until then.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/scene/timers.h"
#include "engine/scene/world.h"

namespace quellin {
namespace {

// A frame that owes more steps than this, as at a time scale of 100, drops the rest.
constexpr int kMostFixedSteps = 17;
// Counts on `EndOfFrame` being the last phase: one declared after it would index past the array of
// events.
constexpr size_t kPhaseCount = static_cast<size_t>(Phase::EndOfFrame) + 1;

Engine* g_engine = nullptr;

std::mutex g_postedMutex;
std::vector<std::function<void()>> g_posted;

// Empties the list under the lock but leaves the running to the caller, so that work may itself
// call `Post` without a deadlock. What it posts waits for the next taking.
std::vector<std::function<void()>> TakePosted() {
  const std::scoped_lock lock(g_postedMutex);
  return std::exchange(g_posted, {});
}

}  // namespace

struct Engine::State {
  World world;
  std::array<Event<>, kPhaseCount> phases;
  std::vector<std::function<void()>> serviceDestroyers;
  double owedFixedTime = 0;
  bool paused = false;
  bool quitRequested = false;
  bool quitRequestedAgain = false;
  double quitRequestedAt = 0;  // real time
  Holds quitHolds;
  bool quitting = false;
};

Engine::Engine(Options options) {
  // Thrown before `g_engine` is touched, so a refused second engine leaves the first in place.
  if (g_engine) throw std::logic_error("there is an Engine already");
  g_engine = this;
  Time::Reset(options.virtualUtcTicks);
  m_state = std::make_unique<State>();
}

Engine::~Engine() {
  m_state->quitting = true;
  NotifyComponents(&Component::OnQuit, "OnQuit");
  Guarded("A listener for quitting", Quitting);
  detail::Job::StopAll();
  Scenes::DestroyAll();
  // Hooks and destructors may have started more tasks and made more services.
  do {
    detail::Job::StopAll();
    m_state->world.Sweep();
    if (m_state->serviceDestroyers.empty()) break;
    // Taken off the list before it runs, as destroying a service may make another and so add to
    // the list. With A and B kept, if destroying B makes C, then C goes next and A last.
    const auto destroy = std::move(m_state->serviceDestroyers.back());
    m_state->serviceDestroyers.pop_back();
    destroy();
  } while (true);
  Settings::Close();
  // The list is global, so work that has not run is dropped here rather than left for the next
  // engine.
  TakePosted();
  m_state.reset();
  // Cleared last, so that `Get` still answers while the state is being destroyed.
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("there is no Engine");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::Step(Seconds realDelta) {
  World& world = m_state->world;
  // A held quit keeps the game standing still, even where a reply that came meanwhile set the time scale again, as a
  // slot's spin does.
  if (m_state->quitRequested && !MayEnd()) Time::SetScale(0);
  Time::BeginFrame(realDelta.value);
  Run(Phase::Receive);
  RunPosted();
  Run(Phase::Input);
  RunFixedSteps();
  world.updates.RunUpdates();
  detail::RunDueCalls();
  detail::Job::ResumeDue(WaitPhase::Update);
  Run(Phase::Tweens);
  Run(Phase::Animation);
  world.updates.RunLateUpdates();
  detail::Job::ResumeDue(WaitPhase::LateUpdate);
  Run(Phase::Cameras);
  Run(Phase::Layout);
  Run(Phase::Draw);
  detail::Job::ResumeDue(WaitPhase::EndOfFrame);
  Run(Phase::EndOfFrame);
  world.Sweep();
}

void Engine::RunFixedSteps() {
  double& owed = m_state->owedFixedTime;
  // What is left below a whole step carries over to the next frame: 2.5 steps owed run two and
  // keep half, while 100 owed are cut to 17.
  owed = std::min<double>(owed + Time::Delta(), kMostFixedSteps * Time::kFixedDelta);
  for (; owed >= Time::kFixedDelta; owed -= Time::kFixedDelta) {
    // Repeated before each step, so that a component made during one step has started before the
    // next one's fixed updates.
    m_state->world.updates.RunStarts();
    Time::SetInFixedStep(true);
    m_state->world.updates.RunFixedUpdates();
    Run(Phase::Physics);
    detail::Job::ResumeDue(WaitPhase::FixedStep);
    Time::SetInFixedStep(false);
  }
}

void Engine::Run(Phase phase) { Guarded("A phase of the frame", On(phase)); }

Event<>& Engine::On(Phase phase) { return Get().m_state->phases[static_cast<size_t>(phase)]; }

void Engine::Post(std::function<void()> work) {
  const std::scoped_lock lock(g_postedMutex);
  g_posted.push_back(std::move(work));
}

void Engine::RunPosted() {
  for (const auto& work : TakePosted()) Guarded("Work posted to the main thread", work);
}

void Engine::SetPaused(bool paused) {
  // The new state is stored before anyone is told, so `IsPaused` already gives it inside the hooks
  // and listeners.
  if (paused == std::exchange(m_state->paused, paused)) return;
  NotifyComponents(paused ? &Component::OnPause : &Component::OnResume, paused ? "OnPause" : "OnResume");
  Guarded("A listener for pausing", [&] { PauseChanged(paused); });
}

bool Engine::IsPaused() const { return m_state->paused; }
void Engine::RequestQuit() {
  if (std::exchange(m_state->quitRequested, true)) {
    m_state->quitRequestedAgain = true;
    return;
  }
  // Noted before the listeners run, so the time they take counts towards the longest wait.
  m_state->quitRequestedAt = Time::RealNow();
  Guarded("A listener for the request to quit", QuitRequested);
  // While work holds the end, the game stands still: nothing plays on by itself for a player who has gone.
  if (!MayEnd()) Time::SetScale(0);
}

bool Engine::IsQuitRequested() const { return m_state->quitRequested; }

bool Engine::MayEnd() const {
  const State& state = *m_state;
  if (!state.quitRequested) return false;
  // Measured in real time, because game time stands still while the quit is held. With a hold
  // never released, this is false five seconds after the request and true from eight on.
  if (state.quitRequestedAgain || Time::RealNow() - state.quitRequestedAt >= kLongestQuitWait.value) return true;
  return !state.quitHolds.AnyHeld();
}

QuitHold Engine::HoldQuit() { return m_state->quitHolds.Take(); }
bool Engine::IsQuitting() const { return m_state->quitting; }

// The order of these calls decides the order of destruction. A service that first uses another in
// its constructor is kept after it, and so is destroyed before it.
void Engine::Keep(std::function<void()> destroyService) {
  m_state->serviceDestroyers.push_back(std::move(destroyService));
}

void Engine::NotifyComponents(void (Component::*hook)(), const char* name) {
  for (const Ref<Component> component : Scenes::FindComponents<Component>()) {
    // An earlier hook may have destroyed a component found here, so each reference is tested just
    // before its call. One that never had `OnCreate` is not told.
    if (component && component->m_created) component->Call(hook, name);
  }
}

}  // namespace quellin
