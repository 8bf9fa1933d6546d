#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quellin {

struct Url {
  // Nothing unless the text has a scheme and a host.
  static std::optional<Url> Parse(const std::string& text);

  std::string scheme;  // lower case
  std::string host;    // an IPv6 address has no brackets
  int port = 0;        // 0 when the text names none
  std::string target;  // the path and query, as a request line carries them
};

// Percent-escapes every byte but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);
// Leaves "+" as it is.
std::string UnescapeUrl(std::string_view text);

// The key=value items after the first "?" (of the whole text when it has none), with their values unescaped.
std::map<std::string, std::string> ParseQuery(std::string_view url);

// "localhost" or a numeric loopback address.
bool IsLoopback(const std::string& host);

}  // namespace quellin
