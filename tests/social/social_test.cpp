#include "engine/assets/template.h"
#include "net/http/routes/player.h"
#include "net/nats/nats_events.h"
#include "social/chat_manager.h"
#include "social/check_channel.h"
#include "social/friend_etc_info_data.h"
#include "tests/support/player_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum PlayerChat::TOPIC_KIND;
using Kind = EmotionScriptData::Kind;

class SocialTest : public PlayerTest {
 protected:
  void Say(PlayerChat::TOPIC_KIND kind, std::string from) { m_chat->UpdateChatText({.kind = kind, .nickname = from}); }
  void LoadFriends() { m_friends->UpdateFriends(Ask(FriendInfo_GetFriendList{}).friendInfoArray); }

  Ref<ChatManager> m_chat = ChatManager::Instance();
  ChatCountNotice& m_counts = m_chat->ChatCountGroup();
  Ref<FriendEtcInfoData> m_friends = FriendEtcInfoData::Instance();
};

TEST_F(SocialTest, CountsUnreadLinesByPositionOrByKind) {
  for (const auto kind : {HOME, HOME, WORLD, SYSTEM, HOME}) Say(kind, "Odette");
  EXPECT_EQ(m_chat->GetReadableCount(true), 4) << "the world is not shown at home";
  m_chat->SetLastIndex(1);
  m_chat->SetLastIndex(0);
  EXPECT_EQ(m_chat->GetReadableCount(false), 1);
  EXPECT_EQ(m_counts.GetCount(WORLD), 0);

  m_chat->UpdateChannel(None);
  m_chat->whisperFriend = "Pennyworth";
  Say(WORLD, "Odette");
  for (const char* from : {"Odette", "Odette", "Pennyworth", "Quill"}) Say(WHISPER, from);
  EXPECT_EQ(m_counts.GetCount(WORLD), 1);
  m_counts.ClearCount(ALL);
  m_counts.ClearFriendCount("Odette");
  EXPECT_EQ(std::pair(m_counts.GetCount(WORLD), m_counts.GetCount(WHISPER)), std::pair(0, 1));

  const auto tab = Instantiate(LoadTemplate("social/channel_tab"), Instantiate(LoadTemplate("kit/canvas")))
                       ->GetComponent<CheckChannel>();
  tab->Init(false, WHISPER);
  tab->SetCount(100);
  EXPECT_EQ(TextOf("Unread"), "99+");
  Click(tab);
  ASSERT_EQ(m_chat->CurrentChatList().size(), 1u);
  EXPECT_EQ(m_chat->IsWhisperChat()->nickname, "Pennyworth");
}

TEST_F(SocialTest, PresenceLastsFortySecondsAndMakesNoFriends) {
  LoadFriends();
  std::vector<std::string> connected;
  m_friends->RecvConnectFriendAction.Add(m_player, [&](const std::string& name) { connected.push_back(name); });
  for (const char* name : {"Odette", "Stranger"}) {
    NatsEvents::Get().FriendStateReceived({name, FriendEtcInfoData::State::Table});
  }
  EXPECT_FALSE(m_friends->IsFriendByNickname("Stranger"));
  EXPECT_THAT(connected, ElementsAre("Odette"));
  LoadFriends();
  RunFor(39s);
  EXPECT_TRUE(m_friends->IsOnline("Odette"));
  EXPECT_FALSE(m_friends->IsOnline("Pennyworth"));
  RunFor(1.1s);
  EXPECT_FALSE(m_friends->IsOnline("Odette"));

  Say(WHISPER, "Odette");
  m_friends->UpdateFriends({{.nickname = "Pennyworth"}});
  EXPECT_THAT(m_chat->ChatList(), IsEmpty());
  EXPECT_EQ(m_counts.GetCount(WHISPER), 0);

  EXPECT_EQ(m_friends->LastJoinTime(DateTime::UtcNow().AddSeconds(-90).ToString()), "Last seen 1m ago");
  EXPECT_EQ(m_friends->LastJoinTime("never"), "Last seen 1mo ago");
}

TEST_F(SocialTest, ASavedFavouriteCanBeUndone) {
  LoadFriends();
  for (const bool wanted : {true, false}) {
    m_friends->SetFriendFavorite("Odette", wanted);
    const auto sent = m_friends->GetFavoriteFriendList();
    ASSERT_TRUE(Ask(SetFavoriteFriendsRequest{.friendList = sent}).IsDone());
    m_friends->ClearFavoriteFriendList(sent);
    EXPECT_THAT(m_friends->GetFavoriteFriendList(), IsEmpty());
    EXPECT_EQ(Ask(FriendInfo_GetFriendList{}).friendInfoArray.at(0).isFavorite, wanted);
  }
}

TEST_F(SocialTest, RemembersWhichRequestsWereSeen) {
  const auto unseenOf = [&](const FriendEtcInfoData::Friends& requests) {
    FriendEtcInfoData::Instance()->UpdateReceiveFriend(requests);
    return m_counts.GetCount(ChatCountNotice::FRIEND_REQUEST);
  };
  EXPECT_EQ(unseenOf({{"a"}}), 1);
  m_friends->ClearCountReceiveRequest();
  m_friends->ChangeNickname("Renamed");
  m_player->name = "Renamed";
  m_friends->DestroyObject();
  EXPECT_EQ(unseenOf({{"a"}, {"b"}, {"c"}}), 2);
  EXPECT_EQ(unseenOf({}), 0);
  EXPECT_EQ(unseenOf({{"a"}}), 1);
}

// A friend request is refused on this side once the player has 100 friends or 50 requests out; a repeated name counts
// once, and a request taken back makes room again.
TEST_F(SocialTest, TheFriendsAndTheRequestsOutAreFullAtTheirLimits) {
  const auto named = [](std::string_view prefix, int count) {
    FriendEtcInfoData::Friends list;
    for (int i = 0; i < count; ++i) list.push_back({.nickname = fmt::format("{}{}", prefix, i)});
    return list;
  };
  m_friends->UpdateFriends(named("friend", 99));
  m_friends->AddFriend(named("friend", 1));
  EXPECT_EQ(m_friends->FriendCount(), 99);
  EXPECT_FALSE(m_friends->IsMaximumFriend());
  m_friends->AddFriend(named("newcomer", 1));
  EXPECT_TRUE(m_friends->IsMaximumFriend());

  m_friends->UpdateSendFriend(named("asked", 49));
  EXPECT_TRUE(m_friends->IsContainSendFriend("asked48"));
  EXPECT_FALSE(m_friends->IsMaximumRequest());
  m_friends->AddSendFriend(named("asked", 50));
  EXPECT_TRUE(m_friends->IsMaximumRequest());
  m_friends->RemoveSendFriend(named("asked", 1));
  EXPECT_FALSE(m_friends->IsContainSendFriend("asked0"));
  EXPECT_FALSE(m_friends->IsMaximumRequest());
}

TEST_F(SocialTest, QuickSlotsKeepTheirPlacesAndReachTheServer) {
  PlayerEmotionInfo quick = PlayerEmotionInfo::GetDefault();
  quick.Init(true);
  EXPECT_EQ(quick.GetEmotion(Kind::TableAct, -1), -1);
  quick.SetEmotion(Kind::TableAct, "-1, 64,x,-1,67");
  EXPECT_EQ(quick.GetEmotionIndex(Kind::TableAct, 67), 4);
  std::set<int> picks;
  for (float seed = 1; seed < 20; ++seed) {
    picks.insert(quick.GetEmotion(Kind::TableAct, -1, seed));
    EXPECT_EQ(quick.GetEmotion(Kind::TableAct, -1, seed), quick.GetEmotion(Kind::TableAct, -1, seed));
  }
  EXPECT_THAT(picks, ElementsAre(64, 67));

  quick.AddQuickEmotion(Kind::TableAct, 69);
  quick.RemoveQuickEmotion(Kind::TableAct, 64);
  quick.SetEmotion(Kind::Win, 2, 91);
  Ask(quick.SetEmotion());
  const PlayerEmotionInfo stored = Ask(PlayerInfo{}).playerEmotEquip.value();
  EXPECT_EQ(stored.te, "69,-1,-1,67,-1,-1");
  EXPECT_EQ(stored.tw, "0,-1,91");
}

TEST_F(SocialTest, ALimitedEmotionLeavesBothRecordsWhenItEnds) {
  PlayerEmotionInfo owned, quick;
  owned.tw = "9001";
  owned.InitLimitedEmotion({{9002, DateTime::UtcNow().AddSeconds(2).ToString()}}, false);
  quick.tw = "91,92";
  quick.ShareLimitedEmotion(owned);
  quick.Init(true);
  int ended = 0;
  PlayerEmotionInfo::LimitedEmotionsEnded().Add(m_player, [&] { ++ended; });

  owned.AddLimiteEmotion(9002, 2);
  RunFor(3s);
  quick.CheckLimiteEmotion_All(true);
  EXPECT_EQ(ended, 0);
  EXPECT_THAT(owned.GetEmotionArr(Kind::Win), ElementsAre(91, 92));

  RunFor(2s);
  EXPECT_FALSE(owned.IsOwnEmotion(Kind::Win, 92));
  quick.CheckLimiteEmotion_All(true);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(owned.tw, "9001");
  EXPECT_EQ(quick.tw, "91");

  // Bought again long after it ran out, it lasts from now, not from its old end.
  RunFor(10s);
  owned.AddLimiteEmotion(9002, 5);
  EXPECT_TRUE(owned.IsOwnEmotion(Kind::Win, 92));
}

// The owned form holds ids in its texts, and the distinct indexes of the kind in its arrays.
TEST_F(SocialTest, OwnedEmotionsAreListedByIdAndRead) {
  PlayerEmotionInfo owned = PlayerEmotionInfo::GetDefault();
  owned.te = "0";
  owned.Init(false);
  EXPECT_THAT(owned.GetTableEmotions(), ElementsAre(0, -1, -1, -1, -1, -1));
  EXPECT_EQ(owned.te, "100") << "the id of the kind's first emotion";
  EXPECT_THAT(owned.GetEmotionArr(Kind::Win), ElementsAre(0));

  owned.AddEmotion(Kind::Win, 9001);
  owned.AddEmotion(Kind::Win, 9001);
  EXPECT_THAT(owned.GetEmotionArr(Kind::Win), ElementsAre(0, 91));
  EXPECT_EQ(owned.tw, "9001,9001,-1");
  EXPECT_EQ(owned.GetEmotion(Kind::Win, 1), 91);
  owned.RemoveEmotion(Kind::Win, 9001);
  EXPECT_THAT(owned.GetEmotionArr(Kind::Win), ElementsAre(0));
  EXPECT_EQ(owned.GetEmotion(Kind::WorldAct, 0), -1);

  // A limited emotion without an end time is not usable, and taking it away leaves the rest.
  EXPECT_TRUE(owned.CheckEndLimiteEmotion(9002));
  EXPECT_FALSE(owned.CheckEndLimiteEmotion(9001));
  EXPECT_THAT(owned.GetEmotionArr(Kind::Win), ElementsAre(0));
}

}  // namespace
}  // namespace quellin
