#include "platform/identity_service.h"

#include "engine/scene/engine.h"

namespace quellin {
namespace {

class UnavailableIdentityService final : public IdentityService {
  static void Refuse(const Completion& done) { done({Answer::Outcome::Failed, "unavailable"}); }

  std::string AppId() const override { return {}; }
  std::string ProjectId() const override { return {}; }
  bool HasCurrentUser() const override { return false; }
  void SignIn(const Credential&, Completion done) override { Refuse(done); }
  void FetchToken(Completion done) override { Refuse(done); }
  void DeleteCurrentUser(Completion done) override { Refuse(done); }
  void SignOut() override {}  // nobody can be signed in
};

struct InstalledIdentityService {
  std::shared_ptr<IdentityService> service = std::make_shared<UnavailableIdentityService>();
};

}  // namespace

IdentityService& IdentityService::Current() { return *Service<InstalledIdentityService>().service; }

void IdentityService::Install(std::shared_ptr<IdentityService> service) {
  Service<InstalledIdentityService>().service = std::move(service);
}

}  // namespace quellin
