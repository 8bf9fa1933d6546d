#include "platform/secret_store.h"

#include <libsecret/secret.h>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

struct InstalledStore {
  std::shared_ptr<SecretStore> store;
};

class DesktopSecretStore final : public SecretStore {
 public:
  std::optional<std::string> Load(const std::string& name) override {
    GError* error = nullptr;
    const std::unique_ptr<gchar, decltype(&secret_password_free)> secret(
        secret_password_lookup_sync(m_schema.get(), nullptr, &error, "name", name.c_str(), nullptr),
        &secret_password_free);
    Report(error);
    return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
  }

  bool Store(const std::string& name, const std::string& secret) override {
    GError* error = nullptr;
    const bool stored = secret_password_store_sync(m_schema.get(), SECRET_COLLECTION_DEFAULT, name.c_str(),
                                                   secret.c_str(), nullptr, &error, "name", name.c_str(), nullptr);
    Report(error);
    return stored;
  }

 private:
  static void Report(GError* error) {
    if (!error) return;
    Log::Info("The secret service is unavailable: {}", error->message);
    g_error_free(error);
  }

  std::unique_ptr<SecretSchema, decltype(&secret_schema_unref)> m_schema{
      secret_schema_new("quellin.Secret", SECRET_SCHEMA_NONE, "name", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr),
      &secret_schema_unref};
};

}  // namespace

SecretStore* SecretStore::Installed() { return Service<InstalledStore>().store.get(); }
void SecretStore::Install(std::shared_ptr<SecretStore> store) { Service<InstalledStore>().store = std::move(store); }
std::shared_ptr<SecretStore> SecretStore::OfDesktop() { return std::make_shared<DesktopSecretStore>(); }

}  // namespace quellin
