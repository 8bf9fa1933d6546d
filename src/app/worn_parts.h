#pragma once

#include "net/models/player_items.h"

namespace quellin {

class CharacterParts;

// What the avatar wears, not what it is only trying on, as the web API spells it.
EquipItem WornParts(CharacterParts& avatar, int voice);

}  // namespace quellin
