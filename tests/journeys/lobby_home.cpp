#include "tests/journeys/lobby_home.h"

#include <algorithm>
#include <cmath>

#include "app/game_data.h"
#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "data/csv/emotion_scripts.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/roster.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/toggle.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "practice/player/belongings.h"
#include "profile/player_symbol_info.h"
#include "tests/support/client_journey.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/views/coin_widgets.h"

namespace quellin {
namespace {

// The routes read their times in one form, whatever the player's culture: a Finnish one writes hours with points.
TEST_F(LobbyHome, home_asks_for_the_hour_s_tournaments_in_the_routes_own_form_of_time) {
  Culture::SetCurrent(Culture::Named("fi-FI"));
  const Finally restore([] { Culture::SetCurrent(Culture::Invariant()); });
  ASSERT_EQ(Format("HH:mm", DateTime(2026, 3, 2, 12, 0, 0)), "12.00");
  const size_t before = Received("Tournament/GetListByTime").size();
  GoToFloor();
  Click("RightTop/Home");
  WaitForScene(SceneType::Home);
  const std::vector<std::string> asked = Received("Tournament/GetListByTime");
  ASSERT_GT(asked.size(), before);
  for (size_t i = before; i < asked.size(); ++i) {
    EXPECT_THAT(asked[i], testing::ContainsRegex(R"("startTime":"[0-9-]{10} [0-9]{2}:[0-9]{2}:[0-9]{2}")"));
    EXPECT_THAT(asked[i], testing::ContainsRegex(R"("endTime":"[0-9-]{10} [0-9]{2}:[0-9]{2}:[0-9]{2}")"));
  }
}

// Each game left while it ran has its way back; forgetting one leaves the others.
TEST_F(LobbyHome, a_game_to_go_back_to_can_be_forgotten) {
  const Ref<GameData> join = GameData::Instance();
  join->replayRoomData = GameServerData::RoomInfo{.number = 7};
  TournamentData tournament, sitAndGo;
  tournament.seq = 11;
  sitAndGo.seq = 12;
  join->replayTournamentData = tournament;
  join->replaySitAndGoData = sitAndGo;
  Click("RightTop/Play");
  WaitForGone("support_game_panel");
  RunFor(0.5s);
  Click("RightTop/Play");
  for (const char* way : {"Back to your table", "Back to your tournament", "Back to your Sit & Go"})
    WaitFor(Words(way));

  const auto forget = [&](const char* way) {
    Click(Words(way));
    WaitFor(Words("Forget it"));
    RunFor(0.5s);  // the popup's fade
    Click(Words("Forget it"));
    WaitForGone(Words(way));
  };
  forget("Back to your tournament");
  EXPECT_FALSE(join->replayTournamentData);
  EXPECT_TRUE(join->replayRoomData && join->replaySitAndGoData);
  EXPECT_TRUE(IsShown(Words("Back to your table")) && IsShown(Words("Back to your Sit & Go")));
  forget("Back to your table");
  EXPECT_FALSE(join->replayRoomData);
  EXPECT_TRUE(IsShown(Words("Back to your Sit & Go")));
  RunFor(0.5s);
  Screenshot("one-way-back");
}

TEST_F(LobbyHome, side_button_clicks) {
  const Ref<SidePanel> side = MainMenu::Instance()->sidePanel;
  Click("RightTop/Play");
  WaitForGone("support_game_panel");
  // Within a quarter of a second the panel's button is not taken again; after it, it is.
  RunFor(0.1s);
  Click("RightTop/Play");
  RunFor(0.1s);
  EXPECT_FALSE(IsShown("support_game_panel"));
  RunFor(0.3s);
  Click("RightTop/Play");
  WaitFor("support_game_panel");

  // At home that panel stays beneath another button's, and is there again when that one closes.
  RunFor(0.5s);
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  side->CloseCurrentPanel();
  WaitForGone("side_main_menu_panel");
  EXPECT_TRUE(IsShown("support_game_panel"));
  EXPECT_TRUE(AtHome());

  // Closed by its own button, the menu gives home back whole once the slides are over: that panel, and the icons at
  // the left that the menu put away.
  RunFor(1s);
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  RunFor(1s);
  Click("side_main_menu_panel/Card/Close");
  WaitForGone("side_main_menu_panel");
  RunFor(1s);
  Screenshot("menu-closed");
  EXPECT_TRUE(IsClickable(Words("Sit & Go").In("support_game_panel"))) << "the panel slid away with the menu";
  EXPECT_TRUE(IsClickable("LeftIcons/Chat")) << "the icons at the left stayed away";

  // The name under a round button is part of it, and so is the strip between the name and the plate.
  Click("RightTop/Menu/Label");
  WaitFor("side_main_menu_panel");
  side->CloseCurrentPanel();
  WaitForGone("side_main_menu_panel");
  RunFor(1s);
  const Rect plate = Pointer::ScreenRect(*WaitFor("RightTop/Menu/Plate")->Rectangle());
  const Rect label = Pointer::ScreenRect(*WaitFor("RightTop/Menu/Label")->Rectangle());
  const float plateEdge = std::min(plate.Max().y, label.Max().y), labelEdge = std::max(plate.min.y, label.min.y);
  ASSERT_GT(labelEdge - plateEdge, 2) << "the name and the plate are no longer apart";
  ClickAt({plate.Center().x, (plateEdge + labelEdge) / 2});
  WaitFor("side_main_menu_panel", 2s);
}

// The back key closes what home has opened over it, and home comes back with its panel; home itself asks whether to
// quit, with that panel open as it always opens there, or closed by its button.
TEST_F(LobbyHome, the_back_key_closes_what_lies_over_home_and_asks_to_quit_only_at_home) {
  const auto expectHome = [&](const char* after) {
    SCOPED_TRACE(after);
    WaitUntil(after, [] { return AtHome(); });
    WaitFor(Words("Sit & Go").In("support_game_panel"), 5s);
    RunFor(1s);
    EXPECT_FALSE(IsShown(Words("Stay")));
  };
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  RunFor(1s);
  Press(Key::Escape);
  WaitForGone("side_main_menu_panel");
  expectHome("the menu");

  Click("Games/Slots");
  WaitFor("Shelf/List/Viewport/big_cell(Clone)");
  Press(Key::Escape);
  expectHome("the slot lobby");
  Screenshot("home-after-the-slot-lobby");

  const auto asksToQuit = [&](const char* where) {
    Press(Key::Escape);
    WaitFor(WordsWith("Do you want to quit the game?"), 5s);
    Click(Words("Stay"));
    WaitForGone(Words("Stay"));
    EXPECT_TRUE(AtHome()) << where;
  };
  asksToQuit("with home's panel");
  RunFor(0.5s);
  Click("RightTop/Play");
  WaitForGone("support_game_panel");
  asksToQuit("without it");
}

// Before any reminder the play history says so, and lists nothing.
TEST_F(LobbyHome, the_play_history_says_when_no_reminder_has_come) {
  Click("MenuButtons/Setting");
  Click(Words("General").In("Tabs"));
  Click(Words("Play history"));
  WaitFor(WordsWith("No reminder has come yet."));
  EXPECT_TRUE(AllShown(Target("Cycle").In("History")).empty());
  Press(Key::Escape);
  WaitForGone(WordsWith("No reminder has come yet."));
  EXPECT_TRUE(IsShown(Words("Remind me at the tables")));
}

// How much of a label can be seen on the screen as it is drawn, whatever lies over it: the share of its box in its own
// colour.
float SeenShareOf(const Ref<SceneObject>& label) {
  const Bitmap picture = Screen::Capture();
  const Rect box = Pointer::ScreenRect(*label->Rectangle()).Intersection({Vec2(0), Vec2(picture.Size())});
  const Color ink = label->GetComponent<Text>()->GetColor();
  int seen = 0, all = 0;
  for (int y = int(box.min.y); y < int(box.Max().y); ++y) {
    for (int x = int(box.min.x); x < int(box.Max().x); ++x, ++all) {
      const Color pixel = picture.At(x, picture.Size().y - 1 - y).ToColor();
      seen +=
          glm::all(glm::lessThan(glm::abs(Vec3(pixel.r, pixel.g, pixel.b) - Vec3(ink.r, ink.g, ink.b)), Vec3(0.1f)));
    }
  }
  return all ? float(seen) / float(all) : 0;
}

// A rolling notice passes over the settings that home's gear opens, and over its play history, as over every other
// screen; and it goes on passing once they close.
TEST_F(LobbyHome, a_rolling_notice_passes_over_the_settings) {
  const std::string text = "The evening tournament starts at eight.";
  MessageManager::Instance()->EnqueueRollingMessage(text, 40);
  RunFor(15s);
  const Ref<SceneObject> notice = WaitFor(Words(text));
  const float onHome = SeenShareOf(notice);
  ASSERT_GT(onHome, 0.02f);
  Click("MenuButtons/Setting");
  RunFor(1s);
  EXPECT_GT(SeenShareOf(notice), onHome / 2) << "on the settings";
  Click(Words("General").In("Tabs"));
  Click(Words("Play history"));
  WaitFor(WordsWith("No reminder has come yet."));
  EXPECT_GT(SeenShareOf(notice), onHome / 2) << "on the play history";
  Screenshot("play-history");
  Press(Key::Escape);
  Press(Key::Escape);
  WaitForGone(Words("Remind me at the tables"));
  EXPECT_GT(SeenShareOf(notice), onHome / 2) << "back home";
}

// A full day's time reward, the most it counts to, stays readable on its button, clear of the gift.
TEST_F(LobbyHome, a_full_time_reward_stays_clear_of_its_icon) {
  SkipTime(86'401s);
  WaitUntil("the full reward", [&] { return TextOf("RightTop/TimeEvent/Box/Amount") == "300,000"; });
  RunFor(0.2s);
  Screenshot("full-time-reward");
  const Rect amount = Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Box/Amount")->Rectangle());
  const Rect text = Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Box/Amount/Label")->Rectangle());
  const Rect button = Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent")->Rectangle());
  EXPECT_FALSE(amount.Overlaps(Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Plate/Icon")->Rectangle())));
  EXPECT_FALSE(amount.Overlaps(Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Label")->Rectangle())));
  EXPECT_TRUE(amount.min.x <= text.min.x && text.Max().x <= amount.Max().x) << "the amount fits its tag";
  EXPECT_TRUE(button.min.x <= amount.min.x && amount.Max().x <= button.Max().x) << "and the tag its button";
}

// The closet darkens home while its camera moves in; one that does not open gives home back.
TEST_F(LobbyHome, a_closet_that_does_not_open_leaves_home_in_sight) {
  AllowNotYet("UI_ClosetMount");
  Click("LeftIcons/Closet");
  WaitFor(WordsWith("coming soon"));
  Click(Words("OK"));
  RunFor(1s);
  EXPECT_FALSE(GameUIManager::Instance()->IsMaskShown());
  // Home's panel made way for the closet, and is back when no closet came.
  EXPECT_TRUE(IsClickable(Words("Sit & Go").In("support_game_panel"))) << "the panel stayed away";
}

// The tags' page is still to come: its tab says so and leaves the page in sight with its own tab lit.
TEST_F(LobbyHome, the_tags_tab_leaves_the_page_in_sight_lit) {
  AllowNotYet("SettingTagWindow");
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::SettingPanel);
  Click(Words("General").In("Tabs"));
  Click(Words("Tags").In("Tabs"));
  WaitFor(WordsWith("coming soon"));
  Click(Words("OK"));
  EXPECT_TRUE(IsShown("Pages/Other"));
  EXPECT_TRUE(Get<Toggle>("Tabs/Tab1")->IsOn());
  EXPECT_FALSE(Get<Toggle>("Tabs/Tab4")->IsOn());
}

// A notice that fades in while the bar is put away is there in full when the bar comes back.
TEST_F(LobbyHome, a_notice_fades_in_while_the_bar_is_away) {
  Bar()->InfoMsgInit(NatsRecords::NoticeKind::Mail);
  RunFor(0.1s);
  Bar()->Object()->SetActive(false);
  RunFor(0.5s);
  Bar()->Object()->SetActive(true);
  EXPECT_FLOAT_EQ(WaitFor("Profile/Notice")->GetComponent<CanvasGroup>()->Alpha(), 1);
}

// Nothing at home opens the channels' panel: the dispatch does.
TEST_F(LobbyHome, channels_panel) {
  MainMenu::Instance()->sidePanel->OnClickSideMenu(
      SidePanelButton{.type = SidePanelType::SNSPanel, .state = UISideButtonStateTableScriptData::STATE::Right});
  WaitFor("sns_panel/Card/Channels/Discord");
  RunFor(0.5s);
  Click("sns_panel/Card/Channels/Discord");
  RunFor(1s);
  EXPECT_TRUE(IsShown("sns_panel/Card/NotReady"));
  Click("sns_panel/Card/Channels/Discord");
  RunFor(2s);  // the second press changed nothing: the notice goes at 2.75 s after the first
  EXPECT_FALSE(IsShown("sns_panel/Card/NotReady"));
  Screenshot("channels");
  Click("sns_panel/Card/Tabs/Close");
  WaitForGone("sns_panel");
}

// A slot machine slides the bar out of sight; back home it rests where it did, inset from the screen's corner.
TEST_F(LobbyHome, the_bar_comes_back_to_its_place) {
  const auto left = [] { return Pointer::ScreenRect(*Bar()->Object()->Rectangle()).min.x; };
  const float before = left();
  ASSERT_GT(before, 0);
  Bar()->ShowProfile(false);
  RunFor(0.5s);
  EXPECT_LT(left(), 0);
  Bar()->ShowProfile(true);
  RunFor(0.5s);
  EXPECT_FLOAT_EQ(left(), before);
}

// The symbol that the player puts on shows on the bar as soon as the servers take it, as the plain one does when a
// lent symbol's time is up.
TEST_F(LobbyHome, the_bar_wears_the_symbol_put_on) {
  constexpr int kWorn = 3;
  const practice::Account player = SeededAccount();
  auto owned = Servers().accounts.Load<practice::OwnedSymbols>(player.id);
  owned.symbols.push_back(kWorn);
  Servers().accounts.Store(player.id, owned);
  const Ref<Image> picture = Part("Symbol/Picture")->GetComponent<Image>();
  const AssetRef<Sprite> worn = GetScript<SymbolScript>()->GET_SYMBOL_ICON(kWorn);
  ASSERT_NE(picture->GetSprite(), worn);

  Master()->playerSymbolInfo->EquipSymbol(kWorn);
  RunFor(1s);
  EXPECT_EQ(picture->GetSprite(), worn);
}

}  // namespace
}  // namespace quellin
