#include "app/game_master.h"
#include "core/player_prefs.h"
#include "engine/input/pointer.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/toggle.h"
#include "lobby/panels/popup_notice_board.h"
#include "lobby/profile_bar/bottom_notice_area.h"
#include "net/http/routes/club.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_executer.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_type.h"
#include "tests/support/holdem_table_journey.h"
#include "ui/boards/message_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "world/event_collider.h"
#include "world/indoor_room_character_handler.h"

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

// A patch note from the ticker opens on its own tab, which is lit and not the notices' one.
TEST_F(NoticeBoardJourney, the_ticker_s_patch_note_opens_on_its_own_tab) {
  WaitFor(Words("Notices now remember what you have read").In("Ticker"), 20s);
  Click(Words("Notices now remember what you have read").In("Ticker"));
  WaitFor(WordsWith("A red dot marks each notice"));
  EXPECT_TRUE(Get<Toggle>("Tabs/Tab1")->IsOn());
  EXPECT_FALSE(Get<Toggle>("Tabs/Tab0")->IsOn());
  Screenshot("patch-note");
}

// The ticker starts over on each `Init`, also while its rotation runs: the greeting, then the newest notice and the
// newest patch note in turn, and never two boxes in the window at once.
TEST_F(NoticeBoardJourney, the_ticker_starts_over_with_a_single_rotation) {
  constexpr std::string_view kGreeting = "Welcome to Quellin. Play money only: have fun, and take breaks.";
  const Ref<SceneObject> boxes = WaitFor("Ticker/Window/Boxes");
  const auto live = [&] {
    std::vector<Ref<SceneObject>> shown;
    for (const Ref<SceneObject>& box : boxes->Children())
      if (box->IsActive()) shown.push_back(box);
    return shown;
  };
  // The box that fills the window, when one does.
  const auto inView = [&] {
    std::vector<std::string> texts;
    for (const Ref<SceneObject>& box : live())
      if (std::abs(box->Rectangle()->AnchoredPosition().y) < 1)
        texts.push_back(box->GetComponentInChildren<Text>()->GetText());
    return texts;
  };
  WaitUntil("the three boxes", [&] { return live().size() == 3; });
  RunFor(11s);  // past the greeting and the first notice, in the middle of the rotation

  Servers().faults.Delay("Community/PatchNoteInfo", 8s);
  WaitFor("Ticker")->GetComponent<BottomNoticeArea>()->Init();
  WaitUntil("the greeting and the notice", [&] { return live().size() == 2; });
  for (int step = 0; step < 12; ++step) {
    RunFor(0.5s);
    EXPECT_THAT(inView(), testing::ElementsAre(kGreeting)) << "after " << (step + 1) * 0.5 << " s";
  }
  WaitUntil("the patch note", [&] { return live().size() == 3; });
  RunFor(5.6s);
  EXPECT_THAT(inView(), testing::ElementsAre("Weekend hold'em: more tables at every coin"));
  RunFor(5s);
  EXPECT_THAT(inView(), testing::ElementsAre("Notices now remember what you have read"));
  RunFor(5s);
  EXPECT_THAT(inView(), testing::ElementsAre("Weekend hold'em: more tables at every coin"))
      << "the greeting shows once";
}

// A box that slides in or out is cut off inside the ticker's border: no letter is drawn over the edge of the bar.
TEST_F(NoticeBoardJourney, the_ticker_s_boxes_slide_within_its_border) {
  const Ref<SceneObject> ticker = WaitFor("Ticker"), boxes = WaitFor("Ticker/Window/Boxes");
  WaitUntil("the three boxes", [&] { return boxes->Children().size() == 3; });
  const float h = boxes->Rectangle()->Size().y;
  // Half way, when the box going out crosses the top edge and the one coming in the bottom.
  WaitUntil(
      "a slide half way",
      [&] {
        return std::ranges::any_of(boxes->Children(), [&](const Ref<SceneObject>& box) {
          return std::abs(box->Rectangle()->AnchoredPosition().y - h / 2) < h / 8;
        });
      },
      15s);
  const Bitmap picture = Screen::Capture();
  const Rect bar = Pointer::ScreenRect(*ticker->Rectangle()),
             window = Pointer::ScreenRect(*WaitFor("Ticker/Window")->Rectangle());
  // The outermost row of pixels at the top and at the bottom, where only the border is drawn.
  for (const int y : {int(std::floor(bar.Max().y)) - 1, int(std::ceil(bar.min.y))}) {
    int lit = 0;
    for (int x = int(window.min.x); x < int(window.Max().x); ++x) {
      const Color pixel = picture.At(x, picture.Size().y - 1 - y).ToColor();
      lit += pixel.r + pixel.g + pixel.b > 1.5f;
    }
    EXPECT_EQ(lit, 0) << "letters over the border at y " << y;
  }
  Screenshot("half-way");
}

// The picture banner shows the first notice that has a picture, and only once the picture is there.
TEST_F(NoticeBoardJourney, a_notice_picture_that_cannot_be_loaded_shows_no_banner) {
  Servers().faults.Answer(
      "Community/NoticeInfo",
      R"({"error":0,"list":[{"seq":4,"title":"Lucky Friday","createTime":"2027-01-04 00:00:00","updateTime":"2027-01-04 00:00:00","imageName":"friday"}]})");
  ExpectError("externalData/friday4.png");
  WaitFor("Ticker")->GetComponent<BottomNoticeArea>()->Init();
  WaitFor(Words("Lucky Friday").In("Ticker"));
  RunFor(2s);
  EXPECT_FALSE(IsShown("Ticker/Picture"));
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

using ClubKind = NatsExecuter::ClubKind;
using ClubTextJourney = HoldemTableJourney;

// The pub's reply about its club keeps the club's text and listens for the club's news. The practice servers have no
// clubs: the first floor, given the pub's club trigger, stands in for the pub, and an answer of theirs for the reply.
TEST_F(ClubTextJourney, the_pub_s_reply_about_its_club_listens_for_its_news) {
  ArriveHome();
  GoToFloor();
  // Asked as the pub asks when it opens.
  const auto floor = Scenes::FindComponent<IndoorRoomCharacterHandler>();
  floor->m_clubHUDCollider = SceneObject::Create("ClubTrigger")->AddComponent<EventCollider>();
  Servers().faults.Answer(
      "House/GetHouseInfo",
      R"({"error":0,"houseSeq":2,"houseName":"Lamplighters","tableContents":"Freeroll at eight","kind":"Big"})");
  Master()->webExecuter->Request(GetHouseInfoRequest{.houseSeq = 2}, Callback<void(const GetHouseInfoResponse&)>{});
  WaitUntil("the club's text", [] { return Master()->clubPRMessage == "Freeroll at eight"; });
  Servers().bus.TellClub("Lamplighters", ClubKind::TableContentsChanged, "Doors open at seven");
  WaitUntil("the club's news", [] { return Master()->clubPRMessage == "Doors open at seven"; });
  EXPECT_FALSE(IsShown("FixedBoard/Item")) << "shown only at the club's tables";
}

// A club changes the text at its tables while the player sits at one of them, from its pub.
TEST_F(ClubTextJourney, the_club_s_new_text_reaches_its_tables_at_once) {
  m_account = ArriveHome();
  const Ref<GameMaster> master = Master();
  master->natsExecuter->AddClubTopic("Lamplighters");  // as the pub's reply about its club does
  Servers().bus.TellClub("Lamplighters", ClubKind::TableContentsChanged, "Freeroll at eight");
  WaitUntil("the text is kept", [&] { return master->clubPRMessage == "Freeroll at eight"; });

  // The way to a table keeps the club's news, which the board of a table reached from the pub shows.
  SitDownFromHome();
  master->lastScene = SceneType::Indoor_Holdem_Pub_1;  // as at a table reached from the pub
  master->SetMessageBoard(MessageBoardBase::SceneType::HOLDEM);
  WaitUntil("the board", [&] { return TextOf("FixedBoard/Message") == "Freeroll at eight"; });
  Servers().bus.TellClub("Lamplighters", ClubKind::TableContentsChanged, "The freeroll moves to nine");
  WaitUntil("the new text", [&] { return TextOf("FixedBoard/Message") == "The freeroll moves to nine"; });
  RunFor(1s);  // the new text fades in
  Screenshot("club_text");

  // Home is out of the club: its text is forgotten, and what it says later is not for this player.
  Leave("Go home", [] { return SceneManager::Instance()->CurrentSceneType() == SceneType::Home; });
  WaitUntil("home", [] { return AtHome(); });
  Servers().bus.TellClub("Lamplighters", ClubKind::TableContentsChanged, "too late");
  RunFor(1s);
  EXPECT_EQ(master->clubPRMessage, "");
}

}  // namespace
}  // namespace quellin
