#pragma once

#include "data/assets/asset_kinds.h"

namespace quellin {

// The instant games' effects; quiet where there is no sound manager, as in a scene tried on its own.
void PlayInstantSound(SOUND_TYPE sound);

}  // namespace quellin
