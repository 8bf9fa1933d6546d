#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/base/ref.h"

namespace quellin {

class SceneObject;

// The object that a track's path names below `root` (`Track::path`); null where there is none.
Ref<SceneObject> FindBelow(SceneObject& root, std::string_view path);

// Blends moments of clips and writes the result into a tree of objects. It touches only what those clips animate,
// and allocates only when it meets a clip for the first time.
class PoseMixer {
 public:
  // What becomes of a property that an earlier pose set and this one does not.
  enum class Leftovers { Restore, Keep };

  PoseMixer();
  ~PoseMixer();

  // The weights of one pose add up to 1.
  void Add(const AssetRef<AnimationClip>& clip, float time, float weight = 1);
  // Shows what was added since the last call, unless that is the very pose shown then.
  void Apply(SceneObject& root, Leftovers leftovers);
  // Makes the next `Apply` write in any case.
  void Invalidate() { m_isStale = true; }
  // Gives every property the value that it had before it was animated.
  void Restore();
  // Restores, and looks for the objects anew.
  void Rebind();

  // Describes each track of the clip that finds nothing to animate below `root`.
  static std::vector<std::string> FindLooseTracks(const AnimationClip& clip, SceneObject& root);

 private:
  struct Channel;
  struct Sample {
    AssetRef<AnimationClip> clip;
    float time, weight;

    bool operator==(const Sample&) const = default;
  };

  // For each track its channel, or -1.
  const std::vector<int>& ChannelsOf(const AssetRef<AnimationClip>& clip, SceneObject& root);

  std::vector<Channel> m_channels;
  std::unordered_map<AssetRef<AnimationClip>, std::vector<int>> m_bindings;
  std::vector<Sample> m_samples, m_shown;
  bool m_isStale = false;
};

// Poses the tree once, without events.
void SampleClip(const AssetRef<AnimationClip>& clip, SceneObject& root, float time);

}  // namespace quellin
