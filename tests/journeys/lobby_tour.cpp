#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/stored_options.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "tests/support/client_journey.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/views/coin_widgets.h"
#include "wallet/wallet.h"
#include "world/cameras/home_camera.h"

namespace quellin {
namespace {

// From home, through every way that the home screen offers.
class LobbyTour : public ClientJourney {
 protected:
  // A way into something that is not written yet: the player is told that it is coming soon.
  void ComingSoon(const Target& button, std::string unbuilt) {
    SCOPED_TRACE(unbuilt);
    AllowNotYet(unbuilt);
    Click(button);
    WaitFor(WordsWith("coming soon"));
    Click(Words("OK"));
    WaitForGone(WordsWith("coming soon"));
  }

  // The time reward's amount stands on its button's rim, and whole on the screen.
  void ExpectTheRewardAmountOnScreen() {
    const Rect amount = Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Box/Amount")->Rectangle());
    const Vec2 screen = Screen::Size();
    EXPECT_TRUE(amount.min.x >= 0 && amount.min.y >= 0 && amount.Max().x <= screen.x && amount.Max().y <= screen.y)
        << "at " << screen.x << "x" << screen.y;
  }
};

TEST_F(LobbyTour, lobby_tour) {
  ArriveHome();
  WaitFor("Profile/Info/Wallet");
  WaitFor("support_game_panel");
  RunFor(1s);
  Screenshot("home_16x9");
  ExpectTheRewardAmountOnScreen();

  // The panel's tabs, and a coin of each format.
  Click(Words("Sit & Go"));
  WaitUntil("the sit-and-go coins", [this] { return TextOf("support_game_panel/Card/Title") == "Sit & Go"; });
  Click(Words("Hold'em").In("support_game_panel"));
  WaitUntil("the hold'em coins", [this] { return TextOf("support_game_panel/Card/Title") == "Cash hold'em"; });
  Screenshot("panel_holdem");
  Click(Words("Tournament").In("support_game_panel"));

  // The game tiles and the buttons round the edges.
  for (const char* game : {"Games/Baccarat", "Games/Blackjack"}) {
    Click(game);
    WaitFor("Rooms/List/Room");
    Click("Back");
    WaitUntil("home", [] { return AtHome(); });
  }
  // The hold'em lobby of the selected coin, from the tile and from the panel's coin; the back key returns.
  for (const bool fromPanel : {false, true}) {
    if (fromPanel) {
      Click(Words("Hold'em").In("support_game_panel"));
      RunFor(0.5s);
      Click(Words("USDT").In("support_game_panel"));
    } else {
      Click("Games/Holdem");
    }
    WaitUntil("the hold'em lobby",
              [] { return GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_MatchHoldem_KX); });
    RunFor(0.5s);
    Press(Key::Escape);
    WaitUntil("home", [] { return AtHome(); });
    RunFor(0.5s);
  }
  Click(Words("Tournament").In("support_game_panel"));
  RunFor(0.5s);
  ComingSoon(Words("USDT").In("support_game_panel"), "UI_Tournament");

  // At home the back key asks whether to quit.
  Press(Key::Escape);
  WaitFor(Words("Stay"));
  Click(Words("Stay"));
  WaitForGone(Words("Stay"));

  // The slot lobby, and back.
  Click("Games/Slots");
  WaitFor("Shelf/List/Viewport/big_cell(Clone)");
  Click("Back");
  WaitUntil("home", [] { return AtHome(); });
  WaitFor("support_game_panel");
  ComingSoon("Schedule", "UI_TournamentScheduler");
  Click("Schedule/ClubRules");
  WaitFor("Rules/List/rule_cell");
  Press(Key::Escape);
  WaitUntil("home", [] { return AtHome(); });
  WaitFor("support_game_panel");
  ComingSoon("MenuButtons/MailBox", "UI_Mail");
  ComingSoon("MenuButtons/DashBoard", "UI_Friends");
  ComingSoon("MenuButtons/Quest", "UI_Quest");
  ComingSoon("MenuButtons/Ticket", "UI_Ticket");

  // The gear shows the settings over home. A change stored on leaving them turns home's camera to its own view; leaving
  // them with nothing changed turns it to the body, until home comes back to the top.
  const Ref<HomeCamera> camera = MainMenu::Instance()->homeCamera;
  ASSERT_TRUE(camera);
  const bool effects = StoredOptions::LoadOption().soundToggle;
  Click("MenuButtons/Setting");
  WaitFor("Effects/Audible");
  RunFor(0.5s);
  Screenshot("gear_settings");
  Click("Effects/Audible");
  Click("Back");
  Click(Words("Save"));
  WaitForGone("Effects/Audible");
  RunFor(1s);
  Screenshot("gear_saved");
  EXPECT_NE(StoredOptions::LoadOption().soundToggle, effects);
  EXPECT_EQ(camera->CurrentCameraType(), HomeCamera::CameraType::Home);
  EXPECT_TRUE(AtHome());
  Click("MenuButtons/Setting");
  WaitFor("Effects/Audible");
  RunFor(0.5s);
  EXPECT_NE(Get<Toggle>("Effects/Audible")->IsOn(), effects);
  Press(Key::Escape);
  WaitForGone("Effects/Audible");
  RunFor(1s);
  Screenshot("gear_unchanged");
  EXPECT_EQ(camera->CurrentCameraType(), HomeCamera::CameraType::Body);
  EXPECT_TRUE(AtHome());

  // The guide points at what home offers; a click anywhere puts it away.
  Click("MenuButtons/Guide");
  const Ref<SceneObject> guide = WaitFor("guide");
  WaitFor("guide/Home");
  RunFor(0.5s);
  Screenshot("guide");
  // Neither its notes nor its button cover the buttons and the games that they point at.
  {
    const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
    std::vector<Ref<SceneObject>> covering = guide->Find("Home")->Children();
    covering.push_back(guide->Find("Close"));
    const Ref<SceneObject> home = MainMenu::Instance()->Object();
    for (const char* path :
         {"Schedule", "Schedule/ClubRules", "Games/Holdem", "Games/Baccarat", "Games/Blackjack", "Games/Slots"}) {
      for (const Ref<SceneObject>& shown : covering) {
        EXPECT_FALSE(rectOf(shown).Overlaps(rectOf(home->Find(path)))) << shown->Name() << " covers " << path;
      }
    }
  }
  // It fades as it goes, as every popup does.
  Click("guide/Close");
  RunFor(0.1s);
  const float fading = guide->GetComponent<CanvasGroup>()->Alpha();
  EXPECT_GT(fading, 0);
  EXPECT_LT(fading, 1) << "the guide went without its close";
  WaitForGone("guide");
  ComingSoon("LeftIcons/Chat", "ChatPanel_KX");
  ComingSoon("LeftIcons/Emotion", "EmotionPanel");
  ComingSoon("LeftIcons/Ranking", "RankingLogic::RequestRankingInit");
  // The side panel takes no second click within a quarter of a second, and closing the list is one.
  Click("LeftIcons/Slots");
  WaitFor("Shelf/List/Viewport/big_cell(Clone)");
  RunFor(0.5s);
  Click("Back");
  WaitUntil("home", [] { return AtHome(); });
  WaitFor("support_game_panel");
  RunFor(0.5s);
  ComingSoon("RightTop/Deposit", "UI_CoinWalletManage");
  ComingSoon("RightTop/Withdraw", "UI_CoinWalletManage");
  // The reward that fills with time: a tap claims it.
  const practice::Account player = SeededAccount();
  const Decimal points = Servers().ledger.Balance(player.id, 10);
  const Ref<Animator> present = Get<Animator>("RightTop/TimeEvent/Plate/Icon");
  Click("RightTop/TimeEvent");
  WaitUntil("the time reward", [&] { return Servers().ledger.Balance(player.id, 10) > points; });
  // Its present swells and shrinks away, and is back at rest a few seconds later, when the reward fills again.
  WaitUntil("the present to go", [&] { return present->CurrentState().name == "Hide"; });
  RunFor(0.12s);
  Screenshot("time_reward");
  WaitForGone("RightTop/TimeEvent/Plate/Icon");
  WaitFor("RightTop/TimeEvent/Plate/Icon", 5s);
  EXPECT_EQ(present->CurrentState().name, "Idle");
  EXPECT_EQ(present->Object()->LocalScale(), Vec3(1));
  ComingSoon("Profile/Symbol", "UI_Profile_KX");
  EXPECT_TRUE(AtHome());

  // The side main menu opens over the panel, and closes again.
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  Screenshot("side_menu");
  {
    // The channels' heading sits just over their buttons, with no empty band between.
    const Rect heading = Pointer::ScreenRect(*WaitFor(Words("Follow us").In("side_main_menu_panel"))->Rectangle());
    const Rect row = Pointer::ScreenRect(*WaitFor("side_main_menu_panel/Channels/Row")->Rectangle());
    const float gap = std::abs(row.Center().y - heading.Center().y) - (row.size.y + heading.size.y) / 2;
    EXPECT_LT(gap, 16);
  }
  // The events' page opens in the browser; without one the player is told, and the menu stays.
  Click(Words("Events").In("side_main_menu_panel"));
  WaitFor(WordsWith("That page cannot be opened here"));
  Click(Words("OK"));
  WaitForGone(WordsWith("That page cannot be opened here"));
  ComingSoon(Words("Game history"), "UI_History");
  WaitForGone("side_main_menu_panel");
  EXPECT_TRUE(AtHome());

  // The worlds come with the game: the downloads say that there is nothing to fetch, in place of an empty list.
  Click("RightTop/Menu");
  Click("Screens/ExtraContents");
  WaitFor("pack_panel");
  WaitFor("NoData");
  RunFor(0.5s);
  Screenshot("downloads");
  // The icons at the left go with the menu and stay away under the downloads: they stood over its shade and took
  // clicks, one of which opened the slot lobby behind it.
  EXPECT_FALSE(IsClickable("LeftIcons/Slots"));
  EXPECT_FALSE(IsShown(Words("A world downloads when you first go there. Get it now, and there is no wait later.")));
  // With no world listed there is nothing to save: the close button alone ends the screen.
  EXPECT_FALSE(IsShown(Words("Save").In("pack_panel")));
  Click(Target("Close").In("pack_panel"));
  WaitForGone("pack_panel");
  EXPECT_TRUE(AtHome());
  WaitUntil("the icons at the left", [&] { return IsClickable("LeftIcons/Slots"); });

  // A notice is read and its dot clears: only the newest notice and the newest patch note are new on a first run.
  const auto unread = [] {
    return ReddotManager::Instance()->GetReddotNewCount(ReddotCategory::Notice) +
           ReddotManager::Instance()->GetReddotNewCount(ReddotCategory::Patch);
  };
  WaitUntil("the unread entries", [&] { return unread() == 2; });
  EXPECT_EQ(TextOf("RightTop/Menu/Plate/Dot"), "2");
  Click("RightTop/Menu");
  Click("Screens/Notice");
  WaitFor("Notices/List/Viewport/Content/Row2");
  RunFor(0.5s);
  Screenshot("notices");
  EXPECT_TRUE(IsShown("Notices/List/Viewport/Content/Row0/Hit/Mark/Dot/Dot"));
  EXPECT_FALSE(IsShown("Notices/List/Viewport/Content/Row1/Hit/Mark/Dot/Dot"));
  EXPECT_FALSE(IsShown("Notices/List/Viewport/Content/Row3"));
  Click("Notices/List/Viewport/Content/Row0");
  WaitFor(WordsWith("From Friday evening"));
  Screenshot("notice_detail");
  EXPECT_FALSE(IsShown("Notices/List/Viewport/Content/Row0/Hit/Mark/Dot/Dot"));
  EXPECT_EQ(unread(), 1);
  Click("Notices/Detail/Page/Top/Close");
  WaitForGone("Notices/Detail");
  Click(Words("Patch notes"));
  Click("PatchNotes/List/Viewport/Content/Row0");
  WaitFor(WordsWith("A red dot marks each notice"));
  EXPECT_EQ(unread(), 0);
  Press(Key::Escape);
  WaitUntil("home", [] { return AtHome(); });
  RunFor(0.5s);
  EXPECT_FALSE(IsShown("RightTop/Menu/Plate/Dot/Dot"));

  // The panel's own button closes it and opens it again.
  Click("RightTop/Play");
  WaitForGone("support_game_panel");
  RunFor(0.5s);  // a second click within a quarter of a second is not taken
  Click("RightTop/Play");
  WaitFor("support_game_panel");

  // A wallet push changes the bar.
  const int shown = Get<WalletCoin>("Profile/Info/Wallet/Window/First")->houseKind;
  Master()->wallet->UpdateValue(shown, 41'250);
  RunFor(0.5s);
  EXPECT_THAT(AllTexts(), testing::Contains("41,250"));

  SetScreenSize({2400, 1080});
  RunFor(0.5s);
  Screenshot("home_20x9");
  ExpectTheRewardAmountOnScreen();
  SetScreenSize({1440, 1080});
  RunFor(0.5s);
  Screenshot("home_4x3");
  ExpectTheRewardAmountOnScreen();
  SetScreenSize({1600, 900});
  RunFor(0.5s);

  // The music and the window size, changed in the settings, survive a restart; signing out reaches the title.
  OpenSettings();
  const float music = Get<Slider>("Music/Slider")->Value();
  Drag("Music/Slider/Handle", {-300, 0});
  Click(Words("General").In("Tabs"));
  RunFor(0.5s);
  Screenshot("settings_general");
  Click("Fiat/Switch");
  Click("Currency/Choice");
  RunFor(0.5s);
  Screenshot("currency_popup");
  Click(Words("Cancel").In("CurrencyPopup"));
  Click("Language/Choice");
  RunFor(0.5s);
  Screenshot("language_popup");
  Click(Words("Cancel").In("LanguagePopup"));
  Click("Sizes/Size3");
  Click("Save");
  // One note tells of both.
  WaitFor(WordsWith("settings are saved"));
  EXPECT_TRUE(IsShown(WordsWith("The new window size applies")));
  Click(Words("OK"));
  WaitForGone(WordsWith("settings are saved"));
  EXPECT_FALSE(PopupManager::GetInstance()->IsPopupVisible()) << "a second note followed";
  const StoredOptions::Option saved = StoredOptions::LoadOption();
  EXPECT_LT(saved.musicValue, music);
  EXPECT_EQ(saved.resolutionType, RESOLUTION_TYPE::STANDALONE_3);
  Click(Words("Account").In("Tabs"));
  WaitFor(Words("Sign out"));
  EXPECT_TRUE(IsShown(Words("ID and password")));
  RunFor(0.5s);
  Screenshot("account");
  Click(Words("Sign out"));
  // The lobby's menu is gone from the press on: while the title loads, its texts are not there for what it would open.
  bool menuLive = false;
  const auto title = [&] {
    menuLive = menuLive || IsClickable("MenuButtons/Setting") || IsClickable("RightTop/Menu");
    return IsShown("Choices/LogIn");
  };
  WaitUntil("the title screen", title);
  WaitForTitle();
  EXPECT_FALSE(menuLive);
  EXPECT_FALSE(GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::SettingPanel));
  EXPECT_TRUE(PlayerPrefs::GetString(PlayerPrefs::Key::LOCAL_SAVE_NICKNAME).empty());

  Restart();
  EXPECT_EQ(Screen::Size(), Vec2i(1280, 720));
  SignInAtTitle();
  WaitFor("support_game_panel");
  OpenSettings();
  EXPECT_FLOAT_EQ(Get<Slider>("Music/Slider")->Value(), saved.musicValue);
  Click(Words("General").In("Tabs"));
  EXPECT_TRUE(IsShown("Sizes/Size3/Select"));
}

}  // namespace
}  // namespace quellin
