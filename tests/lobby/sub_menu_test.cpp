/*
 * Checks the sliding highlight of a sub-menu, the tune chosen for a street or an indoor scene, and
 * the title and side entries of the main menu's contents. The fixture builds one menu group from a
 * template, and the cases click on it and let simulated time pass. The later cases work through
 * shared singletons, namely the scene manager, the sound manager and the screen stack, so what is
 * pushed, stopped or recorded earlier affects the checks that follow.
 */
#include "data/assets/persistent_object_manager.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "fx/sound_manager.h"
#include "lobby/menu/main_menu_contents.h"
#include "scenes/scene_manager.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class SubMenuTest : public UiTest {
 protected:
  SubMenuTest() {
    group = Instantiate(LoadTemplate("tests/lobby/sub_menu"))->GetComponent<SubMenuGroup>();
    highlight = group->Object()->Find("Highlight")->Rectangle();
  }

  float X() const { return highlight->AnchoredPosition().x; }

  Ref<SubMenuGroup> group;
  Ref<RectTransform> highlight;
};

// The choices sit 140 apart: index 0 at 140, 1 at 280 and 2 at 420.
TEST_F(SubMenuTest, TheHighlightJumpsToTheFirstChoiceAndSlidesToTheNext) {
  group->OnClickContent(2);
  EXPECT_TRUE(highlight->IsActive());
  EXPECT_FLOAT_EQ(X(), 420);
  group->OnClickContent(0);
  // No time has passed since the click, so the highlight still stands at 420; the slide needs
  // running frames, and 0.3 seconds are enough for it to end.
  EXPECT_FLOAT_EQ(X(), 420);
  RunFor(0.3s);
  EXPECT_FLOAT_EQ(X(), 140);

  // Hidden and shown again, the group starts afresh: no slide.
  group->Object()->SetActive(false);
  EXPECT_FALSE(highlight->IsActive());
  group->Object()->SetActive(true);
  group->OnClickContent(1);
  // Checked without running any time, so 280 can only come from a jump; a slide would still show
  // the old 140.
  EXPECT_FLOAT_EQ(X(), 280);
}

TEST(StreetCanvas, PlaysTheStreetsMusicOnlyAfterAStreet) {
  EXPECT_EQ(UI_StreetCanvas::MusicFor(SceneType::Street_Main), UI_StreetCanvas::BGM_TYPE::Street);
  EXPECT_EQ(UI_StreetCanvas::MusicFor(SceneType::Street_Holdem_Pub), UI_StreetCanvas::BGM_TYPE::Street);
  EXPECT_EQ(UI_StreetCanvas::MusicFor(SceneType::Indoor_KX_1F), UI_StreetCanvas::BGM_TYPE::Indoor);
  EXPECT_EQ(UI_StreetCanvas::MusicFor(SceneType::Home), UI_StreetCanvas::BGM_TYPE::Indoor);
}

TEST_F(SubMenuTest, TheStreetsMusicIsTheOutsideTuneAndTheRestTheIndoorOne) {
  const auto clip = [](SOUND_TYPE type) {
    return PersistentObjectManager::Instance()->GetSoundData(type)->GetData<AudioClip>();
  };
  // If both sound types gave the same clip, the two checks below would pass even with the tunes
  // swapped.
  ASSERT_NE(clip(SOUND_TYPE::BGM_OutSide), clip(SOUND_TYPE::BGM_Indoor));
  EXPECT_EQ(UI_StreetCanvas::GetBGM(UI_StreetCanvas::BGM_TYPE::Street), clip(SOUND_TYPE::BGM_OutSide));
  EXPECT_EQ(UI_StreetCanvas::GetBGM(UI_StreetCanvas::BGM_TYPE::Indoor), clip(SOUND_TYPE::BGM_Indoor));
}

// The screen that the world's tables put up plays the outside tune after a street was loaded, and the indoor one after
// anything else.
TEST_F(SubMenuTest, TheStreetScreenPlaysTheTuneOfTheSceneLoadedLast) {
  const auto clip = [](SOUND_TYPE type) {
    return PersistentObjectManager::Instance()->GetSoundData(type)->GetData<AudioClip>();
  };
  const auto music = [] { return SoundManager::Instance()->Object()->Find("Music")->GetComponent<AudioSource>(); };
  // Streets and other scenes alternate, so a tune left over from the previous round fails the clip
  // check. The first element names std::pair because the braced ones give the compiler no type to
  // deduce.
  for (const auto& [scene, tune] : {std::pair(SceneType::Street_Main, SOUND_TYPE::BGM_OutSide),
                                    {SceneType::Indoor_KX_1F, SOUND_TYPE::BGM_Indoor},
                                    {SceneType::Street_Holdem_Pub, SOUND_TYPE::BGM_OutSide},
                                    {SceneType::Home, SOUND_TYPE::BGM_Indoor}}) {
    SCOPED_TRACE(EnumName(scene));
    SceneManager::Instance()->LastSceneType = scene;
    // Silence first, so that the playing seen below must have been started by the pushed screen.
    SoundManager::Instance()->StopBGM();
    ASSERT_TRUE(Screens()->PushSequence(GAME_UI_MODE::UI_StreetCanvas));
    Step();
    EXPECT_TRUE(music()->IsPlaying());
    EXPECT_EQ(music()->Clip(), clip(tune));
    EXPECT_TRUE(music()->Loops());
    Screens()->PopSequence();
    Step();
    // The popped screen has to be gone before the next round, or the next push would not be tested
    // on a fresh screen.
    ASSERT_FALSE(Screens()->IsHaveGameSequence(GAME_UI_MODE::UI_StreetCanvas));
  }
}

// A content that is not a game's shows its first side entry on the screen on top, if that screen has a side menu; a
// game's content stops at the title. Hidden, the title is emptied.
TEST_F(SubMenuTest, AContentThatIsNoGameOpensItsFirstSideEntryAndTheTitleHidesEmpty) {
  using enum GameTitleInMainMenu;
  const Ref<MainMenuContents> contents =
      Instantiate(LoadTemplate("tests/lobby/main_menu_contents"))->GetComponent<MainMenuContents>();
  contents->SetTitleName(Quest);
  EXPECT_EQ(contents->GetTitle(), Quest) << "with no screen to tell";
  Screens()->PushSequence(kHomeScreen);
  Screens()->PushSequence(kInboxScreen);
  // Drops whatever the two pushes recorded, leaving just the calls made by the loop.
  SampleScreen::TakeCalls();
  for (const auto [type, game] : {std::pair{Quest, false},
                                  {Holdem, true},
                                  {Tournament, false},
                                  {Baccara, true},
                                  {BlackJack, true},
                                  {Slot, true},
                                  {MailBox, false}}) {
    contents->SetTitleName(type);
    EXPECT_EQ(contents->GetTitle(), type);
    EXPECT_EQ(contents->IsGameContent(), game) << EnumName(type);
  }
  // These are the three types marked false above, in loop order, each with side index 0 and sent
  // to the inbox, the screen pushed last.
  EXPECT_THAT(SampleScreen::TakeCalls(),
              testing::ElementsAre("side Quest 0 inbox", "side Tournament 0 inbox", "side MailBox 0 inbox"));
  contents->OnClickSide(2);
  // A click on a side entry goes out under the title set last, here MailBox, with the clicked
  // index.
  EXPECT_THAT(SampleScreen::TakeCalls(), testing::ElementsAre("side MailBox 2 inbox"));

  const Ref<Text> title = contents->Object()->Find("Title")->GetComponent<Text>();
  contents->Hide();
  EXPECT_EQ(title->GetText(), "");
  EXPECT_FALSE(title->IsActive());
}

}  // namespace
}  // namespace quellin
