#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace quellin {

// What `Bitmap::FromSvg` asks the painting helper: the size in pixels, then the document. The answer is
// `kSvgPainted` and the pixels, or `kSvgRefused` and why the document could not be painted.
inline constexpr char kSvgPainted = 'P', kSvgRefused = 'E';

inline std::string SvgQuestion(std::string_view document, Vec2i size) {
  std::string question(sizeof size, '\0');
  std::memcpy(question.data(), &size, sizeof size);
  return question.append(document);
}

inline std::pair<Vec2i, std::string_view> ReadSvgQuestion(std::string_view question) {
  Vec2i size{0};
  if (question.size() < sizeof size) throw DataError("Bad SVG file: the question was cut short");
  std::memcpy(&size, question.data(), sizeof size);
  if (size.x < 1 || size.y < 1 || size.x > Bitmap::kMaxSide || size.y > Bitmap::kMaxSide) {
    throw DataError("Bad SVG file: it cannot be painted that large");
  }
  return {size, question.substr(sizeof size)};
}

}  // namespace quellin
