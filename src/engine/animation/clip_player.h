#pragma once

#include <map>

#include "engine/animation/animation_player.h"
#include "engine/animation/playhead.h"

namespace quellin {

// Plays one of its named clips at a time. Each clip has a time and a speed of its own, which may be set before it is
// played. One that does not loop stops at the end that it runs toward, keeps that pose, and is back at time 0.
// Calls that name an unknown clip do nothing.
class ClipPlayer final : public AnimationPlayer {
 public:
  void Describe(Fields& fields) override;

  const AssetRef<ClipSet>& GetClipSet() const { return m_clips.asset; }
  void SetClipSet(AssetRef<ClipSet> clips);
  std::vector<AssetRef<AnimationClip>> Clips() const override;
  bool HasClip(std::string_view clip) const { return Find(clip) != nullptr; }
  float Length(std::string_view clip) const;
  // What plays whenever the component is enabled; empty for nothing.
  const std::string& StartingClip() const { return m_start; }

  // Goes on from the clip's time; the clip that played before is rewound. False for an unknown clip.
  bool Play(std::string_view clip);
  // Leaves the times as they are.
  void Pause() { m_playing = nullptr; }
  // Rewinds every clip. The pose stays.
  void Stop();
  bool IsPlaying() const { return m_playing != nullptr; }
  bool IsPlaying(std::string_view clip) const { return m_playing && m_playing->clip == Find(clip); }
  // Shows the playing clip's pose now, instead of later in the frame.
  void Sample();

  float TimeOf(std::string_view clip);
  void SetTime(std::string_view clip, float seconds);
  void SetSpeed(std::string_view clip, float speed);

 private:
  struct State {
    AssetRef<AnimationClip> clip;
    Playhead playhead;
    float speed = 1;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Advance(double delta) override;

  AssetRef<AnimationClip> Find(std::string_view clip) const;
  State* StateOf(std::string_view clip);

  InlineAsset<ClipSet> m_clips;
  std::string m_start;

  // Never shrinks, so that an event may replace the clips while one of them plays.
  std::map<const AnimationClip*, State> m_states;
  State* m_playing = nullptr;
};

}  // namespace quellin
