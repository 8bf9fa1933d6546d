/*
 * Checks packets in both directions without a socket. What ToJson writes is compared with exact
 * text, and data handed to Receive goes through ServerPacket::Read to show which values a packet
 * ends up with. The later tests use packets read or built this way for the logic on top of them:
 * seats in play, card numbers, hand totals and the order of a watch list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/socket/packets/blackjack.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/room.h"
#include "net/socket/packets/table.h"
#include "net/socket/packets/tournament.h"
#include "net/socket/packets/world.h"
#include "net/socket/server_packet.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Reads data as a frame with T's own key would be read. The key is taken from the type, so a test
// cannot read one packet and cast it to another.
template <class T>
T Receive(std::string data) {
  // The command belongs to the packet, which ends with this function, so it is copied out and not
  // returned by reference.
  const ServerPacket packet = ServerPacket::Read({PacketKey(typeid(T)), std::move(data)});
  return static_cast<T&>(*packet.command);
}

TEST(Packets, AreWrittenAsTheServersReadThem) {
  // Whole texts are compared, so member order, defaults and the form of an enum are all fixed
  // here. The same ERROR::NOROOM is the number 2 in RESERVEPOS but the name in ROOMADD. A command
  // inside a message is text within the JSON, hence the escaped quotes.
  const std::pair<std::string, std::string> cases[] = {
      {ToJson(Msg::MSG(SYNCCMD())), R"({"Key":"SYNCCMD","Data":"{}","time":0})"},
      {ToJson(MsgSend::MSG(RESERVEPOSCMD())), R"({"Key":"RESERVEPOSCMD","Data":"{\"pos\":-1}"})"},
      {ToJson(ADDCMD{.GameType = GAMETYPE::BLACKJACK_MULTI, .Token = "t"}),
       R"({"houseSeq":0,"area":0,"userInfo":null,"Channel":"","GameType":"BLACKJACK_MULTI","IsCreateRoom":false,)"
       R"("IsUnableCreateRoom":true,"IsPrivateChannel":false,"RoomType":0,"SID":0,"Dealer":0,"publicKey":"",)"
       R"("Replay":false,"Token":"t","lang":0,"deviceID":"","buyIn":20000,"enteredRooms":[]})"},
      {ToJson(HOLDEMBETTINGCMD{.betState = User::BETSTATE::CALL, .coin = Chips(1.25_dec)}),
       R"({"betState":"CALL","isReservedBet":false,"CardOpenType":-1,)"
       R"("coin":{"list":[2,0,1,0,0],"Chip1":0.1,"Total":1.25},"isAuto":false})"},
      {ToJson(Msg::MSG(INFOROOMADDCMD{{.area = 3, .SID = 7}}).Key), R"("INFOROOMADDCMD")"},
      {ToJson(RECORDCMD()), R"({"houseSeq":0,"GameType":"BACCARA_MULTI","Number":0})"},
      {ToJson(META_CHANNELCMD{.type = CHANNEL_TYPE::KX_1F}), R"({"type":6,"house":0})"},
      {ToJson(UserInfo()),
       R"({"uid":"","userHouseSeq":0,"silver":0,"gold":0,"point":0,"kx_point":0,"buyIn":0,"nickname":"","gender":0,)"
       R"("body":0,"bodyDown":0,"bodyUp":0,"feet":0,"eyebrows":0,"face":0,"hair":0,"mustache":0,"colorEye":"",)"
       R"("colorHair":"","ears":0,"fingerL":0,"fingerR":0,"glasses":0,"neck":0,"wristL":0,"wristR":0,"helmet":0,)"
       R"("idle":0,"run":0,"level":0,"emotion":null,"symbol":0,"frame":0,"voice":0})"},
      {ToJson(RESERVEPOS{.Result = ERROR::NOROOM}), R"({"startPos":0,"endPos":0,"Result":2})"},
      {ToJson(ROOMADD{.Result = ERROR::NOROOM}), R"({"Channel":"","Result":"NOROOM"})"},
      {META_MOVECMD::FromText("1.5;0;-2.25;270").ToText(), "1.5;0;-2.25;270"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
  // The list holds bytes, which must be written as numbers and not as characters.
  EXPECT_THAT(ToJson(CARD{.list = {1, 52}}), HasSubstr(R"("list":[1,52])"));
}

TEST(Packets, KeepTheirDefaultsForWhatAFrameLeavesOut) {
  // Without an Error the packet reads as HOLDEM_JOIN, so NONE has to be sent explicitly.
  EXPECT_EQ(Receive<ADD>("{}").Error, ADD_ERROR::HOLDEM_JOIN);
  EXPECT_EQ(Receive<ADD>(R"({"Error":"NONE"})").Error, ADD_ERROR::NONE);
  EXPECT_EQ(Receive<REPLAY>("{}").RoomNumber, -1);
  // A null member must not upset the defaults of the others.
  EXPECT_EQ(Receive<HOLDEM_CARDINIT>(R"({"CommandProcess":null})").WaitLimitTime, 12);

  // Seat 0 is null, seat 1 gives its bet as the number 6, which reads as CALL, seat 2 has folded
  // with DIE and seat 3 is merely READY. That leaves seat 1 in play; -1 and 4 lie outside the list
  // and must answer false.
  const auto info = Receive<INFO>(R"({"state":"FLOP","userList":[null,{"state":"GAME","betState":6},
                                      {"state":"GAME","betState":"DIE"},{"state":"READY"}]})");
  EXPECT_EQ(info.nextIndex, -1);
  EXPECT_EQ(info.userList[1]->betState, User::BETSTATE::CALL);
  for (int seat = -1; seat < 5; ++seat) EXPECT_EQ(info.IsPlayGameUserByIndex(seat), seat == 1) << seat;

  // The entry for 9 comes first although 2 is the smaller key.
  EXPECT_EQ(Receive<TOURNAMENTADD>(R"({"pointList":{"9":1.5,"2":3}})").pointList.begin()->second, 1.5_dec);
  EXPECT_EQ(Receive<RESULT>(R"({"list":[{"cardResult":150994944}]})").list.at(0).GetRank(), 1);
  EXPECT_EQ(Receive<META_CHANNEL>(R"({"list":[{"type":6,"channel":2}]})").list.at(0).TopicName(), "KX_1F_0_2");

  // The value is the sign bit plus 2, so bit 1 marks seat 1 and the sign bit must not count as a
  // seat. The loop also asks for -1 and for 32 to 39, which a bare 32-bit shift could not take.
  const ROOM::Ch room = Receive<ROOM>(R"({"list":[{"seat":-2147483646}]})").list.at(0);
  for (int seat = -1; seat < 40; ++seat) EXPECT_EQ(room.IsSeat(seat), seat == 1) << seat;
}

TEST(Packets, CardsConvertAndCount) {
  // Suits lie thirteen apart: HA is 13 + 1, DT is 26 + 10, SK is 39 + 13. An unknown suit or rank
  // adds nothing, so x5 is 5 and Hx is 13.
  for (const auto& [text, card] : {std::pair{"CA", 1}, {"HA", 14}, {"DT", 36}, {"SK", 52}, {"x5", 5}, {"Hx", 13}}) {
    EXPECT_EQ(CARD::ConvertCard(text), card) << text;
  }
  // The way back writes a ten as 10, not T, and gives a question mark just outside 1 to 52.
  for (const auto& [card, text] : {std::pair{36, "D10"}, {52, "SK"}, {0, "?"}, {53, "?"}}) {
    EXPECT_EQ(CARD::ConvertIndexToCardString(card), text);
  }
  // One ace counts 11 while that fits: two aces and a nine make 11 + 1 + 9 = 21, but ace, five and
  // king make 1 + 5 + 10 = 16. A 21 from three cards is no blackjack, and a split needs equal
  // ranks, not equal values, so ten and king do not split.
  const struct {
    std::vector<uint8_t> cards;
    int total;
    bool blackjack, split;
  } hands[] = {{{1, 14, 9}, 21, false, true},   {{13, 1}, 21, true, false},   {{1, 5, 13}, 16, false, false},
               {{13, 12, 2}, 22, false, false}, {{10, 13}, 20, false, false}, {{8}, 8, false, false}};
  for (const auto& [cards, total, blackjack, split] : hands) {
    const CARD hand{.list = cards};
    EXPECT_EQ(std::tuple(hand.GetBlackjackDigit(), hand.IsBurst(), hand.IsBlackjack(), hand.IsSplit()),
              std::tuple(total, total > 21, blackjack, split));
  }
}

TEST(Packets, TheWatchListPutsFriendsFirstThenTheRichestLeaders) {
  auto info = Receive<RELAYINFO>(R"({"RoomList":[
      {"RoomName":"full","UserCount":1,"ChipLeaderChip":50,"TableTotalChip":90},
      {"RoomName":"empty","UserCount":0,"ChipLeaderChip":99},
      {"RoomName":"friend","UserCount":2,"Users":[{"Nickname":"Odette","Chips":1},null,{"Nickname":"X","Chips":2}]},
      {"RoomName":"lean","UserCount":1,"ChipLeaderChip":50,"TableTotalChip":60},
      {"RoomName":"rich","UserCount":1,"ChipLeaderChip":70,"TableTotalChip":99}]})");
  // Rooms without users go and the friend's room leads. Rich follows with a leader of 70; lean and
  // full tie at 50, and the smaller table total, 60 against 90, goes first.
  info.Arrange([](const std::string& nickname) { return nickname == "Odette"; });
  std::vector<std::string> names;
  for (const RELAYINFOROOM& room : info.RoomList) names.push_back(room.RoomName);
  EXPECT_THAT(names, ElementsAre("friend", "rich", "lean", "full"));
  // Odette moves from index 0 to 1 and gets rank 2, because X holds more chips.
  EXPECT_EQ(ToJson(info.RoomList[0].Users.at(1)), R"({"Nickname":"Odette","Chips":1,"IsFriend":true,"Rank":2})");
}

}  // namespace
}  // namespace quellin
