#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quellin {

// The hosted identity service, which keeps its own signed-in user between runs. A desktop has none.
class IdentityService {
 public:
  struct Credential {
    enum class Kind { CustomToken, Google, Apple, Facebook };

    Kind kind = Kind::CustomToken;
    std::string token;
    std::string rawNonce;  // of an Apple identity
  };

  struct Answer {
    enum class Outcome { Succeeded, Cancelled, Failed };

    Outcome outcome = Outcome::Failed;
    std::string text;  // the user id or the token; after a failure, what went wrong
  };
  // Called once, on any thread.
  using Completion = std::function<void(Answer)>;

  // The one installed for this engine, or else one whose every request fails as unavailable.
  static IdentityService& Current();
  static void Install(std::shared_ptr<IdentityService> service);

  virtual ~IdentityService() = default;

  virtual std::string AppId() const = 0;
  virtual std::string ProjectId() const = 0;
  virtual bool HasCurrentUser() const = 0;
  // The credential's user becomes the current one.
  virtual void SignIn(const Credential& credential, Completion done) = 0;
  // Always a fresh identity token of the current user.
  virtual void FetchToken(Completion done) = 0;
  virtual void DeleteCurrentUser(Completion done) = 0;
  virtual void SignOut() = 0;
};

}  // namespace quellin
