/*
 * Runs the servers inside the test's process from a deployment file written into a temporary
 * folder, which the client's `Config` reads too. Client and servers can each be restarted while
 * the other's state stays, since the file, the database folder and the list of received requests
 * belong to the fixture.
 */
#include "tests/support/practice_test.h"

#include <thread>

#include "core/config.h"
#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "net/http/web_executer.h"

namespace quellin {

PracticeTest::PracticeTest() {
  // The line break is part of the match, so only a HOST that starts its line is replaced; the
  // replacement puts the break back.
  static const Regex kHostLine("\nHOST:.*");
  WriteFileAtomically(DeploymentFile(),
                      kHostLine.Replace(ReadFile("deploy/practice.yaml"), "\nHOST: " + OwnLoopbackAddress()));
  Config::Load(DeploymentFile());
  StartServers();
}

PracticeTest::~PracticeTest() {
  Expire();  // a derived fixture's callbacks must not hear the servers go
  m_servers.reset();
}

practice::Account PracticeTest::SeededAccount(size_t index) {
  return Servers().accounts.FindByLogin(Servers().settings.accounts.at(index).id).value();
}

practice::Account PracticeTest::SignIn(size_t index) {
  const practice::Account account = SeededAccount(index);
  // Issued straight from the servers' own tokens, so no login request is sent or shows up in
  // `Received`.
  WebExecuter::token().SetToken(Servers().tokens.Issue(practice::TokenKind::Login, account));
  return account;
}

std::vector<std::string> PracticeTest::Received(const std::string& name) const {
  std::vector<std::string> bodies;
  // Oldest first, and kept over `RestartServers`; a name that never arrived gives an empty list.
  for (const auto& [each, json] : m_received) {
    if (each == name) bodies.push_back(json);
  }
  return bodies;
}

void PracticeTest::RestartClient() {
  // A copy, taken before the engine goes and put back after, so that the new client finds the same
  // servers.
  const Deployment deployment = Config::Current();
  RestartEngine();
  Config::Current() = deployment;
  Network::SetLockstep(true);
  Servers().JoinEngine();
}

HttpReply PracticeTest::SignedPost(const std::string& url, const std::string& body, const std::string& token,
                                   const std::string& salt) {
  // The digest covers the body with the salt right behind it: body "{}" and salt "x" sign "{}x".
  return Await(Fetch({.url = url,
                      .method = "POST",
                      .headers = {{"Authorization", "Bearer " + token}, {"X-Content-MD5", EncodeHex(Md5(body + salt))}},
                      .body = body}));
}

HttpReply PracticeTest::SignedPost(const std::string& url, const std::string& body, const std::string& token) {
  return SignedPost(url, body, token, Config::MD5_SALT());
}

void PracticeTest::RestartServers() {
  m_servers.reset();
  StartServers();
}

bool PracticeTest::ServeUntil(FunctionRef<bool()> condition, Seconds limit) {
  using Clock = std::chrono::system_clock;
  // Measured on the device's clock, not the virtual one that `Step` moves. The condition is tested
  // first, so one that already holds returns true without a step.
  const auto deadline = Clock::now() + std::chrono::duration<double>(limit.value);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(4ms);
    // How far the virtual clock trails the device's. Trailing by 0.25 s, it catches up in one step
    // of 0.25; level or ahead, it still moves by 0.004, so the engine keeps running.
    const TimeSpan behind = DateTime::FromUnixSeconds(0) + Clock::now().time_since_epoch() - DateTime::UtcNow();
    Engine::Get().Step(std::max(behind.TotalSeconds(), 0.004));
  }
  return true;
}

void PracticeTest::StartServers() {
  auto settings = practice::ServerSettings::From(Deployment::Load(DeploymentFile()));
  settings.folder = ServersFolder();
  settings.seed = 1;
  settings.passwordCost = 1;
  m_servers.emplace(std::move(settings));
  // Added at each start, because the listeners go with the servers they were added to.
  m_servers->Received.Add(
      this, [this](const std::string& name, const std::string& json) { m_received.emplace_back(name, json); });
}

}  // namespace quellin
