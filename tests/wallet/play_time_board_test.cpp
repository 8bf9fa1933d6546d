#include "wallet/views/play_time_board.h"

#include "app/game_master.h"
#include "core/time/time_manager.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"
#include "net/nats/messages.h"
#include "social/chat_manager.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// The board of each full hour, as home's menu holds it; the edition is chosen before the board is made.
class PlayTimeBoardTest : public UiTest {
 protected:
  void MakeBoard(bool korean) {
    GameMaster::KOR() = korean;
    m_board = Instantiate(LoadTemplate("wallet/reality_check/play_time_board"), Instantiate(LoadTemplate("kit/canvas")))
                  ->GetComponent<PlayTimeBoard>();
    RunFor(0.5s);
  }
  ~PlayTimeBoardTest() override { GameMaster::KOR() = false; }

  bool BannerShown() { return m_board->Object()->Find("Box")->IsActive(); }
  std::string BannerText() { return m_board->Object()->Find("Box/Text")->GetComponent<Text>()->GetText(); }
  std::vector<SystemChat> SystemLines() {
    std::vector<SystemChat> lines;
    for (const PlayerChat& chat : ChatManager::Instance()->ChatList()) {
      if (chat.kind == PlayerChat::TOPIC_KIND::SYSTEM) lines.push_back(FromJson<SystemChat>(DecodeBase64(chat.value)));
    }
    return lines;
  }

  Ref<PlayTimeBoard> m_board;
};

// In the Korean edition each full hour shows the banner for a few seconds, with the hours so far, and posts one system
// line to the lobby chat.
TEST_F(PlayTimeBoardTest, EachFullHourIsAnnouncedInTheKoreanEdition) {
  MakeBoard(true);
  for (int hour = 1; hour <= 2; ++hour) {
    Engine::Get().Step(1h);
    RunFor(1.5s);
    EXPECT_TRUE(BannerShown()) << hour;
    EXPECT_EQ(BannerText(), FormatText(Lang::GET_UI("WARNING_PLAYTIME_KOR"), hour));
    ASSERT_EQ(SystemLines().size(), static_cast<size_t>(hour));
    EXPECT_EQ(SystemLines().back().kind, SystemChatScriptData::Id::PlayTimeNotice_KOR);
    EXPECT_EQ(SystemLines().back().v1, std::to_string(hour));
    RunFor(5s);
    EXPECT_FALSE(BannerShown()) << "the banner stayed after hour " << hour;
  }
}

TEST_F(PlayTimeBoardTest, OtherEditionsHaveNoBanner) {
  MakeBoard(false);
  Engine::Get().Step(1h);
  RunFor(1.5s);
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(SystemLines().empty());
}

}  // namespace
}  // namespace quellin
