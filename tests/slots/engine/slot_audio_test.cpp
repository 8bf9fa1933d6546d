/*
 * Checks how a machine's audio maps effect keys to sounds, overlaps and ends effect players,
 * remembers its music and applies volumes and mutes. The audio is made from the default template
 * and reads its settings in Init. Effects are watched through the players under the FX object that
 * carry the key as their name, while music runs on one source of its own. Time is moved on by
 * hand, so a clip's end can be hit to within hundredths of a second.
 */
#include "slots/engine/symbols/slot_audio.h"

#include <gtest/gtest.h>

#include "core/player_prefs.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "slots/engine/resources/slot_resources.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class SlotAudioTest : public EngineTest {
 protected:
  Ref<iAudio> MakeAudio(std::string_view options = R"({"musicValue": 0.5, "musicToggle": true,
                                                       "soundValue": 0.75, "soundToggle": true})") {
    // The options have to be stored before Init, which takes the first volumes and mutes from
    // them. A second call in one test replaces them for the next audio made.
    PlayerPrefs::SetString(PlayerPrefs::Key::SettingOption, std::string(options));
    const Ref<iAudio> audio = Instantiate(LoadTemplate(SlotResources::kDefaultAudio))->GetComponent<iAudio>();
    audio->Init();
    return audio;
  }

  // The players of a key that are sounding now.
  static std::vector<Ref<AudioSource>> Sounding(const Ref<iAudio>& audio, std::string_view key) {
    std::vector<Ref<AudioSource>> found;
    for (const Ref<AudioSource>& source : audio->Object()->Find("FX")->GetComponentsInChildren<AudioSource>()) {
      if (source->IsPlaying() && source->Object()->Name() == key) found.push_back(source);
    }
    return found;
  }
};

TEST(SlotAudioKeys, EffectsOfAKindShareOneSound) {
  // The kind is found anywhere in the key, not just at its start: big_ufx_winbox_dissolve holds
  // ufx_winbox but not ufx_dissolve, so it sounds as a win box. A key of no known kind, the empty
  // one included, comes back unchanged.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ufx_winbox", "ufx_winbox"},
      {"ufx_winbox_big_S_2x3", "ufx_winbox"},
      {"ufx_dissolve_W", "ufx_dissolve"},
      {"ufx_convert_long", "ufx_convert"},
      {"big_ufx_winbox_dissolve", "ufx_winbox"},
      {"reel_stop", "reel_stop"},
      {"", ""},
  };
  for (const auto& [key, base] : cases) EXPECT_EQ(iAudio::BaseFxKey(key), base) << key;
}

TEST_F(SlotAudioTest, AnEffectSoundOverlapsItselfAndEachPlayerGoesBackWhenItsClipHasEnded) {
  const Ref<iAudio> audio = MakeAudio();
  audio->Play("ufx_winbox_big");
  EXPECT_TRUE(audio->IsActive("ufx_winbox_S")) << "every win-box effect sounds as the one win box";
  EXPECT_FALSE(audio->IsActive("reel_stop"));

  audio->Play("reel_stop");
  RunFor(0.05s);
  audio->Play("reel_stop");
  ASSERT_EQ(Sounding(audio, "reel_stop").size(), 2u) << "a second landing does not cut the first short";
  const float length = Sounding(audio, "reel_stop").front()->Clip()->Length();
  // The first player started 0.05 s before the second. After a further length - 0.02 it stands at
  // length + 0.03 and has ended, while the second is still 0.02 short of its end. The next 0.1 s
  // ends that one too.
  RunFor(Seconds(length - 0.02f));
  EXPECT_EQ(Sounding(audio, "reel_stop").size(), 1u) << "the older one is back in its pool first";
  RunFor(0.1s);
  EXPECT_FALSE(audio->IsActive("reel_stop"));

  audio->Play("reel_start");
  // Three clip lengths are well past the point where a sound that plays once would have gone back.
  RunFor(Seconds(Sounding(audio, "reel_start").front()->Clip()->Length() * 3));
  EXPECT_TRUE(audio->IsActive("reel_start")) << "a looping sound plays until it is stopped";
  audio->Stop("reel_start");
  // A second stop finds nothing sounding and must do no harm.
  audio->Stop("reel_start");
  EXPECT_FALSE(audio->IsActive("reel_start"));

  audio->Play("no_such_sound");
  audio->Stop("no_such_sound");
  EXPECT_FALSE(audio->IsActive("no_such_sound"));
}

TEST_F(SlotAudioTest, MusicStartsOverWhenAskedAgainButAResumeLeavesItPlaying) {
  const Ref<iAudio> audio = MakeAudio();
  const Ref<AudioSource> music = audio->MusicSource();
  audio->RePlayMusic();
  EXPECT_FALSE(music->IsPlaying()) << "no music was ever started";

  audio->PlayMusic(iAudio::BGM_BASE);
  RunFor(1s);
  ASSERT_TRUE(audio->IsPlayingBGM(iAudio::BGM_BASE));
  audio->RePlayMusic();
  EXPECT_GT(music->Position(), 0.9f) << "resuming music that plays changes nothing";
  audio->PlayMusic(iAudio::BGM_BASE);
  EXPECT_LT(music->Position(), 0.1f) << "asking for it again starts it over";

  audio->PlayMusic("no_such_music");
  EXPECT_TRUE(audio->IsPlayingBGM(iAudio::BGM_BASE)) << "a key without music leaves the current one on";
  audio->PlayMusic(iAudio::BGM_FREESPIN);
  EXPECT_TRUE(audio->IsPlayingBGM(iAudio::BGM_FREESPIN));
  EXPECT_FALSE(audio->IsPlayingBGM(iAudio::BGM_BASE));

  audio->StopMusic();
  EXPECT_FALSE(music->IsPlaying());
  // Stopping keeps the key of the last music, so a resume needs no argument. That key is the free
  // spin one, as the unknown key asked for earlier did not replace anything.
  audio->RePlayMusic();
  EXPECT_TRUE(audio->IsPlayingBGM(iAudio::BGM_FREESPIN)) << "a win popup's close brings back the feature's music";
}

TEST_F(SlotAudioTest, VolumesAndMutesFollowTheStoredOptionsTheSettingsAndTheMiniSlot) {
  // The volumes in this test are sums of powers of two, which a float holds exactly, so they can
  // be compared with EXPECT_EQ.
  const Ref<iAudio> quiet = MakeAudio(R"({"musicValue": 0.5, "musicToggle": false, "soundValue": 0.75,
                                          "soundToggle": true})");
  EXPECT_TRUE(quiet->MusicSource()->IsMuted()) << "the stored music toggle is off";
  EXPECT_EQ(quiet->MusicSource()->Volume(), 0.5f);

  const Ref<iAudio> audio = MakeAudio();
  audio->PlayMusic(iAudio::BGM_BASE);
  audio->Play("win_text");
  const Ref<AudioSource> early = Sounding(audio, "win_text").front();
  EXPECT_EQ(early->Volume(), 0.75f);
  EXPECT_FALSE(early->IsMuted());

  audio->UpdateFx(0.25f, false);
  audio->UpdateBgm(0.125f, false);
  EXPECT_EQ(early->Volume(), 0.25f) << "a player already sounding follows the settings";
  EXPECT_EQ(audio->MusicSource()->Volume(), 0.125f);

  audio->SetDivisionMute(true, true);
  audio->Play("cascade");
  // Covers a player that was sounding before the mute, one started under it and the music: a new
  // player has to take on the current mute as well as the current volume.
  for (const Ref<AudioSource>& source : {early, Sounding(audio, "cascade").front(), audio->MusicSource()}) {
    EXPECT_TRUE(source->IsMuted()) << source->Object()->Name();
  }
  EXPECT_EQ(Sounding(audio, "cascade").front()->Volume(), 0.25f) << "the volumes are kept for when it is shown again";
  audio->SetDivisionMute(false, false);
  EXPECT_FALSE(audio->MusicSource()->IsMuted());
  EXPECT_FALSE(early->IsMuted());
}

}  // namespace
}  // namespace quellin
