/*
 * Slides, scales, rolls and blinks elements by building tweens. The component keeps handles to its
 * slides, so that its destruction can finish them. The free functions keep none and hand the tween
 * over.
 */
#include "core/scene/tweening.h"

#include "core/debug.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"

namespace quellin {

void CacheObjectTweener::TweenAnchorPosX(Ref<RectTransform> rect, float endValue, Seconds duration, Ease ease) {
  Tweens::Kill(rect);
  std::erase_if(m_tweenerList, [](const Tween& tween) { return !tween.IsAlive(); });
  // Reads y when it runs, so a vertical move made during the slide is kept.
  const auto arrive = [rect, endValue] { rect->SetAnchoredPosition({endValue, rect->AnchoredPosition().y}); };
  m_tweenerList.push_back(SlideXTo(rect, endValue, duration).SetEase(ease).OnKill(rect, arrive));
}

void CacheObjectTweener::OnDestroy() {
  // The list is emptied before the loop, so a callback that adds a slide cannot disturb the
  // iteration.
  for (const Tween& tween : std::exchange(m_tweenerList, {})) tween.CompleteAndKill();
}

namespace GameUtil {

Tween RectTransformScaleAnimByYoyo(Ref<RectTransform> target, Seconds totalTime, float expandScale,
                                   Callback<> completeAction) {
  return Sequence(target)
      .Append(ScaleTo(target, expandScale, totalTime.value / 2))
      .SetLoops(2, LoopKind::Yoyo)
      .OnComplete(target, std::move(completeAction));
}

Tween RollingTextAnimByTotalTime(Ref<RectTransform> rect, Ref<Text> text, float spacing, float speed) {
  const Ref<RectTransform> line = text->Rectangle();
  const float width = text->PreferredWidth() + spacing;
  line->SetSize({width, text->PreferredHeight(width)});
  // A rectangle 300 wide and a line of 500 with its spacing give a reach of 400: 800 units to
  // cross, or 8 s at speed 100.
  const float reach = (rect->Size().x + width) / 2;
  const float duration = 2 * reach / speed;
  Debug::Log("[ROLLING_LOG] animTime : {}", duration);
  line->SetAnchoredPosition({reach, 0});
  return Sequence(line).Append(SlideXTo(line, -reach, duration).SetEase(Ease::Linear)).SetLoops(kEndless);
}

Tween BlinkTextAnim(Ref<Text> text, Seconds holdingTime, Seconds time) {
  text->SetAlpha(0);
  // With a fade of 1 s and a hold of 2 s, the text stays lit for 4 s of each 6 s cycle.
  return Sequence(text)
      .Append(FadeTo(Ref<Graphic>(text), 1, time))
      .AppendInterval(holdingTime)
      .SetLoops(kEndless, LoopKind::Yoyo);
}

}  // namespace GameUtil
}  // namespace quellin
