#pragma once

#include "core/cache_object.h"
#include "fx/voice_scripts.h"

namespace quellin {

// The voice of one character. A dealer says `VoiceDealerType` lines and a player `VoicPlayerType` ones; each is silent
// for the other's.
class SoundPlayer final : public CacheObjectToken {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(m_voiceType); }

  // Takes effect with the next `InitAsync`.
  void SetVoiceType(VOICE_TYPE voiceType) { m_voiceType = voiceType; }
  // Takes a new copy of the voice type's script.
  void InitAsync();
  void SetSoundPack(int voicepackID, Gender gender);
  // Null, and logged, before there is a copy; null alone after `Clear`, which silences the character on purpose.
  AssetRef<VoicScriptDefault> SoundPack() const;
  void Clear() {
    m_soundPack = nullptr;
    m_cleared = true;
  }

  template <Enum Line>
  bool HasSound(Line type) const {
    const auto script = std::dynamic_pointer_cast<VoicScriptBase<Line>>(SoundPack());
    return script && script->HasClip(type);
  }

  // Takes the place of a line that still waits for its delay.
  Task<> PlayAsync(VoiceDealerType type, Seconds delaySec = 0s);
  Task<> PlayAsync(VoicPlayerType type, Seconds delaySec = 0s);

  // Only kept for the character's owner.
  int VoicePackID = 0;

 private:
  template <class Line>
  Task<> Say(Line type, Seconds delay);

  VOICE_TYPE m_voiceType = VOICE_TYPE::None;
  AssetRef<VoicScriptDefault> m_soundPack;
  // A seat that is leaving has its voice cleared while its hand may still be folded for it.
  bool m_cleared = false;
};

}  // namespace quellin
