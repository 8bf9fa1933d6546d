#pragma once

#include "engine/base/not_yet.h"
#include "engine/scene/component.h"

namespace quellin {

// Covers a table until it has been laid.
class PopupCleaningRoom final : public Component {
 public:
  // Without the shortest time on screen.
  static void ShowAtOnce() { NotYet("PopupCleaningRoom::ShowAtOnce"); }
  static void CloseIfShown() { NotYet("PopupCleaningRoom::CloseIfShown"); }
};

}  // namespace quellin
