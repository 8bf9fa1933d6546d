#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quellin {

// JSON text fit for the log, which players can upload: the value of every member that holds a token, key, password or
// PIN, and of those named in `alsoHide`, becomes "***". The text may be malformed or cut short. JSON inside a string is
// not looked into, so mask it before it is wrapped. A long text is shortened.
std::string MaskSecrets(std::string_view json, std::initializer_list<std::string_view> alsoHide = {});

// An address fit for the log: its query, which may carry a token or verification data, is left off.
std::string_view WithoutQuery(std::string_view address);

}  // namespace quellin
