#pragma once

#include <string>

#include "net/http/route.h"

// Login tokens.
namespace quellin {

struct JWTIssueCustomIssueRespons : ResponseHeader {
  std::string token;
  RECORD_FIELDS(token)
};
// The guest sign-in.
struct JWTCustomIssue : Route<"JWT/CustomIssue", JWTIssueCustomIssueRespons, kOpen> {
  std::string uid;  // the device's id
  RECORD_FIELDS(uid)
};

struct JWTIssueResponse : ResponseHeader {
  std::string token;
  RECORD_FIELDS(token)
};
struct JWTIssue : Route<"JWT/Issue", JWTIssueResponse> {};

}  // namespace quellin
