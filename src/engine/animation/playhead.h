#pragma once

#include <cmath>
#include <utility>

#include "engine/animation/animation_clip.h"

namespace quellin {

// A player's position in one clip. It counts clip lengths and is never wrapped, so a step of any size knows exactly
// which events it has passed.
class Playhead {
 public:
  double Position() const { return m_position; }

  // Events that lie exactly on the new position fire with the next move.
  void Seek(double position) {
    m_position = position;
    m_isFresh = true;
    ++m_seeks;
  }

  // Where in the clip the position lies, in 0..1.
  float Fraction(bool loops) const {
    return static_cast<float>(loops ? m_position - std::floor(m_position) : std::clamp(m_position, 0.0, 1.0));
  }

  // Moves by `distance` and calls `reached` for each event on the way, in playing order. A reversed clip lies with its
  // end at position 0. Returns false, leaving out the remaining events, when `reached` seeks this playhead.
  template <class Reached>
  bool Move(double distance, const AnimationClip& clip, bool loops, bool reversed, Reached&& reached) {
    const double from = m_position, to = m_position = Snapped(from + distance, distance);
    const bool isFresh = std::exchange(m_isFresh, false);
    if (clip.Events()->empty() || (to == from && !isFresh)) return true;

    const auto events = clip.Events();
    const unsigned seeks = m_seeks;
    const int direction = to >= from ? 1 : -1;
    const auto cycleAt = [&](double at) { return !loops ? 0 : direction > 0 ? std::floor(at) : std::ceil(at) - 1; };
    for (double cycle = cycleAt(from); direction * cycle <= direction * cycleAt(to); cycle += direction) {
      for (size_t i = 0; i < events->size(); ++i) {
        const ClipEvent& event = (*events)[(direction > 0) != reversed ? i : events->size() - 1 - i];
        const double fraction = std::clamp(event.time / clip.Span(), 0.0, 1.0);
        const double at = cycle + (reversed ? 1 - fraction : fraction);
        if (direction * (at - to) > 0 || direction * (at - from) < 0 || (at == from && !isFresh)) continue;
        reached(event);
        if (m_seeks != seeks) return false;
      }
    }
    return true;
  }

 private:
  // Frame times that add up to a clip's length must reach its end in spite of rounding.
  static double Snapped(double position, double distance) {
    const double end = std::round(position);
    return std::abs(position - end) < 0.02 * std::min(std::abs(distance), 1.0) ? end : position;
  }

  double m_position = 0;
  bool m_isFresh = true;
  unsigned m_seeks = 0;
};

}  // namespace quellin
