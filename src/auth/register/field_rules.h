#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/enum.h"

// What an id, a password and the other entries of an account must look like. Needs no scene.
namespace quellin {

// The names are parts of text keys.
NAMED_ENUM(InputType, ID, PASSWORD, CONFIRMPASSWORD, NICKNAME, MONTH, DAY, YEAR, E_MAIL, CODE, DATEOFBIRTH, TOGGLE,
           AGENT, NONE);

namespace FieldRules {

inline constexpr int MIN_ID_LENGTH = 5;
inline constexpr int MAX_ID_LENGTH = 20;
inline constexpr int MIN_PASSWORD_LENGTH = 8;
inline constexpr int MAX_PASSWORD_LENGTH = 16;
inline constexpr int kAdultAge = 18;

struct Verdict {
  bool IsValid() const { return length && characters && !digitFirst; }

  bool length = false, characters = false, digitFirst = false;
};

Verdict JudgeId(std::string_view text);
// A password may begin with a digit, so `digitFirst` stays false.
Verdict JudgePassword(std::string_view text);
// Also for an agent's name.
Verdict JudgeNickname(std::string_view text);

bool HasSpecialCharacter(std::string_view text);
bool IsEmail(std::string_view text);
// An address anywhere in the text.
bool ContainsEmail(std::string_view text);
bool IsCode(std::string_view text);

inline bool IsDatePart(InputType type) {
  return type == InputType::MONTH || type == InputType::DAY || type == InputType::YEAR;
}
bool FitsDatePart(InputType part, std::string_view text);
// Reads "2004-1.5." and "2004-1-5"; nothing for a day that is not in the calendar.
std::optional<DateTime> ParseBirthday(std::string_view text);
// From the eighteenth birthday on.
bool IsAdult(DateTime birthday, DateTime today);
bool IsAdult(std::string_view birthday, DateTime today);

std::string WithoutBlanks(std::string_view text);

}  // namespace FieldRules
}  // namespace quellin
