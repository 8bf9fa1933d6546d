#pragma once

#include "engine/base/fields.h"

namespace quellin {

// The part of the player's stored options that is about sound. A toggle is on for audible.
struct SoundOptions {
  float musicValue = 0, soundValue = 0, voiceValue = 0;
  bool musicToggle = false, soundToggle = false, voiceToggle = false;

  RECORD_FIELDS(musicValue, soundValue, voiceValue, musicToggle, soundToggle, voiceToggle)
  bool operator==(const SoundOptions&) const = default;

  // The edition's.
  static SoundOptions Defaults();
  // The defaults when nothing readable is stored.
  static SoundOptions Load();
};

}  // namespace quellin
