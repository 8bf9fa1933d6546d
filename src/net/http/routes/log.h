#pragma once

#include "core/debug.h"
#include "net/http/route.h"

// What the client reports about itself.
namespace quellin {

struct LogClientErrorResponse : ResponseHeader {};
struct LogClientError : Route<"Log/ClientError", LogClientErrorResponse, kOpen> {
  std::string nickname;
  LogType log_type = LogType::Error;
  std::string msg, device_id;
  RECORD_FIELDS(nickname, log_type, msg, device_id)
};

// Sent on returning to the title after a long pause.
struct LogClientHomeResponse : ResponseHeader {};
struct LogClientHome : Route<"Log/ClientHome", LogClientHomeResponse> {
  bool isActive = false;
  RECORD_FIELDS(isActive)
};

}  // namespace quellin
