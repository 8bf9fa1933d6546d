#pragma once

#include <string>
#include <string_view>

#include "engine/base/format.h"

// The halves of Format, for its own sources.
namespace quellin::patterns {

std::string FormatValue(std::string_view pattern, FormatArg::Integer value, const Culture& culture);
std::string FormatValue(std::string_view pattern, float value, const Culture& culture);
std::string FormatValue(std::string_view pattern, double value, const Culture& culture);
std::string FormatValue(std::string_view pattern, Decimal value, const Culture& culture);
std::string FormatValue(std::string_view pattern, DateTime value, const Culture& culture);
std::string FormatValue(std::string_view pattern, TimeSpan value, const Culture& culture);

inline std::string FormatValue(std::string_view, const std::string& text, const Culture&) { return text; }

std::optional<DateTime> ParseDate(std::string_view text, const Culture& culture);

}  // namespace quellin::patterns
