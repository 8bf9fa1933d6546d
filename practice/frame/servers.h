#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/factory.h"
#include "engine/base/file_lock.h"
#include "engine/base/random.h"
#include "practice/frame/accounts.h"
#include "practice/frame/bus.h"
#include "practice/frame/database.h"
#include "practice/frame/faults.h"
#include "practice/frame/ledger.h"
#include "practice/frame/server_settings.h"
#include "practice/frame/timers.h"
#include "practice/frame/tokens.h"

// In a source file: has the servers make this feature as they start, not at its first use.
#define PRACTICE_FEATURE(Class) \
  AT_START_UP(::quellin::practice::Servers::Starters().push_back([](auto& servers) { servers.template Get<Class>(); }))

namespace quellin::practice {

enum class Port {
  Web = 5000,
  GoldSlots = 7000,
  SilverSlots = 7001,
  Tables = 4040,
  Relay = 4041,
  Rooms = 4446,
  RelayRooms = 4447,
  World = 6000,
};

// The stand-in for the operator's servers: play money, on the deployment's development host. It runs
// in the engine's frame. Features add to it from their own files, with routes.h and commands.h.
class Servers final : public Tracked {
 public:
  struct Mail {
    std::string to, subject, text;
  };

  // Throws std::runtime_error when the host is not a loopback address, a port is taken or other servers use the data
  // folder.
  explicit Servers(ServerSettings settings);
  ~Servers() override;

  // Goes on under a new engine, after the one that it was made under is gone.
  void JoinEngine();

  // A feature's state: made from `Servers&` at first use, and destroyed with the servers, the youngest first.
  template <class Feature>
  Feature& Get() {
    if (void* found = FindFeature(typeid(Feature))) return *static_cast<Feature*>(found);
    const auto feature = std::make_shared<Feature>(*this);
    m_features.emplace_back(typeid(Feature), feature);
    return *feature;
  }
  static std::vector<std::function<void(Servers&)>>& Starters();

  // "http://127.0.0.1:5000/" or "ws://127.0.0.1:4040".
  std::string UrlOf(Port port) const;

  // Nothing leaves the machine: `quellin-practice` prints it.
  void SendMail(const Mail& mail);
  Event<const Mail&> MailSent;

  // Each request and socket command as it arrives, before any check: its name and its JSON.
  Event<const std::string&, const std::string&> Received;

  // `faults.Raise`, and the storm's moments of cut sockets and a stopped broker, until `Calm`.
  void Raise(Storm storm);
  // Ends the storm and its moments, with the broker up.
  void Calm();

  ServerSettings settings;
  // Held on the data folder while the servers run: a second set of servers on it would pay back, as left by killed
  // servers, the seats and entries that these still hold.
  FileLock folderLock;
  Database database;
  Accounts accounts;
  Tokens tokens;
  Ledger ledger;
  Faults faults;  // before the bus, which asks it
  Bus bus;
  Timers timers;
  Random random;

 private:
  void SeedAccounts();
  void* FindFeature(std::type_index type) const;
  // The storm's next moment of each kind, somewhere in the period after `from`.
  void PlanSocketCut(DateTime from);
  void PlanBrokerRestart(DateTime from);

  // Owns the storm's moments.
  Tracked m_weather;

  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_features;
};

}  // namespace quellin::practice
