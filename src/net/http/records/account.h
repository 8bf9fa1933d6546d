#pragma once

#include "net/http/route.h"

namespace quellin {

struct AccountContainResponse : ResponseHeader {
  bool exist = false;  // the signed-in user already has a game account
  RECORD_FIELDS(exist)
};
struct AccountContain : Route<"Account/Contain", AccountContainResponse> {};

struct AccountLoginAuthResponse : ResponseHeader {
  enum { ERROR_NOT_FOUND_ACCOUNT = 1, ERROR_PASSWORD = 2 };
  std::string token;
  uint8_t invalidCount = 0;  // failed attempts so far
  RECORD_FIELDS(token, invalidCount)
};
struct AccountLoginAuth : Route<"Account/LoginAuth", AccountLoginAuthResponse, kOpen> {
  std::string id, pw;
  RECORD_FIELDS(id, pw)
};

}  // namespace quellin
