/*
 * Answers identity requests from a single user string: signing in sets it, signing out or deleting
 * clears it, and HasCurrentUser only asks whether it is empty.
 */
#pragma once

#include <thread>

#include "platform/identity_service.h"

namespace quellin {

// Knows every credential but "bad", as the user "user-" + its token, and answers from another thread.
class FakeIdentityService final : public IdentityService {
 public:
  std::string AppId() const override { return "app"; }
  std::string ProjectId() const override { return "project"; }
  bool HasCurrentUser() const override { return !user.empty(); }

  void SignIn(const Credential& credential, Completion done) override {
    // A refusal leaves the user who was signed in before.
    if (credential.token == "bad") return Give(done, {Answer::Outcome::Failed, "refused"});
    user = "user-" + credential.token;
    Give(done, {Answer::Outcome::Succeeded, user});
  }
  void FetchToken(Completion done) override {
    // Numbered from "token-1", so a test can tell a newly fetched token from an earlier one.
    Give(done, {Answer::Outcome::Succeeded, "token-" + std::to_string(++tokensIssued)});
  }
  void DeleteCurrentUser(Completion done) override {
    user.clear();
    Give(done, {Answer::Outcome::Succeeded});
  }
  void SignOut() override { user.clear(); }

  std::string user;
  int tokensIssued = 0;

 private:
  // The join means that the completion has returned before the request does; a completion that
  // waits for the calling thread would therefore never end.
  static void Give(const Completion& done, Answer answer) { std::thread(done, std::move(answer)).join(); }
};

}  // namespace quellin
