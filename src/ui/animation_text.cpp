#include "ui/animation_text.h"

#include <algorithm>
#include <string>
#include <vector>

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
  if (!_text) return;
  // An amount that shrinks to fit, such as a long balance, takes another size as it counts to another length before its
  // point, or shows cents: every shorter length, since a bet or a loss may take several figures at once, and up to two
  // groups of three more, which one big win may add, in figures grouped in threes.
  const std::string shown = _text->ShownText();
  const size_t point = shown.find('.');
  const auto figures = static_cast<size_t>(
      std::ranges::count_if(shown.substr(0, point), [](char each) { return each >= '0' && each <= '9'; }));
  const std::string sign = shown.starts_with('-') ? "-" : "";
  std::vector<std::string> alsoShown;
  for (size_t count = 1; count <= figures + 6; ++count) {
    std::string grouped = sign;
    for (size_t at = 0; at < count; ++at) grouped += at > 0 && (count - at) % 3 == 0 ? ",0" : "0";
    alsoShown.push_back(grouped);
    alsoShown.push_back(grouped + ".00");
  }
  ReadyToDrawGlyphsOf(_text, "-0123456789.,", 1, 1, std::move(alsoShown));
}

}  // namespace quellin
