#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace quellin {

class AudioClip;
class AudioSource;

// The machine's sounds, by key: the clip "slots/shared/sounds/<key>", or the machine's own of that name. A key
// without a clip is silent.
class iAudio final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Play(std::string_view key, bool loop = false);
  void Stop(std::string_view key);
  bool IsPlaying(std::string_view key) const;
  void StopMusic();
  void RePlayMusic();
  // The machine plays on unheard: its music ("bgm") and its other sounds apart.
  void SetDivisionMute(bool music, bool effects);

  std::string soundFolder = "slots/shared/sounds";

 private:
  Ref<AudioSource> SourceOf(std::string_view key);

  std::map<std::string, Ref<AudioSource>, std::less<>> m_sources;
  bool m_musicMuted = false, m_effectsMuted = false;
};

}  // namespace quellin
