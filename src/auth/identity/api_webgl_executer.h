#pragma once

#include <optional>
#include <string>

#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "net/http/route.h"

namespace quellin {

// Sends to the browser build's API server, which knows the client by a signature of each request made with a secret
// they share, and by the vendor's id. Nothing in the client sends through it yet.
class APIWebGlExecuter final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(std::string p_baseUrl) { baseUrl = std::move(p_baseUrl); }
  void Set(std::string p_clientID, std::string p_secretKey);

  // Signs the JSON of `data`, sends the request's own body, and reads the answer as a `T`; nothing when there is no
  // answer, or it is not a `T`.
  template <class T, class Data>
  Task<std::optional<T>> Send(RequestHeader requestHeader, Data data) {
    const std::string route = requestHeader.GetRoute();
    const std::optional<std::string> answer = co_await SendSigned(requestHeader, ToJson(data, JsonMode::Full));
    if (!answer) co_return std::nullopt;
    try {
      co_return FromJson<T>(*answer);
    } catch (const DataError& error) {
      LogUnreadable(route, error);
      co_return std::nullopt;
    }
  }

  // Base64 of the SHA-256 of the text.
  static std::string SHA256Encrypt(std::string_view input);

 private:
  void OnCreate() override;
  Task<std::optional<std::string>> SendSigned(RequestHeader requestHeader, std::string signedJson);
  static void LogUnreadable(const std::string& route, const std::exception& error);

  std::string baseUrl, clientID = "101", secretKey;
};

}  // namespace quellin
