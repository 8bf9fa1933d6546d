#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// Text is UTF-8 throughout. A malformed byte counts as one U+FFFD.
namespace quellin {

enum class EmptyParts { Keep, Drop };

// An empty text is one empty part.
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);

// Takes any range of things that fmt can print.
template <class Items>
std::string Join(const Items& items, std::string_view separator) {
  return fmt::to_string(fmt::join(items, separator));
}

// These remove Unicode white space, and return a view into their argument.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Empty, or only white space.
inline bool IsBlank(std::string_view text) { return TrimStart(text).empty(); }

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
inline bool Contains(std::string_view text, char letter) { return text.find(letter) != std::string_view::npos; }
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string Repeat(std::string_view text, size_t times);
// `width` is in UTF-16 units.
std::string PadLeft(std::string_view text, size_t width, char padding = ' ');
std::string PadRight(std::string_view text, size_t width, char padding = ' ');

// Case is mapped one character at a time, the same in every language.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to);

// The servers count the length of names and messages in UTF-16 units.
size_t Utf16Length(std::string_view text);
// Cut to the text's end; a character of two units that the range would split is left out.
std::string Utf16Substring(std::string_view text, size_t start, size_t length = std::string_view::npos);
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t character);
// Replaces what is not UTF-8 with U+FFFD.
std::string ToValidUtf8(std::string_view bytes);
// Decodes the character at `offset`, which is inside the text, and moves past it.
char32_t NextCharacter(std::string_view text, size_t& offset);

// The general category as Unicode abbreviates it: "Lu", "Nd", "So", "Cs", "Cn".
std::string_view UnicodeCategory(char32_t character);
bool IsLetter(char32_t character);
bool IsWhiteSpace(char32_t character);
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The number that the whole text spells as C writes it: digits after an optional "-", and for a float or a double also
// a point, an exponent, "inf" and "nan". Nothing for any other text or one out of range. For data and the program's own
// files; what a player typed is read with `TryParse`, which knows the culture. T is int32_t, int64_t, uint8_t,
// uint32_t, uint64_t, float or double.
template <class T>
std::optional<T> ParseNumber(std::string_view text);

// The number that a program's option was given, read as `ParseNumber` reads it. Throws std::invalid_argument naming
// the option for any other text, so that "--bets 1e6" stops the program rather than running one bet.
template <class T>
T OptionNumber(std::string_view option, std::string_view text);

// A regular expression that knows Unicode: \p{N}, and \d, \s and \w in every script. Compile it once, in a static.
class Regex {
 public:
  enum class Case { Exact, Ignore };

  // Throws DataError for a malformed pattern.
  explicit Regex(std::string_view pattern, Case letterCase = Case::Exact);

  // Whether it matches anywhere in `text`.
  bool IsMatch(std::string_view text) const;
  // The first match and then its groups; empty when there is none.
  std::vector<std::string> Match(std::string_view text) const;
  // The text of every match.
  std::vector<std::string> Matches(std::string_view text) const;
  // Replaces every match; "$1" in `replacement` is the first group.
  std::string Replace(std::string_view text, std::string_view replacement) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> m_compiled;
};

}  // namespace quellin
