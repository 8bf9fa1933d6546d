#pragma once

#include <vector>

#include "engine/base/event.h"

namespace quellin {

class Button;

// For a class that wires buttons in code, and unwires them all at once.
class ObservedButtons {
 public:
  void ObserveClickBtn(Ref<Button> btn, const Callback<>& action);
  // Takes every listener off those buttons, also the ones that others added.
  void ClearBtnListener();

 private:
  std::vector<Ref<Button>> observeBtnQueue;
};

}  // namespace quellin
