/*
 * Times reading a nested JSON frame into typed structs against parsing the same text with
 * nlohmann::json, and reports the ratio against a bound of 1.5. The structs follow the text from
 * the outside in: an envelope whose Data is itself JSON text, a list of seats within it, and in
 * each seat a player and three stacks.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bench/figures.h"
#include "engine/base/decimal.h"
#include "engine/base/json.h"

namespace quellin {
namespace {

NAMED_ENUM(SeatState, EMPTY, READY, GAME);

struct Stack {
  Decimal Total = 1'250'000.25_dec;
  std::vector<int> Counts{3, 0, 12, 1, 4};

  RECORD_FIELDS(Total, Counts)
};

struct Player {
  std::string uid = "8f14e45f-ceea-467f-a0e6", nickname = "Marigold", colorEye = "#855100", colorHair = "#523300";
  Decimal silver = 98'765'432, gold = 1234.56_dec, buyIn = 20'000;
  int userHouseSeq = 101, body = 0, bodyDown = 3, bodyUp = 7, feet = 2, eyebrows = 1, face = 4, hair = 12, glasses = 0,
      neck = 0, wristL = 0, wristR = 5, helmet = 0, level = 38, symbol = 204, frame = 9, voice = 2;

  RECORD_FIELDS(uid, userHouseSeq, silver, gold, buyIn, nickname, body, bodyDown, bodyUp, feet, eyebrows, face, hair,
                colorEye, colorHair, glasses, neck, wristL, wristR, helmet, level, symbol, frame, voice)
};

struct Seat {
  Player userInfo;
  int reservePos = -1;
  Stack coin, nowTurnBet, totalBet;
  SeatState state = SeatState::GAME;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(userInfo, reservePos, coin, nowTurnBet, totalBet);
    DescribeByName(fields, "state", state);
  }
};

struct TablePacket {
  std::vector<Seat> users;

  RECORD_FIELDS(users)
};

struct Envelope {
  std::string Key, Data;
  int64_t time = 0;

  RECORD_FIELDS(Key, Data, time)
};

// The comparison is fair in the release flavour, where the baseline is optimised as the engine always is.
TEST(JsonBench, FrameToPacket) {
  // The packet is written first and its text goes into Data as a string, so the frame is JSON
  // escaped within JSON and either side has to parse twice.
  const std::string frame =
      ToJson(Envelope{"INFO", ToJson(TablePacket{std::vector<Seat>(9)}), 639'000'000'000'000'000});
  const double typed = CostOf([&] { FromJson<TablePacket>(FromJson<Envelope>(frame).Data); });
  const double plain = CostOf([&] {
    // The inner text is borrowed by reference from the envelope, so the baseline pays for no extra
    // copy of it.
    const auto envelope = nlohmann::json::parse(frame);
    std::ignore = nlohmann::json::parse(envelope["Data"].get_ref<const std::string&>());
  });
  ReportAtMost("A frame to a typed packet, against parsing it into plain documents", typed / plain, 1.5);
}

}  // namespace
}  // namespace quellin
