#pragma once

#include <vector>

#include "engine/base/fields.h"

namespace quellin {

struct SlotEventListItem {
  int betLevel = 0;
  int count = 0;

  RECORD_FIELDS(betLevel, count)
};

// A machine's free-play tickets, as "game/eventList" sends them. An item's position is its kind.
struct SlotEventListData {
  int slotIdx = 0;
  std::vector<SlotEventListItem> items;

  RECORD_FIELDS(slotIdx, items)
};

}  // namespace quellin
