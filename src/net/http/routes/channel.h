/*
 * Asks for the channels of one type and club; a type left unset stays at value zero, so set it
 * before sending.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/channel_info.h"

namespace quellin {

struct MetaGetChannelListResponse : ResponseHeader {
  std::vector<ChannelInfo> list;
  RECORD_FIELDS(list)
};
struct MetaGetChannelList : Route<"Meta/GetChannelList", MetaGetChannelListResponse> {
  CHANNEL_TYPE type{};
  std::string house;  // the club's number
  RECORD_FIELDS(type, house)
};

}  // namespace quellin
