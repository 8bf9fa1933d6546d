/*
 * Reads back the text that META_MOVECMD::ToText writes, with the parts in the order x, y, z, r.
 */
#include "net/socket/packets/client.h"

#include "engine/base/strings.h"

namespace quellin {

META_MOVECMD META_MOVECMD::FromText(std::string_view text) {
  const auto parts = Split(text, ';');
  // Checked first, because parts[3] is read below.
  if (parts.size() != 4) throw DataError("a move is four numbers");
  const auto axis = [&](size_t index) { return FromValue<float>(Value(parts[index])); };
  return {axis(0), axis(1), axis(2), FromValue<int>(Value(parts[3]))};
}

}  // namespace quellin
