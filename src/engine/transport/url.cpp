/*
 * Takes urls and query strings apart and escapes their text, leaving the syntax to libcurl's url
 * functions, which are reached through a table of functions. Text that libcurl allocates is owned
 * by a smart pointer until it has been copied into a string.
 */
#include "engine/transport/url.h"

#include <memory>

#include <arpa/inet.h>

#include "engine/base/strings.h"
#include "engine/transport/internal/curl.h"

namespace quellin {
namespace {

using transport::Curl;

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

// A part that the url lacks is an error code to libcurl and becomes an empty string here, so a
// missing port leaves `port` at 0.
std::string Piece(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (Curl().url_get(url, which, &text, 0) != CURLUE_OK) return {};
  return CurlText(text, Curl().free).get();
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(Curl().url(), Curl().url_cleanup);
  // Without this flag libcurl refuses schemes that it has no transfer support for.
  if (Curl().url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
  Url url{.scheme = Piece(parsed.get(), CURLUPART_SCHEME),
          .host = Piece(parsed.get(), CURLUPART_HOST),
          .target = Piece(parsed.get(), CURLUPART_PATH)};
  if (url.host.empty()) return {};
  // "[::1]" has 5 characters, of which the middle 3 are kept: "::1".
  if (url.host.starts_with('[')) url.host = url.host.substr(1, url.host.size() - 2);
  if (const std::string port = Piece(parsed.get(), CURLUPART_PORT); !port.empty()) url.port = std::stoi(port);
  if (const std::string query = Piece(parsed.get(), CURLUPART_QUERY); !query.empty()) url.target += "?" + query;
  return url;
}

std::string EscapeUrl(std::string_view text) {
  // libcurl takes a length of 0 as a request to measure the text itself, which a view without a
  // terminator does not allow.
  if (text.empty()) return {};
  return CurlText(Curl().easy_escape(nullptr, text.data(), static_cast<int>(text.size())), Curl().free).get();
}

std::string UnescapeUrl(std::string_view text) {
  if (text.empty()) return {};
  int size = 0;
  const CurlText bytes(Curl().easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size), Curl().free);
  return {bytes.get(), static_cast<size_t>(size)};
}

// "a=1&b&a=2" gives only a = "2": an item without "=" is skipped, and a later duplicate wins. Keys
// are not unescaped.
std::map<std::string, std::string> ParseQuery(std::string_view url) {
  if (const size_t mark = url.find('?'); mark != url.npos) url.remove_prefix(mark + 1);
  std::map<std::string, std::string> items;
  for (const std::string& item : Split(url, '&')) {
    const size_t equals = item.find('=');
    if (equals != item.npos) items[item.substr(0, equals)] = UnescapeUrl(item.substr(equals + 1));
  }
  return items;
}

bool IsLoopback(const std::string& host) {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
  return host == "localhost" || host == "::1";
}

}  // namespace quellin
