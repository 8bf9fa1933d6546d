#pragma once

#include "core/player_prefs.h"
#include "engine/scene/component.h"

namespace quellin {

class Toggle;

// The "not again today" box of a screen that opens by itself. Days are those of UTC.
class ToggleDayResetComponent final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Clears the box. `toggleAction` runs at every change of it.
  void Init(PlayerPrefs::Key key, Callback<> toggleAction);
  // For the screen to call as it closes: stores today's date if the box is ticked.
  void Save();

  // False on the stored day and before it.
  static bool CanEventUIOpenDay(PlayerPrefs::Key key);

 private:
  Ref<Toggle> showToggle;
  PlayerPrefs::Key myKey = PlayerPrefs::Key::EVENT_NOTICE_DAY;
};

}  // namespace quellin
