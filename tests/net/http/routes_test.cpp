/*
 * Pins the wire format of the routes and the meaning drawn from their replies. Requests are
 * compared as whole strings, so a changed name, default or member order shows up at once. Replies
 * are read from small JSON texts and then asked for derived values such as room looks, mail
 * wallets, ranking periods and game history rows. Some cases first set shared state, the clock's
 * display settings or the loaded configuration, on which their expected values depend.
 */
#include "core/deployment.h"
#include "core/time/switching_date_time_manager.h"
#include "net/http/routes/account.h"
#include "net/http/routes/agent.h"
#include "net/http/routes/big_wheel.h"
#include "net/http/routes/channel.h"
#include "net/http/routes/club.h"
#include "net/http/routes/club_admin.h"
#include "net/http/routes/community.h"
#include "net/http/routes/friend.h"
#include "net/http/routes/game_rule.h"
#include "net/http/routes/identity.h"
#include "net/http/routes/interaction.h"
#include "net/http/routes/limit.h"
#include "net/http/routes/lotto.h"
#include "net/http/routes/mail.h"
#include "net/http/routes/player.h"
#include "net/http/routes/player_info.h"
#include "net/http/routes/point_history.h"
#include "net/http/routes/product.h"
#include "net/http/routes/ranking.h"
#include "net/http/routes/room.h"
#include "net/http/routes/shop.h"
#include "net/http/routes/table_history.h"
#include "net/http/routes/token.h"
#include "net/http/routes/tournament.h"
#include "net/http/routes/virtual_currency.h"
#include "net/models/player_chat_setting_data.h"
#include "net/sealed_record.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using RoutesTest = DataTest;

TEST_F(RoutesTest, RequestsAreWrittenAsTheServerExpects) {
  // The first stake of 5,000,000,000 does not fit in 32 bits, so the list must hold wider numbers.
  // Members left unset are still written, as 0.
  BigWheelBetting bet;
  bet.a_1 = {0, 5'000'000'000};
  bet.b_4 = 2;
  // An open route is marked with a star.
  const std::pair<RequestHeader, std::string_view> cases[] = {
      {AccountLoginAuth{.id = "ann", .pw = "x"}, R"(*Account/LoginAuth {"id":"ann","pw":"x"})"},
      {CheckIdDuplicateRequest{}, R"(*Account/CheckIdDuplicate {"id":""})"},
      {AccountRegister{.nickname = "Ann", .gender = 1},
       R"(Account/Register {"nickname":"Ann","gender":1,"adult":false,"device_id":"","connInfo":"","dupInfo":"","devicePlatform":"","countryCode":""})"},
      {JWTIssue{}, "JWT/Issue {}"},
      {JWTCustomIssue{.uid = "d"}, R"(*JWT/CustomIssue {"uid":"d"})"},
      {NickApiSuccess{}, R"(*NiceAPI/Success {"connInfo":"","dupInfo":""})"},
      {PresentPointAgentRequest{.kind = PresentPointAgentRequest::AgentRoleKind::User, .point = 0.5_dec},
       R"(House/PresentPointAgent {"nickname":"","kind":1,"houseSeq":0,"point":0.5})"},
      {GetAllCryptoPaybackPointRequest{}, "house/GetAllCryptoPaybackPoint {}"},
      {FriendInfo_deleteFriend{.nickname = "Bo"}, R"(Friend/deleteFriend {"nickname":"Bo"})"},
      {SetFavoriteFriendsRequest{.friendList = {{"Bo", true}, {"Al", false}}},
       R"(Friend/SetFavoriteFriends {"friendList":[{"nickname":"Bo","isFavorite":true},{"nickname":"Al","isFavorite":false}]})"},
      {ChangeHouseKindRequest{.changeKind = House::HouseKind::Small},
       R"(House/ChangeHouseKind {"houseSeq":0,"changeKind":2})"},
      {GetPointHistoryRequest{}, R"(House/GetPointHistory {"houseSeq":0,"page":1,"filterKind":0})"},
      {GameServerDataRoomInDoorInfoRequest{.gameTypes = {{GAMETYPE::ALL, 4}}, .area = {1}},
       R"(GameServerData/RoomInDoorInfo {"gameTypes":[{"gameType":10000,"count":4}],"houseSeq":0,"area":[1],"SID":0})"},
      {GameServerDataHouseRoomInDoorInfoRequest{}, R"(GameServerData/HouseRoomInfo {"c":3,"area":0,"SID":0})"},
      {GameRuleListRequest{.houseSeq = 101}, R"(GameServerData/GetGameRuleList {"houseSeq":101})"},
      {MetaGetChannelList{.type = CHANNEL_TYPE::STREET, .house = "7"}, R"(Meta/GetChannelList {"type":0,"house":"7"})"},
      {bet, R"(BigWheel/Betting {"a_1":[0,5000000000],"b_2":0,"a_2":0,"b_3":0,"a_3":0,"b_4":2,"a_4":0})"},
      {LottoBetting{.b1 = 4}, R"(Lotto/Betting {"c":1,"b1":4,"b2":0,"b3":0,"isTicket":false})"},
      {CloudMessageChangeSelectItemRequest{.selectItem = SelectItem::AllState},
       R"(CloudMessage/ChangeSelectItem {"selectItem":4294967295})"},
      {TableGetBaccaraMultiHouseHistory{.houseSeq = 7},
       R"(Table/GetBaccaraMultiHouseHistory {"c":0,"page":0,"startTime":"","endTime":"","houseSeq":7})"},
      {PlayerSetReBuyIn{.value = 1234.5_dec}, R"(Player/SetReBuyIn {"houseSeq":0,"value":1234.5,"refill":0})"},
      {UpdateLimitSettingRequest{.limitD1 = 1.5_dec, .limitD7 = 2.5_dec, .limitD30 = 3.5_dec, .type = 1},
       R"(Player/UpdateLimit {"houseSeq":0,"limitD1":1.5,"limitD7":2.5,"limitD30":3.5,"type":1})"},
      {UpdateLossLimitSettingRequest{.lossLimitD1 = 1.5_dec, .lossLimitD7 = 2.5_dec, .lossLimitD30 = 3.5_dec},
       R"(Player/UpdateLossLimitSetting {"houseSeq":0,"lossLimitD1":1.5,"lossLimitD7":2.5,"lossLimitD30":3.5})"},
      {ProductSetPurchaseLimit{.limit = 9.99_dec}, R"(Product/SetPurchaseLimit {"limit":9.99})"},
      {GetTournamentPointRankingRequest::For(3, 0, 101),
       R"(Ranking/GetTournamentPointRanking {"type":"season","season":3,"week":0,"kind":1,"houseSeq":101})"},
      {CommunityNoticeInfoDetailRequest{.seq = 5}, R"(*Community/NoticeInfoDetail {"seq":5,"lang":0})"},
      {CommunityBannerInfoRequest{.c = 1}, R"(*Community/BannerInfo {"c":1,"lang":0})"},
      {ItemBuy{.items = {{AvatarItemScriptData::Kind::Hair, 12}}}, R"(Item/Buy {"items":[{"kind":4,"item_id":12}]})"},
      {TournamentCreateSitNGo{.isANF = true, .joinCost = 2.5_dec},
       R"(Tournament/CreateSitNGo {"isANF":true,"houseSeq":0,"playerCount":0,"ticketType":0,"ticketCost":0,"joinCost":2.5,"lifeTimeMinute":0,"timeChipCount":0})"},
      {VirtualCurrencyWithdrawal{.pin = "1", .point = 25.5_dec},
       R"(VirtualCurrency/Withdrawal {"pin":"1","walletIndex":0,"address":"","memo":"","point":25.5})"},
      {VirtualCurrencyGetCoinConversionRateRequest{},
       R"(*VirtualCurrency/GetCoinConversionRate {"houseSeq":[],"currencySymbol":-1})"},
  };
  // Each case becomes one line of mark, route and body. The route is compared letter by letter,
  // and it need not follow the type's name: NickApiSuccess goes to NiceAPI/Success, and one route
  // begins with a small "house". Defaults are part of the contract too, such as page 1 for the
  // point history, c 3 for the house rooms and -1 for currencySymbol.
  for (const auto& [request, expected] : cases) {
    EXPECT_EQ(fmt::format("{}{} {}", request.IsAuthorized() ? "" : "*", request.GetRoute(), request.RequestData()),
              expected);
  }
}

TEST_F(RoutesTest, ThePlayerIsReadWithEverythingNested) {
  const auto player = ReadBody<PlayerInfoResponse>(R"({
      "pwil": [{"houseSeq": 101, "point": 12345678901234.56789}], "symbol": {"icon": 3, "own": "1,3"},
      "own": {"finger_l": "4", "limitedEmotionList": [{"id": 9, "endTime": "2026-04-01"}]},
      "playerEmot": {"tbbl": "7"}, "playerEmotEquip": null, "agentState": "Restricted",
      "tournamentJoinList": [{"seq": 8, "rake": 0.1, "TournamentPlayers": [{"state": 4}]}],
      "r_n_l": [{"index": 2, "eng": "Hi", "startTime": "2026-03-01T00:00:00", "endTime": "2026-03-02T12:01:00"}],
      "achievementResArray": [{"reward_count": 6}], "piggyBankInfo": {"point": 5}, "exclusion": "2026-05-01T00:00:00",
      "cloudMessageInfo": {"state": "register"}, "tournamentTicketList": [{"type": 101}]})");
  // The amount has 19 significant digits, more than a double can keep, so it must be read straight
  // into a Decimal.
  EXPECT_EQ(player.pwil.at(0).point, 12345678901234.56789_dec);
  EXPECT_EQ(player.symbol.own, "1,3");
  EXPECT_EQ(player.own.limitedEmotionList.at(0).id, 9);
  EXPECT_EQ(player.playerEmot.tbbl, "7");
  // An explicit null is accepted and leaves the member empty instead of failing the whole reply.
  EXPECT_FALSE(player.playerEmotEquip);
  EXPECT_EQ(player.agentState, AgentState::Restricted);
  EXPECT_TRUE(player.tournamentJoinList.at(0).TournamentPlayers.at(0).IsReentry());
  EXPECT_EQ(player.r_n_l.at(0).eng, "Hi");
  // Measured from the test's clock to endTime, not from startTime, which lies a day and a half
  // earlier; the tolerance of one second allows for a running clock.
  EXPECT_NEAR(player.r_n_l.at(0).GetTotalSeconds(), 60, 1);
  EXPECT_EQ(player.achievementResArray.at(0).reward_count, 6);
  // The reply gives the piggy bank only a point, so level keeps its default of 1.
  EXPECT_EQ(player.piggyBankInfo.level, 1);
  EXPECT_EQ(player.exclusion, DateTime(2026, 5, 1));
  // Enums arrive as names, and "register" in small letters still matches Register.
  EXPECT_EQ(player.cloudMessageInfo.state, SystemNotify::Register);
  // The selection is absent from the reply, so it defaults to 4294967295, all 32 bits set.
  EXPECT_EQ(player.cloudMessageInfo.cloudMessageSelectItem, 4294967295u);
  EXPECT_TRUE(player.tournamentTicketList.at(0).IsAgentTournament());
}

TEST_F(RoutesTest, RepliesWithUnusualMembers) {
  const auto worn = ReadBody<PlayerItemResponse>(R"({"error": 1, "wristL": 5, "wrist_r": 6, "helmet": 7})");
  // Members match under either spelling: wristL fills wrist_l just as wrist_r fills its own field.
  EXPECT_EQ(std::tuple(worn.error, worn.wrist_l, worn.wrist_r, worn.helmet), std::tuple(1, 5, 6, 7));
  EXPECT_EQ(PlayerProfile::From(ReadBody<PlayerNickNameProfileResponse>(R"({"friend": 4})")).Friend, 4);
  // An empty rule object still carries a rake of 5.5, the default.
  EXPECT_EQ(ReadBody<GetRuleInfoResponse>(R"({"ruleList": [{}]})").ruleList.at(0).rake, 5.5);

  const HouseInfo club =
      ReadBody<GetHouseListResponse>(R"({"joinedList": [{"initial": "Q", "kind": "Big"}]})").joinedList.at(0);
  EXPECT_EQ(std::tuple(club.initial, club.kind), std::tuple("Q", House::HouseKind::Big));

  const auto limits =
      ReadBody<GetLimitSettingInfoResponse>(R"({"list": [{"resetCycle": "d30"}, {"resetCycle": 5}]})").list;
  // "d30" gives a cycle of 30 at index 2. The second entry holds a number where text is expected;
  // it reads as cycle 0 and index 0, and the rest of the list survives.
  EXPECT_EQ(std::pair(limits.at(0).GetCycle(), limits.at(0).GetCycleIndex()), std::pair(30, 2));
  EXPECT_EQ(std::pair(limits.at(1).GetCycle(), limits.at(1).GetCycleIndex()), std::pair(0, 0));

  const auto pending = ReadBody<VirtualCurrencyWalletInquiryResponse>(R"({"withdrawalList": [
      {"uuid": "0", "action": "PendingOK"}, {"uuid": "9", "action": "Pending"}]})")
                           .withdrawalList;
  EXPECT_TRUE(pending.at(0).IsPending());
  EXPECT_FALSE(pending.at(1).IsPending());
  EXPECT_NE(pending[0].CreateOriginalID(), pending[1].CreateOriginalID());

  // Both requests carry seq 5; the opposite signs keep a notice and a patch note from sharing a
  // key.
  EXPECT_EQ(CommunityNoticeInfoDetailRequest{.seq = 5}.Key(), 16514);
  EXPECT_EQ(CommunityPatchNoteInfoDetailRequest{.seq = 5}.Key(), -16514);
}

TEST_F(RoutesTest, RoomsKnowTheirSeatsAndTheirLook) {
  // ~2 has every bit set but bit 1. The seat number is itself the bit index, so seat 1 reads false
  // and seat 2 true.
  const GameServerData::RoomInfo room{.roomLevel = ROOM_LEVEL::READY_2, .seat = ~2};
  EXPECT_EQ(std::tuple(room.IsSeat(1), room.IsSeat(2), room.IsSeat(31), room.IsSeat(34)),
            std::tuple(false, true, false, true));
  EXPECT_EQ(room.RoomType(), ROOM_TYPE::TOURNAMENT_LEVEL_2);
  // The same READY_2 that gives level 2 for a RoomInfo gives level 1 here: a RoomInDoorInfo looks
  // one level lower, and READY_4 gives level 3.
  EXPECT_EQ(RoomInDoorInfo{.roomLevel = ROOM_LEVEL::READY_2}.RoomType(), ROOM_TYPE::TOURNAMENT_LEVEL_1);
  EXPECT_EQ(RoomInDoorInfo{.roomLevel = ROOM_LEVEL::READY_4}.RoomType(), ROOM_TYPE::TOURNAMENT_LEVEL_3);
  // With tournamentSeq at -1, START_4 takes the level 1 look. The extra parentheses keep the comma
  // between the braces from splitting the macro's arguments.
  EXPECT_EQ((RoomInDoorInfo{.roomLevel = ROOM_LEVEL::START_4, .tournamentSeq = -1}.RoomType()),
            ROOM_TYPE::TOURNAMENT_LEVEL_1);
}

TEST_F(RoutesTest, AClaimedMailNamesItsWallet) {
  // Reward kinds other than 4 decide the wallet alone: 2 gives 2, 20 gives 99, 21 gives 101 and 22
  // gives 10. For kind 4 the inner kind decides where to look: houseSeq inside the data text, data
  // itself for 14, kindValue for 11 and 18, or a fixed wallet as for 20. Broken data still credits
  // the amount, to wallet 0, while an unlisted kind gives an empty credit.
  const std::pair<std::string_view, MailCredit> cases[] = {
      {R"("rewardKind": 2)", {2, 5}},
      {R"("rewardKind": 20)", {99, 5}},
      {R"("rewardKind": 21)", {101, 5}},
      {R"("rewardKind": 22)", {10, 5}},
      {R"("rewardKind": 3)", {}},
      {R"("rewardKind": 4, "kind": 0, "data": "{\"houseSeq\":102}")", {102, 5}},
      {R"("rewardKind": 4, "kind": 0, "data": "{broken")", {0, 5}},
      {R"("rewardKind": 4, "kind": 2)", {2, 5, true}},
      {R"("rewardKind": 4, "kind": 10, "data": "{\"houseSeq\":101}")", {101, 5, true}},
      {R"("rewardKind": 4, "kind": 14, "data": "111", "kindValue": "1")", {111, 5}},
      {R"("rewardKind": 4, "kind": 11, "data": "1", "kindValue": "102")", {102, 5, true}},
      {R"("rewardKind": 4, "kind": 18, "kindValue": "7")", {7, 5}},
      {R"("rewardKind": 4, "kind": 20)", {6, 5}},
      {R"("rewardKind": 4, "kind": 8)", {}},
  };
  for (const auto& [members, credit] : cases) {
    // The doubled braces are literal ones for fmt. Every mail is worth 5, which is the second
    // number of each credit that is not empty.
    EXPECT_EQ(ReadBody<MessageRewardResponse>(fmt::format(R"({{"rewardValue": 5, {}}})", members)).GetWallet(), credit)
        << members;
  }
}

TEST_F(RoutesTest, RankingDatesAreWorkedOutOnce) {
  // The period strings follow these shared display settings, so they are set before any date is
  // worked out.
  SwitchingDateTimeManager::Instance()->SetGMTTimer(true);
  SwitchingDateTimeManager::Instance()->SetAMPMTimer(false);
  auto ranking = ReadBody<GetMainRankingResponse>(R"({"seasonStartDate": "2026-01-01 00:00:00",
      "seasonEndDate": "2026-03-31 23:59:00", "weekStartDate": "soon", "weekEndDate": "2026-03-08 00:00:00"})");
  ranking.SetSeasonDate();
  ranking.seasonEndDate = "2027-01-01";
  // The end date has changed since the first call, so a second calculation would show 2027 in the
  // strings below; the first result must stand.
  ranking.SetSeasonDate();
  ranking.SetWeekDate();
  EXPECT_EQ(ranking.seasonPeriod, "01-01-2026 00:00 ~ 03-31-2026 23:59 [GMT]");
  // The reward comes one day and ten hours after the end: 03-31 23:59 becomes 04-02 09:59.
  EXPECT_EQ(ranking.seasonRewardDateString, "04-02-2026 09:59 [GMT]");
  EXPECT_EQ(ranking.weekPeriod, "");
  // The unreadable start date empties the period text, but the reward date needs only the end:
  // 03-08 00:00 plus 34 hours is 03-09 10:00.
  EXPECT_EQ(ranking.weekRewardDate, DateTime(2026, 3, 9, 10));
}

TEST_F(RoutesTest, AlarmSettingsFilterAndSurviveTheServer) {
  // Text that cannot be decoded yields usable settings instead of an error.
  PlayerChatSettingData settings = PlayerChatSettingData::Decode("not Base64!");
  TournamentData tournament;
  tournament.ticketType = 5000;
  tournament.minPlayer = 6;
  EXPECT_TRUE(settings.IsTournamentAlarm(tournament));
  EXPECT_TRUE(settings.IsDirty);
  // A ticket type of 5000 falls under entry 1001. Raising its minimum to 7 shuts out the
  // tournament of 6 players once the settings have gone through Encode and Decode.
  settings.tournamentDic.at(1001).minPlayer = 7;

  PlayerChatSettingData stored = PlayerChatSettingData::Decode(settings.Encode());
  EXPECT_FALSE(stored.IsTournamentAlarm(tournament));
  // Settings just decoded from valid text hold nothing unsaved, unlike those above that came from
  // unreadable text.
  EXPECT_FALSE(stored.IsDirty);
  EXPECT_TRUE(stored.IsSitAndGoAlarm(tournament));
  // {"holdemDic":{"2":{"minBuyin":50}}}
  stored = PlayerChatSettingData::Decode("eyJob2xkZW1EaWMiOnsiMiI6eyJtaW5CdXlpbiI6NTB9fX0=");
  // The minimum buy-in of 50 is inclusive: 49 raises no alarm and 50 does.
  EXPECT_FALSE(stored.IsHoldemAlarm({.type = 2, .min_buy_in = 49}));
  EXPECT_TRUE(stored.IsHoldemAlarm({.type = 2, .min_buy_in = 50}));
}

TEST_F(RoutesTest, APurchaseIsSealedUnderItsKey) {
  // The configuration supplies the IV used below, so it has to be loaded before anything is sealed
  // or opened.
  Config::Load("deploy/practice.yaml", "127.0.0.1");
  // AES-256 takes a key of exactly 32 bytes.
  const std::string key(32, 'k');
  const std::string bin = SealRecord(ProductInitPurchaseBin{.productId = 4, .store = "Google"}, key);
  // Opening the text with the plain cipher shows that a sealed record is just its JSON, defaults
  // included, encrypted under the given key and the configured IV.
  EXPECT_EQ(Crypto::AESDecrypt256(bin, key, Config::IV()),
            R"({"productId":4,"isKor":false,"payload":"","houseSeq":0,"store":"Google"})");
  EXPECT_EQ(UnsealRecord<ProductInitPurchaseBin>(bin, key).value().productId, 4);
}

TEST_F(RoutesTest, HoldemLogsBecomeHistoryRows) {
  const auto reply = ReadBody<TableGetHoldemTournamentHouseHistoryResponse>(R"({"l": [
      {"roomId": "TEXASHOLDEM12_a", "gameIndex": 7, "gameResult": "show down/[D:1,22,33,4,5]", "round": 3,
       "tournamentName": "Cup", "playerLogs": [
         {"isMe": true, "cardResult": "3/[P:10,49]/BB", "cardHandRank": 6, "ranking": 1, "betMoney": 50, "getMoney": 150},
         {"cardResult": "4/[P:2,3]/SB", "cardHandRank": 11, "ranking": 2, "betMoney": 0.5, "getMoney": -0.5},
         {"cardResult": "x", "cardHandRank": -3, "GameLog": {"seq": 1}}]},
      {"houseSeq": 2, "gameResult": "/[D:]", "playerLogs": [{"cardHandRank": 11}]}]})");
  using enum HoldemHistoryData::RESULT;
  const HoldemHistoryData hand = reply.l.at(0).GetHistoryData();
  // The room id joins the digits of TEXASHOLDEM12_a with the game index 7. The log names no house,
  // so houseSeq falls back to 101.
  EXPECT_EQ(std::tuple(hand.roomID, hand.houseSeq, hand.round, hand.tournamentName), std::tuple("12-7", 101, 3, "Cup"));
  EXPECT_THAT(hand.communityCardsIdxList, testing::ElementsAre(1, 22, 33, 4, 5));
  // The pot is the sum of the players' bets, 50 + 0.5; the third log has none and adds nothing.
  EXPECT_EQ(hand.pot, 50.5_dec);
  const auto &winner = hand.playerDatas.at(0), &folded = hand.playerDatas.at(1), &broken = hand.playerDatas.at(2);
  // The card text "3/[P:10,49]/BB" splits at the slashes into the seat, the two hand cards and the
  // position, where BB gives turn 1 and SB turn 0. The acquisition adds the bet back to the gain:
  // 50 + 150 = 200.
  EXPECT_EQ(std::tuple(winner.isMe, winner.turn, winner.seatIndex, winner.handName, winner.result, winner.acquisition),
            std::tuple(true, 1, 3, "FLUSH", WIN, Decimal(200)));
  EXPECT_THAT(winner.handCardsIdxList, testing::ElementsAre(10, 49));
  // Hand rank 11 marks a fold here, and the lost bet cancels out: 0.5 - 0.5 = 0.
  EXPECT_EQ(std::tuple(folded.turn, folded.result, folded.acquisition), std::tuple(0, FOLD, Decimal()));
  // A card text that cannot be split and an unknown rank of -3 give a row with no cards and no
  // hand name, counted as a loss, and the other rows are kept.
  EXPECT_EQ(std::tuple(broken.IsHandCardEmpty(), broken.handName, broken.result), std::tuple(true, "", LOSE));

  const HoldemHistoryData alone = reply.l.at(1).GetHistoryData();
  EXPECT_THAT(alone.communityCardsIdxList, testing::Each(0));
  // The sole player of a hand wins, even with the rank 11 that meant a fold above.
  EXPECT_EQ(std::tuple(alone.houseSeq, alone.playerDatas.at(0).result), std::tuple(2, WIN));
}

TEST_F(RoutesTest, BaccaratLogsBecomeHistoryRows) {
  const auto log = FromJson<BaccaraMultiHouseGameLog>(R"({"roomId": "BACCARA_MULTI4_z", "gameIndex": 9,
      "gameResult": "banker win/1,12,13/4,17,", "playerLogs": [
        {"nickname": "Bo", "getMoney": 0}, {"nickname": "Ann", "p": 100, "tie": 5, "getMoney": -105}]})");
  // The history is told from one player's side, looked up by nickname.
  const BaccaraHistoryData round = log.GetHistoryData("Ann").value();
  EXPECT_EQ(std::tuple(round.roomID, round.isBankerWin, round.isPlayerWin), std::tuple("4-9", true, false));
  // The player's cards come first in the result text and the banker's second. The banker drew no
  // third card, so the blank after the last comma becomes 0.
  EXPECT_THAT(round.bankerCards, testing::ElementsAre(4, 17, 0));
  // Cards count by their place in a suit of 13, with 12 and 13 worth nothing: the player has 1 + 0
  // + 0 = 1, and the banker 4 and 17 - 13 = 4, which makes 8. The total bet is 100 + 5. Ann, who
  // lost 105, gets result 1.
  EXPECT_EQ(std::tuple(round.playerValue, round.bankerValue, round.result, round.bet_total), std::tuple(1, 8, 1, 105));
  // Money of exactly 0 gives result 2.
  EXPECT_EQ(log.GetHistoryData("Bo").value().result, 2);
  // A nickname missing from the logs gives no history at all, so callers must check before using
  // the value.
  EXPECT_FALSE(log.GetHistoryData("Cy"));
}

}  // namespace
}  // namespace quellin
