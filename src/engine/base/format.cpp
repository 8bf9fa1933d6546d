/*
 * Turns values into text and text into values under a culture's conventions. Filling a text copies
 * its plain stretches and, at each item, reads index, width and pattern, formats the chosen
 * argument and pads it. Parsing trims the text, then branches on the type at compile time; numbers
 * with a fraction are first rewritten in a plain form with "." as the point. The throwing parse is
 * the optional one plus an error message.
 */
#include "engine/base/format.h"

#include "engine/base/errors.h"
#include "engine/base/format_patterns.h"
#include "engine/base/text_cursor.h"

namespace quellin {
namespace {

// What follows the opening brace of an item, filled in; nothing when it is malformed or names no argument.
std::optional<std::string> TakeItem(TextCursor& text, std::span<const FormatArg> args, const Culture& culture) {
  // For "{0,-8:N0}" this reads index 0, a right-padded width of 8 and the pattern "N0".
  const auto index = text.TakeNumber(1, 3);
  // Zero means no width was given. After a comma a failed read empties it, which rejects the item.
  std::optional<int> width = 0;
  bool padRight = false;
  text.TakeWhileOneOf(" ");
  if (text.Take(',')) {
    text.TakeWhileOneOf(" ");
    padRight = text.Take('-');
    width = text.TakeNumber(1, 3);
  }
  const std::string_view pattern = text.Take(':') ? text.TakeUntilOneOf("{}") : "";
  if (!index || !width || !text.Take('}') || static_cast<size_t>(*index) >= args.size()) return std::nullopt;
  const std::string item = Format(pattern, args[*index], culture);
  return padRight ? PadRight(item, *width) : PadLeft(item, *width);
}

// A "+" may stand before it, as a player may type one.
template <class Number>
std::optional<Number> FromChars(std::string_view text) {
  // Dropping the plus from "+-5" would let it pass as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  return ParseNumber<Number>(text);
}

// Drops the group separators and makes the culture's decimal point a ".". Stops at anything else.
std::string TakePlainNumber(TextCursor& text, const Culture& culture) {
  std::string plain(text.TakeWhileOneOf("+-"));
  // Where a blank of some kind parts the groups, an ordinary space counts as well.
  const bool groupsWithSpaces = IsBlank(culture.groupSeparator);
  // Group sizes are not checked: with "," as separator, "12,34" becomes "1234".
  for (std::string_view digits; !(digits = text.TakeDigits()).empty();) {
    plain += digits;
    while (text.Take(culture.groupSeparator) || (groupsWithSpaces && text.Take(' '))) {
    }
  }
  if (text.Take(culture.decimalPoint)) plain.append(".").append(text.TakeDigits());
  return plain;
}

}  // namespace

std::string Format(std::string_view pattern, const FormatArg& value, const Culture& culture) {
  return std::visit([&](const auto& held) { return patterns::FormatValue(pattern, held, culture); }, value.Get());
}

std::string FormatTextWith(std::string_view text, std::span<const FormatArg> args, const Culture& culture) {
  std::string filled;
  for (TextCursor cursor(text);;) {
    filled += cursor.TakeUntilOneOf("{}");
    if (cursor.AtEnd()) return filled;
    const size_t position = text.size() - cursor.Rest().size();
    // Pairs come first, or "{{" would open an item. "{{0}}" comes out as "{0}"; a lone "}" falls
    // through to the error.
    if (cursor.Take("{{") || cursor.Take("}}")) {
      filled += text[position];
    } else if (const auto item = cursor.Take('{') ? TakeItem(cursor, args, culture) : std::nullopt) {
      filled += *item;
    } else {
      throw DataError(fmt::format("bad item at byte {} of '{}', given {} arguments", position, text, args.size()));
    }
  }
}

template <class T>
std::optional<T> TryParse(std::string_view text, const Culture& culture) {
  text = Trim(text);
  // bool is itself integral, so it has to be tested first.
  if constexpr (std::same_as<T, bool>) {
    if (EqualsIgnoreCase(text, "true")) return true;
    return EqualsIgnoreCase(text, "false") ? std::optional(false) : std::nullopt;
  } else if constexpr (std::integral<T>) {
    return FromChars<T>(text);
  } else if constexpr (std::same_as<T, DateTime>) {
    return patterns::ParseDate(text, culture);
  } else if constexpr (std::same_as<T, TimeSpan>) {
    return TimeSpan::TryParse(text);
  } else {
    TextCursor cursor(text);
    std::string plain = TakePlainNumber(cursor, culture);
    if constexpr (std::same_as<T, Decimal>) {
      // Leftover text refuses the number, so an exponent, which only the other branch takes, fails
      // for a Decimal.
      return cursor.AtEnd() ? Decimal::TryParse(plain) : std::nullopt;
    } else {
      // With "," as the decimal point, "1,5E+3" becomes "1.5e+3".
      if (cursor.TakeOneOf("eE")) plain.append("e").append(cursor.TakeWhileOneOf("+-0123456789"));
      return cursor.AtEnd() ? FromChars<T>(plain) : std::nullopt;
    }
  }
}

template <class T>
T Parse(std::string_view text, const Culture& culture) {
  // Tests for presence, so a parsed false or 0 is still returned.
  if (const auto value = TryParse<T>(text, culture)) return *value;
  const char* expected = std::same_as<T, bool>       ? "true or false"
                         : std::integral<T>          ? "a whole number in range"
                         : std::same_as<T, DateTime> ? "a date"
                         : std::same_as<T, TimeSpan> ? "a length of time"
                                                     : "a number";
  throw DataError(fmt::format("'{}' is not {}", text, expected));
}

// The templates are defined in this source file, so a type not listed here would fail to link.
#define QUELLIN_PARSABLE(T)                                                \
  template std::optional<T> TryParse<T>(std::string_view, const Culture&); \
  template T Parse<T>(std::string_view, const Culture&)
QUELLIN_PARSABLE(bool);
QUELLIN_PARSABLE(uint8_t);
QUELLIN_PARSABLE(int32_t);
QUELLIN_PARSABLE(uint32_t);
QUELLIN_PARSABLE(int64_t);
QUELLIN_PARSABLE(uint64_t);
QUELLIN_PARSABLE(float);
QUELLIN_PARSABLE(double);
QUELLIN_PARSABLE(Decimal);
QUELLIN_PARSABLE(DateTime);
QUELLIN_PARSABLE(TimeSpan);
#undef QUELLIN_PARSABLE

}  // namespace quellin
