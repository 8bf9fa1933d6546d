/*
 * Runs the name, input, cutting, quoting and query helpers over small tables of input and expected
 * text; plain functions, so no engine is started.
 */
#include "core/text/string_utility.h"

#include <gtest/gtest.h>

namespace quellin::StringUtility {
namespace {

TEST(StringUtility, CleansNames) {
  // A nickname loses its tags and spaces, the wide U+3000 among them, but keeps a "<" that nothing
  // closes; a club name loses "!" as well.
  const std::tuple<std::string (*)(std::string_view), const char*, const char*> cases[] = {
      {CheckNickName, " <b>Ace</ b>\u3000K!ng<", "AceK!ng<"},
      {CheckClubName, "Ace Club!", "AceClub"},
      {CheckClubName, "에이스 클럽", ""},
      {CheckClubName, "에이스\u200B7😀𝐀", "에이스7"},
      {CheckClubInitial, "1 2.3", ""},
      {CheckClubInitial, "A-1", "A1"},
      {CheckClubInitial, "가", "가"},
  };
  for (const auto& [check, typed, cleaned] : cases) EXPECT_EQ(check(typed), cleaned) << typed;
}

TEST(StringUtility, TheValidatorDropsEmojiAndUnassignedCharacters) {
  const auto passes = [](char32_t typed) { return OnValidateInput_CheckNotAllowUnicode("", 0, typed) == typed; };
  EXPECT_TRUE(std::ranges::all_of(std::u32string_view(U"a가$ !"), passes));
  EXPECT_TRUE(std::ranges::none_of(std::u32string_view(U"😀♥𝐀\u0378"), passes));
}

TEST(StringUtility, CutsByWeightBetweenCharacters) {
  // "가" and "é" weigh 2 and the emoji 4, so "a😀" needs 1 + 4 = 5 and a limit of 4 leaves "a". A
  // negative limit gives empty text.
  const std::tuple<const char*, int, const char*> cases[] = {{"ab가", 3, "ab"}, {"ab가", 4, "ab가"}, {"éa", 2, "é"},
                                                             {"a😀", 4, "a"},   {"a😀", 5, "a😀"},   {"a", -1, ""}};
  for (const auto& [text, weight, cut] : cases) EXPECT_EQ(GetStringByLength(text, weight), cut);
}

TEST(StringUtility, QuotesEachLine) {
  // A line already in quotes gets no second pair, an empty line stays bare, and "\r\n" comes out
  // as "\n".
  EXPECT_EQ(AddQuotationMarks("\"a\"\r\n\r\nb\n"), "\"a\"\n\n\"b\"\n");
  EXPECT_EQ(AddQuotationMarks(""), "");
}

TEST(StringUtility, AnEmptyQueryValueIsNotAMissingOne) {
  EXPECT_EQ(GetValue({{"agent", ""}}, "agent", "none"), "");
  EXPECT_EQ(GetValue({}, "agent", "none"), "none");
  EXPECT_THROW(GetValue({}, ""), std::invalid_argument);
}

}  // namespace
}  // namespace quellin::StringUtility
