#include "platform/secret_store.h"

#include <stdexcept>

#include "engine/base/helper_program.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "platform/secret_question.h"

namespace quellin {
namespace {

struct InstalledStore {
  std::shared_ptr<SecretStore> store;
};

// The secret service is asked by a helper program (platform/secret_service): few starts need it, and its libraries,
// its bus connection and the thread that serves it would otherwise stay in this process for good.
class DesktopSecretStore final : public SecretStore {
 public:
  std::optional<std::string> Load(const std::string& name) override {
    const std::string answer = Ask(AskToLoad(name));
    if (!answer.starts_with(kSecretFound)) return std::nullopt;
    return answer.substr(1);
  }

  bool Store(const std::string& name, const std::string& secret) override {
    return Ask(AskToStore(name, secret)).starts_with(kSecretFound);
  }

 private:
  // The answer, or one that says why there is none.
  static std::string Ask(const std::string& question) {
    static HelperProgram service("quellin-secrets");
    std::string answer;
    try {
      answer = service.Ask(question);
    } catch (const std::runtime_error& error) {
      answer = std::string(1, kSecretServiceUnavailable).append(error.what());
    }
    if (answer.starts_with(kSecretServiceUnavailable)) {
      Log::Info("The secret service is unavailable: {}", answer.substr(1));
    }
    return answer;
  }
};

}  // namespace

SecretStore* SecretStore::Installed() { return Service<InstalledStore>().store.get(); }
void SecretStore::Install(std::shared_ptr<SecretStore> store) { Service<InstalledStore>().store = std::move(store); }
std::shared_ptr<SecretStore> SecretStore::OfDesktop() { return std::make_shared<DesktopSecretStore>(); }

}  // namespace quellin
