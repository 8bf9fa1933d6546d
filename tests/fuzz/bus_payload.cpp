// Anyone on the bus can publish anything to this client's topics.
#include "core/config.h"
#include "core/crypto.h"
#include "engine/base/files.h"
#include "engine/scene/engine.h"
#include "net/nats/nats_executer.h"

namespace quellin {
namespace {

class Client {
 public:
  Client() {
    SetDataFolder(m_folder.Path());
    m_engine.emplace();
    Config::Load("deploy/practice.yaml");
    m_bus = SceneObject::Create("Bus")->AddComponent<NatsExecuter>();
  }

  void Check(const std::string& text) const {
    m_bus->ReceiveMessage("topic", text);
    m_bus->OnMessageReceived("@CHAT_SYSTEM@:" + text);
    if (text.size() < 2) return;

    // The first two bytes choose a handler, and the rest is its record, properly wrapped.
    using Kind = NatsExecuter::Kind;
    using Type = NatsExecuter::ServerCommand::Type;
    static const std::vector<Kind> kinds = EnumValues<Kind>();
    const Kind kind = kinds[static_cast<uint8_t>(text[0]) % kinds.size()];
    const int variant = static_cast<uint8_t>(text[1]) % 15;
    const std::string record = text.substr(2);
    std::string message = kind == Kind::FRIEND ? record : EncodeBase64(record);
    if (kind == Kind::COMMAND) {
      const Type type{variant};
      const NatsExecuter::ServerCommand command{type, type == Type::CreateTournamentFromGameServer ? message : record};
      message = Crypto::AESEncrypt256(EncodeRecord(command), Config::SERVER_COMMAND_AES_KEY(),
                                      Config::SERVER_COMMAND_AES__IV());
    }
    m_bus->ReceiveMessage(
        "topic", "#" + ToJson(NatsExecuter::NetMessage{"topic", kind, PlayerChat::TOPIC_KIND{variant - 1}, message}));
  }

 private:
  TemporaryFolder m_folder;
  std::optional<Engine> m_engine;
  Ref<NatsExecuter> m_bus;
};

}  // namespace
}  // namespace quellin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto& client = *new quellin::Client;  // never freed: at exit the services would go before their engine
  client.Check({reinterpret_cast<const char*>(data), size});
  return 0;
}
