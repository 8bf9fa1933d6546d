// Whatever a game server sends goes through these on its way to a handler and to the log.
#include "net/socket/packets/card.h"
#include "net/socket/server_packet.h"

namespace quellin {
namespace {

void Read(const Msg& frame) {
  MaskPacket(frame.Data);
  try {
    const ServerPacket packet = ServerPacket::Read(frame);
    if (*packet.type == typeid(CARD)) static_cast<const CARD&>(*packet.command).GetBlackjackDigit();
  } catch (const DataError&) {  // the only failure that the handler expects
  }
}

void Check(const std::string& text) {
  if (const auto frame = TryFromJson<Msg>(text)) Read(*frame);

  // Reaches the readers of packets and members without having to invent a frame first.
  for (const char* key : {"INFO", "RESULT", "BLACKJACK_INFO", "META_ADD"}) Read({key, text});
  static constexpr std::pair<const char*, const char*> kMembers[] = {
      {"CARD", "list"},     {"ADD", "Error"},         {"COIN", "Coin"},   {"INFO", "userList"},
      {"INFO", "BigBlind"}, {"META_CHANNEL", "list"}, {"META_MOVE", "x"}, {"TOURNAMENTADD", "pointList"}};
  for (const auto& [key, member] : kMembers) Read({key, fmt::format(R"({{"{}":{}}})", member, text)});
}

}  // namespace
}  // namespace quellin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quellin::Check({reinterpret_cast<const char*>(data), size});
  return 0;
}
