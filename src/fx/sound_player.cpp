/*
 * Speaks a character's lines from its own copy of a voice script, through the voice channels of
 * the sound manager.
 */
#include "fx/sound_player.h"

#include "core/debug.h"
#include "engine/base/errors.h"
#include "fx/sound_manager.h"

namespace quellin {

REGISTER_COMPONENT(SoundPlayer);

void SoundPlayer::InitAsync() {
  // Without a voice type, the script already held is kept.
  if (m_voiceType == VOICE_TYPE::None) return;
  const auto shared = VoicScriptDefault::Of(m_voiceType);
  m_soundPack = shared ? shared->Copy() : nullptr;
  m_cleared = false;
}

void SoundPlayer::SetSoundPack(int voicepackID, Gender gender) {
  if (!m_soundPack) InitAsync();
  if (m_soundPack) m_soundPack->SetSoundPack(voicepackID, gender);
}

AssetRef<VoicScriptDefault> SoundPlayer::SoundPack() const {
  if (!m_soundPack && !m_cleared) Debug::LogError("null:InitAsync 에서 초기화 해야함");
  return m_soundPack;
}

template <class Line>
Task<> SoundPlayer::Say(Line type, Seconds delay) {
  // Cancels the line that is still waiting, whose Delay then throws Cancelled and ends it unheard.
  // A line past its delay is already playing and is not stopped by this.
  ResetToken();
  try {
    co_await Delay(delay, Token());
  } catch (const Cancelled&) {
    co_return;
  }
  if (!m_soundPack) InitAsync();
  // The cast fails for a line of the other kind of character, or without a script, and nothing is
  // played.
  if (const auto script = std::dynamic_pointer_cast<VoicScriptBase<Line>>(m_soundPack)) {
    SoundManager::Instance()->PlayVoice(script->GetClipAsync(type));
  }
}

Task<> SoundPlayer::PlayAsync(VoiceDealerType type, Seconds delaySec) { return Say(type, delaySec); }
Task<> SoundPlayer::PlayAsync(VoicPlayerType type, Seconds delaySec) { return Say(type, delaySec); }

}  // namespace quellin
