#include "practice/frame/bus.h"

#include "engine/base/json.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/encoding.h"

namespace quellin::practice {
namespace {

constexpr int kCommandKind = 4;
constexpr int kNoHeader = -1;

struct Envelope {
  std::string topic;
  int Kind = 0;
  int header = 0;
  std::string message;
  RECORD_FIELDS(topic, Kind, header, message)
};

struct ServerCommand {
  int type = 0;
  std::string value;
  RECORD_FIELDS(type, value)
};

}  // namespace

Bus::Bus(const ServerSettings& settings) : m_settings(settings) { StartBroker(); }

void Bus::StartBroker() {
  if (m_broker) return;
  const std::string& token = m_settings.deployment.Entry("TOKEN_DEBUG_RELEASETEST");
  m_broker.emplace(m_settings.Address(), token, m_settings.folder);
  m_client.emplace(BusClient::Options{.url = m_broker->Url(), .token = token});
}

void Bus::StopBroker() {
  m_broker.reset();
  m_client.reset();
}

std::string Bus::TopicOf(const std::string& nickname) { return "PLAYER_" + EncodeBase64(nickname); }

void Bus::PublishEnvelope(const std::string& topic, int kind, int header, const std::string& message) {
  if (m_client) m_client->Publish("@" + topic + "@", "#" + ToJson(Envelope{topic, kind, header, message}));
}

void Bus::PublishCommand(const std::string& topic, int type, const std::string& value) {
  const std::string plain = EncodeBase64(ToJson(ServerCommand{type, value}));
  const std::string secret = EncryptAesCbc(plain, m_settings.deployment.Entry("SERVER_COMMAND_AES_KEY"),
                                           m_settings.deployment.Entry("SERVER_COMMAND_AES__IV"));
  PublishEnvelope(topic, kCommandKind, kNoHeader, EncodeBase64(secret));
}

}  // namespace quellin::practice
