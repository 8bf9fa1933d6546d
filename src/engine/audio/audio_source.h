#pragma once

#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace quellin {

// Plays one sound at a time. It goes by the real clock, whatever the time scale, and answers the same with or without
// a device. Deactivating it stops the sound.
class AudioSource final : public Component {
 public:
  void Describe(Fields& fields) override;

  const AssetRef<AudioClip>& Clip() const { return m_clip; }
  // Stops what was playing.
  void SetClip(AssetRef<AudioClip> clip);

  // Starts over, `offset` seconds into the clip. Without a clip, or while inactive, it stays silent.
  void Play(float offset = 0);
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip; 0 unless it plays.
  float Position() const;

  // 0..1
  float Volume() const { return m_volume; }
  void SetVolume(float volume);
  // A muted sound plays on unheard.
  bool IsMuted() const { return m_mute; }
  void SetMute(bool mute);
  // Switched off while it plays, the sound finishes the loop that it is in.
  bool Loops() const { return m_loop; }
  void SetLoop(bool loop);
  // Starts over each time it is activated.
  void SetPlayOnEnable(bool play) { m_playOnEnable = play; }

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnFieldsChanged() override { ApplyVolume(); }

  float HeardVolume() const { return m_mute ? 0 : Clamp01(m_volume); }
  void ApplyVolume();

  AssetRef<AudioClip> m_clip;
  float m_volume = 1;
  bool m_mute = false, m_loop = false, m_playOnEnable = false;

  // The real time at which the clip's start was played.
  std::optional<double> m_startedAt;
  std::unique_ptr<AudioDevice::Voice> m_voice;
};

}  // namespace quellin
