/*
 * Times reading a message frame into a typed server packet against parsing its envelope and inner
 * data with nlohmann::json, once for a large frame and once for a small one. The messages are
 * turned into text before the timing, so only reading is measured.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bench/figures.h"
#include "net/socket/packets/holdem.h"
#include "net/socket/server_packet.h"

namespace quellin {
namespace {

INFO FullTable() {
  User seat;
  UserInfo& player = seat.userInfo.emplace();
  player.SetDefaultParts();
  player.uid = "8f14e45f-ceea-467f-a0e6";
  player.nickname = "Marigold";
  player.silver = 98'765'432;
  player.gold = 1234.56_dec;
  player.emotion.emplace().te = "0,1,2,-1,-1,-1";
  seat.coin = seat.totalBet = Chips(1'250'000.25_dec);
  seat.state = User::STATE::GAME;
  // Nine copies of the one seat, so the players share a uid and a nickname.
  return {.channelName = "TEXASHOLDEM_3_12", .stake = seat.coin, .userList = {9, seat}};
}

// The comparison is fair in the release flavour, where the baseline is optimised as the engine always is.
TEST(PacketBench, FrameToPacket) {
  const std::pair<const char*, Msg> frames[] = {{"A full table's frame", Msg::MSG(FullTable())},
                                                {"A bet's frame", Msg::MSG(HOLDEM_BETTING())}};
  for (const auto& [name, message] : frames) {
    const std::string frame = ToJson(message);
    // Already a ratio, unlike a cost from CostOf, so nothing is divided below: 1.2 means a fifth
    // more time than the plain parse.
    const double typed = CostRatio([&] { ServerPacket::Read(FromJson<Msg>(frame)); },
                                   [&] {
                                     const auto envelope = nlohmann::json::parse(frame);
                                     (void)nlohmann::json::parse(envelope["Data"].get_ref<const std::string&>());
                                   });
    ReportAtMost(fmt::format("{} to a typed packet, against parsing it into plain documents", name), typed, 1.5);
  }
}

}  // namespace
}  // namespace quellin
