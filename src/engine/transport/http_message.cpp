/*
 * Looks up headers and takes multipart bodies apart by text search: ParseForm splits at the
 * boundary, then Between picks the fields out of each part's head.
 */
#include "engine/transport/http_message.h"

#include "engine/base/errors.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

// What follows `opening` up to `closing`, or up to the end.
std::string Between(std::string_view text, std::string_view opening, std::string_view closing) {
  const size_t start = text.find(opening);
  if (start == text.npos) return {};
  text.remove_prefix(start + opening.size());
  return std::string(text.substr(0, text.find(closing)));
}

}  // namespace

std::string HeaderValue(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return {};
}

std::vector<FormField> ParseForm(std::string_view contentType, std::string_view body) {
  if (!contentType.starts_with("multipart/form-data")) return {};
  const std::string boundary = ReplaceAll(Between(contentType, "boundary=", ";"), "\"", "");
  // The added line break lets the first boundary match like the rest. With boundary `X`, `--X`, a
  // part and `--X--` split into an empty string, the part and `--`.
  const std::vector<std::string> parts = Split("\r\n" + std::string(body), "\r\n--" + boundary);
  if (boundary.empty() || parts.size() < 2 || !parts.back().starts_with("--")) throw DataError("unfinished form");

  std::vector<FormField> form;
  // Skips what precedes the first boundary and the closing `--`. The check for two parts keeps the
  // subtraction from wrapping.
  for (const std::string_view part : std::span(parts).subspan(1, parts.size() - 2)) {
    const size_t headEnd = part.find("\r\n\r\n");
    if (headEnd == part.npos) throw DataError("a form field has no head");
    const std::string_view head = part.substr(0, headEnd);
    // The leading space keeps ` name="` from matching inside `filename="`.
    form.push_back({.name = Between(head, " name=\"", "\""),
                    .bytes = std::string(part.substr(headEnd + 4)),
                    .fileName = Between(head, " filename=\"", "\""),
                    .contentType = Between(head, "Content-Type: ", "\r\n")});
  }
  return form;
}

}  // namespace quellin
