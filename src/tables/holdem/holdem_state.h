#pragma once

#include "engine/base/enum.h"

namespace quellin {

// Where the local player stands in a hand. The betting bar follows it.
NAMED_ENUM(HoldemState, None = -3, NetworkError, Wait, Start, OtherTurn, MyTurn, OtherTurnAction, MyTurnAction,
           RoundEnd, NextRound, ShowDown, Result, End, NetworkReconnect, Observer);

}  // namespace quellin
