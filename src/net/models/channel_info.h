#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/base/fields.h"
#include "net/models/game_kinds.h"

namespace quellin {

// One copy of an area of the world.
struct ChannelInfo {
  CHANNEL_TYPE type{};
  int house = 0, channel = 0;
  std::string url;         // of the world server that serves it
  int count = 0, max = 0;  // players
  DateTime wrtime;
  RECORD_FIELDS(type, house, channel, url, count, max, wrtime)

  // Its topic on the message bus.
  std::string Topic() const { return fmt::format("{}_{}_{}", EnumName(type), house, channel); }
};

}  // namespace quellin
