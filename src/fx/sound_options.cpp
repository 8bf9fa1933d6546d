/*
 * Turns the stored settings text into sound options, or falls back on the edition's defaults.
 */
#include "fx/sound_options.h"

#include "core/config.h"
#include "core/player_prefs.h"
#include "engine/base/json.h"

namespace quellin {

SoundOptions SoundOptions::Defaults() {
  const bool musicOnly = Config::BRINDLE_BUILD();
  const float volume = musicOnly ? 0 : 1;
  // The order is that of the fields, volumes before toggles; music starts at half volume in either
  // edition.
  return {0.5f, volume, volume, true, !musicOnly, !musicOnly};
}

SoundOptions SoundOptions::Load() {
  return TryFromJson<SoundOptions>(PlayerPrefs::GetString(PlayerPrefs::Key::SettingOption)).value_or(Defaults());
}

}  // namespace quellin
