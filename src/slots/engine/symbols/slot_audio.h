#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace quellin {

class AudioClip;
class AudioSource;

// The machine's sounds, by key: the clip "slots/shared/sounds/<key>", or the machine's own of that name. A key
// without a clip is silent. Keys that begin with "bgm" are music: one of them plays at a time, looping.
class iAudio final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Play(std::string_view key, bool loop = false);
  void Stop(std::string_view key);
  bool IsPlaying(std::string_view key) const;
  // Starts the music of the key from its beginning, in place of the music playing; a key without music changes
  // nothing.
  void PlayMusic(std::string_view key);
  // Stops the music; `RePlayMusic` starts it again.
  void StopMusic();
  // Starts the music last played again, unless it is playing.
  void RePlayMusic();
  bool IsPlayingBGM(std::string_view key) const;
  const std::string& CurrentMusic() const { return _curBgmKey; }
  // The machine plays on unheard: its music and its other sounds apart.
  void SetDivisionMute(bool music, bool effects);

  std::string soundFolder = "slots/shared/sounds";

 private:
  Ref<AudioSource> SourceOf(std::string_view key);
  static bool IsMusic(std::string_view key) { return key.starts_with("bgm"); }

  std::map<std::string, Ref<AudioSource>, std::less<>> m_sources;
  std::string _curBgmKey;
  bool m_musicMuted = false, m_effectsMuted = false;
};

}  // namespace quellin
