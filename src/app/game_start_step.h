#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Text;

// A line in a corner that tells how far the start has come, so that one that stalls can be reported.
class GameStartStep final : public Component {
 public:
  // Shows it if it is not shown.
  static Ref<GameStartStep> Instance();
  static bool IsCreateInstance();
  // Takes the display away at once, unless it is ending already; the next `Instance` shows a new one.
  static void EndWithoutItsStart();

  void Describe(Fields& fields) override;

  // With `isEnd` the display goes three seconds later, or with the next scene if that comes sooner.
  void UpdateStep(int step, bool isEnd = false);
  void UpdateSubStep(int step, int subStep);
  void SetErrorText(std::string txt);

 private:
  Ref<Text> m_stepText;
  Ref<Text> m_errorText;
  int m_nowStep = 0;
};

}  // namespace quellin
