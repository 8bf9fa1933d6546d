#pragma once

#include "engine/base/enum.h"

namespace quellin {

// What a trigger zone of the world leads to.
NAMED_ENUM(EVENT_TYPE, None, Street, Indoor, TableGame, BigWheel, Lotto, Shop, LottoTower, Stadium, Slot, Paradise,
           Place, Pub, PubStreet, Club, ClubTableGame, KX_1F, KX_2F, KX_3F, ATM, TournamentGame);

}  // namespace quellin
