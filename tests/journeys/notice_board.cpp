#include "core/player_prefs.h"
#include "lobby/panels/popup_notice_board.h"
#include "tests/support/client_journey.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

// The notices and patch notes: from the ticker and the menu, each list asked for once and each text kept.
class NoticeBoardJourney : public ClientJourney {
 protected:
  void SetUp() override {
    ClientJourney::SetUp();
    ArriveHome();
    WaitFor("support_game_panel");
    RunFor(1s);
  }

  size_t Asked(const std::string& route) const { return Received(route).size(); }
  static bool AtHome() { return GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_Main); }
};

TEST_F(NoticeBoardJourney, the_ticker_opens_its_notice) {
  const size_t lists = Asked("Community/NoticeInfo"), patchLists = Asked("Community/PatchNoteInfo");
  // The ticker greets first, then shows the newest notice.
  WaitFor(Words("Weekend hold'em: more tables at every coin").In("Ticker"));
  RunFor(1s);
  Click(Words("Weekend hold'em: more tables at every coin").In("Ticker"));
  WaitFor(WordsWith("From Friday evening"));
  EXPECT_TRUE(IsShown(Words("Notices").In("Tabs")));
  EXPECT_FALSE(IsShown("PatchNotes"));
  EXPECT_EQ(ReddotManager::Instance()->GetReddotNewCount(ReddotCategory::Notice), 0);
  EXPECT_EQ(Asked("Community/NoticeInfo"), lists + 1);
  // The patch notes are asked for only once their tab is chosen, and once however often it is.
  EXPECT_EQ(Asked("Community/PatchNoteInfo"), patchLists);
  Click(Words("Patch notes"));
  WaitFor("PatchNotes/List/Viewport/Content/Row1");
  Click(Words("Notices").In("Tabs"));
  Click(Words("Patch notes"));
  RunFor(0.5s);
  EXPECT_EQ(Asked("Community/PatchNoteInfo"), patchLists + 1);
  EXPECT_EQ(Asked("Community/NoticeInfo"), lists + 1);
  EXPECT_FALSE(IsShown("PatchNotes/List/Viewport/Content/Row2"));
  Press(Key::Escape);
  WaitUntil("home", [] { return AtHome(); });
}

TEST_F(NoticeBoardJourney, a_text_is_asked_for_once_while_its_entry_is_unchanged) {
  Click("RightTop/Menu");
  Click("Screens/Notice");
  WaitFor("Notices/List/Viewport/Content/Row1");
  RunFor(0.5s);
  for (int time = 0; time < 2; ++time) {
    Click("Notices/List/Viewport/Content/Row1");
    WaitFor(WordsWith("Quellin can remind you"));
    Click("Notices/Detail/Page/Top/Close");
    WaitForGone("Notices/Detail");
  }
  EXPECT_EQ(Asked("Community/NoticeInfoDetail"), 1u);
  // A patch note of the same number is a text of its own.
  Click(Words("Patch notes"));
  Click("PatchNotes/List/Viewport/Content/Row0");
  WaitFor(WordsWith("A red dot marks each notice"));
  EXPECT_EQ(Asked("Community/PatchNoteInfoDetail"), 1u);
  // Read entries keep their marks across a restart.
  EXPECT_TRUE(PlayerPrefs::HasKey(ReddotManager::ReadKey(ReddotCategory::Notice, 2)));
  EXPECT_EQ(PlayerPrefs::GetInt(ReddotManager::ReadKey(ReddotCategory::Patch, 2)), 2);
}

TEST_F(NoticeBoardJourney, a_notice_shown_on_its_own_returns_to_the_notices) {
  const auto detail = PopupManager::Instance()->ShowPopup<PopupNoticeBoardDetail>(POPUP_TYPE::NoticeBoardDetail);
  detail->SetBoard("2027.1.03", "Weekend hold'em", "More tables open at every coin.");
  WaitFor(Words("More tables open at every coin."));
  Click("Close");
  WaitFor("Notices/List/Viewport/Content/Row2");
  WaitForGone(Words("More tables open at every coin."));
}

}  // namespace
}  // namespace quellin
