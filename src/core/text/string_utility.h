#pragma once

#include <map>
#include <string>
#include <string_view>

// Checks and cleans what players type. Lengths are in UTF-16 units.
namespace quellin::StringUtility {

inline constexpr int NICK_NAME_MIN_LENGTH = 3;
inline constexpr int NICK_NAME_MAX_LENGTH = 12;
inline constexpr int CLUB_NAME_MIN_LENGTH = 6;
inline constexpr int CLUB_NAME_MAX_LENGTH = 16;
inline constexpr int CLUB_DESC_MIN_LENGTH = 1;
inline constexpr int CLUB_DESC_MAX_LENGTH = 200;
inline constexpr int CLUB_PR_MIN_LENGTH = 0;
inline constexpr int CLUB_PR_MAX_LENGTH = 100;
inline constexpr int CLUB_INITIAL_MAX_LENGTH = 3;
// A weighted length.
inline constexpr int NicknameMaxBytes = 24;

// Without white space and markup tags.
std::string CheckNickName(std::string_view nickname);
// Without white space, punctuation and symbols; empty unless an ASCII letter or a numeral is left.
std::string CheckClubName(std::string_view clubName);
// Cleaned likewise; empty when only digits are left.
std::string CheckClubInitial(std::string_view initial);

// An input field's validator: NUL, which drops the character, for emoji and for what Unicode has not assigned.
char32_t OnValidateInput_CheckNotAllowUnicode(std::string_view text, int index, char32_t addedChar);

// An ASCII character weighs 1, and every other UTF-16 unit 2.
int WeightedLength(std::string_view str);
// The longest run of whole characters from the start that weighs `length` or less.
std::string GetStringByLength(std::string_view str, int length);

// Another player's name as the lists show it: every run of its first half, counted in characters, becomes as many
// asterisks ("player" is "***yer", "abab" "****").
std::string MaskNickname(std::string_view nickname);

// Puts each line that is not empty in double quotes, after removing those that it has.
std::string AddQuotationMarks(std::string_view str);

// A value of a parsed query. Throws std::invalid_argument for an empty key.
std::string GetValue(const std::map<std::string, std::string>& collection, const std::string& key,
                     std::string_view defaultValue = {});

}  // namespace quellin::StringUtility
