#include "profile/settings/setting_panel.h"

#include "core/deployment.h"
#include "data/all_tables.h"
#include "data/stored_options.h"
#include "engine/widgets/slider.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// On a desktop, where the window size can be chosen.
class SettingPanelTest : public UiTest {
 protected:
  SettingPanelTest() { Config::Current().PLATFORM = Config::Platform::STANDALONE_WIN; }

  Ref<SettingPanel> Open() {
    const auto panel = Screens()->PushSequence<SettingPanel>(GAME_UI_MODE::SettingPanel);
    RunFor(0.5s);
    return panel;
  }
  void Save() {
    Click("Save");
    RunFor(0.5s);
  }
};

TEST_F(SettingPanelTest, SoundAndWindowSizeSurviveARestart) {
  Open();
  Drag("Music/Slider/Handle", {-400, 0});
  Click("Effects/Audible");
  Click(Words("General").In("Tabs"));
  Click("Sizes/Size2");
  Save();
  EXPECT_TRUE(IsShown(WordsWith("next time you start")));

  const StoredOptions::Option saved = StoredOptions::LoadOption();
  RestartEngine();
  Await(LoadAllTables());
  CreateUiManagers();
  const StoredOptions::Option loaded = StoredOptions::LoadOption();
  EXPECT_EQ(loaded.resolutionType, RESOLUTION_TYPE::STANDALONE_2);
  EXPECT_LT(loaded.musicValue, StoredOptions::Option::Defaults().musicValue);
  EXPECT_FALSE(loaded.soundToggle);
  EXPECT_EQ(loaded, saved);

  Open();
  EXPECT_FLOAT_EQ(Get<Slider>("Music/Slider")->Value(), loaded.musicValue);
}

TEST_F(SettingPanelTest, LeavingWithoutSavingUndoesThePreview) {
  const StoredOptions::Option before = StoredOptions::LoadOption();
  Open();
  Drag("Music/Slider/Handle", {-300, 0});
  Click("Back");
  Click(Words("Discard"));
  RunFor(0.5s);
  EXPECT_EQ(StoredOptions::LoadOption().musicValue, before.musicValue);
}

TEST_F(SettingPanelTest, TakesExactlyFourBetButtons) {
  const auto panel = Open();
  Click(Words("Bet buttons").In("Tabs"));
  EXPECT_THAT(panel->SelectedBetCustom(), ElementsAre(2, 4, 6, 10));
  Click("Presets/Preset0");
  EXPECT_THAT(panel->SelectedBetCustom(), ElementsAre(2, 4, 6, 10));  // a fifth is refused

  Click("Presets/Preset2");
  Save();
  EXPECT_TRUE(IsShown(WordsWith("exactly four")));
  EXPECT_THAT(StoredOptions::LoadOption().selectedBetCustom, testing::Not(ElementsAre(4, 6, 10)));
  Click(Words("OK"));

  Click("Presets/Preset0");
  Save();
  EXPECT_THAT(StoredOptions::LoadOption().selectedBetCustom, ElementsAre(4, 6, 10, 0));
}

}  // namespace
}  // namespace quellin
