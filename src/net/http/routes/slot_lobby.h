/*
 * Declares two lobby requests that send no fields of their own: one fetches the featured slots
 * with their jackpots and maintenance state, the other the slot events.
 */
#pragma once

#include <vector>

#include "data/json/slot_event_list.h"
#include "net/http/route.h"

namespace quellin {

struct SlotListInfoResponseItem {
  // State 0 gives 1 << 1 = 2 and state 2 gives 1 << 3 = 8.
  int state = 0;  // stands for the eSlotType flag 1 << (state + 1)
  int slotIdx = 0;
  std::vector<Decimal> jackpotMoney;
  int maintenanceCode = 0;
  RECORD_FIELDS(state, slotIdx, jackpotMoney, maintenanceCode)
};

struct SlotListInfoResponse : ResponseHeader {
  int maintenance = 0;  // above 0 while the whole lobby is closed
  std::vector<SlotListInfoResponseItem> featuredSlotList;
  RECORD_FIELDS(maintenance, featuredSlotList)
};
struct SlotListInfo : Route<"game/featuredSlotList", SlotListInfoResponse> {};

struct SlotEventListResponse : ResponseHeader {
  std::vector<SlotEventListData> slotEventList;
  RECORD_FIELDS(slotEventList)
};
struct SlotEventList : Route<"game/eventList", SlotEventListResponse> {};

}  // namespace quellin
