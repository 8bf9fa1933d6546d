/*
 * Masks secrets in one forward scan that doesn't parse the JSON, so malformed text gets through
 * too. A string followed by a colon counts as a member name; if IsSecret accepts it, the text up
 * to the end of its value gives way to "***", and the rest is copied unchanged.
 */
#include "net/secrets.h"

#include <algorithm>
#include <utility>

#include "engine/base/strings.h"

namespace quellin {
namespace {

constexpr size_t kLongestLine = 16 << 10;
constexpr std::string_view kBlanks = " \t\r\n";

// Fragments match anywhere in a name, so "accessToken" is hidden; the short names must match
// whole, or "pin" would also hide "shipping".
bool IsSecret(std::string_view name, std::initializer_list<std::string_view> alsoHide) {
  static constexpr std::string_view kFragments[] = {"token", "secret", "password"};
  static constexpr std::string_view kNames[] = {"key", "iv", "pw", "newpw", "pin", "newPin", "beforePin"};
  const auto isName = [&](std::string_view secret) { return EqualsIgnoreCase(name, secret); };
  return std::ranges::any_of(kFragments, [&](std::string_view word) { return ContainsIgnoreCase(name, word); }) ||
         std::ranges::any_of(kNames, isName) || std::ranges::any_of(alsoHide, isName);
}

// Just past the string that opens at `at`.
size_t EndOfString(std::string_view json, size_t at) {
  for (++at; at < json.size(); ++at) {
    if (json[at] == '"') return at + 1;
    // Steps over the escaped character, so that \" doesn't end the string.
    if (json[at] == '\\') ++at;
  }
  return json.size();
}

// The comma or bracket that follows the value at `at`.
size_t EndOfValue(std::string_view json, size_t at) {
  int depth = 0;
  while (at < json.size()) {
    const char c = json[at];
    if (c == '[' || c == '{') ++depth;
    // A closing bracket at depth 0 belongs to the enclosing object or array, so the value ends
    // before it.
    if ((c == ']' || c == '}') && --depth < 0) break;
    if (c == ',' && depth == 0) break;
    // Strings are skipped whole, because commas and brackets inside them don't count.
    at = c == '"' ? EndOfString(json, at) : at + 1;
  }
  return at;
}

}  // namespace

std::string MaskSecrets(std::string_view json, std::initializer_list<std::string_view> alsoHide) {
  // 20000 bytes leave 3616 omitted. A secret cut in half here is still masked, since EndOfValue
  // then runs to the end of the text.
  const size_t omitted = json.size() - std::min(json.size(), kLongestLine);
  json.remove_suffix(omitted);

  std::string masked;
  size_t copied = 0;
  for (size_t at = json.find('"'); at != json.npos; at = json.find('"', at)) {
    const size_t start = std::exchange(at, EndOfString(json, at));
    const size_t colon = json.find_first_not_of(kBlanks, at);
    // The colon test must come first: an unterminated string puts `at` at the end, where no colon
    // is found, and the length of the name is never computed.
    if (colon == json.npos || json[colon] != ':' || !IsSecret(json.substr(start + 1, at - start - 2), alsoHide))
      continue;
    masked.append(json.substr(copied, colon + 1 - copied)).append("\"***\"");
    copied = at = EndOfValue(json, colon + 1);
  }
  masked.append(json.substr(copied));
  if (omitted > 0) masked += fmt::format("... ({} more bytes)", omitted);
  return masked;
}

std::string_view WithoutQuery(std::string_view address) { return address.substr(0, address.find('?')); }

}  // namespace quellin
