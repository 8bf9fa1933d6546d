#pragma once

#include "engine/widgets/selectable.h"

namespace quellin {

class Button : public Selectable {
 public:
  void Describe(Fields& fields) override;

  // Does what a click does, if the button is usable.
  void Press();

  ActionEvent<> Clicked;
  // While set, a click calls this instead, and it raises `Clicked` in its own time.
  Callback<> Interceptor;

 protected:
  void OnPointerClick(const PointerEvent&) override { Press(); }
  void OnSubmit() override { Press(); }
};

}  // namespace quellin
