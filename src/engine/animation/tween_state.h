#pragma once

#include <array>

#include "engine/animation/tween.h"

namespace quellin::detail {

// What a `Tween` is the handle of: the change of one value, or a sequence of steps.
class TweenState {
 public:
  using Notice = Tween::Notice;

  // Every value is tweened as four numbers.
  struct Change {
    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
    Vec4 end{0};
    // Takes the place of the straight line to `end`.
    std::function<Vec4(Vec4 start, float progress)> course;
    Vec4 start{0};
    bool isRelative = false;
  };

  // Starts to play. Without a change it is a sequence.
  static Tween Create(AnyRef target, Seconds duration, Change change);

  bool IsAlive() const { return !m_isKilled && target; }
  bool IsNested() const { return m_isNested; }
  bool IsComplete() const { return m_position >= Total(); }
  double Duration() const { return m_duration; }
  double Elapsed() const { return std::max(m_position, 0.0); }
  // How often it has played to either end.
  unsigned Arrivals() const { return m_arrivals; }

  void Listen(Notice notice, const Callback<>& callback) { m_notices[static_cast<size_t>(notice)].Add(callback); }
  void SetRelative() { m_change.isRelative = true; }
  void SwapEnds();

  void Insert(double at, std::shared_ptr<TweenState> step);
  void Insert(double at, Callback<> callback);
  void Lengthen(double time) { m_duration += std::max(time, 0.0); }

  void Advance(double delta);
  void Seek(double time);
  void Rewind();
  void Complete(TweenCallbacks callbacks);
  void Kill();
  // Drops the functions, which may hold the tween's own handle. Not for while it is being moved.
  void Release();

  AnyRef target;
  std::string id;
  Ease ease = Ease::OutQuad;
  double delay = 0;
  int loops = 1;
  LoopKind loopKind = LoopKind::Restart;
  double lastAppendedAt = 0;
  bool isReusable = false, isPlaying = true, isBackward = false;

 private:
  // The position before time 0, which for a step without duration is already its end.
  static constexpr double kBefore = -1;

  struct Step {
    double at;
    std::shared_ptr<TweenState> tween;
    Callback<> callback;
  };
  class Walk;

  double Total() const;
  double Clamped(double position) const;
  int64_t LoopAt(double position) const;
  bool RunsBackward(int64_t loop) const { return loopKind == LoopKind::Yoyo && loop % 2 == 1; }
  float Progress() const;

  void AddStep(Step step);
  void ReadStart();
  void MoveTo(double to, const Walk& walk);
  void FinishLoop(int64_t loop, const Walk& walk);
  void MoveStepsTo(double time, const Walk& walk);
  void Arrive(const Walk& walk);
  void Raise(Notice notice) const;

  Change m_change;
  std::vector<Step> m_steps;
  std::array<Event<>, static_cast<size_t>(Notice::Count)> m_notices;
  double m_duration = 0, m_waited = 0;
  double m_position = kBefore;  // over all loops
  double m_stepsAt = kBefore;   // within the loop
  unsigned m_walks = 0, m_arrivals = 0;
  bool m_hasStart = false, m_isNested = false, m_isKilled = false;
};

}  // namespace quellin::detail
