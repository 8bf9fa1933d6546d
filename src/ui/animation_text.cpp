#include "ui/animation_text.h"

#include "engine/base/format.h"
#include "engine/render/frame.h"
#include "engine/text/text.h"

namespace quellin {

REGISTER_COMPONENT(AnimationText);

void BaseAnimationText::OnUpdate(Decimal value, Count count) {
  coCounting.Stop();
  const Decimal start = std::exchange(_prevValue, value);
  if (count.duration > 0) {
    Restart(coCounting, CountingText(start, value, std::move(count)));
  } else {
    OnUpdateText(StrEaseLinear(value, count.format));
  }
}

std::string BaseAnimationText::StrEaseLinear(Decimal value, std::string_view format) const {
  return Format(format, value);
}

Routine BaseAnimationText::CountingText(Decimal startValue, Decimal endValue, Count count) {
  const auto show = [&](Decimal value) {
    OnUpdateText(StrEaseLinear(value, count.format));
    count.onUpdate(value);
  };
  for (Decimal timer; timer < count.duration; co_await NextFrame()) {
    timer = std::min(timer + Decimal(Time::Delta()), count.duration);
    show(EaseLinear(timer, startValue, endValue - startValue, count.duration));
  }
  show(endValue);
  co_await Delay(count.completeDelay);
  count.onComplete();
}

void AnimationText::Describe(Fields& fields) { OPTIONAL_FIELDS(_text); }

void AnimationText::Init() {
  if (!_text) _text = GetComponent<Text>();
  SetText("");
  Reset();
}

const std::string& AnimationText::GetText() const { return _text->GetText(); }

void AnimationText::SetText(std::string_view text) {
  if (_text) _text->SetText(text);
}

void AnimationText::ReadyToDrawItsFigures() const {
  if (_text) ReadyToDrawGlyphsOf(_text, "0123456789.,");
}

}  // namespace quellin
