#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"

// Numbers, dates and spans as a player reads and types them. For logs and keys, fmt::format is simpler.
namespace quellin {

// The conventions of a language and region. Digits are always 0 to 9 and the calendar Gregorian.
struct Culture {
  // Points and commas as in English, whatever the device; for anything that a program reads.
  static const Culture& Invariant();
  // "en-US", "de_DE.UTF-8"; the invariant culture for "", "C" and "POSIX".
  static const Culture& Named(std::string_view name);
  // Invariant until the program sets it, which the client does at start-up with Device().
  static const Culture& Current();
  // `culture` is one that the functions above returned.
  static void SetCurrent(const Culture& culture);
  static const Culture& Device();

  // Orders two texts as a dictionary of this language does: negative, zero or positive.
  int Compare(std::string_view a, std::string_view b) const;

  std::string name;                 // "en-US"
  std::string language;             // "en"
  std::string threeLetterLanguage;  // "eng"
  std::string decimalPoint;
  std::string groupSeparator;
  int firstGroupSize = 3;  // counted from the point
  int laterGroupSize = 3;
  std::string percentSuffix;
  std::string dateSeparator;
  std::string timeSeparator;
  std::string am, pm;
  std::string shortDatePattern, longDatePattern, shortTimePattern, longTimePattern;
  std::array<std::string, 12> months, shortMonths;
  std::array<std::string, 7> weekdays, shortWeekdays;  // from Sunday
};

// Anything that a pattern can be applied to. Other types that fmt can print become their text.
class FormatArg {
 public:
  struct Integer {
    uint64_t magnitude;
    bool negative;
    uint8_t bytes;  // the width of a negative number in hexadecimal
  };
  using Storage = std::variant<Integer, float, double, Decimal, DateTime, TimeSpan, std::string>;

  template <class T>
  FormatArg(const T& value) : m_value(Store(value)) {}

  const Storage& Get() const { return m_value; }

 private:
  template <class T>
  static Storage Store(const T& value) {
    if constexpr (std::same_as<T, bool>) {
      return std::string(value ? "True" : "False");
    } else if constexpr (std::integral<T> && !std::same_as<T, char>) {
      const auto bits = static_cast<uint64_t>(value);
      return Integer{value < 0 ? 0 - bits : bits, value < 0, sizeof(T)};
    } else if constexpr (std::floating_point<T> || std::same_as<T, Decimal> || std::same_as<T, DateTime> ||
                         std::same_as<T, TimeSpan>) {
      return Storage(std::in_place_type<T>, value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      return fmt::to_string(value);
    }
  }

  Storage m_value;
};

// One value in a pattern. Numbers round half away from zero at the last digit shown; a float counts as its first 7
// digits, a double as its first 15. Throws DataError for a pattern that does not suit the value.
//
//   numbers  "" or "G" plain, "N2" grouped, "F2" fixed, "D3" padded, "P1" percent, "X6" hexadecimal, "E2", "R"; or
//   drawn:
//            0 digit, # optional digit, "," groups (or, last before the point, divides by 1,000), ".", "%", and
//            ";" before the forms for negative and zero: "#,0.##", "#,##0,,M", "+0;-0;0"
//   dates    yyyy yy MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s fff FFF tt zzz K, "/" and ":" as in the culture;
//            or one of "" G g d D t T f F s u o
//   spans    d dd hh h mm m ss s fff, or "" and "c"
//
// Text in single or double quotes, or after a backslash, stands as it is; so does any character without a meaning.
std::string Format(std::string_view pattern, const FormatArg& value, const Culture& culture = Culture::Current());

// Fills a text known only at run time, such as a translation. An item is {index[,width][:pattern]}; a negative width
// pads on the right, and "{{" and "}}" are braces. Throws DataError for a malformed item or a missing argument.
std::string FormatTextWith(std::string_view text, std::span<const FormatArg> args,
                           const Culture& culture = Culture::Current());

// FormatText("{0:N0} chips for {1}", amount, name)
template <class... Args>
std::string FormatText(std::string_view text, const Args&... args) {
  return FormatTextWith(text, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

// Reads a value as written in `culture`, with blanks around it allowed; nothing for text that is not a T or is out of
// its range. T is one of:
//   int32_t, int64_t, uint8_t, uint32_t, uint64_t   a sign and digits
//   Decimal                                         also group separators and a fraction
//   float, double                                   also an exponent
//   bool                                            "true" or "false" in any case
//   DateTime                                        what DateTime::TryParse reads, or the culture's date and time
//   TimeSpan
template <class T>
std::optional<T> TryParse(std::string_view text, const Culture& culture = Culture::Current());

// The same, but throws DataError.
template <class T>
T Parse(std::string_view text, const Culture& culture = Culture::Current());

// Reads a date that follows `pattern` to the letter. Fields that it lacks are those of 0001-01-01 00:00.
std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern,
                                      const Culture& culture = Culture::Current());

}  // namespace quellin
