#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "core/time/switching_date_time_manager.h"
#include "data/stored_options.h"
#include "engine/assets/template.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "lobby/menu/main_menu.h"
#include "social/chat_manager.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"
#include "world/cameras/home_camera.h"

namespace quellin {
namespace {

using CameraType = HomeCamera::CameraType;

// The home menu's commands, over screens of the stack that the settings must leave alone.
class MainMenuCommandsTest : public UiTest {
 protected:
  MainMenuCommandsTest() {
    // The settings ask it whether the player signed in with a provider.
    m_master->authExecuter = IAuthExecuter::Create(false, nullptr);
    Screens()->PushSequence(kHomeScreen);
    Screens()->PushSequence(kInboxScreen);
    // Only its command is wanted here: at work, the menu would need the whole lobby.
    m_menu->Object()->SetActive(false);
    m_menu->homeCamera = m_camera;
    RunFor(0.5s);
  }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
  Ref<MainMenu> m_menu = Instantiate(LoadTemplate("lobby/main_menu_kx"), Instantiate(LoadTemplate("kit/canvas")))
                             ->GetComponent<MainMenu>();
  Ref<HomeCamera> m_camera = Instantiate(LoadTemplate("world/home_camera"))->GetComponent<HomeCamera>();
};

// The settings window opens as the popup of its kind; each way of leaving it answers the popup, whose answer picks the
// home camera's view: OK and No home's own, Cancel the body.
TEST_F(MainMenuCommandsTest, TheSettingsOpenAsAPopupAndLeavingThemPicksTheHomeView) {
  struct Case {
    const char* leaving;
    bool moveMusic;
    const char* answer;  // to the question whether to save, if any
    bool byBackKey;
    CameraType view;
  };
  const Case cases[] = {
      {"stored", true, "Save", false, CameraType::Home},
      {"thrown away", true, "Discard", false, CameraType::Home},
      {"unchanged", false, nullptr, false, CameraType::Body},
      {"unchanged, by the back key", false, nullptr, true, CameraType::Body},
      {"thrown away, by the back key", true, "Discard", true, CameraType::Home},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.leaving);
    m_camera->SetShowCamera(each.view == CameraType::Home ? CameraType::Body : CameraType::Home);
    const float music = StoredOptions::LoadOption().musicValue;

    m_menu->OnClickSetting();
    RunFor(0.5s);
    ASSERT_TRUE(Popups()->GetCurrentPopup());
    EXPECT_EQ(Popups()->GetCurrentPopup()->GetPopupType(), POPUP_TYPE::OptionExtension);
    EXPECT_TRUE(IsClickable("Music/Slider/Handle"));
    if (each.moveMusic) Drag("Music/Slider/Handle", {-200, 0});
    if (each.byBackKey) {
      Popups()->ClosePopup();  // what the back key does
    } else {
      Click("Back");
    }
    RunFor(0.5s);
    if (each.answer) Click(Words(each.answer));
    RunFor(0.5s);

    EXPECT_FALSE(Popups()->IsPopupVisible());
    EXPECT_FALSE(IsShown("Music/Slider"));
    EXPECT_EQ(m_camera->CurrentCameraType(), each.view);
    EXPECT_TRUE(Screens()->IsCurrentUISequence(kInboxScreen)) << "the stack is not the popup's";
    const float stored = StoredOptions::LoadOption().musicValue;
    if (each.answer && std::string_view(each.answer) == "Save") {
      EXPECT_LT(stored, music);
    } else {
      EXPECT_EQ(stored, music);
    }
  }
}

// The menu hands the bus's chat lines to the lobby chat, and clears one channel's lines there.
TEST_F(MainMenuCommandsTest, ChatLinesGoToTheLobbyChatAndAChannelCanBeCleared) {
  using TOPIC_KIND = PlayerChat::TOPIC_KIND;
  m_menu->UpdateChatText({.kind = TOPIC_KIND::WORLD, .value = "hi"});
  m_menu->UpdateChatText({.kind = TOPIC_KIND::GAME, .value = "nice hand"});
  ASSERT_EQ(ChatManager::Instance()->ChatList().size(), 2u);
  m_menu->RemoveChats(TOPIC_KIND::GAME);
  ASSERT_EQ(ChatManager::Instance()->ChatList().size(), 1u);
  EXPECT_EQ(ChatManager::Instance()->ChatList().front().value, "hi");
}

// The clock shows its whole text in either of its places, also in its longest form: the 12-hour time with the time
// zone, as "12:00 AM [GMT]".
TEST_F(MainMenuCommandsTest, TheClockShowsItsLongestTextWholeAtHomeAndAtATable) {
  const Ref<SwitchingDateTimeManager> clock = SwitchingDateTimeManager::Instance();
  clock->SetGMTTimer(true);
  clock->SetAMPMTimer(true);
  ExpectError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  m_menu->SetEnabled(false);              // its timer and the lobby are not wanted: the text is set below
  m_menu->Object()->SetActive(true);
  const Ref<SceneObject> shown = m_menu->Object()->Find("ClockPlaces/Lobby/Clock");
  ASSERT_TRUE(shown);
  const Ref<Text> text = shown->GetComponent<Text>();
  text->SetText(clock->GetCurrentTimeToString());
  for (const char* place : {"ClockPlaces/Lobby", "ClockPlaces/Table"}) {
    shown->SetParent(m_menu->Object()->Find(place), Keep::Local);
    for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1920, 1080), Vec2i(1024, 768)}) {
      SetScreenSize(window);
      Step(1);
      EXPECT_FALSE(text->IsTruncated()) << text->GetText() << " in " << place << " at " << window.x << "x" << window.y;
    }
  }
  clock->SetGMTTimer(false);
  clock->SetAMPMTimer(false);
}

}  // namespace
}  // namespace quellin
