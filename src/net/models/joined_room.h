#pragma once

#include <optional>

#include "engine/base/decimal.h"
#include "engine/base/event.h"

namespace quellin {

// What the table models ask about the room that the player has joined. The join context connects itself at start-up.
struct JoinedRoom {
  static JoinedRoom& Get();

  // The first of `GameData::JoinRoomChips`; nothing while there is no such list.
  Callback<std::optional<Decimal>()> SmallestChip;
  // `GameData::JoinRoomNumber`.
  Callback<int()> Number;
};

}  // namespace quellin
