#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"

namespace quellin {

struct EventInfo {
  int id = 0;
  int index = 0;
  int order = 0;
  int state = 0;  // 0 while it is not running
  std::string startTime, endTime;
  bool reward = false;  // something is waiting for the player
  RECORD_FIELDS(id, index, order, state, startTime, endTime, reward)
};

struct EventListResponse : ResponseHeader {
  std::vector<EventInfo> list;
  RECORD_FIELDS(list)
};

struct GetEventList : Route<"Event/GetEventList", EventListResponse> {};

}  // namespace quellin
