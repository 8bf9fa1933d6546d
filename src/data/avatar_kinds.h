#pragma once

#include "engine/base/enum.h"

namespace quellin {

// `Commom` is for items that suit both.
NAMED_ENUM(Gender, Man, Woman, Commom);

// The situation that a player's voice line is for.
NAMED_ENUM(VoicPlayerType, None, Call, Check, Fold, Bet, Raise, Allin, EmotGood, EmotBad, Hit, Stay, DealerOpen, Max);

}  // namespace quellin
