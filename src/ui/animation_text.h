#pragma once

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
  // Has the next ready step paint the figures that it counts through, and the minus of an amount below zero, which show
  // only as it counts, at the sizes that it shrinks to as it grows or shortens by a group of figures or its cents:
  // each painted in the frame of the first count that showed it.
  void ReadyToDrawItsFigures() const;

 private:
  void OnUpdateText(std::string_view text) override { SetText(text); }

  Ref<Text> _text;
};

}  // namespace quellin
