/*
 * Translates a room's stage into its room type, once for the lobby and once for indoor scenes. A
 * stage that a mapping does not list gives NONE.
 */
#include "net/models/room_info.h"

namespace quellin {

ROOM_TYPE GameServerData::RoomInfo::RoomType() const {
  switch (roomLevel) {
    case ROOM_LEVEL::START_1:
      return ROOM_TYPE::TOURNAMENT_LEVEL_1;
    // A READY stage already counts as the level it leads to.
    case ROOM_LEVEL::READY_2:
    case ROOM_LEVEL::START_2:
      return ROOM_TYPE::TOURNAMENT_LEVEL_2;
    case ROOM_LEVEL::READY_3:
    case ROOM_LEVEL::START_3:
      return ROOM_TYPE::TOURNAMENT_LEVEL_3;
    case ROOM_LEVEL::READY_4:
    case ROOM_LEVEL::START_4:
      return ROOM_TYPE::TOURNAMENT_LEVEL_4;
    default:
      return ROOM_TYPE::NONE;
  }
}

ROOM_TYPE RoomInDoorInfo::RoomType() const {
  // Comes first, because outside a tournament the stage does not matter.
  if (IsTableGame()) return ROOM_TYPE::TOURNAMENT_LEVEL_1;
  switch (roomLevel) {
    case ROOM_LEVEL::START_1:
    case ROOM_LEVEL::READY_2:
    case ROOM_LEVEL::START_2:
    // Here a READY stage still belongs to the level before it.
    case ROOM_LEVEL::READY_3:
      return ROOM_TYPE::TOURNAMENT_LEVEL_1;
    case ROOM_LEVEL::START_3:
    case ROOM_LEVEL::READY_4:
      return ROOM_TYPE::TOURNAMENT_LEVEL_3;
    case ROOM_LEVEL::START_4:
      return ROOM_TYPE::TOURNAMENT_LEVEL_4;
    default:
      return ROOM_TYPE::NONE;
  }
}

}  // namespace quellin
