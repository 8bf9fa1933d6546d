#include "practice/frame/bus.h"

#include "engine/base/json.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/encoding.h"
#include "net/nats/messages.h"
#include "net/nats/subjects.h"

namespace quellin::practice {

Bus::Bus(const ServerSettings& settings, Faults& faults, Database& database)
    : m_settings(settings), m_faults(faults), m_database(database) {
  StartBroker();
}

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

std::string Bus::TopicOf(const std::string& nickname) { return PlayerTopic(nickname); }

void Bus::PublishEnvelope(const std::string& topic, int kind, int header, const std::string& message) {
  const NatsRecords::NetMessage envelope{topic, NatsRecords::Kind{kind}, PlayerChat::TOPIC_KIND{header}, message};
  // Whether the weather loses it is drawn now, so that a storm repeats itself from its seed.
  if (!m_client || m_faults.LosesMessage(topic)) return;
  m_database.AfterCommit([this, subject = SubjectOf(topic), payload = "#" + ToJson(envelope)] {
    if (m_client) m_client->Publish(subject, payload);
  });
}

void Bus::PublishCommand(const std::string& topic, int type, const std::string& value) {
  const std::string plain = EncodeRecord(NatsRecords::ServerCommand{NatsRecords::ServerCommand::Type{type}, value});
  const std::string secret = EncryptAesCbc(plain, m_settings.deployment.Entry("SERVER_COMMAND_AES_KEY"),
                                           m_settings.deployment.Entry("SERVER_COMMAND_AES__IV"));
  Publish(topic, NatsRecords::Kind::COMMAND, PlayerChat::TOPIC_KIND::None, EncodeBase64(secret));
}

void Bus::PublishClubMessage(const std::string& clubName, int kind, const std::string& value) {
  Publish(ClubTopic(clubName), NatsRecords::Kind::CLUB, PlayerChat::TOPIC_KIND::None,
          EncodeRecord(NatsRecords::ClubMessage{NatsRecords::ClubKind{kind}, value}));
}

}  // namespace quellin::practice
