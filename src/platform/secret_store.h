#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quellin {

// The device's store of credentials. Names and secrets are text.
class SecretStore {
 public:
  // The one that the program installed for this engine. There is none by default, so no test meets a real keyring.
  static SecretStore* Installed();
  static void Install(std::shared_ptr<SecretStore> store);
  // The desktop's secret service.
  static std::shared_ptr<SecretStore> OfDesktop();

  virtual ~SecretStore() = default;

  // Nothing when there is no such secret, or the store is unavailable.
  virtual std::optional<std::string> Load(const std::string& name) = 0;
  // False when the store is unavailable.
  [[nodiscard]] virtual bool Store(const std::string& name, const std::string& secret) = 0;
};

}  // namespace quellin
