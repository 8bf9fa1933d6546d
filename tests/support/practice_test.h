#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/transport/fetch.h"
#include "practice/frame/servers.h"
#include "tests/support/network_test.h"

namespace quellin {

// The practice servers and their broker, on this process's own loopback address and the virtual clock. `Config` holds
// deploy/practice.yaml with that address, so client code finds them by itself.
class PracticeTest : public NetworkTest {
 protected:
  PracticeTest();
  ~PracticeTest() override;

  practice::Servers& Servers() { return *m_servers; }

  // One of the deployment's seeded accounts.
  practice::Account SeededAccount(size_t index = 0);
  // Gives the client that account's login token, as a finished sign-in would.
  practice::Account SignIn(size_t index = 0);

  // The JSON of each request or socket command of that name that has arrived.
  std::vector<std::string> Received(const std::string& name) const;
  // Posts `body` to `url` with the login `token`, signed with `salt` as the client signs its requests, and waits for
  // the reply.
  HttpReply SignedPost(const std::string& url, const std::string& body, const std::string& token,
                       const std::string& salt);
  HttpReply SignedPost(const std::string& url, const std::string& body, const std::string& token);

  // Ends the client as quitting does and starts a new engine. The servers run on.
  void RestartClient();
  // Cuts every connection. What the database holds is kept.
  void RestartServers();
  // Stops the servers as `RestartServers` does, so that another process may serve the same address and data; then
  // starts them again.
  void StopServers() { m_servers.reset(); }
  void StartServers();
  // Where the servers keep their database.
  std::filesystem::path ServersFolder() const { return m_folder.Path() / "servers"; }

  // For a client in another process: pass it this file with --deployment, and a $QUELLIN_DATA of its own. Its bytes
  // cannot be waited for, so serve it with `ServeUntil`, which moves the clock on to the device's and keeps its pace.
  std::filesystem::path DeploymentFile() const { return m_folder.Path() / "deployment.yaml"; }
  [[nodiscard]] bool ServeUntil(FunctionRef<bool()> condition, Seconds limit = 60s);

 private:
  TemporaryFolder m_folder;
  std::optional<practice::Servers> m_servers;
  std::vector<std::pair<std::string, std::string>> m_received;
};

}  // namespace quellin
