#pragma once

#include "engine/base/enum.h"

namespace quellin {

// Where the player stands with one tournament.
NAMED_ENUM(TournamentJoinState, None, Possible, Impossible, Reentry, Replay, Close);

}  // namespace quellin
