#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quellin {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first header of that name, in any letter case; empty when there is none.
std::string HeaderValue(const HttpHeaders& headers, std::string_view name);

// One part of a multipart form.
struct FormField {
  std::string name;
  std::string bytes;
  std::string fileName;  // empty for a text field
  std::string contentType;

  bool operator==(const FormField&) const = default;
};

// Empty when the content type is not a multipart form. Throws DataError when the body does not fit it.
std::vector<FormField> ParseForm(std::string_view contentType, std::string_view body);

}  // namespace quellin
