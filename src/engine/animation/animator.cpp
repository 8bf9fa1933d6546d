/*
 * Drives a state graph for one object: `m_current` holds the playing state and `m_next` the one
 * being faded in, if any. An advance announces pending entries and exits, takes at most one
 * transition, moves the playheads, finishes a fade that is due, poses the object and then updates
 * the behaviours. `Begin` and `Leave` only record a change, and `Announce` tells hooks and
 * listeners of it later. Since those calls can change the animator itself, the code checks its
 * state again after them. The graph is set up on first use by `Prepare`, which most ways in call
 * first.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/pose_mixer.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/serialize.h"
#include "engine/render/3d/renderer.h"

namespace quellin {
namespace {

// Falls from 1 at the motion's own place to 0 at each other's. Along a line, that is linear between neighbours.
float Influence(const StateGraph::Motion& motion, const std::vector<StateGraph::Motion>& all, Vec2 point) {
  // With motions at 0, 1 and 3 and the point at 2, those at 1 and 3 get 0.5 each and the one at 0
  // gets 0.
  float influence = 1;
  for (const StateGraph::Motion& other : all) {
    const Vec2 apart = other.at - motion.at;
    // Motions at the same place do not limit each other, which also avoids dividing by zero.
    if (apart != Vec2(0))
      influence = std::min(influence, 1 - glm::dot(point - motion.at, apart) / glm::dot(apart, apart));
  }
  return std::max(influence, 0.f);
}

}  // namespace

REGISTER_COMPONENT(Animator);

std::shared_ptr<StateBehaviour> StateBehaviour::Create(std::string_view className, const Value& fields) {
  std::shared_ptr<StateBehaviour> behaviour = Factory<StateBehaviour>::Create(className);
  if (!behaviour) throw DataError("there is no such state behaviour");
  ReadInto(fields, *behaviour, {.strict = true});
  return behaviour;
}

void Animator::Describe(Fields& fields) {
  fields.Optional("controller", m_controller);
  fields.Optional("speed", m_speed);
  fields.Optional("culling", m_culling);
}

void Animator::SetController(AssetRef<AnimatorController> controller) {
  const bool isSameGraph = controller && &controller->Graph() == m_graph;
  m_controller.asset = std::move(controller);
  // An override shares its base's graph, so switching between the two keeps the state, the
  // parameters and the behaviours; clips are resolved through the new controller from then on.
  if (isSameGraph) return;
  // Cleared before `Rebind`, so that the reset leaves the parameters empty and the next `Prepare`
  // sets up for the new graph.
  m_graph = nullptr;
  m_behaviours.clear();
  Rebind();
}

std::vector<AssetRef<AnimationClip>> Animator::Clips() const {
  return Controller() ? Controller()->Clips() : std::vector<AssetRef<AnimationClip>>();
}

void Animator::Rebind() {
  Reset();
  Mixer().Rebind();
}

bool Animator::Prepare() {
  if (m_graph || !Controller()) return m_graph != nullptr;
  m_graph = &Controller()->Graph();
  for (int state = 0; state < std::ssize(m_graph->states); ++state) {
    const Value& behaviours = m_graph->states[state].behaviours;
    for (size_t i = 0; i < behaviours.Size(); ++i) {
      // Kept with the state's index, by which `Tell` picks those to call.
      m_behaviours.emplace_back(state, StateBehaviour::Create(behaviours.Keys()[i], behaviours.Items()[i]));
    }
  }
  // Needs `m_graph`, from which it takes the default parameters and state.
  Reset();
  return true;
}

void Animator::Reset() {
  Leave(m_current);
  Leave(m_next);
  // Drops the exits that `Leave` has just queued: a reset announces none.
  m_left.clear();
  m_parameters.clear();
  if (!m_graph) return;
  m_parameters = m_graph->parameters;
  m_current.state = m_graph->defaultState;
}

void Animator::OnDisable() {
  if (!IsActiveInHierarchy()) Reset();
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  if (!Prepare() || !HasState(state)) return false;
  // Without a fade the state replaces the current one at once, but its entry is announced by the
  // next advance.
  Begin(m_graph->FindState(state), 0, normalizedTime);
  BeginTiming();
  return true;
}

bool Animator::CrossFade(std::string_view state, Seconds fade) {
  if (!Prepare() || !HasState(state)) return false;
  Begin(m_graph->FindState(state), static_cast<float>(fade.value), 0);
  BeginTiming();
  return true;
}

bool Animator::HasState(std::string_view state) const {
  return Controller() && Controller()->Graph().FindState(state) >= 0;
}

std::optional<AnimatorState> Animator::NextState() const {
  return IsInTransition() ? std::optional(StateOf(m_next)) : std::nullopt;
}

void Animator::SetNormalizedTime(float time) {
  if (Prepare()) m_current.playhead.Seek(time);
}

void Animator::SetTrigger(std::string_view name) {
  StateGraph::Parameter& parameter = Parameter(name);
  // Marked here too, so that `ResetAllTriggers` clears a trigger that the controller does not know
  // as one.
  parameter.isTrigger = true;
  parameter.value = 1;
}

void Animator::ResetAllTriggers() {
  for (StateGraph::Parameter& parameter : m_parameters) {
    if (parameter.isTrigger) parameter.value = 0;
  }
}

float Animator::GetFloat(std::string_view name) const {
  // Before the animator is set up, the controller's defaults answer, as a const call cannot
  // prepare it.
  const auto& parameters = m_graph || !Controller() ? m_parameters : Controller()->Graph().parameters;
  const auto found = std::ranges::find(parameters, name, &StateGraph::Parameter::name);
  return found == parameters.end() ? 0 : found->value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float delta) {
  float& now = Parameter(name).value;
  // With a `dampTime` of 0.1 and a `delta` of 0.02 this covers a sixth of the distance. The share
  // stays below 1 however long the frame, so the value does not overshoot.
  now = dampTime > 0 ? Lerp(now, value, delta / (dampTime + delta)) : value;
  // Arriving lets a blend drop the clip that has faded out.
  if (std::abs(now - value) < 1e-3f) now = value;
}

// A parameter that no transition or blend uses is kept too: code uses some as flags.
StateGraph::Parameter& Animator::Parameter(std::string_view name) {
  // Has to come first: setting up replaces all parameters with the defaults and would lose a value
  // set before it.
  Prepare();
  const auto found = std::ranges::find(m_parameters, name, &StateGraph::Parameter::name);
  // Adding can move the others, so a reference from an earlier call must not be kept.
  return found != m_parameters.end() ? *found : m_parameters.emplace_back(std::string(name));
}

float Animator::ParameterOr(int index, float fallback) const {
  // A negative index stands for a parameter that the state does not name.
  if (index < 0) return fallback;
  return (m_graph ? m_parameters : Controller()->Graph().parameters)[index].value;
}

AnimatorState Animator::StateOf(const Playing& playing) const {
  if (!Controller()) return {};
  const StateGraph& graph = Controller()->Graph();
  // Until it is set up, the animator reports the default state.
  const int index = m_graph ? playing.state : graph.defaultState;
  const StateGraph::State& state = graph.states[index];
  AnimatorState result{state.name, static_cast<float>(playing.playhead.Position())};
  float heaviest = 0;
  ForEachClip(index, [&](const AssetRef<AnimationClip>& clip, float weight) {
    // The mean of the clips' lengths by weight, over the speed: clips of 1 and 2 seconds at
    // weights 0.25 and 0.75 and a speed of 2 give 0.875 seconds. A speed of 0 counts as 1 here,
    // and `Move` does the stopping.
    result.length += weight * clip->Length() / (state.speed == 0 ? 1 : std::abs(state.speed));
    if (weight > heaviest) result.clip = clip;
    heaviest = std::max(heaviest, weight);
  });
  return result;
}

void Animator::ForEachClip(int index, FunctionRef<void(const AssetRef<AnimationClip>&, float)> visit) const {
  const StateGraph::State& state = Controller()->Graph().states[index];
  const Vec2 point{ParameterOr(state.blendX, 0), ParameterOr(state.blendY, 0)};
  float total = 0;
  for (const auto& motion : state.motions) total += Influence(motion, state.motions, point);
  // With no influence anywhere the first clip stands in at full weight, so at least one is
  // visited. `Move` relies on that when it uses the heaviest clip.
  if (!(total > 0)) return visit(Controller()->Resolve(state.motions[0].clip), 1);
  for (const auto& motion : state.motions) {
    const float influence = Influence(motion, state.motions, point);
    if (influence > 0) visit(Controller()->Resolve(motion.clip), influence / total);
  }
}

// Any hook or event may change the state or the controller, deactivate the object or destroy it.
bool Animator::IsCulled() const {
  if (m_culling == AnimatorCulling::AlwaysAnimate || (m_culledBy && m_culledBy->IsVisible())) return false;
  // An animator with no renderer below it counts as unseen, unless the one given to `CullBy` is
  // visible.
  return std::ranges::none_of(GetComponentsInChildren<Renderer>(),
                              [](Ref<Renderer> each) { return each->IsVisible(); });
}

void Animator::Advance(double delta) {
  // The time is let go, not saved up: the list has already moved this player's clock on.
  if (IsCulled()) return;
  // Asked again after each step that can run outside code. `Prepare` is part of it because a hook
  // may have put in another controller.
  const auto isRunning = [this] { return IsActiveAndEnabled() && Prepare(); };
  if (!isRunning()) return;
  // Tells of states begun since the last frame before transitions are judged, so parameters set in
  // those hooks count at once.
  Announce();
  if (!isRunning()) return;
  // Before the move, so that a state's end can be seen for a frame even when another follows.
  TakeTransition();
  Announce();

  for (Playing* playing : {&m_current, &m_next}) {
    // A state begun by an event in this loop is not yet entered, and stays at its start until it
    // has been announced.
    if (isRunning() && playing->isEntered) Move(*playing, delta * m_speed);
  }
  if (!isRunning()) return;
  m_faded += std::abs(delta * m_speed);
  if (IsInTransition() && m_faded >= m_fade) {
    // Leaving empties the slot, so after the swap `m_next` has no state and the transition is
    // over.
    Leave(m_current);
    std::swap(m_current, m_next);
  }
  Sample();
  Announce();
  for (const Playing* playing : {&m_current, &m_next}) {
    if (playing->isEntered) Tell(playing->state, &StateBehaviour::OnStateUpdate);
  }
}

void Animator::Begin(int state, float fade, float normalizedTime) {
  // A fade under way is cut short. While A fades to B, beginning C with a fade leaves A, makes B
  // current and puts C next; without a fade both A and B are left.
  if (IsInTransition()) {
    Leave(m_current);
    std::swap(m_current, m_next);
  }
  Playing& playing = fade > 0 ? m_next : m_current;
  Leave(playing);
  playing.state = state;
  playing.playhead.Seek(normalizedTime);
  m_fade = fade;
  m_faded = 0;
  Mixer().Invalidate();
}

void Animator::TakeTransition() {
  // During a fade it is the incoming state whose transitions count.
  const Playing& from = IsInTransition() ? m_next : m_current;
  // Those from any state go first, then the state's own, each in the order of the graph; the first
  // that is allowed wins.
  for (const auto* transitions : {&m_graph->fromAnyState, &m_graph->states[from.state].transitions}) {
    for (const StateGraph::Transition& transition : *transitions) {
      if (!Allows(transition, from)) continue;
      for (const StateGraph::Condition& condition : transition.conditions) {
        // Takes just the triggers of the chosen transition; others stay set for a later one.
        if (m_parameters[condition.parameter].isTrigger) m_parameters[condition.parameter].value = 0;
      }
      return Begin(transition.to, transition.fade, 0);
    }
  }
}

bool Animator::Allows(const StateGraph::Transition& transition, const Playing& from) const {
  // The position keeps counting past 1, so an exit at 2.5 waits for two and a half times through.
  // It also waits for a running fade to end.
  if (transition.exit && (IsInTransition() || from.playhead.Position() < *transition.exit)) return false;
  bool isTriggered = false;
  for (const StateGraph::Condition& condition : transition.conditions) {
    const StateGraph::Parameter& parameter = m_parameters[condition.parameter];
    // Both comparisons are strict: a value equal to the threshold is neither above nor below it.
    if (!(condition.isAbove ? parameter.value > condition.threshold : parameter.value < condition.threshold))
      return false;
    isTriggered |= parameter.isTrigger;
  }
  // A condition that merely holds would start its state over in every frame.
  return transition.to != from.state || isTriggered || transition.exit;
}

void Animator::Move(Playing& playing, double delta) {
  const StateGraph::State& state = m_graph->states[playing.state];
  const AnimatorState now = StateOf(playing);
  const bool loops = now.clip->Loops();
  // In times through, not seconds: 0.1 seconds of a state 0.5 long is 0.2. The state's speed is
  // already in the length, and its sign is applied when posing.
  double distance = state.speed == 0 ? 0 : delta * ParameterOr(state.speedParameter, 1) / std::max(now.length, 1e-3f);
  if (distance < 0 && !loops) {
    // Running back starts from the end itself, not from the time spent holding the last pose: from
    // 3.2, a step of -0.1 leads to 0.9. The next line stops it at 0.
    if (playing.playhead.Position() > 1) playing.playhead.Seek(1);
    distance = std::max(distance, -playing.playhead.Position());
  }
  // In a blend, events come from the heaviest clip alone.
  playing.playhead.Move(distance, *now.clip, loops, state.speed < 0, [this](const ClipEvent& event) { Fire(event); });
}

void Animator::Sample() {
  if (!Prepare()) return;
  // `m_fade` is above 0 here, since `Begin` fills `m_next` only for such a fade. At 0.05 of 0.2
  // seconds the shares are 0.25 and 0.75.
  const float next = IsInTransition() ? static_cast<float>(m_faded / m_fade) : 0;
  AddPose(m_current, 1 - next);
  if (IsInTransition()) AddPose(m_next, next);
  Mixer().Apply(*Object(), m_graph->keepsPose ? PoseMixer::Leftovers::Keep : PoseMixer::Leftovers::Restore);
}

void Animator::AddPose(const Playing& playing, float share) {
  const StateGraph::State& state = m_graph->states[playing.state];
  ForEachClip(playing.state, [&](const AssetRef<AnimationClip>& clip, float weight) {
    // A time parameter takes the playhead's place, with 0 as the start and 1 as the end.
    const float fraction = Clamp01(ParameterOr(state.timeParameter, playing.playhead.Fraction(clip->Loops())));
    // A negative speed mirrors the time: a fraction of 0.25 in a clip of 2 seconds shows 1.5.
    Mixer().Add(clip, (state.speed < 0 ? 1 - fraction : fraction) * clip->Length(), share * weight);
  });
}

void Animator::Leave(Playing& playing) {
  // A state replaced before its entry was announced gets no exit either.
  if (std::exchange(playing.isEntered, false)) m_left.push_back(playing.state);
  playing.state = -1;
  playing.playhead.Seek(0);
}

void Animator::Announce() {
  // The names lie in the controller, which a listener may replace.
  const AssetRef<AnimatorController> controller = Controller();
  const auto announce = [&](int state, Hook hook, const Event<std::string_view>& event) {
    Tell(state, hook);
    Guarded("A listener to an animator", [&] { event(controller->Graph().states[state].name); });
  };
  while (!m_left.empty()) {
    const int state = m_left.front();
    // Taken off before the call, as a hook may queue more or reset the animator.
    m_left.erase(m_left.begin());
    announce(state, &StateBehaviour::OnStateExit, StateExited);
  }
  for (Playing* playing : {&m_current, &m_next}) {
    // After a change of controller the rest is left to a later call, as the indices would belong
    // to another graph than the names.
    if (playing->state < 0 || controller != Controller() || !IsActiveAndEnabled()) continue;
    // Marked before the call, so that a hook that begins another state in this slot leaves it
    // unentered.
    if (!std::exchange(playing->isEntered, true)) announce(playing->state, &StateBehaviour::OnStateEnter, StateEntered);
  }
}

void Animator::Tell(int state, Hook hook) {
  for (size_t i = 0; i < m_behaviours.size(); ++i) {
    if (m_behaviours[i].first != state) continue;
    // Held for the call, since a hook that replaces the controller clears the list.
    const std::shared_ptr<StateBehaviour> behaviour = m_behaviours[i].second;
    Guarded("A state behaviour", [&] { ((*behaviour).*hook)(*this); });
  }
}

}  // namespace quellin
