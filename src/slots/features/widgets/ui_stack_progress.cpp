/*
 * Keeps one stack counter per bet level and draws the selected one as a row of images or as a
 * gauge. Callers set the counters up with `SetActiveStackUI` and then only store numbers through
 * `UpdateStack` or `Clear`; `OnLateUpdate` compares the stored number with the last one drawn and
 * starts the redraw. The redraw is immediate, a tween, or a skeleton clip whose completion leads
 * to the tween. The subclasses supply only the drawing, through `UpdateValue` and
 * `UpdateValueAnimation`.
 */
#include "slots/features/widgets/ui_stack_progress.h"

#include <algorithm>
#include <memory>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/animation/skeletal_view.h"
#include "engine/widgets/slider.h"
#include "slots/engine/root/slot_tween.h"

namespace quellin {

REGISTER_COMPONENT(UIStackProgressImage);
REGISTER_COMPONENT(UIStackProgressSlider);

void UIStackProgress::Describe(Fields& fields) {
  OPTIONAL_FIELDS(UsingReverse, UsingSmooth, stackSkel, defaultAnimationName, stackAnimationName);
}

void UIStackProgress::OnCreate() {
  if (!stackSkel) return;
  // A clip already running is moved to its end before the default loop takes over.
  if (stackSkel->IsPlaying()) stackSkel->Seek(stackSkel->Length(stackSkel->CurrentClip()));
  PlayStackAnimation(false);
  stackSkel->Completed.Add(this, &UIStackProgress::OnSkeletonComplete);
  SlotEventAction::Instance()->AddEventAction<SlotEventAction_StackAnimation>(
      {this, &UIStackProgress::OnStackAnimation});
}

void UIStackProgress::OnDestroy() {
  // The instance is checked first so that teardown does not bring the event singleton back to
  // life. The test on `stackSkel` mirrors `OnCreate`, which subscribes only with a skeleton.
  if (stackSkel && SlotEventAction::IsCreateInstance()) {
    SlotEventAction::Instance()->RemoveEventAction<SlotEventAction_StackAnimation>(
        {this, &UIStackProgress::OnStackAnimation});
  }
}

void UIStackProgress::SetActiveStackUI(int betLength, std::vector<int> stackList, eStackType type, int max) {
  stackType = type;
  const size_t levels = static_cast<size_t>(std::max(betLength, 0));
  _curStackCount.assign(levels, 0);
  _maxStackCount.assign(levels, max);
  // A list shorter than the bets leaves the other levels at nothing.
  for (size_t i = 0; i < levels && i < stackList.size(); ++i) _curStackCount[i] = stackList[i];
  // With both lists equal, the late update sees no change, so the starting value appears without a
  // clip or tween.
  _prevStackCount = _curStackCount;
  // A level chosen earlier survives if it still fits: level 3 stays with five levels and becomes 0
  // with two.
  if (_betLevel < 0 || _betLevel >= static_cast<int>(levels)) _betLevel = 0;
  UpdateValue(ToValue());
}

void UIStackProgress::UpdateStackBetLevel(int betLevel) {
  if (betLevel < 0 || betLevel >= std::ssize(_maxStackCount)) {
    Debug::LogWarning("stack progress: no counter for bet level {}", betLevel);
    betLevel = 0;
  }
  _betLevel = betLevel;
  UpdateValueAnimation(ToValue());
}

std::optional<bool> UIStackProgress::UpdateStack(eStackType type, int cur) {
  if (type == eStackType::None || type != stackType || _curStackCount.empty()) return std::nullopt;
  // Stored as given and clamped later in the frame: with a maximum of 10, a 12 returns true here
  // and becomes 10 in `OnLateUpdate`.
  _curStackCount[_betLevel] = cur;
  return cur >= _maxStackCount[_betLevel];
}

void UIStackProgress::Clear(eStackType type) {
  // Only the number changes here; the late update notices the difference and redraws.
  if (type == stackType && !_curStackCount.empty()) _curStackCount[_betLevel] = 0;
}

int UIStackProgress::GetStackCount() const { return _curStackCount.empty() ? 0 : _curStackCount[_betLevel]; }

float UIStackProgress::ToValue() const {
  if (_maxStackCount.empty()) return 0;
  // A counter at 3 of 12 gives 0.25, or 0.75 when reversed.
  const float fill = static_cast<float>(_curStackCount[_betLevel]) / static_cast<float>(_maxStackCount[_betLevel]);
  return UsingReverse ? 1 - fill : fill;
}

void UIStackProgress::OnLateUpdate() {
  if (_maxStackCount.empty()) return;
  // A maximum below 1 has no share to show, so the widget is held at empty.
  if (_maxStackCount[_betLevel] < 1) return Reset();
  int& current = _curStackCount[_betLevel];
  current = std::clamp(current, 0, _maxStackCount[_betLevel]);
  if (current == _prevStackCount[_betLevel]) return;
  // Recorded before drawing, so a clip or tween that runs over several frames is started once.
  // Several updates within one frame end in a single redraw.
  _prevStackCount[_betLevel] = current;
  if (UsingSmooth && stackSkel) return PlayStackAnimation(true);
  if (UsingSmooth) return UpdateValueAnimation(ToValue());
  UpdateValue(ToValue());
}

void UIStackProgress::Reset() {
  // The counters go to zero before `UpdateValue`, because the image version reads the counter and
  // not the value passed. Clearing both lists keeps the next late update from seeing a change.
  std::ranges::fill(_curStackCount, 0);
  std::ranges::fill(_prevStackCount, 0);
  UpdateValue(UsingReverse ? 1 : 0);
}

void UIStackProgress::PlayStackAnimation(bool isStack) {
  if (isStack) {
    // Without a clip to wait for, no completion would come, so the value is animated straight
    // away.
    if (stackAnimationName.empty() || !stackSkel) return UpdateValueAnimation(ToValue());
    stackSkel->Play(stackAnimationName);
    return;
  }
  if (!defaultAnimationName.empty() && stackSkel) stackSkel->Play(defaultAnimationName, true);
}

void UIStackProgress::OnSkeletonComplete(std::string_view clip) {
  // Other clips end here too, such as one played by `OnStackAnimation`; they must not redraw the
  // value. The value is read at completion, so it includes updates made during the clip.
  if (clip != stackAnimationName) return;
  // The counter's change shows once the one-shot clip has played.
  UpdateValueAnimation(ToValue());
  PlayStackAnimation(false);
}

Task<> UIStackProgress::OnStackAnimation(SlotEventAction_StackAnimation action, CancelToken token) {
  if (!stackSkel || !stackSkel->HasClip(action.playName)) co_return;
  // Asked before `Clear` and `Play` replace what the skeleton is doing.
  const bool loopsAtStart = stackSkel->StartingLoop();
  // Shared, since the clip may complete after this task was cancelled.
  const auto complete = std::make_shared<bool>(false);
  stackSkel->Clear();
  stackSkel->SetSkin(SkeletalView::kDefaultSkin);
  stackSkel->Play(action.playName, false, {.onComplete = {this, [complete] { *complete = true; }}});
  try {
    co_await Until([this, complete] { return *complete || !stackSkel; }, token);
  } catch (const Cancelled&) {
    // A cancelled wait counts as the clip's end.
  }
  // Tested again because the wait also ends when the skeleton is gone.
  if (loopsAtStart && stackSkel) {
    stackSkel->Clear();
    stackSkel->SetSkin(SkeletalView::kDefaultSkin);
    stackSkel->Play(action.idleName, true);
  }
}

void UIStackProgressImage::Describe(Fields& fields) {
  UIStackProgress::Describe(fields);
  OPTIONAL_FIELDS(_stackImages);
}

void UIStackProgressImage::UpdateValue(float /*value*/) {
  // The count is used instead of the share, so `UsingReverse` has no effect on images. A count of
  // 3 shows images 0 to 2 and hides the rest.
  const int shown = GetStackCount();
  for (size_t i = 0; i < _stackImages.size(); ++i) {
    GameUtil::SafeActive(_stackImages[i], static_cast<int>(i) < shown);
  }
}

void UIStackProgressImage::Clear(eStackType type) {
  UIStackProgress::Clear(type);
  // The images go out at once instead of at the late update.
  GameUtil::SafeActive(_stackImages, false);
}

void UIStackProgressSlider::Describe(Fields& fields) {
  UIStackProgress::Describe(fields);
  REQUIRED_FIELDS(sliderStackGage);
  OPTIONAL_FIELDS(_skelComplete);
}

void UIStackProgressSlider::UpdateValue(float value) {
  if (sliderStackGage) sliderStackGage->SetValue(value);
}

void UIStackProgressSlider::UpdateValueAnimation(float value) {
  if (!sliderStackGage) return;
  // The full-gauge skeleton is hidden and rewound as soon as the gauge heads below full, so the
  // next fill shows it from its first frame.
  if (value < 1 && _skelComplete) {
    _skelComplete->Object()->SetActive(false);
    _skelComplete->Seek(0);
  }
  const Ref<Slider> slider = sliderStackGage;
  SlotTween::To(
      slider, [slider] { return slider->Value(); }, [slider](float at) { slider->SetValue(at); }, value, 1.0)
      .OnComplete(this, [this] {
        // Decided by where the gauge stands when the tween ends, not by the target it was given.
        if (sliderStackGage && sliderStackGage->Value() == 1 && _skelComplete) {
          _skelComplete->Object()->SetActive(true);
        }
      });
}

}  // namespace quellin
