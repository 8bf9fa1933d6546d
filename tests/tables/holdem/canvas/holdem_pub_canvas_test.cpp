/*
 * Checks how the pub screen gets onto the stack of screens, what it plays there and what closing
 * it does. Both tests use the fixture's sample screen as the main menu: one pushes it late, to
 * show that the scene waits for it, the other pushes it first and then the pub directly.
 */
#include "tables/holdem/canvas/holdem_pub_canvas.h"

#include "app/game_master.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "fx/sound_manager.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class HoldemPubCanvasTest : public UiTest {
 protected:
  static Ref<AudioSource> Music() {
    return SoundManager::Instance()->Object()->Find("Music")->GetComponent<AudioSource>();
  }

  // The main menu's place on the stack, taken by a sample screen.
  void PushMainMenu() {
    const Ref<GameUISequence> sample = Screens()->GetGameUIObject(kHomeScreen)->GetComponent<GameUISequence>();
    // The mode given here, not the sample's own content, makes it count as the main menu, and the
    // pub later reports it as the screen it was pushed from.
    Screens()->PushSequence(sample->Object(), GAME_UI_MODE::UI_Main, true);
  }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
};

// The scene's start-up waits for the main menu, then opens the pub over it.
TEST_F(HoldemPubCanvasTest, ThePubSceneOpensItsScreenOverTheMainMenu) {
  Instantiate(LoadTemplate("tests/tables/pub_scene"));
  // Time for a start-up that did not wait to show itself; checked at once, the next line would
  // prove little.
  RunFor(0.5s);
  EXPECT_FALSE(Screens()->IsHaveGameSequence(GAME_UI_MODE::UI_HoldemPubCanvas)) << "opened before the main menu";

  PushMainMenu();
  ASSERT_TRUE(RunUntil([] { return Screens()->IsCurrentUISequence(GAME_UI_MODE::UI_HoldemPubCanvas); }, 2s));
  const Ref<GameUISequence> pub = Screens()->GetCurrentUISequence();
  // The cast gives null if a screen of another class holds the pub's mode.
  EXPECT_TRUE(dynamic_cast<UI_HoldemPubCanvas*>(pub.Target()));
  EXPECT_EQ(pub->PushFromGameUIMode, GAME_UI_MODE::UI_Main);
}

TEST_F(HoldemPubCanvasTest, PlaysTheIndoorMusicBlocksNoChromeAndClosesByAskingToQuit) {
  PushMainMenu();
  // With the music stopped first, whatever plays below was started by the push.
  SoundManager::Instance()->StopBGM();
  const Ref<GameUISequence> pub = Screens()->PushSequence(GAME_UI_MODE::UI_HoldemPubCanvas);
  ASSERT_TRUE(pub);
  Step();
  const auto indoor = PersistentObjectManager::Instance()->GetSoundData(SOUND_TYPE::BGM_Indoor)->GetData<AudioClip>();
  EXPECT_TRUE(Music()->IsPlaying());
  EXPECT_EQ(Music()->Clip(), indoor);
  EXPECT_TRUE(Music()->Loops());

  EXPECT_EQ(pub->GetBlockGameUIState(), GAME_UI_STATE::None);

  pub->Close();
  const Ref<PopupBase> asked = Popups()->GetCurrentPopup();
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked->IsCurrentType(POPUP_TYPE::GameEnd));
  EXPECT_TRUE(Screens()->IsCurrentUISequence(GAME_UI_MODE::UI_HoldemPubCanvas)) << "the screen stays until the answer";
}

}  // namespace
}  // namespace quellin
