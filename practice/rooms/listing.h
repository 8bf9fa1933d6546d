#pragma once

#include "practice/rooms/rooms.h"

namespace quellin::practice {

// Fills in what all of the client's records of a room have in common.
template <class Record>
Record Listing(const Room& room) {
  Record record;
  record.GameType = room.game;
  record.SID = room.rule;
  record.number = room.number;
  record.dealer = room.dealer;
  record.kind = room.isSpeed ? "s" : "";
  record.countNow = static_cast<uint8_t>(room.Count());
  record.countMax = static_cast<uint8_t>(room.seats.size());
  for (size_t seat = 0; seat < room.seats.size(); ++seat) {
    if (room.seats[seat]) record.seat |= 1 << seat;
  }
  return record;
}

}  // namespace quellin::practice
