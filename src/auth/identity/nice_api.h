#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "auth/identity/http_listener.h"
#include "core/singleton.h"
#include "engine/base/date_time.h"
#include "net/http/routes/identity.h"

// The adult identity verification of the Korean edition.
namespace quellin {

namespace NiceAPI {

// From the nineteenth birthday on.
bool IsAdult(std::string_view birthdate, DateTime localNow);
// The service's result, if it can be read, reports success and is an adult's.
std::optional<NiceApiVerifyResultData> VerifyResult(std::string_view enc_data, std::string_view key,
                                                    std::string_view iv);

}  // namespace NiceAPI

class NiceAPIManager final : public SingletonMono<NiceAPIManager> {
 public:
  // True once the service's page has closed, whatever it answered: the server decides by what it was sent.
  // False when the page could not be opened.
  Task<bool> Request();

  // Of the latest verification; empty unless that was accepted.
  const std::string& connInfo() const { return m_connInfo; }
  const std::string& dupInfo() const { return m_dupInfo; }

 private:
  void OnQuit() override { m_listener.Stop(); }

  Task<std::optional<GetRquestDataBin>> FetchRequestData();
  // Gives the address that carries the result; empty when the player closed the page.
  Task<std::string> ShowServicePage(GetRquestDataBin request);

  std::string m_connInfo, m_dupInfo;
  HttpListener m_listener;
};

}  // namespace quellin
