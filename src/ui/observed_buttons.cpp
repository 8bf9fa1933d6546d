/*
 * Remembers each button it adds a listener to, so that one call can clear them.
 */
#include "ui/observed_buttons.h"

#include "engine/widgets/button.h"

namespace quellin {

void ObservedButtons::ObserveClickBtn(Ref<Button> btn, const Callback<>& action) {
  btn->Clicked.Add(action);
  observeBtnQueue.push_back(btn);
}

void ObservedButtons::ClearBtnListener() {
  // The queue is emptied before the walk, and buttons gone since are skipped.
  for (const Ref<Button> button : std::exchange(observeBtnQueue, {})) {
    if (button) button->Clicked.Clear();
  }
}

}  // namespace quellin
