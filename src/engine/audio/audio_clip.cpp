#include "engine/audio/audio_clip.h"

#include <cstdint>

#include "engine/assets/asset_loader.h"
#include "engine/base/errors.h"

namespace quellin {
namespace {

uint32_t ReadNumber(std::string_view bytes, size_t at) {
  if (bytes.size() < at + 4) throw DataError("the sound file is cut short");
  uint32_t number = 0;
  for (size_t i = 0; i < 4; ++i) number |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
  return number;
}

float ReadLength(std::string_view file) {
  if (file.size() < 12 || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") throw DataError("not a WAV file");
  uint32_t bytesPerSecond = 0;
  for (size_t at = 12;;) {
    const size_t size = ReadNumber(file, at + 4);
    const std::string_view kind = file.substr(at, 4), body = file.substr(at + 8, size);
    if (body.size() < size) throw DataError("the sound file is cut short");
    if (kind == "fmt ") bytesPerSecond = ReadNumber(body, 8);
    if (kind == "data") {
      if (bytesPerSecond == 0) throw DataError("the sound file has no format");
      return static_cast<float>(static_cast<double>(size) / bytesPerSecond);
    }
    at += 8 + size + size % 2;
  }
}

const AssetLoader kSoundLoader("sound",
                               [](AssetSource& source) { return std::make_shared<AudioClip>(source.Bytes()); });

}  // namespace

AudioClip::AudioClip(std::string file) : m_file(std::move(file)), m_length(ReadLength(m_file)) {}

}  // namespace quellin
