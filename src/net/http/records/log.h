/*
 * Declares the requests that carry error reports, the return to the title and inquiries made
 * without signing in, each beside its response. An inquiry with a file takes two requests, joined
 * by seq.
 */
#pragma once

#include "core/debug.h"
#include "net/http/route.h"

// What the client reports about itself.
namespace quellin {

struct LogClientErrorResponse : ResponseHeader {};
struct LogClientError : Route<"Log/ClientError", LogClientErrorResponse, kOpen> {
  std::string nickname;
  // A report that does not set its type goes out as an error.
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

struct CommunityCreateInquiryNoAuthResponse : ResponseHeader {
  enum { ERROR_WRONG_REQUEST = 2, ERROR_DB = 3 };
  // Names the new inquiry; the file request below needs it, so the inquiry has to be created
  // first.
  int32_t seq = 0;
  RECORD_FIELDS(seq)
};
struct CommunityCreateInquiryNoAuth
    : Route<"Community/CreateInquiryNoAuth", CommunityCreateInquiryNoAuthResponse, kOpen> {
  std::string occuredTime, deviceInfo, osInfo, bundleVersion;
  uint32_t bundleVersionCode = 0;
  std::string countryCode;
  RECORD_FIELDS(occuredTime, deviceInfo, osInfo, bundleVersion, bundleVersionCode, countryCode)
};

// Attaches a file to that inquiry.
struct CommunityCreateInquiryFileNoAuthResponse : ResponseHeader {};
struct CommunityCreateInquiryFileNoAuth
    : Route<"Community/CreateInquiryFileNoAuth", CommunityCreateInquiryFileNoAuthResponse, kOpen> {
  // The seq from the response to CommunityCreateInquiryNoAuth. Left at 0, it names no inquiry
  // taken from a response.
  int32_t seq = 0;
  RECORD_FIELDS(seq)
};

}  // namespace quellin
