#pragma once

#include <map>
#include <optional>

#include "engine/animation/skeletal_view.h"
#include "ui/view_base.h"

namespace quellin {

class Animator;

// Plays one clip of a skeletal view at a time, and hands its events to handlers by name. It begins hidden.
class AnimationOneExecuter final : public Tracked {
 public:
  using Handler = Callback<void(const ClipEvent&)>;

  explicit AnimationOneExecuter(Ref<SkeletalView> view);

  void Play(std::string_view animName, bool hideOnComplete);
  const AssetRef<ClipSet>& GetSkin() const { return skeletalView->Skeleton(); }

  // An event that the skeleton lacks, or one that has a handler, is logged and left as it is.
  void AddEventHandler(const std::string& eventName, Handler handler);
  void RemoveEventhandler(const std::string& eventName);
  void Dispose();

 private:
  void OnEvent(const ClipEvent& event);
  void OnComplete();

  Ref<SkeletalView> skeletalView;
  std::map<std::string, Handler> eventHandlerDict;
  bool disableOnComplete = false;
};

// The time chip that pops up with the seconds that it adds.
class TimechipAnimation final : public ViewBase {
 public:
  NAMED_ENUM(Texts, TimeValue);

  void Init();
  void PlayAnimation(std::string_view text);

 private:
  std::optional<AnimationOneExecuter> skeletonAnimator;
  Ref<Animator> textAnimator;
};

}  // namespace quellin
