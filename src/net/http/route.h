#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "engine/base/fields.h"
#include "engine/base/json.h"

// What the records of the web API are made of; routes/account.h shows how.
namespace quellin {

// Base of every response. A derived record describes only its own fields.
struct ResponseHeader {
  static constexpr int ERROR_UID = -1;
  static constexpr int kMaintenance = 100000;
  static constexpr int kServerMessage = 100001;

  bool IsDone() const { return error == 0; }
  void Done() { error = 0; }

  int error = 0;  // negative: a general failure; positive: the route's own code
};

enum RouteFlags {
  kOpen = 1,      // sent without token and signature
  kFullJson = 2,  // written by the full JSON writer; the field writer leaves out decimals, dates and maps
};

// Base of every request: names its route and its usual response. The request stays an aggregate, so that a call reads
// `AccountLoginAuth{.id = id, .pw = password}`.
template <detail::Literal kName, class UsualResponse = ResponseHeader, int kFlags = 0>
struct Route {
  using Response = UsualResponse;
  static constexpr bool kWritesFullJson = (kFlags & kFullJson) != 0;

  static constexpr const char* GetRoute() { return kName.text; }
  static constexpr bool IsAuthorized() { return (kFlags & kOpen) == 0; }
};

template <class T>
concept RequestRecord = std::derived_from<typename T::Response, ResponseHeader> && requires { T::GetRoute(); };

namespace detail {

// A request or a response as JSON sees it.
template <class T>
struct Body {
  void Describe(Fields& fields) {
    constexpr bool kIsResponse = std::derived_from<T, ResponseHeader>;
    if constexpr (kIsResponse) fields.Optional("error", record.error);
    if constexpr (requires { record.Describe(fields); }) {
      record.Describe(fields);
    } else {
      static_assert(kIsResponse ? sizeof(T) == sizeof(ResponseHeader) : std::is_empty_v<T>, "add RECORD_FIELDS");
    }
  }

  T record{};
};

Value ParseObject(std::string_view json);

}  // namespace detail

// Throws DataError unless the text is a JSON object that fits the record. Members that it lacks keep their defaults.
template <class T>
T ReadBody(std::string_view json) {
  return FromValue<detail::Body<T>>(detail::ParseObject(json)).record;
}

template <class T>
std::string WriteBody(const T& record) {
  constexpr bool kFieldsOnly = requires { requires !T::kWritesFullJson; };
  return ToJson(detail::Body<T>{record}, kFieldsOnly ? JsonMode::Fields : JsonMode::Full);
}

// A request of any route, ready to be sent. Every request record converts to one.
class RequestHeader {
 public:
  static constexpr const char* REQUEST_CONTENT_TYPE = "application/json";

  template <RequestRecord T>
  RequestHeader(const T& record)
      : m_route(T::GetRoute()),
        m_authorized(T::IsAuthorized()),
        m_logsBody(requires { T::kLogsBody; }),
        m_json(WriteBody(record)) {}

  const char* GetRoute() const { return m_route; }
  bool IsAuthorized() const { return m_authorized; }
  // A record that declares `kLogsBody` leaves a trace in the client log, for support: changes of limits do.
  bool LogsBody() const { return m_logsBody; }
  static const char* GetMethod() { return "post"; }
  // The body: one text, which is both sent and signed.
  const std::string& RequestData() const { return m_json; }
  const std::string& RequestStringData() const { return m_json; }
  // The value of "X-Content-MD5".
  std::string ComputeHD5Hash(std::string_view salt) const;

 private:
  const char* m_route;
  bool m_authorized;
  bool m_logsBody;
  std::string m_json;
};

// The key of a route's error text: "Tournament/Join" and 3 give "ERROR_TOURNAMENT_JOIN_3".
std::string RouteErrorKey(std::string_view route, int error);
// A time as the routes take it, "yyyy-MM-dd HH:mm:ss" in whatever zone the route asks for, and never in the player's
// culture, whose time separator may be a point.
std::string RouteTime(DateTime time);

}  // namespace quellin
