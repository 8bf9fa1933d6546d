// What the practice lobby tells the home lobby: the notice boards and the player's own avatar.
#include "core/config.h"
#include "net/http/routes/community.h"
#include "net/http/routes/player_info.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

class HomeRoutesTest : public PracticeTest {
 protected:
  template <class T>
  T PostAs(const std::string& route, const std::string& body) {
    return ReadBody<T>(SignedPost(Config::WEB_SERVER_URL() + route, body, m_token).body);
  }

  const std::string m_token = Servers().tokens.Issue(practice::TokenKind::Login, SeededAccount());
};

// The newest entry of each board is dated today and each older one before it, whatever day the servers start on.
TEST_F(HomeRoutesTest, TheBoardsAreDatedBackFromToday) {
  const DateTime today = DateTime::UtcNow().Date();
  for (const char* route : {"Community/NoticeInfo", "Community/PatchNoteInfo"}) {
    const auto board = PostAs<CommunityInfoResponseBase>(route, R"({"c":10,"lang":0})");
    ASSERT_GE(board.list.size(), 2u) << route;
    EXPECT_EQ(board.list.front().createTime, today) << route;
    for (size_t i = 1; i < board.list.size(); ++i)
      EXPECT_LT(board.list[i].createTime, board.list[i - 1].createTime) << route << " #" << i;

    const auto detail = PostAs<CommunityInfoDetailResponseBase>(
        std::string(route) + "Detail", fmt::format(R"({{"seq":{},"lang":0}})", board.list.front().seq));
    EXPECT_EQ(detail.createTime, today) << route;
  }
}

// An account arrives in its gender's new look, where an empty record gave pitch-black hair and eyes that no light
// shows the shape of.
TEST_F(HomeRoutesTest, TheAvatarWearsTheNewLookOfItsGender) {
  for (const size_t index : {0u, 1u}) {
    const practice::Account account = SeededAccount(index);
    const std::string token = Servers().tokens.Issue(practice::TokenKind::Login, account);
    const auto info = ReadBody<PlayerInfoResponse>(
        SignedPost(Config::WEB_SERVER_URL() + "Player/Info", R"({"login_platform":"","lang":0})", token).body);
    const EquipItem& worn = info.equipItem;
    SCOPED_TRACE(account.nickname);
    EXPECT_EQ(worn.colorHair, "#855100");
    EXPECT_EQ(worn.colorEye, "#855100");
    EXPECT_EQ(worn.hair, 2);
    EXPECT_EQ(worn.bodyUp, account.gender == 0 ? 7 : 3);
    EXPECT_EQ(worn.face, account.gender == 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace quellin
