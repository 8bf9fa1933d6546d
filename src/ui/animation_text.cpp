#include "ui/animation_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene/game_util.h"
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

void AnimationText::SetText(std::string_view text) { GameUtil::SafeText(_text, text); }

namespace {

constexpr std::string_view kFigures = "0123456789.,";

// The figures before the point of what `text` shows.
size_t FiguresOf(std::string_view shown) {
  return static_cast<size_t>(
      std::ranges::count_if(shown.substr(0, shown.find('.')), [](char each) { return each >= '0' && each <= '9'; }));
}

}  // namespace

std::vector<std::string> AnimationText::Lengths(size_t from, size_t to) const {
  std::vector<std::string> lengths;
  for (size_t count = std::max<size_t>(from, 1); count <= to; ++count) {
    std::string grouped;
    for (size_t at = 0; at < count; ++at) grouped += at > 0 && (count - at) % 3 == 0 ? ",0" : "0";
    for (const std::string_view sign : {"", "-"}) {
      if (!sign.empty() && !m_belowZero) continue;
      lengths.push_back(std::string(sign) + grouped);
    }
  }
  return lengths;
}

std::string AnimationText::Characters() const { return std::string(m_belowZero ? "-" : "") + std::string(kFigures); }

void AnimationText::KeepReadied() const {
  ReadyToDrawGlyphsOf(_text, Characters(), m_least, m_most, Lengths(1, m_readiedFigures));
}

void AnimationText::ReadyToDrawItsFigures(size_t longest, bool belowZero) {
  if (!_text) return;
  // An amount that shrinks to fit, such as a long balance, takes another size as it counts to another length: every
  // shorter length, since a bet or a loss may take several figures at once, and the longer ones that the caller knows
  // it may come to.
  m_belowZero = belowZero;
  m_readiedFigures = std::max(longest, FiguresOf(_text->ShownText()));
  KeepReadied();
}

void AnimationText::ReadyItsFiguresUpTo(size_t longest) {
  if (!_text || longest <= m_readiedFigures) return;
  const size_t from = m_readiedFigures + 1;
  m_readiedFigures = longest;
  // Later ready steps, after a turn of the screen, paint them too.
  KeepReadied();
  PaintGlyphsOf(_text, Characters(), m_least, m_most, Lengths(from, longest));
}

void AnimationText::ReadyAsItScales(float least, float most) {
  m_least = least;
  m_most = most;
  if (_text) KeepReadied();
}

}  // namespace quellin
