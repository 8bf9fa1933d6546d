#pragma once

#include "engine/base/enum.h"

// The kinds that the web API, the sockets and the message bus all speak of.
namespace quellin {

NAMED_ENUM(GAMETYPE, TEXASHOLDEM, BACCARA, BACCARA_MULTI, BLACKJACK, BLACKJACK_MULTI, TEXASHOLDEM_TOURNAMENT,
           ALL = 10000);

// The stage that a tournament's room has reached.
NAMED_ENUM(ROOM_LEVEL, NONE, START_1, READY_2, START_2, READY_3, START_3, READY_4, START_4);

// How the world presents a room.
NAMED_ENUM(ROOM_TYPE, NONE, NORMAL, CLUB, TOURNAMENT_LEVEL_1, TOURNAMENT_LEVEL_2, TOURNAMENT_LEVEL_3,
           TOURNAMENT_LEVEL_4, PRIORITY_MIN_BUYIN_1_OR_10);

// An area of the world.
NAMED_ENUM(CHANNEL_TYPE, NONE = -1, STREET, INDOOR, STADIUM, HOUSE, PARADISE, POKER_STREET, KX_1F);

NAMED_ENUM(WalletKind, None, Silver, Gold, Club, Big, Blockchain, Slot, Baccarat, TP, KXP = 10, Diamond = 99, Max);

}  // namespace quellin
