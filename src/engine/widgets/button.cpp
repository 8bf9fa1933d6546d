/*
 * Gives clicks and submits one path: a usable button plays its sound, then acts once.
 */
#include "engine/widgets/button.h"

namespace quellin {

REGISTER_COMPONENT(Button);

void Button::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Optional("onClick", Clicked.actions);
}

void Button::Press() {
  if (!IsUsable()) return;
  PlaySound();
  Interceptor ? Interceptor() : Clicked();
}

}  // namespace quellin
