/*
 * Cuts, measures, compares and converts UTF-8 text, and parses numbers from it. Work on single
 * characters rests on `NextCharacter`, which decodes one and moves a byte offset, so the loops
 * here end when that offset reaches the text's size. Regular expressions run on ICU's UTF-16
 * strings instead: text goes in through `ToIcu`, results come back through `FromIcu`, and each
 * call makes its own `Search` over the compiled pattern, which copies of a `Regex` share. Failures
 * of ICU are kept in a status that later calls check.
 */
#include "engine/base/strings.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "engine/base/errors.h"

namespace quellin {
namespace {

// Above U+FFFF a character is a surrogate pair in UTF-16: U+1F600 counts as 2, U+00E9 as 1.
size_t Utf16Units(char32_t character) { return character > 0xFFFF ? 2 : 1; }

std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
  std::string mapped;
  mapped.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) mapped += ToUtf8(map(NextCharacter(text, offset)));
  return mapped;
}

// How many bytes at the start of `text` spell `prefix` in some case.
std::optional<size_t> MatchIgnoreCase(std::string_view text, std::string_view prefix) {
  // The two offsets move separately, because letters that match may differ in byte length: U+017F,
  // two bytes, matches "s", and the result is then 2. An empty prefix matches with 0.
  size_t inText = 0;
  for (size_t inPrefix = 0; inPrefix < prefix.size();) {
    if (inText == text.size() || u_toupper(NextCharacter(text, inText)) != u_toupper(NextCharacter(prefix, inPrefix))) {
      return std::nullopt;
    }
  }
  return inText;
}

std::string Padding(std::string_view text, size_t width, char padding) {
  // The smaller of the two is subtracted so that the unsigned difference cannot wrap: "abc" gets
  // two characters at width 5 and none at width 2.
  return std::string(width - std::min(width, Utf16Length(text)), padding);
}

icu::UnicodeString ToIcu(std::string_view text) { return icu::UnicodeString::fromUTF8(text); }

std::string FromIcu(const icu::UnicodeString& text) {
  std::string utf8;
  return text.toUTF8String(utf8);
}

// One text being searched. The matcher refers to the text, so the two live together.
struct Search {
  Search(const icu::RegexPattern& pattern, std::string_view utf8)
      : text(ToIcu(utf8)), matcher(pattern.matcher(text, status)) {}

  // Each call goes on after the previous match. Once `status` holds a failure, ICU's `find`
  // returns false, so the search ends as if nothing more matched.
  bool Next() { return matcher && matcher->find(status); }
  std::string Group(int index) { return FromIcu(matcher->group(index, status)); }

  // Members are initialised in this order, whatever the constructor lists: the status and the text
  // must exist before the matcher is made from them.
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text;
  std::unique_ptr<icu::RegexMatcher> matcher;
};

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
  return Split(text, {&separator, 1}, empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
  std::vector<std::string> parts;
  for (;;) {
    // An empty separator would be found at 0 for ever, so it counts as not found and the whole
    // text becomes one part. Otherwise "a,,b" gives "a", "" and "b", or just "a" and "b" when
    // empty parts are dropped.
    const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
    const std::string_view part = text.substr(0, end);
    if (!part.empty() || empty == EmptyParts::Keep) parts.emplace_back(part);
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + separator.size());
  }
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string_view TrimStart(std::string_view text) {
  // The view itself moves past each white space, so the offset starts again from 0. Emptiness is
  // tested first because `NextCharacter` needs a byte to read.
  for (size_t next = 0; !text.empty() && IsWhiteSpace(NextCharacter(text, next)); next = 0) text.remove_prefix(next);
  return text;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty()) {
    // Steps back over trail bytes to where the last character may begin. For "a" followed by
    // U+3000 (E3 80 80), `last` goes from 3 to 1, decoding ends at 4, the text's size, and "a"
    // remains.
    size_t last = text.size() - 1;
    while (last > 0 && U8_IS_TRAIL(text[last])) --last;
    size_t end = last;
    // Decoding that stops short of the end means stray bytes follow the character. They are not
    // white space, so a space before them has to stay.
    if (!IsWhiteSpace(NextCharacter(text, end)) || end != text.size()) break;
    text = text.substr(0, last);
  }
  return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // Empty parts are kept, so that each occurrence, also at either end, leaves a gap for `Join` to
  // fill. Replaced text is not searched again, and an empty `from` changes nothing.
  return Join(Split(text, from), to);
}

std::string Repeat(std::string_view text, size_t times) {
  std::string repeated;
  for (size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

std::string PadLeft(std::string_view text, size_t width, char padding) {
  return Padding(text, width, padding).append(text);
}

std::string PadRight(std::string_view text, size_t width, char padding) {
  return std::string(text) + Padding(text, width, padding);
}

std::string ToUpper(std::string_view text) { return MapCharacters(text, u_toupper); }

std::string ToLower(std::string_view text) { return MapCharacters(text, u_tolower); }

// The match must also use up all of `a`: "abc" against "ab" matches 2 bytes of 3 and is unequal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return MatchIgnoreCase(a, b) == a.size(); }

bool ContainsIgnoreCase(std::string_view text, std::string_view part) { return Contains(ToUpper(text), ToUpper(part)); }

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  while (!text.empty()) {
    // Zero stands for no match and for an empty `from` alike. Both copy one character unchanged,
    // so the loop still advances.
    size_t length = MatchIgnoreCase(text, from).value_or(0);
    if (length > 0) {
      replaced += to;
    } else {
      NextCharacter(text, length);
      replaced += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return replaced;
}

size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t offset = 0; offset < text.size();) units += Utf16Units(NextCharacter(text, offset));
  return units;
}

std::string Utf16Substring(std::string_view text, size_t start, size_t length) {
  std::string part;
  for (size_t offset = 0, unit = 0; offset < text.size();) {
    const size_t firstByte = offset, firstUnit = unit;
    unit += Utf16Units(NextCharacter(text, offset));
    if (firstUnit < start) continue;
    // `unit` is past `start` here, so the subtraction cannot wrap, whereas `start + length` could
    // with the default length. With U+1F600 after "a", start 1 and length 1, 3 - 1 exceeds 1 and
    // the result is empty.
    if (unit - start > length) break;
    part += text.substr(firstByte, offset - firstByte);
  }
  return part;
}

std::u16string ToUtf16(std::string_view text) {
  const icu::UnicodeString units = ToIcu(text);
  return {units.getBuffer(), static_cast<size_t>(units.length())};
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string characters;
  for (size_t offset = 0; offset < text.size();) characters += NextCharacter(text, offset);
  return characters;
}

std::string ToUtf8(std::u16string_view text) { return FromIcu({text.data(), static_cast<int32_t>(text.size())}); }

std::string ToUtf8(std::u32string_view text) {
  std::string utf8;
  for (const char32_t character : text) utf8 += ToUtf8(character);
  return utf8;
}

std::string ToUtf8(char32_t character) {
  // The macro below encodes without checking, so values that UTF-8 cannot hold are replaced first.
  if (character > 0x10FFFF || U_IS_SURROGATE(character)) character = 0xFFFD;
  char bytes[U8_MAX_LENGTH];
  size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, character);
  return {bytes, length};
}

std::string ToValidUtf8(std::string_view bytes) { return ToUtf8(ToUtf32(bytes)); }

char32_t NextCharacter(std::string_view text, size_t& offset) {
  // Four bytes are enough for any character, and the short window keeps ICU's 32-bit lengths valid
  // however long the text is. The macro reads the first byte unconditionally, hence the rule that
  // `offset` lies inside the text.
  const std::string_view bytes = text.substr(offset, U8_MAX_LENGTH);
  int32_t length = 0;
  UChar32 character = 0;
  U8_NEXT_OR_FFFD(bytes, length, static_cast<int32_t>(bytes.size()), character);
  offset += length;
  return character;
}

std::string_view UnicodeCategory(char32_t character) {
  return u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, u_charType(character), U_SHORT_PROPERTY_NAME);
}

bool IsLetter(char32_t character) { return u_isalpha(character); }

bool IsWhiteSpace(char32_t character) { return u_isUWhiteSpace(character); }

// Defined here so that the header needs nothing from ICU.
struct Regex::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::string_view pattern, Case letterCase) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(ToIcu(pattern), letterCase == Case::Ignore ? UREGEX_CASE_INSENSITIVE : 0, status));
  if (U_FAILURE(status)) throw DataError(fmt::format("bad regular expression '{}': {}", pattern, u_errorName(status)));
  m_compiled = std::make_shared<Compiled>(std::move(compiled));
}

bool Regex::IsMatch(std::string_view text) const { return Search(*m_compiled->pattern, text).Next(); }

std::vector<std::string> Regex::Match(std::string_view text) const {
  std::vector<std::string> groups;
  Search search(*m_compiled->pattern, text);
  if (!search.Next()) return groups;
  // `groupCount` leaves out group 0, the whole match, hence `<=`: a pattern with two groups gives
  // three texts.
  for (int i = 0; i <= search.matcher->groupCount(); ++i) groups.push_back(search.Group(i));
  return groups;
}

std::vector<std::string> Regex::Matches(std::string_view text) const {
  std::vector<std::string> matches;
  for (Search search(*m_compiled->pattern, text); search.Next();) matches.push_back(search.Group(0));
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  Search search(*m_compiled->pattern, text);
  const icu::UnicodeString replaced = search.matcher->replaceAll(ToIcu(replacement), search.status);
  // A replacement that refers to a group the pattern lacks ends up here.
  if (U_FAILURE(search.status)) {
    throw DataError(fmt::format("cannot replace matches with '{}': {}", replacement, u_errorName(search.status)));
  }
  return FromIcu(replaced);
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // `from_chars` stops at the first character that does not fit, so the end is compared too: "12a"
  // stops after "12" and gives nothing. "300" as uint8_t gives nothing through the error.
  return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// The template's body is visible only in this file, so a type without a line here fails to link.
template std::optional<int32_t> ParseNumber(std::string_view);
template std::optional<int64_t> ParseNumber(std::string_view);
template std::optional<uint8_t> ParseNumber(std::string_view);
template std::optional<uint32_t> ParseNumber(std::string_view);
template std::optional<uint64_t> ParseNumber(std::string_view);
template std::optional<float> ParseNumber(std::string_view);
template std::optional<double> ParseNumber(std::string_view);

template <class T>
T OptionNumber(std::string_view option, std::string_view text) {
  if (const std::optional<T> number = ParseNumber<T>(text)) return *number;
  throw std::invalid_argument(
      fmt::format("{} takes {}, not \"{}\"", option, std::is_integral_v<T> ? "a whole number" : "a number", text));
}

template int32_t OptionNumber(std::string_view, std::string_view);
template int64_t OptionNumber(std::string_view, std::string_view);
template float OptionNumber(std::string_view, std::string_view);

}  // namespace quellin
