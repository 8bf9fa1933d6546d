#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quellin {

class AudioSource;
class SlotMemoryPool;

// One clip of a machine's audio, under the key that the engine and the effects play it by.
struct iAudioItem {
  std::string key;
  AssetRef<AudioClip> clip;
  // Effects only: music always loops.
  bool isLoop = false;

  RECORD_FIELDS(key, clip, isLoop)
};

// The inactive player of one effect key, which its pool copies, and its clip's length in seconds.
struct iAudioFXItem {
  Ref<SceneObject> original;
  float time = 0;
};

// A machine's music and sound effects, by key. One music track plays at a time; every effect sound is a pooled
// player, so a key may overlap itself. Both follow the player's stored sound options and the settings window, and can
// be silenced as a whole while the machine is shown small.
class iAudio final : public Component {
 public:
  static constexpr std::string_view BGM_BASE = "bgm_base";
  static constexpr std::string_view BGM_FREESPIN = "bgm_freespin";
  static constexpr std::string_view CLICK_BUTTON = "click_button";
  static constexpr std::string_view BANK_ROLL = "bank_roll";
  static constexpr std::string_view REEL_START = "reel_start";
  static constexpr std::string_view REEL_STOP = "reel_stop";
  static constexpr std::string_view REEL_NEARMISS = "reel_nearmiss";
  static constexpr std::string_view REEL_CASCADE = "cascade";
  static constexpr std::string_view WIN_TEXT = "win_text";
  static constexpr std::string_view WHEEL_START = "wheel_start";
  static constexpr std::string_view WHEEL_RESULT = "wheel_result";

  // Returns its player to the pool once the clip has had time to end.
  class AutoRelease final : public Component {
   public:
    void Describe(Fields& fields) override;
    void Init(Ref<SlotMemoryPool> pool, std::string key, float time);

   private:
    void OnEnable() override;
    Routine CloseLater();
    void AutoClose();

    Ref<SlotMemoryPool> _pool;
    std::string _key;
    float _time = 0;
  };

  // Keeps its player at the audio's effect volume and mute.
  class AutoVolume final : public Component {
   public:
    void Describe(Fields& fields) override;
    void init(Ref<iAudio> audio, Ref<AudioSource> source);

   private:
    void OnEnable() override;
    void UpdateVolume();
    void Apply(float volume, bool mute);

    Ref<iAudio> _audio;
    Ref<AudioSource> _audioSource;
    bool m_following = false;
  };

  void Describe(Fields& fields) override;

  // Builds the players and connects the settings; once, and before any other call does it.
  void Init();
  void SetVolume();
  // Ignored while the machine is a mini-slot or on a split screen.
  void UpdateBgm(float volume, bool mute);
  void UpdateFx(float volume, bool mute);
  void SetDivisionMute(bool isBgmMute, bool isFxMute);

  // The key an effect's sound is stored under: every win-box, dissolve and convert effect shares one sound each.
  static std::string_view BaseFxKey(std::string_view key);
  // A key without a sound does nothing.
  void Play(std::string_view key);
  bool IsActive(std::string_view key);
  // Stops the oldest sounding player of the key.
  void Stop(std::string_view key);

  // Starts the key's music from its beginning; a key without music leaves the current one playing.
  void PlayMusic(std::string_view key);
  // Pauses the music.
  void StopMusic();
  // The music last started, again from its beginning, unless it still plays.
  void RePlayMusic();
  bool IsPlayingBGM(std::string_view key) const;
  // The key of the music last started.
  const std::string& CurrentMusic() const { return _curBgmKey; }

  float FxVolume() const { return _fxVolume; }
  bool IsFxMute() const { return _fxMute; }
  Ref<AudioSource> MusicSource() const { return _audioSourceBGM; }

  Event<float, bool> _onUpdateBgm, _onUpdateFx;

 private:
  void OnDestroy() override;
  void CreateAudioSource();
  void CreateAudioSourceFX(Ref<SceneObject> root, Ref<SceneObject> rootOriginal, const std::vector<iAudioItem>& list);
  void ApplyMusic(float volume, bool mute);

  std::vector<iAudioItem> _bgm, _fxCommon, _fxMinigame, _fxAdd;
  std::map<std::string, iAudioItem, std::less<>> _dicBGM;
  std::map<std::string, iAudioFXItem, std::less<>> _dicFX;
  Ref<AudioSource> _audioSourceBGM;
  std::string _curBgmKey;
  Ref<SlotMemoryPool> _poolFX;
  float _bgmVolume = 1, _fxVolume = 1;
  bool _bgmMute = false, _fxMute = false;
  bool m_initialised = false;
};

}  // namespace quellin
