/*
 * Stores option JSON in the player preferences, loads it back through StoredOptions and checks
 * what comes out, from the defaults to damaged and partial input. The sound options are also
 * followed into the sound manager: they are saved, applied to sources already playing, and applied
 * again after an engine restart. Saving and applying are separate calls, SaveOption first and then
 * InitCurrentOption.
 */
#include "data/stored_options.h"

#include "core/config.h"
#include "core/deployment.h"
#include "core/player_prefs.h"
#include "engine/assets/asset_store.h"
#include "fx/sound_manager.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using Option = StoredOptions::Option;

class StoredOptionsTest : public DataTest {
 protected:
  // Replaces the stored preference before loading, so a call also sets what later StoredOptions
  // calls in the same test see.
  static Option Read(std::string_view stored) {
    PlayerPrefs::SetString(PlayerPrefs::Key::SettingOption, stored);
    return StoredOptions::LoadOption();
  }
};

TEST_F(StoredOptionsTest, WritesTheDefaultsInTheStoredForm) {
  EXPECT_EQ(StoredOptions::LoadOption().ToJson(),
            R"({"graphicLevel":0,"language":0,"notificationFlag":4294967295,"isNotificationState":true,)"
            R"("musicValue":0.5,"soundValue":1,"voiceValue":1,"musicToggle":true,"soundToggle":true,)"
            R"("voiceToggle":true,"currencyToggle":false,"currency":2,"holdemTimeSetting":1,"resolutionType":2,)"
            R"("selectedBetCustom":[2,4,6,10]})");
  EXPECT_EQ(Read(Option::DEFAULT_VALUE()), Option::Defaults());

  // Defaults() follows the flag at the time of the call: without it the sound level was 1 and the
  // voice toggle on.
  Config::Current().BRINDLE_BUILD = true;
  EXPECT_EQ(Option::Defaults().soundValue, 0);
  EXPECT_FALSE(Option::Defaults().voiceToggle);
}

TEST_F(StoredOptionsTest, FillsInWhatIsMissingOrUnusable) {
  // One value of the wrong type, as in the last string, discards the whole text and not just its
  // field.
  for (const char* unreadable : {"", "{", "null", "[1]", R"({"musicValue":"loud"})"})
    EXPECT_EQ(Read(unreadable), Option::Defaults()) << unreadable;

  // In text that does parse, an absent number becomes 0, not its default: music reads 0 instead of
  // 0.5. Enum values out of range (9 and 40) and a null bet list do fall back, while an empty list
  // is kept as a valid choice.
  const Option sparse = Read(R"({"soundValue":0.25,"graphicLevel":9,"resolutionType":40,"selectedBetCustom":null})");
  EXPECT_EQ(sparse.soundValue, 0.25f);
  EXPECT_EQ(sparse.musicValue, 0);
  EXPECT_EQ(sparse.graphicLevel, GraphicSetting::Default);
  EXPECT_EQ(sparse.resolutionType, RESOLUTION_TYPE::STANDALONE_2);
  EXPECT_EQ(sparse.selectedBetCustom, StoredOptions::DEFAULT_BET);
  EXPECT_TRUE(Read(R"({"selectedBetCustom":[]})").selectedBetCustom.empty());
}

TEST_F(StoredOptionsTest, ComparesAllButTheLanguageAndRemindsOnlyAtHoldem) {
  Option other = Option::Defaults();
  other.language = Lang::Language::kor;
  EXPECT_TRUE(other.Equals(Option::Defaults()));
  // The same four bets in another order count as a different option.
  other.selectedBetCustom = {4, 2, 6, 10};
  EXPECT_FALSE(other.Equals(Option::Defaults()));

  // Called for its side effect: CallCheckPlayTime works from the stored setting. With setting 0, a
  // time of 5 gives 0 and 4 gives -1.
  Read(R"({"holdemTimeSetting":0})");
  EXPECT_EQ(StoredOptions::CallCheckPlayTime(5), 0);
  EXPECT_EQ(StoredOptions::CallCheckPlayTime(4), -1);
}

TEST_F(StoredOptionsTest, VolumesAndMutesChangeLiveAndSurviveARestart) {
  const auto playEffect = [] { return SoundManager::GetInstance()->PlayFX(SOUND_TYPE::FX_GetCoin, true); };
  const auto sourceOf = [](std::string_view address, auto play) {
    const auto clip = Assets().Load<AudioClip>(address);
    play(clip);
    // Finds the music's source by the clip it holds; the result is a null Ref if no source has it.
    for (const auto source : SoundManager::Instance()->GetComponentsInChildren<AudioSource>()) {
      if (source->Clip() == clip) return source;
    }
    return Ref<AudioSource>();
  };
  const auto playAll = [&] {
    const Ref<SoundManager> sound = SoundManager::GetInstance();
    return std::array{sourceOf("fx/sounds/BGM_Home.sound", [&](auto clip) { sound->PlayBGM(clip); }), playEffect(),
                      sound->PlayVoice(Assets().Load<AudioClip>("fx/sounds/FX_ChipsClick.sound"))};
  };
  const auto expectChosenLevels = [](const std::array<Ref<AudioSource>, 3>& playing) {
    const auto [music, effect, voice] = playing;
    EXPECT_EQ(music->Volume(), 0.2f);
    EXPECT_TRUE(music->IsMuted());
    EXPECT_EQ(effect->Volume(), 0.4f);
    EXPECT_FALSE(effect->IsMuted());
    EXPECT_EQ(voice->Volume(), 0.6f);
    EXPECT_TRUE(voice->IsMuted());
  };

  const auto playing = playAll();
  Option option = StoredOptions::LoadOption();
  // Assigns just the SoundOptions base, leaving the other loaded options alone. The toggles mean
  // "on", so false, true, false must show up as muted, audible, muted.
  static_cast<SoundOptions&>(option) = {0.2f, 0.4f, 0.6f, false, true, false};
  StoredOptions::SaveOption(option);
  StoredOptions::InitCurrentOption();
  expectChosenLevels(playing);

  // The sources are played afresh after the restart, so their levels can come only from what was
  // saved.
  RestartEngine();
  Await(LoadAllTables());
  expectChosenLevels(playAll());
}

}  // namespace
}  // namespace quellin
