#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/serialize.h"
#include "engine/base/value.h"

// JSON text. Safe on any thread.
//
//   const auto reply = FromJson<JoinResponse>(body);
//   const std::string body = ToJson(request, JsonMode::Fields);
namespace quellin {

inline constexpr size_t kMaxJsonDepth = 128;
inline constexpr size_t kMaxJsonBytes = size_t{64} << 20;

// Skips comments and a byte-order mark. Throws DataError, naming the line and column.
Value ParseJson(std::string_view text);

enum class JsonLayout { Compact, Indented };

// Bytes that are not UTF-8 become U+FFFD.
std::string WriteJson(const Value& value, JsonLayout layout = JsonLayout::Compact);

// Throws DataError, naming the place in the text or the field.
template <class T>
T FromJson(std::string_view text) {
  return FromValue<T>(ParseJson(text));
}

// Nothing for text that is empty, "null", malformed or not a T.
template <class T>
std::optional<T> TryFromJson(std::string_view text) {
  if (text.empty()) return std::nullopt;  // a setting never stored reads as empty, which is no error
  try {
    if (const Value value = ParseJson(text); !value.IsNull()) return FromValue<T>(value);
  } catch (const DataError&) {
  }
  return std::nullopt;
}

template <class T>
std::string ToJson(const T& object, JsonMode mode = JsonMode::Full, JsonLayout layout = JsonLayout::Compact) {
  return WriteJson(ToValue(object, mode), layout);
}

}  // namespace quellin
