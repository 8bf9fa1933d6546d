#pragma once

#include <optional>

#include "engine/animation/animation_player.h"
#include "engine/animation/playhead.h"

namespace quellin {

// A 2D figure or effect: the objects below it are its bones and pictures, which the skeleton's clips move and its
// skins dress. What a clip does not animate is in the set-up pose. It keeps its place while deactivated.
class SkeletalView final : public AnimationPlayer {
 public:
  static constexpr std::string_view kDefaultSkin = "default";

  // Listeners to one playing of a clip. They are dropped when another clip takes its place.
  struct Handlers {
    Callback<void(const ClipEvent&)> onEvent;
    // At the end of the clip, and of each of its loops.
    Callback<> onComplete;
  };

  SkeletalView();
  ~SkeletalView() override;
  void Describe(Fields& fields) override;

  const AssetRef<ClipSet>& Skeleton() const { return m_skeleton.asset; }
  // Starts over with the starting clip.
  void SetSkeleton(AssetRef<ClipSet> skeleton);
  std::vector<AssetRef<AnimationClip>> Clips() const override;
  bool HasClip(std::string_view clip) const { return Find(clip) != nullptr; }
  bool HasEvent(std::string_view event) const { return Skeleton() && Skeleton()->HasEvent(event); }
  // 0 for an unknown clip.
  float Length(std::string_view clip) const;

  // What plays when the view is created; empty for nothing.
  const std::string& StartingClip() const { return m_start; }
  bool StartingLoop() const { return m_startLoops; }

  // Replaces what plays and what is queued, and shows the first frame at once. False, changing nothing, for an
  // unknown clip. One that does not loop holds its last pose.
  bool Play(std::string_view clip, bool loop = false, Handlers handlers = {});
  // Plays when the clips before it have completed.
  bool Queue(std::string_view clip, bool loop = false, Handlers handlers = {});
  // Plays nothing, in the set-up pose.
  void Clear();

  // Empty when there is none.
  std::string_view CurrentClip() const { return m_current ? m_current->name : std::string_view(); }
  // False once a clip that does not loop has completed.
  bool IsPlaying() const { return m_current && !m_isComplete; }
  // Seconds into the current clip, over all its loops.
  float ClipTime() const;
  // Passes the events between by. A clip that is put at its end completes with the next advance, if it has not yet.
  void Seek(float seconds);

  float Speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }

  // What the pictures below it cover as they are posed now, in its own space; none when it has no picture. Its own
  // object's picture is not one of them.
  std::optional<Rect> Bounds() const;
  // Makes its rectangle the bounds of its pictures, which stay where they are: each child keeps its size and place, on
  // anchors at the middle of the rectangle.
  void MatchRectToBounds();

  const std::string& Skin() const { return m_skin; }
  // Every skeleton has the default one.
  bool HasSkin(std::string_view skin) const;
  // False, changing nothing, for an unknown skin.
  bool SetSkin(std::string_view skin);

  // With the clip's name, after that playing's own handler.
  Event<std::string_view> Completed;

 private:
  struct Entry {
    std::string name;
    AssetRef<AnimationClip> clip;
    bool loops;
    Handlers handlers;
  };

  void OnCreate() override;
  void Advance(double delta) override;

  AssetRef<AnimationClip> Find(std::string_view clip) const;
  void Begin(std::shared_ptr<const Entry> entry);
  // Moves no further than the end of the loop, and gives the seconds left over.
  double MoveWithinLoop(double seconds);
  void ShowPose();

  InlineAsset<ClipSet> m_skeleton;
  std::string m_start;
  bool m_startLoops = false;
  std::string m_skin{kDefaultSkin};
  float m_speed = 1;

  std::unique_ptr<PoseMixer> m_skinMixer;
  std::shared_ptr<const Entry> m_current;
  std::vector<std::shared_ptr<const Entry>> m_queue;
  // Within the loop.
  Playhead m_playhead;
  int64_t m_loopsDone = 0;
  bool m_isComplete = false;
};

}  // namespace quellin
