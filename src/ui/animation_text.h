#pragma once

#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "ui/view_base.h"

namespace quellin {

class Text;

// Shows an amount, and counts from the last one to the next.
class BaseAnimationText : public ViewBase {
 public:
  using Step = Callback<void(Decimal)>;

  struct Count {
    // Without one the value is shown at once, and neither callback is called.
    Decimal duration;
    // With each value shown.
    Step onUpdate;
    Callback<> onComplete;
    float completeDelay = 0;
    std::string format;
  };

  virtual void Init() = 0;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
  // Not the frame hook: shows a new value. Ends a running count, and begins where that one would have ended.
  void OnUpdate(Decimal value, Count count);
#pragma clang diagnostic pop
  // The next count begins at 0.
  void Reset() { _prevValue = 0; }

  // The value after `t` of the `d` seconds in which `b` changes by `c`.
  static Decimal EaseLinear(Decimal t, Decimal b, Decimal c, Decimal d) { return c * t / d + b; }

 protected:
  void OnCreate() override { Init(); }
  virtual void OnUpdateText(std::string_view text) = 0;
  virtual std::string StrEaseLinear(Decimal value, std::string_view format) const;
  virtual std::string StrKMBEaseLinear(std::string value) const { return value; }

  Routine CountingText(Decimal startValue, Decimal endValue, Count count);

  // For subclasses that shorten thousands, millions and billions.
  bool isKMB = true;
  Routine coCounting;
  Decimal _prevValue;
};

class AnimationText final : public BaseAnimationText {
 public:
  void Describe(Fields& fields) override;
  void Init() override;

  const std::string& GetText() const;
  void SetText(std::string_view text);
  // Has the next ready step paint the figures that it counts through, which show only as it counts, and the minus when
  // it may go below zero, at the sizes that it shrinks to for every length up to `longest` figures, or its own, in
  // whole points as the counts show them: each painted in the frame of the first count that showed it.
  void ReadyToDrawItsFigures(size_t longest, bool belowZero);
  // Paints now the sizes of the lengths past those readied, up to `longest` figures: for an amount learnt as the scene
  // plays, such as a spin's win, before the counts that show it. Nothing when they are readied already.
  void ReadyItsFiguresUpTo(size_t longest);
  // They are readied at each size that an animation gives it while it scales it from `least` to `most` times the size
  // it stands at: a win's amount that bursts in.
  void ReadyAsItScales(float least, float most);

 private:
  void OnUpdateText(std::string_view text) override { SetText(text); }
  // What it shows with `from` to `to` figures and, when it may, the minus.
  std::vector<std::string> Lengths(size_t from, size_t to) const;
  std::string Characters() const;
  // Hands what it may show over to the ready steps.
  void KeepReadied() const;

  Ref<Text> _text;
  size_t m_readiedFigures = 0;
  bool m_belowZero = false;
  float m_least = 1, m_most = 1;
};

}  // namespace quellin
