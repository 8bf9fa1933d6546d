/*
 * Turns a written description into a `StateGraph`, in which states and parameters refer to each
 * other by index, and throws `DataError` where the description does not fit. A description with a
 * `base` gives an override instead: a controller that shares the base's graph and keeps a list of
 * replaced clips. Readers of the graph go through `Resolve` to get from a clip in it to the one to
 * play.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/animation/reading.h"

namespace quellin {
namespace {

// The keys that belong to the state itself. In a state without `clip` or `blend`, other keys are
// taken as the clip's own description, so a new state key has to be listed here as well.
constexpr std::string_view kStateKeys[] = {"clip",    "blend", "clips", "speed", "speedBy", "timeBy",
                                           "trigger", "when",  "next",  "exit",  "fade",    "behaviours"};

void ExpectOnly(const Value& mapping, std::initializer_list<std::string_view> known) {
  // The callback is reached just for keys outside `known`.
  ForEachEntry(mapping, known, [](const auto&, const Value&) { throw DataError("unknown key"); });
}

class GraphReader {
 public:
  explicit GraphReader(const Value& description)
      : m_description(description), m_fade(NumberOr(description["fade"], 0)) {}

  // For one use, as the graph is moved out. The description is held by reference and has to
  // outlive the reader.
  StateGraph Read() && {
    ForEachEntry(m_description["parameters"], {}, [&](const auto& name, const Value& value) {
      m_graph.parameters[Parameter(name)].value = value.IsBool() ? value.AsBool() : value.AsFloat();
    });
    // All names go in before any state is read, so that `next` can name a state written further
    // down, and so that the references `ReadState` holds are not moved by growth.
    ForEachState([&](const auto& name, const Value&) { m_graph.states.push_back({name}); });
    if (m_graph.states.empty()) throw DataError("a controller needs a state");
    ForEachState([&](const auto& name, const Value& state) { ReadState(State(name), state); });
    for (const Value& transition : m_description["transitions"].Items()) ReadTransition(transition);
    m_graph.defaultState = State(TextOr(m_description["default"], m_graph.states[0].name));
    m_graph.keepsPose = FlagOr(m_description["keep"], false);
    return std::move(m_graph);
  }

 private:
  void ForEachState(auto visit) const {
    // Any other key at the top is a state's name, so a state cannot be called `fade` or `default`.
    ForEachEntry(m_description, {"name", "default", "fade", "keep", "parameters", "transitions"}, visit);
  }

  int State(std::string_view name) const {
    const int state = m_graph.FindState(name);
    if (state < 0) throw DataError(fmt::format("there is no state '{}'", name));
    return state;
  }

  // Adds a parameter at its first mention, so it need not be declared. Gives an index because
  // later mentions can move the vector's elements; -1 stands for no name.
  int Parameter(std::string_view name) {
    if (name.empty()) return -1;
    auto& parameters = m_graph.parameters;
    const auto index = std::ranges::find(parameters, name, &StateGraph::Parameter::name) - parameters.begin();
    if (index == std::ssize(parameters)) parameters.push_back({std::string(name)});
    return static_cast<int>(index);
  }

  void ReadState(int index, const Value& written) {
    StateGraph::State& state = m_graph.states[index];
    ReadMotions(state, written);
    state.speed = NumberOr(written["speed"], 1);
    state.timeParameter = Parameter(written["timeBy"].Text());
    state.speedParameter = Parameter(written["speedBy"].Text());
    // An undeclared parameter starts at 1, the factor that leaves the speed as it is. A declared
    // one keeps its written value, even 0.
    if (state.speedParameter >= 0 && !m_description["parameters"].Find(written["speedBy"].Text())) {
      m_graph.parameters[state.speedParameter].value = 1;
    }
    state.behaviours = written["behaviours"];
    // The behaviours made here are thrown away: this makes an unknown class fail on loading,
    // before an animator creates its own.
    ForEachEntry(state.behaviours, {}, StateBehaviour::Create);

    const float fade = NumberOr(written["fade"], m_fade);
    // Each trigger gets a transition of its own, so any one of several can start the state, with
    // the same `when` holding for all.
    for (const Value& trigger : OneOrMany(written["trigger"])) {
      m_graph.fromAnyState.push_back({index, fade, {}, ReadConditions(trigger, written["when"])});
    }
    // Conditions without a trigger go to each of the other states, and not to the state itself.
    // `TakeTransition` looks at those after the ones from any state, so triggered transitions go
    // first.
    if (!written.Find("trigger") && written.Find("when")) {
      const StateGraph::Transition transition{index, fade, {}, ReadConditions({}, written["when"])};
      for (auto& other : m_graph.states) {
        if (&other != &state) other.transitions.push_back(transition);
      }
    }
    if (written.Find("next")) {
      // Unless `exit` says otherwise, the next state follows after one time through.
      state.transitions.push_back({State(written["next"].Text()), fade, NumberOr(written["exit"], 1)});
    }
  }

  void ReadMotions(StateGraph::State& state, const Value& written) {
    if (written.IsString()) return state.motions.push_back({LoadOrRead<AnimationClip>(written)});
    Value inlineClip = Value::Map();
    ForEachEntry(written, {}, [&](const auto& key, const Value& value) {
      if (std::ranges::find(kStateKeys, key) == std::end(kStateKeys)) inlineClip.Append(key, value);
    });
    // Beside `clip` or `blend` there is no inline clip for stray keys to describe, so they are
    // errors.
    if (written.Find("clip") || written.Find("blend")) ExpectOnly(inlineClip, {});
    if (!written.Find("blend")) {
      // A state with no clip keys at all is read from an empty map, so it still has a motion to
      // play.
      const Value& clip = written["clip"].IsNull() ? inlineClip : written["clip"];
      return state.motions.push_back({LoadOrRead<AnimationClip>(clip, state.name)});
    }

    const auto axes = OneOrMany(written["blend"]);
    if (axes.empty() || axes.size() > 2) throw DataError("a blend has one or two parameters");
    state.blendX = Parameter(axes[0].AsString());
    if (axes.size() == 2) state.blendY = Parameter(axes[1].AsString());
    for (const Value& motion : written["clips"].Items()) {
      ExpectOnly(motion, {"at", "clip"});
      const auto at = OneOrMany(motion["at"]);
      const auto clip = LoadOrRead<AnimationClip>(motion["clip"], state.name);
      if (at.size() != axes.size() || !clip)
        throw DataError("a blended clip needs `clip`, and `at` for each parameter");
      // With one parameter the second coordinate is 0, which puts all motions on a line: `at: 0.5`
      // gives (0.5, 0).
      state.motions.push_back({clip, {at[0].AsFloat(), at.size() == 2 ? at[1].AsFloat() : 0}});
    }
    if (state.motions.empty()) throw DataError("a blend needs clips");
  }

  std::vector<StateGraph::Condition> ReadConditions(const Value& trigger, const Value& when) {
    std::vector<StateGraph::Condition> conditions;
    // Without a trigger the text is empty and no condition is added for it. A set trigger has the
    // value 1, which is above 0.5.
    if (const int parameter = Parameter(trigger.Text()); parameter >= 0) {
      m_graph.parameters[parameter].isTrigger = true;
      conditions.push_back({parameter, true, 0.5f});
    }
    ForEachEntry(when, {}, [&](const auto& name, const Value& test) {
      // `grounded: false` becomes below 0.5, and `true` above it.
      if (test.IsBool()) return conditions.push_back({Parameter(name), test.AsBool(), 0.5f});
      ForEachEntry(test, {}, [&](const auto& side, const Value& threshold) {
        if (side != "above" && side != "below") throw DataError("expected `above` or `below`");
        // `speed: {above: 1, below: 3}` gives two conditions, and both must hold.
        conditions.push_back({Parameter(name), side == "above", threshold.AsFloat()});
      });
    });
    return conditions;
  }

  void ReadTransition(const Value& written) {
    ExpectOnly(written, {"from", "to", "trigger", "when", "exit", "fade"});
    StateGraph::Transition transition{State(written["to"].Text()),
                                      NumberOr(written["fade"], m_fade),
                                      {},
                                      ReadConditions(written["trigger"], written["when"])};
    // Without conditions it waits for the end of the state, as it would otherwise be taken at
    // once. With conditions it waits only if `exit` is written.
    if (written.Find("exit") || transition.conditions.empty()) transition.exit = NumberOr(written["exit"], 1);
    // No `from` means from any state; a list adds the transition to each state in it.
    if (!written.Find("from")) m_graph.fromAnyState.push_back(transition);
    for (const Value& from : OneOrMany(written["from"])) {
      m_graph.states[State(from.Text())].transitions.push_back(transition);
    }
  }

  const Value& m_description;
  float m_fade;
  StateGraph m_graph;
};

const AssetLoader kControllerLoader("controller", LoadDescribed<AnimatorController>);

}  // namespace

int StateGraph::FindState(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &State::name);
  return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

AssetRef<AnimatorController> AnimatorController::Read(const Value& description, std::string_view name) {
  AssetRef<AnimatorController> controller;
  if (const auto base = LoadOrRead<AnimatorController>(description["base"])) {
    // The copy keeps the replacements that the base already has, so overrides can be stacked.
    // Entries name the clips of the shared graph, not their replacements, and a null entry brings
    // the graph's clip back.
    controller = base->MakeOverride();
    ForEachEntry(description, {"name", "base"}, [&](const auto& clipName, const Value& clip) {
      if (!controller->Override(clipName, LoadOrRead<AnimationClip>(clip, clipName))) {
        throw DataError("the base has no such clip");
      }
    });
  } else {
    controller = std::make_shared<AnimatorController>();
    controller->m_graph = std::make_shared<StateGraph>(GraphReader(description).Read());
  }
  controller->name = TextOr(description["name"], name);
  return controller;
}

std::vector<AssetRef<AnimationClip>> AnimatorController::BaseClips() const {
  std::vector<AssetRef<AnimationClip>> clips;
  for (const StateGraph::State& state : m_graph->states) {
    for (const StateGraph::Motion& motion : state.motions) {
      const AnimationClip& clip = *motion.clip;
      // A state without a clip holds one with nothing in it, which is neither listed nor open to
      // an override.
      const bool isEmptyState = clip.Length() == 0 && clip.Tracks().empty() && clip.Events()->empty();
      if (!isEmptyState && std::ranges::find(clips, motion.clip) == clips.end()) clips.push_back(motion.clip);
    }
  }
  return clips;
}

std::vector<AssetRef<AnimationClip>> AnimatorController::Clips() const {
  auto clips = BaseClips();
  for (auto& clip : clips) clip = Resolve(clip);
  return clips;
}

AssetRef<AnimatorController> AnimatorController::MakeOverride() const {
  auto copy = std::make_shared<AnimatorController>(*this);
  // The copy is no longer the asset at that address, and must not be written out as if it were.
  // Its graph stays shared, which is how `SetController` knows the two belong together.
  copy->address.clear();
  copy->m_isOverride = true;
  return copy;
}

bool AnimatorController::Override(std::string_view baseClipName, AssetRef<AnimationClip> replacement) {
  bool isFound = false;
  // Goes through them all, as several clips can have the same name.
  for (const auto& base : BaseClips()) {
    if (base->name != baseClipName) continue;
    isFound = true;
    // Leaves at most one entry for a clip. The bare pointer stays good as a key because the shared
    // graph holds the clip.
    std::erase_if(m_overrides, [&](const auto& pair) { return pair.first == base.get(); });
    if (replacement) m_overrides.emplace_back(base.get(), replacement);
  }
  return isFound;
}

// Looks once, so a replacement is not itself replaced. The reference points into the list of
// overrides or is the argument, and must not outlast either.
const AssetRef<AnimationClip>& AnimatorController::Resolve(const AssetRef<AnimationClip>& baseClip) const {
  for (const auto& [base, replacement] : m_overrides) {
    if (base == baseClip.get()) return replacement;
  }
  return baseClip;
}

template AssetRef<AnimatorController> LoadOrRead(const Value&, std::string_view);

}  // namespace quellin
