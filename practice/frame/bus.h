#pragma once

#include <optional>
#include <string>

#include "engine/transport/bus_client.h"
#include "practice/frame/broker.h"
#include "practice/frame/database.h"
#include "practice/frame/faults.h"
#include "practice/frame/server_settings.h"

namespace quellin::practice {

// The message bus: the broker, and the back end's own voice on it. `kind`, `header` and `type` are members of the
// client's enumerations of those names, or their numbers. What is published during a command goes out once its changes
// are kept, and not at all if it fails, as a peer's frames do.
class Bus {
 public:
  Bus(const ServerSettings& settings, Faults& faults, Database& database);

  // Clients find their way back by themselves. While the broker is stopped, what the servers publish is lost.
  void StartBroker();
  void StopBroker();

  static std::string TopicOf(const std::string& nickname);

  // `message` is the envelope's inner text: for most kinds, Base64 of a record's JSON.
  void Publish(const std::string& topic, auto kind, auto header, const std::string& message) {
    PublishEnvelope(topic, static_cast<int>(kind), static_cast<int>(header), message);
  }

  // An enciphered server command.
  void SendCommand(const std::string& topic, auto type, const std::string& value = {}) {
    PublishCommand(topic, static_cast<int>(type), value);
  }

  // A club's news, to everyone in its pub and at its tables.
  void TellClub(const std::string& clubName, auto kind, const std::string& value) {
    PublishClubMessage(clubName, static_cast<int>(kind), value);
  }

 private:
  void PublishEnvelope(const std::string& topic, int kind, int header, const std::string& message);
  void PublishCommand(const std::string& topic, int type, const std::string& value);
  void PublishClubMessage(const std::string& clubName, int kind, const std::string& value);

  const ServerSettings& m_settings;
  Faults& m_faults;
  Database& m_database;
  std::optional<Broker> m_broker;
  std::optional<BusClient> m_client;
};

}  // namespace quellin::practice
