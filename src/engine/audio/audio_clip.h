#pragma once

#include <string>
#include <string_view>

#include "engine/base/asset.h"

namespace quellin {

class AudioClip final : public Asset {
 public:
  // Takes an uncompressed WAV file. Throws `DataError`.
  explicit AudioClip(std::string file);

  // In seconds.
  float Length() const { return m_length; }
  std::string_view File() const { return m_file; }

 private:
  std::string m_file;
  float m_length = 0;
};

}  // namespace quellin
