#pragma once

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace quellin {

class PoseMixer;

// What the three players of clips share. They play while enabled, whether or not anything is drawn, in scaled time.
// No frame is long enough to skip an event, and a clip ends no later than a `Delay` of its length begun with it.
class AnimationPlayer : public Component {
 public:
  AnimationPlayer();
  ~AnimationPlayer() override;

  // Every clip that it can play.
  virtual std::vector<AssetRef<AnimationClip>> Clips() const = 0;
  // Has the next ready step paint what its clips scale, at each size that they scale it to (`ReadyToDrawScaled`), so
  // that the frames that first play them paint none of it: on a screen's canvas, or in a template given to
  // `ReadyToDrawCopiesOf`.
  void ReadyToDrawAsItScales() const;

  // After the actions of the event's name.
  Event<const ClipEvent&> EventReached;

 protected:
  void OnEnable() override;

  // Lets the next advance count from the start of this frame, even when this frame's has been.
  void BeginTiming();
  void Fire(const ClipEvent& event);
  PoseMixer& Mixer() { return *m_mixer; }

 private:
  class List;

  virtual void Advance(double delta) = 0;

  std::unique_ptr<PoseMixer> m_mixer;
  double m_advancedTo = 0;
  bool m_isListed = false;
};

// `ReadyToDrawAsItScales` for every player at and below `root`, inactive ones too.
void ReadyToDrawAsTheyScale(const SceneObject& root);

}  // namespace quellin
