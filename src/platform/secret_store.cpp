#include "platform/secret_store.h"

#include <libsecret/secret.h>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

// Opened when the store is first asked: few starts need it, and it brings the desktop's bus and object libraries.
QUELLIN_LIBRARY_FUNCTIONS(SecretFunctions, "libsecret-1.so.0", secret_, password_lookup_sync, password_free,
                          password_store_sync, schema_new);
QUELLIN_LIBRARY_FUNCTIONS(ErrorFunctions, "libglib-2.0.so.0", g_, error_free);

const SecretFunctions& Secrets() {
  static const SecretFunctions functions;
  return functions;
}

// Kept for the process.
const SecretSchema* Schema() {
  static const SecretSchema* const schema =
      Secrets().schema_new("quellin.Secret", SECRET_SCHEMA_NONE, "name", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return schema;
}

struct InstalledStore {
  std::shared_ptr<SecretStore> store;
};

class DesktopSecretStore final : public SecretStore {
 public:
  std::optional<std::string> Load(const std::string& name) override {
    GError* error = nullptr;
    const std::unique_ptr<gchar, decltype(Secrets().password_free)> secret(
        Secrets().password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr),
        Secrets().password_free);
    Report(error);
    return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
  }

  bool Store(const std::string& name, const std::string& secret) override {
    GError* error = nullptr;
    const bool stored = Secrets().password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, name.c_str(), secret.c_str(),
                                                      nullptr, &error, "name", name.c_str(), nullptr);
    Report(error);
    return stored;
  }

 private:
  static void Report(GError* error) {
    if (!error) return;
    Log::Info("The secret service is unavailable: {}", error->message);
    static const ErrorFunctions errors;
    errors.error_free(error);
  }
};

}  // namespace

SecretStore* SecretStore::Installed() { return Service<InstalledStore>().store.get(); }
void SecretStore::Install(std::shared_ptr<SecretStore> store) { Service<InstalledStore>().store = std::move(store); }
std::shared_ptr<SecretStore> SecretStore::OfDesktop() { return std::make_shared<DesktopSecretStore>(); }

}  // namespace quellin
