#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/strings.h"

namespace quellin {

// Reads a text from left to right, for small hand-written parsers. A Take that fails moves nothing.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : m_rest(text) {}

  bool AtEnd() const { return m_rest.empty(); }
  std::string_view Rest() const { return m_rest; }
  // NUL at the end.
  char Peek() const { return AtEnd() ? '\0' : m_rest[0]; }

  std::string_view TakeBytes(size_t count) {
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(taken.size());
    return taken;
  }
  bool Take(std::string_view expected) {
    if (!m_rest.starts_with(expected)) return false;
    m_rest.remove_prefix(expected.size());
    return true;
  }
  bool Take(char expected) { return Take({&expected, 1}); }
  bool TakeOneOf(std::string_view characters) {
    return Contains(characters, {m_rest.data(), !AtEnd()}) && Take(Peek());
  }
  std::string_view TakeWhileOneOf(std::string_view characters) {
    return TakeBytes(m_rest.find_first_not_of(characters));
  }
  std::string_view TakeUntilOneOf(std::string_view characters) { return TakeBytes(m_rest.find_first_of(characters)); }
  std::string_view TakeDigits() { return TakeWhileOneOf("0123456789"); }

  // `most` is 9 or less.
  std::optional<int> TakeNumber(size_t fewest, size_t most) {
    size_t count = 0;
    int number = 0;
    for (; count < std::min(most, m_rest.size()) && IsAsciiDigit(m_rest[count]); ++count) {
      number = number * 10 + (m_rest[count] - '0');
    }
    if (count < fewest) return std::nullopt;
    m_rest.remove_prefix(count);
    return number;
  }

  // In a format pattern: the text between quotes, or the character after a backslash.
  std::optional<std::string_view> TakeQuoted() {
    if (Take('\\')) return TakeBytes(1);
    const char quote = Peek();
    if (!TakeOneOf("'\"")) return std::nullopt;
    const std::string_view quoted = TakeUntilOneOf({&quote, 1});
    Take(quote);
    return quoted;
  }

 private:
  std::string_view m_rest;
};

}  // namespace quellin
