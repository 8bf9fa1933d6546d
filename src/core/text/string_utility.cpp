/*
 * Cleans, measures, cuts and masks text by whole characters rather than bytes. The two club checks
 * share one cleaning routine and differ only in the pattern that the result must match. The weight
 * functions share one weighing rule, so a text cut by GetStringByLength measures within the same
 * limit by WeightedLength.
 */
#include "core/text/string_utility.h"

#include <stdexcept>

#include "engine/base/strings.h"

namespace quellin::StringUtility {
namespace {

struct Expressions {
  Regex WhiteSpace{R"(\s+)"};
  Regex Rich{"<[^>]*>"};
  Regex Club{R"([a-zA-Z\p{N}])"};
  Regex Initial{R"([^\d]|[a-zA-Z])"};
  Regex Special{R"([\p{P}\p{S}\p{Z}\p{C}])"};
};

// Built on the first call and shared from then on, so the patterns are compiled once.
const Expressions& Patterns() {
  static const Expressions expressions;
  return expressions;
}

// The servers see a character beyond this as two surrogates, which no name may hold.
constexpr char32_t kLastSingleUnit = 0xFFFF;

// Tests `required` last, on what is left after cleaning. With the Club pattern "A-1 !" gives "A1",
// while "!!" is cleaned to nothing and gives the empty text.
std::string CleanedIf(const Regex& required, std::string_view name) {
  std::u32string characters = ToUtf32(Patterns().Special.Replace(Patterns().WhiteSpace.Replace(name, ""), ""));
  std::erase_if(characters, [](char32_t character) { return character > kLastSingleUnit; });
  const std::string cleaned = ToUtf8(characters);
  return required.IsMatch(cleaned) ? cleaned : "";
}

// "a" weighs 1, "é" 2, and a character past kLastSingleUnit 4, which is 2 for each of its
// surrogates.
int WeightOf(char32_t character) { return character < 0x80 ? 1 : character <= kLastSingleUnit ? 2 : 4; }

}  // namespace

// "<b>A b</b>" becomes "Ab". A "<" with no ">" after it is not a tag and stays.
std::string CheckNickName(std::string_view nickname) {
  return Patterns().Rich.Replace(Patterns().WhiteSpace.Replace(nickname, ""), "");
}

std::string CheckClubName(std::string_view clubName) { return CleanedIf(Patterns().Club, clubName); }

std::string CheckClubInitial(std::string_view initial) { return CleanedIf(Patterns().Initial, initial); }

// Characters past kLastSingleUnit count as surrogates without a lookup, so all of them are
// refused, letters of rare scripts included.
char32_t OnValidateInput_CheckNotAllowUnicode(std::string_view, int, char32_t addedChar) {
  const std::string_view category = addedChar > kLastSingleUnit ? "Cs" : UnicodeCategory(addedChar);
  return category == "Cs" || category == "So" || category == "Cn" ? U'\0' : addedChar;
}

int WeightedLength(std::string_view str) {
  int weight = 0;
  for (size_t offset = 0; offset < str.size();) weight += WeightOf(NextCharacter(str, offset));
  return weight;
}

// `end` trails `next` by one character and moves up only once that character's weight has fitted.
// For "aé" and 2, "a" leaves 1 and "é" would leave -1, so the result is "a".
std::string GetStringByLength(std::string_view str, int length) {
  size_t end = 0;
  for (size_t next = 0; next < str.size(); end = next) {
    length -= WeightOf(NextCharacter(str, next));
    if (length < 0) break;
  }
  return std::string(str.substr(0, end));
}

std::string MaskNickname(std::string_view nickname) {
  // By characters, not bytes, so that a name in any script stays whole text.
  const std::u32string name = ToUtf32(nickname);
  // Rounded up, so a name of one character is masked whole and "abc" is searched for "ab".
  const size_t half = (name.size() + 1) / 2;
  const std::u32string_view prefix = std::u32string_view(name).substr(0, half);
  std::u32string masked;
  size_t at = 0;
  while (at < name.size()) {
    // Near the end substr() gives fewer than `half` characters, which cannot equal the prefix, so
    // `at` never passes the end.
    if (std::u32string_view(name).substr(at, half) == prefix) {
      masked.append(half, U'*');
      at += half;
    } else {
      masked += name[at++];
    }
  }
  return ToUtf8(masked);
}

std::string AddQuotationMarks(std::string_view str) {
  std::vector<std::string> lines = Split(str, '\n');
  for (std::string& line : lines) {
    std::erase_if(line, [](char c) { return c == '"' || c == '\r'; });
    if (!line.empty()) line = '"' + line + '"';
  }
  return Join(lines, "\n");
}

// A key that is present with an empty value gives that empty value, not the default.
std::string GetValue(const std::map<std::string, std::string>& collection, const std::string& key,
                     std::string_view defaultValue) {
  if (key.empty()) throw std::invalid_argument("key");
  const auto found = collection.find(key);
  return found == collection.end() ? std::string(defaultValue) : found->second;
}

}  // namespace quellin::StringUtility
