/*
 * Exercises the sound manager, the speakers that say voice lines and the command that picks a
 * voice pack, judging them by which audio sources play and how. The fixture instantiates the
 * template of persistent objects, and the manager is then reached through Sounds(). Its child
 * sources are the channels: one for music, three that take turns for voices and a pool that grows
 * for effects. Time moves only as a test steps it, so the order of playing, fading and waiting
 * decides what is heard.
 */
#include "core/config.h"
#include "core/deployment.h"
#include "core/player_prefs.h"
#include "data/assets/persistent_object_manager.h"
#include "data/csv/avatar_scripts.h"
#include "data/csv/script_data_loader.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/serialize.h"
#include "fx/music_player.h"
#include "fx/sound_manager.h"
#include "fx/sound_player.h"
#include "fx/voice_pack_command.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

class SoundTest : public EngineTest {
 protected:
  SoundTest() { Instantiate(LoadTemplate(PersistentObjectManager::kTemplate)); }

  // The manager does not exist before the first call, and until then Instance() logs an error and
  // gives null. Preferences that it should start with must be stored earlier.
  static Ref<SoundManager> Sounds() { return SoundManager::GetInstance(); }
  static Ref<AudioSource> Channel(std::string_view name) {
    return Sounds()->Object()->Find(name)->GetComponent<AudioSource>();
  }
  // Ends within 1.1 seconds, which the test of the pool relies on when it waits for effects to
  // finish.
  static AssetRef<AudioClip> Clip() { return Assets().Load<AudioClip>("tests/audio/second.sound"); }

  static std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const auto source : Sounds()->GetComponentsInChildren<AudioSource>()) {
      if (source->IsPlaying()) names.push_back(source->Clip()->name);
    }
    return names;
  }

  // Fetches the manager first so that it exists before the speaker is used. The type is set before
  // InitAsync, which prepares the speaker; one that never ran it logs an error when asked for a
  // line.
  Ref<SoundPlayer> MakeSpeaker(VOICE_TYPE type) {
    Sounds();
    const auto speaker = Make<SoundPlayer>();
    speaker->SetVoiceType(type);
    speaker->InitAsync();
    return speaker;
  }
};

TEST_F(SoundTest, EverySoundTypeDealerLineAndPackLineIsHeard) {
  ScriptDataLoader::LoadNow();
  for (const SOUND_TYPE type : EnumValues<SOUND_TYPE>()) {
    EXPECT_EQ(static_cast<bool>(Sounds()->PlayFX(type)), type != SOUND_TYPE::None) << EnumName(type);
  }
  for (const VOICE_TYPE voice : EnumValues<VOICE_TYPE>()) {
    for (const VoiceDealerType line : EnumValues<VoiceDealerType>()) {
      const auto source = Sounds()->PlayDealerVoiceAsync(voice, line);
      // Only the dealers' voice types have these lines. For other types there may be no source at
      // all, so it is tested before it is asked whether it plays.
      ASSERT_EQ(source && source->IsPlaying(), EnumName(voice).starts_with("DEALER"))
          << EnumName(voice) << EnumName(line);
    }
  }
  for (const VoiceScriptData& row : GetScript<VoiceScript>()->GetList()) {
    VoicePack pack;
    pack.SetVoicePack(row.VoiceID, row.Gender);
    EXPECT_TRUE(pack.GetClipAsync(row.ID)) << row.ID;
  }
}

TEST_F(SoundTest, StartsWithTheStoredOptions) {
  ExpectError("Instance Is Null");
  EXPECT_FALSE(SoundManager::Instance());
  PlayerPrefs::SetString(PlayerPrefs::Key::SettingOption,
                         R"({"language": 0, "soundValue": 0.25, "soundToggle": false})");
  const auto source = Sounds()->PlayFX(Clip(), false, 0.45f);
  EXPECT_EQ(source->Volume(), 0.25f);
  EXPECT_TRUE(source->IsMuted());
  EXPECT_NEAR(source->Position(), 0.45f, 1e-4f);
  // A loop ignores the starting position, so the same 0.45 that the single sound honoured gives 0
  // here.
  EXPECT_EQ(Sounds()->PlayFX(Clip(), true, 0.45f)->Position(), 0);
}

TEST_F(SoundTest, ThePoolGrowsOnlyWhenAllAreBusyAndReusesTheOldest) {
  Ref<AudioSource> last;
  // Only the first effect loops. All eleven sound at once, so the last one needs an eleventh
  // source, Effect_10. After the wait Effect_0 is still busy, which makes Effect_1 the oldest one
  // free.
  for (int i = 0; i < 11; ++i) last = Sounds()->PlayFX(Clip(), i == 0);
  EXPECT_EQ(last->Object()->Name(), "Effect_10");
  RunFor(1.1s);
  EXPECT_EQ(Sounds()->PlayFX(Clip())->Object()->Name(), "Effect_1");

  Sounds()->PlayBGM(Clip());
  Sounds()->PlayVoice(Clip());
  Sounds()->StopAllFx();
  // The music and the voice are the two left, since StopAllFx stops effects alone.
  EXPECT_EQ(Playing().size(), 2u);
}

TEST_F(SoundTest, AFadedLoopIsReclaimedAndAFadeNeverReachesTheNextSound) {
  const auto loop = Sounds()->PlayFX(Clip(), true);
  Sounds()->FadeOutFX(loop, 0.5s);
  RunFor(0.6s);
  EXPECT_TRUE(loop->IsPlaying() && SoundManager::IsCompleteFadeSound(loop));
  // A new effect stops loops that have faded out. A loop never ends by itself, so it would
  // otherwise hold its source for good.
  const auto cut = Sounds()->PlayFX(Clip());
  EXPECT_FALSE(loop->IsPlaying());

  Sounds()->FadeOutFX(cut, 5s);
  Sounds()->StopAllFx();
  while (Sounds()->PlayFX(Clip()) != cut) continue;
  RunFor(0.5s);
  EXPECT_EQ(cut->Volume(), 1);
}

// An effect handed to a caller plays from its start, loop or not; a fade that is called off gives it back its volume.
TEST_F(SoundTest, AnEffectHandedToACallerAndAFadeCalledOff) {
  std::vector<Ref<AudioSource>> handed;
  const Callback<void(Ref<AudioSource>)> take(this, [&](Ref<AudioSource> source) { handed.push_back(source); });
  Sounds()->PlayFXCallBack(take, SOUND_TYPE::FX_GameWin, true);
  Sounds()->PlayFXCallBack(take, SOUND_TYPE::FX_CoinUpdate);
  Sounds()->PlayFXCallBack(take, SOUND_TYPE::None);
  // The callback runs for None as well, with a null source, so a caller has to check what it is
  // given.
  ASSERT_EQ(handed.size(), 3u);
  for (int i : {0, 1}) {
    ASSERT_TRUE(handed[i]);
    EXPECT_TRUE(handed[i]->IsPlaying());
    EXPECT_NEAR(handed[i]->Position(), 0, 1e-3f);
    EXPECT_EQ(handed[i]->Loops(), i == 0);
  }
  EXPECT_FALSE(handed[2]) << "no clip, no sound";

  Sounds()->SetSoundVolum(0.8f);
  const Ref<AudioSource> loop = handed[0];
  Sounds()->FadeOutFX(loop, 1s);
  RunFor(0.5s);
  // Half of a one-second fade from 0.8 leaves 0.4.
  EXPECT_NEAR(loop->Volume(), 0.4f, 0.02f);
  Sounds()->EndFadeOutFX(loop);
  EXPECT_EQ(loop->Volume(), 0.8f);
  RunFor(1s);
  EXPECT_EQ(loop->Volume(), 0.8f) << "the fade no longer runs";
  // Null must be accepted, because a caller may hold the empty result of a type without a sound.
  Sounds()->EndFadeOutFX(nullptr);
}

// A player's line said by the sound manager comes from the pack last chosen on that voice type's shared asset.
TEST_F(SoundTest, APlayersLineOnAVoiceChannelComesFromThePackOfItsVoiceType) {
  ScriptDataLoader::LoadNow();
  const auto shared = std::dynamic_pointer_cast<VoicePlayer>(VoicScriptDefault::Of(VOICE_TYPE::PLAYER_W_0));
  ASSERT_TRUE(shared);
  shared->SetSoundPack(2, Gender::Woman);
  EXPECT_EQ(Sounds()->PlayPlayerVoiceAsync(VOICE_TYPE::PLAYER_W_0, VoicPlayerType::Raise), Channel("Voice0"));
  EXPECT_THAT(Playing(), ElementsAre("woman_2_Raise"));
  EXPECT_FALSE(Sounds()->PlayPlayerVoiceAsync(VOICE_TYPE::DEALER_W_0, VoicPlayerType::Raise)) << "a dealer's type";
  // The refused line before this took no turn, so this one goes to Voice1.
  EXPECT_EQ(Sounds()->PlayPlayerVoiceAsync(VOICE_TYPE::PLAYER_W_0, VoicPlayerType::Fold, true), Channel("Voice1"));
  EXPECT_TRUE(Channel("Voice1")->Loops());
}

TEST_F(SoundTest, MusicFadesLinearlyAndTwoFadesDoNotSilenceTheNextTrack) {
  Step();
  Sounds()->PlayBGM(Clip());
  Sounds()->FadeOutBGM();
  Step(30);
  // Music plays at 0.5, so 30 steps are half of the fade. After 31 more it is silent, yet the
  // source still counts as playing.
  EXPECT_NEAR(Channel("Music")->Volume(), 0.25f, 1e-3f);
  Step(31);
  EXPECT_TRUE(Sounds()->IsCompleteFadeSoundBGM() && Channel("Music")->IsPlaying());

  Sounds()->PlayBGM(Clip());
  Sounds()->FadeOutBGM();
  Sounds()->FadeOutBGM();
  // Starting a track has to call off both fades; one left over would pull the volume below 0.5
  // during the two seconds that follow.
  Sounds()->PlayBGM(Clip());
  RunFor(2s);
  EXPECT_EQ(Channel("Music")->Volume(), 0.5f);
  // A fade of no length is complete at once, without a step.
  Sounds()->FadeOutBGM(0s);
  EXPECT_TRUE(Sounds()->IsCompleteFadeSoundBGM());
}

TEST_F(SoundTest, VoicesTakeTurnsAndAllFollowTheSettings) {
  for (const char* name : {"Voice0", "Voice1", "Voice2", "Voice0"})
    EXPECT_EQ(Sounds()->PlayVoice(Clip()), Channel(name));
  Sounds()->SetVoiceMute(true);
  Sounds()->SetVoiceVolum(0.3f);
  for (const char* name : {"Voice0", "Voice1", "Voice2"})
    EXPECT_TRUE(Channel(name)->IsMuted() && Channel(name)->Volume() == 0.3f);
  // The voice channels are numbered from 0 to 2, so asking for 3 gives no source.
  EXPECT_FALSE(Sounds()->PlayVoice(Clip(), false, 3));
}

TEST_F(SoundTest, ANewerLineOrDestructionCancelsTheOneThatWaits) {
  const auto dealer = MakeSpeaker(VOICE_TYPE::DEALER_M_0), leaver = MakeSpeaker(VOICE_TYPE::DEALER_W_3);
  dealer->Start(dealer->PlayAsync(VoiceDealerType::HoldemBet, 0.5s));
  leaver->Start(leaver->PlayAsync(VoiceDealerType::HoldemFold, 0.5s));
  RunFor(0.2s);
  // Asked for at 0.2 seconds with a wait of 0.5, this line is due at 0.7. At 0.65 the two earlier
  // lines, due at 0.5, must not have sounded; at 0.75 only this one plays.
  dealer->Start(dealer->PlayAsync(VoiceDealerType::HoldemCall, 0.5s));
  leaver->Object()->Destroy();
  RunFor(0.45s);
  EXPECT_TRUE(Playing().empty());
  RunFor(0.1s);
  EXPECT_THAT(Playing(), ElementsAre("dealer_man_HoldemCall"));
}

TEST_F(SoundTest, EachPlayerSpeaksFromAPackOfTheirOwn) {
  ScriptDataLoader::LoadNow();
  // Both speakers have the same voice type, yet a pack set on the first must not reach the second.
  const auto first = MakeSpeaker(VOICE_TYPE::PLAYER_W_0), second = MakeSpeaker(VOICE_TYPE::PLAYER_W_0);
  first->SetSoundPack(2, Gender::Woman);
  EXPECT_TRUE(first->HasSound(VoicPlayerType::Raise));
  EXPECT_FALSE(first->HasSound(VoiceDealerType::HoldemRaise));
  EXPECT_FALSE(second->HasSound(VoicPlayerType::Raise));
  Await(first->PlayAsync(VoicPlayerType::Raise));
  EXPECT_THAT(Playing(), ElementsAre("woman_2_Raise"));
}

// A seat that leaves has its voice cleared, and the hand it leaves may still fold for it.
TEST_F(SoundTest, AClearedVoiceIsSilentAndOnlyOneNeverMadeIsLogged) {
  ScriptDataLoader::LoadNow();
  const auto leaver = MakeSpeaker(VOICE_TYPE::PLAYER_W_0);
  leaver->SetSoundPack(2, Gender::Woman);
  leaver->Clear();
  EXPECT_FALSE(leaver->HasSound(VoicPlayerType::Raise));
  leaver->SetSoundPack(2, Gender::Woman);
  EXPECT_TRUE(leaver->HasSound(VoicPlayerType::Raise));
  // Asking a cleared speaker for a line is an ordinary case and must not log an error, unlike
  // asking one that was never initialised.
  EXPECT_EQ(ErrorsLogged(), 0u);

  ExpectError("null:InitAsync 에서 초기화 해야함");
  EXPECT_FALSE(Make<SoundPlayer>()->HasSound(VoicPlayerType::Raise));
}

TEST_F(SoundTest, AnEditionPlaysItsOwnHomeMusic) {
  // Set before the step in which the player starts, as the flag decides which track the plain
  // BGM_Home in its field turns into.
  Config::Current().BRINDLE_BUILD = true;
  const auto player = Make<MusicPlayer>();
  Value fields;
  fields.Append("m_BgmType", "BGM_Home");
  ReadInto(fields, *player);
  Step();
  EXPECT_THAT(Playing(), ElementsAre("BGM_Home_Brindle"));
}

// Adds up rows until the view is cleared. A count of 11 in both passes below therefore shows that
// the view was emptied in between; otherwise the second would read 22.
struct CountingViewer final : Tracked, IVoicePackViewer {
  void ClearScrollView() override { rows = 0; }
  void SetSoundPack(int, Gender) override {}
  void UpdateUI(const std::vector<const VoiceScriptData*>& shown) override { rows += shown.size(); }

  size_t rows = 0;
};

TEST_F(SoundTest, PickingAPackOpensTheViewerAtHomeAndPlaysALineElsewhere) {
  ScriptDataLoader::LoadNow();
  const auto panel = SceneObject::Create("Panel"), preview = SceneObject::Create("Preview");
  CountingViewer viewer;
  VoicePackEventReceiver receiver(panel, &viewer, Sounds());
  // Home comes first because it expects silence on Voice0, where the line played in the other pass
  // could still be sounding.
  for (const bool isAtHome : {true, false}) {
    VoicePackCellCommand command(&receiver, isAtHome, preview);
    command.SetSoundPack(1, Gender::Man);
    EXPECT_EQ(command.Execute(), ACTION_RESULT::SUCCESS);
    EXPECT_EQ(panel->IsActive(), isAtHome);
    EXPECT_NE(preview->IsActive(), isAtHome);
    EXPECT_NE(Channel("Voice0")->IsPlaying(), isAtHome);
    EXPECT_EQ(viewer.rows, 11u);

    // A pack that does not exist fails in both places and leaves the panel closed and the preview
    // shown, even at home, where the panel had just been opened.
    command.SetSoundPack(-1, Gender::Man);
    EXPECT_EQ(command.Execute(), ACTION_RESULT::FAILED);
    EXPECT_TRUE(!panel->IsActive() && preview->IsActive());
  }
}

}  // namespace
}  // namespace quellin
