#pragma once

#include <vector>

#include "core/cache_object.h"
#include "engine/animation/tween.h"

namespace quellin {

class Text;

// For components that slide rectangles, which must arrive however the slide ends.
class CacheObjectTweener : public CacheObject {
 protected:
  // First kills the rectangle's tweens.
  void TweenAnchorPosX(Ref<RectTransform> rect, float endValue, Seconds duration, Ease ease);

  // An override calls this one.
  void OnDestroy() override;

 private:
  std::vector<Tween> m_tweenerList;
};

// Each plays at once. The caller stops the endless ones.
namespace GameUtil {

// Grows and shrinks back, once.
Tween RectTransformScaleAnimByYoyo(Ref<RectTransform> target, Seconds totalTime, float expandScale,
                                   Callback<> completeAction = {});
// A marquee: the text crosses `rect` from right to left at `speed` units a second, for ever.
Tween RollingTextAnimByTotalTime(Ref<RectTransform> rect, Ref<Text> text, float spacing, float speed);
// Fades in, holds twice, fades out, for ever.
Tween BlinkTextAnim(Ref<Text> text, Seconds holdingTime, Seconds time);

}  // namespace GameUtil
}  // namespace quellin
