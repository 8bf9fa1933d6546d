#pragma once

#include <optional>

#include "engine/animation/animation_clip.h"

namespace quellin {

// The states of an animator and the ways between them. Parameters and states are referred to by index; -1 is none.
struct StateGraph {
  struct Parameter {
    std::string name;
    float value = 0;
    bool isTrigger = false;
  };
  struct Condition {
    int parameter;
    bool isAbove;
    float threshold;
  };
  struct Transition {
    int to;
    float fade = 0;
    // The normalised time that the state must have reached.
    std::optional<float> exit;
    std::vector<Condition> conditions;
  };
  struct Motion {
    AssetRef<AnimationClip> clip;
    // Its place in a blend.
    Vec2 at{0};
  };
  struct State {
    std::string name;
    // At least one.
    std::vector<Motion> motions;
    int blendX = -1, blendY = -1;
    // Below zero the clip plays from its end to its start, while the normalised time still counts up.
    float speed = 1;
    int speedParameter = -1, timeParameter = -1;
    std::vector<Transition> transitions;
    // Classes of `StateBehaviour` with their fields.
    Value behaviours;
  };

  int FindState(std::string_view name) const;

  std::vector<Parameter> parameters;
  // At least one.
  std::vector<State> states;
  std::vector<Transition> fromAnyState;
  int defaultState = 0;
  // What a state has set stays when the next one does not animate it.
  bool keepsPose = false;
};

// A graph of states, with replacements for any of its clips. docs/animation.md has the format.
class AnimatorController final : public Asset {
 public:
  // Throws `DataError`.
  static AssetRef<AnimatorController> Read(const Value& description, std::string_view name = {});

  const StateGraph& Graph() const { return *m_graph; }
  // Each clip once, in the order of the states: as the graph has them, and as they play.
  std::vector<AssetRef<AnimationClip>> BaseClips() const;
  std::vector<AssetRef<AnimationClip>> Clips() const;

  // A copy whose clips can be replaced without affecting the users of this one.
  AssetRef<AnimatorController> MakeOverride() const;
  bool IsOverride() const { return m_isOverride; }
  // Takes effect at once; null brings the original back. False when no base clip has that name.
  bool Override(std::string_view baseClipName, AssetRef<AnimationClip> replacement);
  // What plays in the place of a base clip.
  const AssetRef<AnimationClip>& Resolve(const AssetRef<AnimationClip>& baseClip) const;

 private:
  std::shared_ptr<const StateGraph> m_graph;
  std::vector<std::pair<const AnimationClip*, AssetRef<AnimationClip>>> m_overrides;
  bool m_isOverride = false;
};

}  // namespace quellin
