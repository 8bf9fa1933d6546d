/*
 * Parses a hex text into a colour, falling back to white with a logged error.
 */
#include "core/text/color_util.h"

#include "core/debug.h"

namespace quellin {

Color ColorUtil::HexColor(std::string_view hexCode) {
  if (const auto color = Color::Parse(hexCode)) return *color;
  Debug::LogError("[HexColor] invalid hex code - {}", hexCode);
  return kWhite;
}

}  // namespace quellin
