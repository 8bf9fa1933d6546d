#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/asset.h"

namespace quellin {

// How a WAV file's samples are written.
struct SampleForm {
  int encoding = 0;  // 1 for whole numbers
  int channels = 0, rate = 0, bits = 0;

  bool operator==(const SampleForm&) const = default;
};

// The form that the content build writes its sounds in, which the speakers play as it is stored.
inline constexpr SampleForm kStoredForm{.encoding = 1, .channels = 2, .rate = 32000, .bits = 16};

class AudioClip final : public Asset {
 public:
  // Takes an uncompressed WAV file. Throws `DataError`.
  explicit AudioClip(std::string file);
  // The same, from its file: only the file's head is read here, and the samples in pieces as they are played. One
  // whose samples are not in `kStoredForm` is read whole. Throws `DataError`.
  explicit AudioClip(const std::filesystem::path& file);
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // In seconds.
  float Length() const { return m_length; }
  // The whole file; empty for a clip that is read as it plays.
  std::string_view File() const { return m_file; }
  bool IsReadAsItPlays() const { return m_descriptor >= 0; }
  size_t SampleBytes() const { return m_samplesSize; }
  // The samples as the file holds them, in whole frames, when they are in `kStoredForm`. Empty for any other form,
  // and for a clip that is read as it plays.
  std::string_view StoredSamples() const;

  // For a clip that is read as it plays, on any thread: fills `piece` with the samples from `at` bytes into them,
  // and beyond their end with those from their start if `loop`, else with silence, as after a failed read. Gives
  // where the next piece starts.
  size_t ReadSamples(size_t at, std::span<uint8_t> piece, bool loop) const;

 private:
  void Hold(std::string file);

  std::string m_file;
  int m_descriptor = -1;
  uint64_t m_samplesAt = 0;
  size_t m_samplesSize = 0;
  SampleForm m_form;
  float m_length = 0;
};

}  // namespace quellin
