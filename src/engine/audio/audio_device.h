#pragma once

#include <future>
#include <memory>

namespace quellin {

class AudioClip;

// Makes sounds heard. It only mirrors the audio sources, which keep their own time, so nothing depends on having one.
class AudioDevice {
 public:
  // A sound being played. Destroying it silences the sound.
  class Voice {
   public:
    virtual ~Voice() = default;
    virtual void SetVolume(float volume) = 0;
  };

  virtual ~AudioDevice() = default;

  // Null when the sound cannot be played.
  virtual std::unique_ptr<Voice> Play(std::shared_ptr<const AudioClip> clip, float offset, bool loop, float volume) = 0;

  // Null, which is how a program starts, when all is silent.
  static const std::shared_ptr<AudioDevice>& Current();
  static void SetCurrent(std::shared_ptr<AudioDevice> device);
  // A device still being opened elsewhere: the first sound played waits for it, and nothing else does.
  static void SetCurrent(std::future<std::shared_ptr<AudioDevice>> opening);
};

// The machine's speakers; null, with a warning, when it has none.
std::shared_ptr<AudioDevice> OpenSpeakers();

}  // namespace quellin
