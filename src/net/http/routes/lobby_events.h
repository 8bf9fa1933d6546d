#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/date_time.h"
#include "net/http/route.h"

namespace quellin {

struct WatchADInfoResponse : ResponseHeader {
  int c = 0;     // rewards left today
  DateTime n_t;  // when the next one is due
  RECORD_FIELDS(c, n_t)
};

struct WatchADInfo : Route<"WatchAD/Info", WatchADInfoResponse> {
  int Kind = 0;  // 0 is the lobby's advert, 1 the shop's
  RECORD_FIELDS(Kind)
};

struct GetNewSlotInfoResponse : ResponseHeader {
  struct SlotPlayerInfo {
    int slotIdx = 0;
    int64_t count = 0;
    RECORD_FIELDS(slotIdx, count)
  };

  std::vector<int> rewardList;  // taken already
  std::vector<SlotPlayerInfo> countList;
  RECORD_FIELDS(rewardList, countList)
};

struct GetNewSlotInfoRequest : Route<"event/GetNewSlotInfo", GetNewSlotInfoResponse> {};

}  // namespace quellin
