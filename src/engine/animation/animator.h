#pragma once

#include <optional>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/playhead.h"

namespace quellin {

class Animator;
class Renderer;

// `CullCompletely` holds an animator, events and all, while no camera sees what it moves.
NAMED_ENUM(AnimatorCulling, AlwaysAnimate, CullCompletely);

// Code that a controller attaches to a state. Each animator has its own. Register a subclass with
// `REGISTER_CLASS(StateBehaviour, Name)`.
class StateBehaviour : public Tracked {
 public:
  // Throws `DataError`.
  static std::shared_ptr<StateBehaviour> Create(std::string_view className, const Value& fields);

  virtual void Describe(Fields&) {}
  virtual void OnStateEnter(Animator&) {}
  // Every frame in which the state plays, during transitions too.
  virtual void OnStateUpdate(Animator&) {}
  virtual void OnStateExit(Animator&) {}
};

struct AnimatorState {
  // Empty without a controller.
  std::string_view name;
  // Counts up from 0, by 1 for each time through, and on past the end of a state that does not loop.
  float normalizedTime = 0;
  // Seconds for one time through, at an animator speed of 1.
  float length = 0;
  // Of a blend, the one with the most weight.
  AssetRef<AnimationClip> clip;
};

// Plays the states of a controller on its object's tree. A state that does not loop holds its last pose.
// Deactivating the object returns it to the default state and parameters; disabling the component only pauses it.
// Without a controller every call is ignored.
class Animator final : public AnimationPlayer {
 public:
  void Describe(Fields& fields) override;

  const AssetRef<AnimatorController>& Controller() const { return m_controller.asset; }
  // Rebinds, unless the two controllers only differ in their overrides.
  void SetController(AssetRef<AnimatorController> controller);
  std::vector<AssetRef<AnimationClip>> Clips() const override;
  // Back to the resting pose, the default state and the default parameters; the objects are looked for anew.
  void Rebind();

  // The state is current when the call returns, and starts over if it was already. False for an unknown one.
  bool Play(std::string_view state, float normalizedTime = 0);
  bool CrossFade(std::string_view state, Seconds fade);
  bool HasState(std::string_view state) const;
  // Shows the pose now, instead of later in the frame.
  void Sample();

  // During a transition, the state being left.
  AnimatorState CurrentState() const { return StateOf(m_current); }
  std::optional<AnimatorState> NextState() const;
  bool IsInTransition() const { return m_next.state >= 0; }
  void SetNormalizedTime(float time);

  // 0 freezes it; below 0 the normalised time runs back.
  float Speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }

  void SetCulling(AnimatorCulling culling) { m_culling = culling; }
  // A renderer that shows its bones from outside its tree.
  void CullBy(Ref<Renderer> renderer) { m_culledBy = renderer; }

  // A trigger stays set until a transition takes it, which can be later in the same frame.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
  void ResetAllTriggers();
  bool GetBool(std::string_view name) const { return GetFloat(name) > 0.5f; }
  void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { Parameter(name).value = value; }
  // To be called every frame: closes most of the distance to `value` within `dampTime`.
  void SetFloat(std::string_view name, float value, float dampTime, float delta);

  // With the state's name. In a transition the next state is entered at its start, and the old one left at its end.
  Event<std::string_view> StateEntered, StateExited;

 private:
  using Hook = void (StateBehaviour::*)(Animator&);

  struct Playing {
    int state = -1;
    bool isEntered = false;
    Playhead playhead;
  };

  void OnDisable() override;
  void Advance(double delta) override;

  // Sets itself up for the controller if it has not yet; false without one.
  bool Prepare();
  void Reset();
  bool IsCulled() const;
  StateGraph::Parameter& Parameter(std::string_view name);
  float ParameterOr(int index, float fallback) const;
  AnimatorState StateOf(const Playing& playing) const;
  // Visits the clips of a state that have weight.
  void ForEachClip(int state, FunctionRef<void(const AssetRef<AnimationClip>&, float weight)> visit) const;

  void Begin(int state, float fade, float normalizedTime);
  void TakeTransition();
  bool Allows(const StateGraph::Transition& transition, const Playing& from) const;
  void Move(Playing& playing, double delta);
  void AddPose(const Playing& playing, float weight);
  void Leave(Playing& playing);
  void Announce();
  void Tell(int state, Hook hook);

  InlineAsset<AnimatorController> m_controller;
  float m_speed = 1;
  AnimatorCulling m_culling = AnimatorCulling::AlwaysAnimate;
  Ref<Renderer> m_culledBy;

  // Null until prepared.
  const StateGraph* m_graph = nullptr;
  std::vector<StateGraph::Parameter> m_parameters;
  std::vector<std::pair<int, std::shared_ptr<StateBehaviour>>> m_behaviours;
  Playing m_current, m_next;
  double m_fade = 0, m_faded = 0;
  // States whose exit has yet to be announced.
  std::vector<int> m_left;
};

}  // namespace quellin
