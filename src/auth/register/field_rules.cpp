/*
 * Judges the entries of an account as plain texts: a text goes in, and a verdict, a yes or no, a
 * date or a cleaned text comes out. The verdicts keep length, characters and a leading digit
 * apart, so that a caller can show which rule was broken. The patterns are function-local statics,
 * built once at first use.
 */
#include "auth/register/field_rules.h"

#include <tuple>

#include "core/text/string_utility.h"
#include "engine/base/strings.h"

namespace quellin::FieldRules {
namespace {

bool HasLength(std::string_view text, size_t least, size_t most) {
  // Counts UTF-16 units, not bytes: a Hangul syllable takes three bytes in UTF-8 but counts as
  // one, and an emoji outside the basic plane counts as two.
  const size_t length = Utf16Length(text);
  return length >= least && length <= most;
}

bool StartsWithNumber(std::string_view text) {
  static const Regex number(R"(^\p{N})");
  return number.IsMatch(text);
}

}  // namespace

Verdict JudgeId(std::string_view text) {
  static const Regex idPattern_1("^[a-z0-9]+$");
  // "1abc" gives a false length, since 4 is below 5, true characters and a true digitFirst.
  return {HasLength(text, MIN_ID_LENGTH, MAX_ID_LENGTH), idPattern_1.IsMatch(text), StartsWithNumber(text)};
}

Verdict JudgePassword(std::string_view text) {
  // The three lookaheads start at the same place, so the letter, the digit and the special
  // character may come in whatever order. The underscore is named because \W leaves it out.
  static const Regex passwordPattern_1(R"(^(?=.*[a-zA-Z])(?=.*[0-9])(?=.*[\W_]))");
  return {HasLength(text, MIN_PASSWORD_LENGTH, MAX_PASSWORD_LENGTH), passwordPattern_1.IsMatch(text)};
}

// The brackets of a markup tag are special characters too.
Verdict JudgeNickname(std::string_view text) {
  return {HasLength(text, StringUtility::NICK_NAME_MIN_LENGTH, StringUtility::NICK_NAME_MAX_LENGTH),
          !HasSpecialCharacter(text), StartsWithNumber(text)};
}

bool HasSpecialCharacter(std::string_view text) {
  static const Regex special(R"([\p{P}\p{S}\p{Z}\p{C}])");
  return special.IsMatch(text);
}

bool IsEmail(std::string_view text) {
  static const Regex emailPattern_1(R"(^[a-zA-Z0-9._%+\-]+@[a-zA-Z0-9.\-]+\.[a-zA-Z]{2,}$)");
  return emailPattern_1.IsMatch(text);
}

bool ContainsEmail(std::string_view text) {
  static const Regex address(
      R"([a-zA-Z0-9!#$%\&'*+/=?^_`{|}~\-]@[a-zA-Z0-9]([a-zA-Z0-9\-]*[a-zA-Z0-9])?\.[a-zA-Z0-9])");
  return address.IsMatch(text);
}

bool IsCode(std::string_view text) {
  static const Regex codePattern_1("^[0-9]{4}$");
  return codePattern_1.IsMatch(text);
}

bool FitsDatePart(InputType part, std::string_view text) {
  // Each part is judged alone, so day 31 fits whatever the month is.
  static const Regex BIRTH_MONTH_1("^(0?[1-9]|1[0-2])$"), BIRTH_DAY_1("^(0?[1-9]|[12][0-9]|3[01])$"),
      BIRTH_YEAR_1("^[1-9][0-9]{0,4}$");
  return (part == InputType::MONTH ? BIRTH_MONTH_1 : part == InputType::DAY ? BIRTH_DAY_1 : BIRTH_YEAR_1).IsMatch(text);
}

std::optional<DateTime> ParseBirthday(std::string_view text) {
  static const Regex date(R"(^([0-9]{4})-([0-9]{1,2})[.\-]([0-9]{1,2})\.?$)");
  const std::vector<std::string> parts = date.Match(text);
  if (parts.empty()) return std::nullopt;
  const int year = ParseNumber<int>(parts[1]).value_or(0), month = ParseNumber<int>(parts[2]).value_or(0),
            day = ParseNumber<int>(parts[3]).value_or(0);
  // The month is tested before DaysInMonth is asked about it. "2004-2-30" fits the pattern but
  // fails here, as that February has 29 days.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
  return DateTime(year, month, day);
}

bool IsAdult(DateTime birthday, DateTime today) {
  // Compares year, month and day in turn without building a date, so 29 February needs no special
  // case: someone born on 2004-02-29 is an adult from 2022-03-01.
  return std::tuple(birthday.Year() + kAdultAge, birthday.Month(), birthday.Day()) <=
         std::tuple(today.Year(), today.Month(), today.Day());
}

bool IsAdult(std::string_view birthday, DateTime today) {
  const std::optional<DateTime> born = ParseBirthday(birthday);
  return born && IsAdult(*born, today);
}

std::string WithoutBlanks(std::string_view text) {
  // In UTF-32 each element is a whole code point, so erasing cannot cut one in two.
  std::u32string characters = ToUtf32(text);
  std::erase_if(characters, IsWhiteSpace);
  return ToUtf8(characters);
}

}  // namespace quellin::FieldRules
