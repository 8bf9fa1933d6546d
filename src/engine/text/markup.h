#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quellin {

// How the characters from `begin` up to the next span differ from the text's own style.
struct TextSpan {
  size_t begin = 0;
  std::optional<Color> color;
  // The font size is `size`, or the text's own if there is none, times `sizeFactor`, plus `sizeOffset`.
  std::optional<float> size;
  float sizeFactor = 1, sizeOffset = 0;
  bool bold = false, italic = false, underline = false, strike = false;
  // The characters spell the name of an icon.
  bool icon = false;
  std::optional<std::string> link;
};

// Valid UTF-8 without tags, and its spans in order. The first span begins at 0.
struct StyledText {
  static StyledText Plain(std::string_view text);
  // Understands <b>, <i>, <u>, <s>, <color=#RRGGBBAA or name>, <size=24, +4 or 80%> and <link=id> with their closing
  // tags, <br> and <icon=name>. Anything else is shown as it stands.
  static StyledText FromMarkup(std::string_view markup);

  const TextSpan& SpanAt(size_t index) const;

  std::string text;
  std::vector<TextSpan> spans{1};
};

// Makes a name or message that a player wrote safe to place inside markup.
std::string EscapeMarkup(std::string_view text);

}  // namespace quellin
