#include "profile/settings/setting_panel.h"

#include "core/deployment.h"
#include "core/player_prefs.h"
#include "core/time/switching_date_time_manager.h"
#include "data/all_tables.h"
#include "data/stored_options.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/settings.h"
#include "engine/input/pointer.h"
#include "engine/render/panel.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "profile/settings/popup_selection.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"
#include "wallet/exchange_rate_for_coin.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// Rows of tests/content/screens.
constexpr POPUP_TYPE kCurrencyPicker{903}, kLanguagePicker{904};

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
  Click("Sizes/Size1");
  Save();
  EXPECT_TRUE(IsShown(WordsWith("next time you start")));

  const StoredOptions::Option saved = StoredOptions::LoadOption();
  RestartEngine();
  Await(LoadAllTables());
  CreateUiManagers();
  const StoredOptions::Option loaded = StoredOptions::LoadOption();
  EXPECT_EQ(loaded.resolutionType, RESOLUTION_TYPE::STANDALONE_1);
  EXPECT_LT(loaded.musicValue, StoredOptions::Option::Defaults().musicValue);
  EXPECT_FALSE(loaded.soundToggle);
  EXPECT_EQ(loaded, saved);

  Open();
  EXPECT_FLOAT_EQ(Get<Slider>("Music/Slider")->Value(), loaded.musicValue);
}

// What the note calls saved is in the file at once, for a game that ends with no shutdown to write it.
TEST_F(SettingPanelTest, ASaveIsInTheFileBeforeTheGameEnds) {
  Open();
  Click(Words("General").In("Tabs"));
  Click("Sizes/Size1");
  Click("TwelveHour/Switch");
  Save();
  ASSERT_TRUE(IsShown(WordsWith("settings are saved")));

  const Settings file(DataFolder() / "settings.json");
  const std::string stored = file.GetString(PlayerPrefs::KeyName(PlayerPrefs::Key::SettingOption));
  ASSERT_FALSE(stored.empty()) << "no options in the file";
  EXPECT_EQ(StoredOptions::Option::CreateFromJson(stored).resolutionType, RESOLUTION_TYPE::STANDALONE_1);
  EXPECT_EQ(file.GetInt(PlayerPrefs::KeyName(PlayerPrefs::Key::AMPMTimerOPtion), 0), 1);
}

// A folder that cannot be written keeps a choice for this run only: the Save button and the answer on leaving both
// tell the player so, and neither says it is saved.
TEST_F(SettingPanelTest, ASaveThatCannotBeWrittenSaysSo) {
  ExpectError("The settings were not saved");
  const ReadOnlyFolder readOnly(DataFolder());
  for (const bool onLeaving : {false, true}) {
    SCOPED_TRACE(onLeaving ? "on leaving" : "by the button");
    Open();
    Drag("Music/Slider/Handle", {onLeaving ? -80 : -40, 0});
    if (onLeaving) {
      Click("Back");
      Click(Words("Save"));
      RunFor(0.5s);
    } else {
      Save();
    }
    EXPECT_TRUE(IsShown(WordsWith("cannot save its files")));
    EXPECT_FALSE(IsShown(WordsWith("settings are saved")));
    Click(Words("OK"));
    RunFor(0.5s);
    EXPECT_FALSE(Popups()->IsPopupVisible());
    if (!onLeaving) Click("Back");
    RunFor(0.5s);
  }
}

// Save with nothing changed after a write that failed writes again, and tells how that went.
TEST_F(SettingPanelTest, ASaveAfterOneThatFailedTriesTheWriteAgain) {
  ExpectError("The settings were not saved");
  Open();
  Click(Words("General").In("Tabs"));
  {
    const ReadOnlyFolder readOnly(DataFolder());
    Click("TwelveHour/Switch");
    for (int attempt = 0; attempt < 2; ++attempt) {
      Save();
      EXPECT_TRUE(IsShown(WordsWith("cannot save its files"))) << attempt;
      Click(Words("OK"));
      RunFor(0.5s);
    }
  }
  Save();
  EXPECT_TRUE(IsShown(WordsWith("settings are saved")));
  EXPECT_EQ(Settings(DataFolder() / "settings.json").GetInt(PlayerPrefs::KeyName(PlayerPrefs::Key::AMPMTimerOPtion)),
            1);
}

// The window sizes are the resolution table's first four rows, in its words; the one chosen cannot be chosen again.
TEST_F(SettingPanelTest, TheWindowSizesAreTheFirstFourOfTheTable) {
  Open();
  Click(Words("General").In("Tabs"));
  std::vector<std::string> sizes;
  for (int size = 0; size < 4; ++size) sizes.push_back(TextOf(fmt::format("Sizes/Size{}/Label", size)));
  EXPECT_THAT(sizes, ElementsAre("Full screen", "1920 x 1080", "1600 x 900", "1280 x 720"));
  Click("Sizes/Size3");
  EXPECT_FALSE(IsClickable("Sizes/Size3"));
  EXPECT_TRUE(IsShown("Size3/Select"));
  RunFor(0.5s);
  EXPECT_EQ(Get<Text>("Sizes/Size3/Label")->Tint().a, 1) << "the chosen size is not dimmed";
  EXPECT_EQ(Get<Panel>("Sizes/Size3")->Tint(), kWhite);
  Click("Sizes/Size2");
  EXPECT_TRUE(IsClickable("Sizes/Size3"));
  EXPECT_FALSE(IsShown("Size3/Select"));
}

// A stored size that is none of the four, as a phone's, marks none of them, and a save of something else keeps it;
// the four are there to choose from all the same.
TEST_F(SettingPanelTest, AStoredSizeThatIsNoneOfTheRowsMarksNoneAndStays) {
  StoredOptions::Option stored = StoredOptions::LoadOption();
  stored.resolutionType = RESOLUTION_TYPE::PHONE_16_9;
  StoredOptions::SaveOption(stored);
  Open();
  Click("Effects/Audible");
  Click(Words("General").In("Tabs"));
  for (int size = 0; size < 4; ++size) {
    EXPECT_FALSE(IsShown(fmt::format("Size{}/Select", size))) << size;
    EXPECT_TRUE(IsClickable(fmt::format("Sizes/Size{}", size))) << size;
  }
  Save();
  EXPECT_TRUE(IsShown(WordsWith("Your settings are saved")));
  EXPECT_FALSE(IsShown(WordsWith("The new window size"))) << "the size was not changed";
  const StoredOptions::Option saved = StoredOptions::LoadOption();
  EXPECT_EQ(saved.resolutionType, RESOLUTION_TYPE::PHONE_16_9);
  EXPECT_FALSE(saved.soundToggle);

  Click(Words("OK"));
  RunFor(0.5s);
  Click("Sizes/Size1");
  Save();
  EXPECT_EQ(StoredOptions::LoadOption().resolutionType, RESOLUTION_TYPE::STANDALONE_1) << "one chosen at last";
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

// Every row of choices on the settings shows its chosen one and the others alike: the bet buttons' pills are the
// pattern, a lit gold label on the chosen one and a muted label on the others.
TEST_F(SettingPanelTest, EveryRowOfChoicesLightsItsChosenOneAlike) {
  Open();
  Click(Words("Bet buttons").In("Tabs"));
  const Color lit = Get<Text>("Presets/Preset2/Label")->GetColor(),
              plain = Get<Text>("Presets/Preset1/Label")->GetColor();
  ASSERT_NE(lit, plain);
  const float plainBorder = Get<Panel>("Presets/Preset1")->BorderWidth();
  Click(Words("General").In("Tabs"));
  Click("Sizes/Size1");
  Click("Levels/Level2");
  Click("PlayTime/Choice/Hours2");
  const struct {
    const char *chosen, *other, *otherBox;
  } rows[] = {{"Size1/Select/Label", "Sizes/Size2/Label", "Sizes/Size2"},
              {"Level2/On/Label", "Levels/Level1/Label", "Levels/Level1"},
              {"Hours2/Check/Label", "Choice/Hours1/Label", "Choice/Hours1"}};
  for (const auto& [chosen, other, otherBox] : rows) {
    EXPECT_TRUE(IsShown(chosen)) << chosen;
    EXPECT_EQ(Get<Text>(chosen)->GetColor(), lit) << chosen;
    EXPECT_EQ(Get<Text>(other)->GetColor(), plain) << other;
    EXPECT_EQ(Get<Panel>(otherBox)->BorderWidth(), plainBorder) << otherBox;
  }
}

// The quality chosen is in use at once, and kept by a save alone: the next start applies it and marks it, leaving
// without saving puts the stored one back, and choosing the device's own brings its samples back.
TEST_F(SettingPanelTest, AChosenPictureQualityIsKeptByASaveAndAppliedAtTheNextStart) {
  const int device = Screen::AntiAliasing();
  const auto marked = [this] {
    std::vector<int> levels;
    for (int level = 0; level < 4; ++level) {
      if (IsShown(FormatText("Levels/Level{0}/On", level))) levels.push_back(level);
    }
    return levels;
  };
  Open();
  Click(Words("General").In("Tabs"));
  EXPECT_THAT(marked(), ElementsAre(0));
  Click("Levels/Level3");
  EXPECT_EQ(Screen::AntiAliasing(), 4);
  Save();
  EXPECT_EQ(StoredOptions::LoadOption().graphicLevel, GraphicSetting::High);
  EXPECT_THAT(PlayerPrefs::GetString(PlayerPrefs::Key::SettingOption), testing::HasSubstr(R"("graphicLevel":3)"));

  RestartEngine();
  Await(LoadAllTables());
  CreateUiManagers();
  StoredOptions::InitCurrentOption();  // as the home scene does
  EXPECT_EQ(StoredOptions::QualityLevel(), GraphicSetting::High);
  EXPECT_EQ(Screen::AntiAliasing(), 4);
  Open();
  Click(Words("General").In("Tabs"));
  EXPECT_THAT(marked(), ElementsAre(3));

  Click("Levels/Level1");
  EXPECT_EQ(Screen::AntiAliasing(), 1);
  Click("Back");
  Click(Words("Discard"));
  RunFor(0.5s);
  EXPECT_EQ(Screen::AntiAliasing(), 4);
  EXPECT_EQ(StoredOptions::LoadOption().graphicLevel, GraphicSetting::High);

  Open();
  Click(Words("General").In("Tabs"));
  EXPECT_THAT(marked(), ElementsAre(3));
  Click("Levels/Level0");
  Save();
  EXPECT_EQ(Screen::AntiAliasing(), device);
  EXPECT_EQ(StoredOptions::LoadOption().graphicLevel, GraphicSetting::Default);
}

// A hand-edited level outside the four reads as Automatic, which the window marks, so leaving it asks nothing.
TEST_F(SettingPanelTest, AStoredQualityOutOfRangeReadsAsAutomaticAndIsNoChange) {
  for (const int stored : {7, -2}) {
    SCOPED_TRACE(stored);
    StoredOptions::Option option = StoredOptions::LoadOption();
    std::string json = option.ToJson();
    json.replace(json.find(R"("graphicLevel":0)"), 16, FormatText(R"("graphicLevel":{0})", stored));
    PlayerPrefs::SetString(PlayerPrefs::Key::SettingOption, json);
    EXPECT_EQ(StoredOptions::LoadOption().graphicLevel, GraphicSetting::Default);

    Open();
    Click(Words("General").In("Tabs"));
    EXPECT_TRUE(IsShown("Levels/Level0/On"));
    Click("Back");
    RunFor(0.5s);
    EXPECT_FALSE(Popups()->IsPopupVisible()) << "an unchanged window asked to save";
    PlayerPrefs::SetString(PlayerPrefs::Key::SettingOption, option.ToJson());
  }
}

// The reminder's row marks the stored choice alone; a click on the marked one changes nothing, on another marks only
// that one, and a save keeps it. A stored figure that the row does not offer reads as every hour.
TEST_F(SettingPanelTest, TheReminderRowMarksOneChoiceAndASaveKeepsIt) {
  const auto marked = [this] {
    std::vector<int> choices;
    for (int hours = 0; hours < 4; ++hours) {
      if (IsShown(FormatText("PlayTime/Choice/Hours{0}/Check", hours))) choices.push_back(hours);
    }
    return choices;
  };
  for (const auto& [stored, shown] : {std::pair{2, 2}, {0, 0}, {7, 1}, {-1, 1}}) {
    StoredOptions::Option option = StoredOptions::LoadOption();
    option.holdemTimeSetting = stored;
    StoredOptions::SaveOption(option);
    Open();
    Click(Words("General").In("Tabs"));
    EXPECT_THAT(marked(), ElementsAre(shown)) << "stored " << stored;
    Click("Back");
    RunFor(0.5s);
  }

  StoredOptions::Option option = StoredOptions::LoadOption();
  option.holdemTimeSetting = 2;
  StoredOptions::SaveOption(option);
  Open();
  Click(Words("General").In("Tabs"));
  Click("PlayTime/Choice/Hours2");
  EXPECT_THAT(marked(), ElementsAre(2));
  Click("Back");
  RunFor(0.5s);
  EXPECT_FALSE(Popups()->IsPopupVisible()) << "a click on the marked choice was taken for a change";

  Open();
  Click(Words("General").In("Tabs"));
  Click(Words("Every 3 hours"));
  EXPECT_THAT(marked(), ElementsAre(3));
  Save();
  EXPECT_EQ(StoredOptions::LoadOption().holdemTimeSetting, 3);
  Click(Words("OK"));
  Click("Back");
  RunFor(0.5s);
  Open();
  Click(Words("General").In("Tabs"));
  EXPECT_THAT(marked(), ElementsAre(3));
}

// The pages start below the band where the notices pass, and still show every control whole, above the bottom of the
// screen and clear of the save button.
TEST_F(SettingPanelTest, EveryControlOfThePageWithTheMostIsInReach) {
  for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1440, 1080)}) {
    SetScreenSize(window);
    const auto panel = Open();
    Click(Words("General").In("Tabs"));
    // As on a desktop that can have push messages.
    panel->Object()->FindDescendant("Notifications")->SetActive(true);
    RunFor(0.1s);
    const Rect save = Pointer::ScreenRect(*Get<RectTransform>("Save"));
    for (const char* control : {"Levels/Level0", "Levels/Level3", "Sizes/Size3", "PlayTime/Choice/Hours3"}) {
      EXPECT_TRUE(IsClickable(control)) << control << " in " << window.x << "x" << window.y;
      EXPECT_FALSE(Pointer::ScreenRect(*Get<RectTransform>(control)).Overlaps(save))
          << control << " in " << window.x << "x" << window.y;
    }
    Click("Back");
    RunFor(0.5s);
  }
}

// However wide the screen, each slider and switch stands beside its name, and the row ends on the screen. The general
// page's rows hold a choice of four, so they are wider than those of the sound page.
TEST_F(SettingPanelTest, EachControlStaysBesideItsNameAtEveryWidth) {
  const std::pair<const char*, const char*> general[] = {{"Language/Label", "Language/Choice"},
                                                         {"Fiat/Label", "Fiat/Switch"},
                                                         {"Utc/Label", "Utc/Switch"},
                                                         {"TwelveHour/Label", "TwelveHour/Switch"}};
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    SetScreenSize(window);
    Open();
    for (const std::string row : {"Music", "Effects", "Voices"}) {
      const Rect name = Pointer::ScreenRect(*Get<RectTransform>(row + "/Label"));
      const Rect quiet = Pointer::ScreenRect(*Get<RectTransform>(row + "/Quiet"));
      const Rect audible = Pointer::ScreenRect(*Get<RectTransform>(row + "/Audible"));
      EXPECT_LT(quiet.min.x - name.min.x, window.y * 0.5f) << row << " in " << window.x << "x" << window.y;
      EXPECT_LE(audible.Max().x, window.x) << row << " in " << window.x << "x" << window.y;
    }
    Click(Words("General").In("Tabs"));
    RunFor(0.5s);
    for (const auto& [name, control] : general) {
      const Rect named = Pointer::ScreenRect(*Get<RectTransform>(name));
      const Rect changed = Pointer::ScreenRect(*Get<RectTransform>(control));
      EXPECT_LT(changed.min.x - named.min.x, window.y * 0.75f) << control << " in " << window.x << "x" << window.y;
      EXPECT_LE(changed.Max().x, window.x) << control << " in " << window.x << "x" << window.y;
    }
    Screenshot(fmt::format("general-{}x{}", window.x, window.y));
    // The bet buttons stand in rows as wide as the other pages' rows.
    Click(Words("Bet buttons").In("Tabs"));
    RunFor(0.5s);
    const Rect title = Pointer::ScreenRect(*Get<RectTransform>("BetTitle"));
    const Rect last = Pointer::ScreenRect(*Get<RectTransform>("Presets/Preset3"));
    EXPECT_LT(last.Max().x - title.min.x, window.y * 1.0f) << window.x << "x" << window.y;
    EXPECT_LE(last.Max().x, window.x) << window.x << "x" << window.y;
    Click("Back");
    RunFor(0.5s);
  }
}

// One save, one note; a new window size is told in it.
TEST_F(SettingPanelTest, ASaveRaisesOneNoteWhichTellsOfANewWindowSize) {
  Open();
  for (const char* size : {"Sizes/Size1", ""}) {
    Click(Words("Sound").In("Tabs"));
    Drag("Music/Slider/Handle", {-40, 0});
    Click(Words("General").In("Tabs"));
    if (*size) Click(size);
    Save();
    ASSERT_TRUE(Popups()->IsPopupVisible());
    EXPECT_TRUE(IsShown(WordsWith("settings are saved")));
    EXPECT_EQ(IsShown(WordsWith("The new window size")), *size != 0);
    Click(Words("OK"));
    RunFor(0.5s);
    EXPECT_FALSE(Popups()->IsPopupVisible()) << "a second note followed the first";
  }
}

// A clock that has been saved is no change to ask about on leaving.
TEST_F(SettingPanelTest, ASavedClockLeavesWithoutAsking) {
  Open();
  Click(Words("General").In("Tabs"));
  Click("TwelveHour/Switch");
  Save();
  Click(Words("OK"));
  RunFor(0.5s);
  EXPECT_TRUE(SwitchingDateTimeManager::Instance()->IsAmpmTime());
  Click("Back");
  RunFor(0.5s);
  EXPECT_FALSE(Popups()->IsPopupVisible()) << "the saved clock was asked about";
}

// The switch is named by the mark that the clock writes beside the time once it is on.
TEST_F(SettingPanelTest, TheClockSwitchNamesTheMarkItPutsBesideTheTime) {
  Open();
  Click(Words("General").In("Tabs"));
  Click("Utc/Switch");
  Save();
  Click(Words("OK"));
  RunFor(0.5s);
  const Ref<SwitchingDateTimeManager> clock = SwitchingDateTimeManager::Instance();
  ASSERT_TRUE(clock->IsGmtTime());
  const std::string mark = clock->GetGMTString("{0}");
  EXPECT_THAT(TextOf("Utc/Label"), testing::HasSubstr(mark));
}

TEST_F(SettingPanelTest, ACurrencyChosenInItsPopupIsShownAndStored) {
  Open();
  Click(Words("General").In("Tabs"));
  Click("Fiat/Switch");
  Click("Currency/Choice");
  Click(Words("EUR (€)"));
  Click(Words("OK").In("CurrencyPopup"));
  EXPECT_FALSE(IsShown("CurrencyPopup"));
  EXPECT_EQ(TextOf("Currency/Choice"), "EUR (€)");
  Save();
  EXPECT_EQ(StoredOptions::LoadOption().currency, CurrencySymbol::EUR);
}

TEST_F(SettingPanelTest, TheLanguageInUseChangesNothingAndAnotherAsksFirst) {
  Open();
  Click(Words("General").In("Tabs"));
  Click("Language/Choice");
  EXPECT_FALSE(IsClickable("Header/Back")) << "the choice of a language leaves the header uncovered";
  Click(Words("OK").In("LanguagePopup"));
  RunFor(0.5s);
  EXPECT_FALSE(Popups()->IsPopupVisible());

  Click("Language/Choice");
  Click(Words(Lang::ConvertLanguageToString(Lang::Language::kor)));
  Click(Words("OK").In("LanguagePopup"));
  EXPECT_TRUE(Popups()->IsPopupVisible());
  EXPECT_EQ(Lang::lang(), Lang::Language::eng);
}

class SelectionPopupTest : public UiTest {};

TEST_F(SelectionPopupTest, TheCurrencyPickerOffersPricedCurrenciesAndHandsOverTheChoice) {
  std::optional<CurrencySymbol> chosen;
  const auto popup = Popups()->ShowPopup<PopupSelectionCurrency>(
      kCurrencyPicker,
      {this, [&chosen](const Parameters& parameters) { chosen = ParameterAt<CurrencySymbol>(parameters); }});
  RunFor(0.5s);
  EXPECT_TRUE(IsShown(Words("KRW (₩)")));
  EXPECT_EQ(AllShown("Currencies/Choice").size(), 15u);
  for (const CurrencySymbol hidden : {CurrencySymbol::AED, CurrencySymbol::SAR, CurrencySymbol::IRR}) {
    EXPECT_FALSE(IsShown(Words(ExchangeRateForCoin::GetCurrencyTitle(hidden))));
  }
  popup->Select(CurrencySymbol::JPY);
  Click(Words("OK"));
  EXPECT_EQ(chosen, CurrencySymbol::JPY);
}

TEST_F(SelectionPopupTest, TheLanguagePickerOffersEveryLanguageAndNeedsNoAction) {
  const auto popup = Popups()->ShowPopup<PopupSelectionLanguage>(kLanguagePicker);
  RunFor(0.5s);
  EXPECT_EQ(AllShown("Languages/Choice").size(), NamesOf<Lang::Language>().Members().size());
  popup->Select(Lang::Language::jpn);
  Click(Words("OK"));
  RunFor(0.5s);
  EXPECT_FALSE(Popups()->IsPopupVisible());
}

}  // namespace
}  // namespace quellin
