/*
 * Pins the text helpers at their edges: empty parts and patterns, invalid UTF-8, letters beyond
 * ASCII, and characters that take two UTF-16 units. The number tests separate ParseNumber, which
 * answers bad text with nothing, from OptionNumber, which throws an error naming the option.
 */
#include "engine/base/strings.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/base/errors.h"

namespace quellin {
namespace {

using testing::ElementsAre;

TEST(Strings, SplitTrimAndReplace) {
  EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Split("::a::b", "::", EmptyParts::Drop), ElementsAre("a", "b"));
  EXPECT_EQ(Trim("\u3000 a b\u00A0\n"), "a b");
  // A stray continuation byte is no blank, so trimming stops there and the space before it stays.
  EXPECT_EQ(TrimEnd("a \x80"), "a \x80");
  // Replaced text is not searched again; otherwise "a" to "aa" would never end.
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(Strings, ContainsAPartOrALetter) {
  EXPECT_TRUE(Contains("reel_H2x", "H2"));
  EXPECT_TRUE(Contains("reel_H2x", 'x'));
  EXPECT_FALSE(Contains("reel_H2x", 'h'));
  EXPECT_FALSE(Contains("reel", '\0'));
  EXPECT_FALSE(Contains("", 'a'));
  EXPECT_TRUE(Contains("a", ""));
}

TEST(Strings, CaseCoversEveryScript) {
  // The ß stays as it is, since its capital form "SS" would be two letters.
  EXPECT_EQ(ToUpper("élan ß я"), "ÉLAN ß Я");
  EXPECT_TRUE(EqualsIgnoreCase("ÉLAN", "élan"));
  EXPECT_FALSE(EqualsIgnoreCase("élans", "élan"));
  EXPECT_EQ(ReplaceAllIgnoreCase("Дурак и дУРАК!", "дурак", "*"), "* и *!");
}

TEST(Strings, CountsAndCutsInUtf16UnitsWithoutSplittingACharacter) {
  EXPECT_EQ(Utf16Length("a가😀"), 4u);
  // The emoji takes units 2 and 3. Two units from 1 would cut it in half, so it is left out whole,
  // and a start at 3, inside it, moves on to "b".
  EXPECT_EQ(Utf16Substring("a가😀b", 1, 2), "가");
  EXPECT_EQ(Utf16Substring("a가😀b", 3), "b");
  EXPECT_EQ(Utf16Substring("ab", 9, 1), "");
  EXPECT_EQ(ToUtf8(ToUtf16("a가😀")), "a가😀");
  // The cut-off sequence E2 82 becomes one replacement character, not one for each byte.
  EXPECT_EQ(ToValidUtf8("a\xFF\xE2\x82"), "a\uFFFD\uFFFD");
  EXPECT_EQ(UnicodeCategory(U'😀'), "So");
}

// A number in data is the whole text as C writes it; what a player may add, blanks, a "+" or separators, is refused.
TEST(Strings, ANumberIsTheWholeTextAsCWritesIt) {
  EXPECT_EQ(ParseNumber<int>("-12"), -12);
  EXPECT_EQ(ParseNumber<uint8_t>("255"), 255);
  EXPECT_EQ(ParseNumber<float>("1.5e3"), 1500.f);
  EXPECT_EQ(ParseNumber<double>("0.1"), 0.1);
  for (const char* text : {"", " 1", "1 ", "+1", "1,000", "12abc", "1.5", "0x10"}) {
    EXPECT_EQ(ParseNumber<int64_t>(text), std::nullopt) << text;
  }
  EXPECT_EQ(ParseNumber<uint8_t>("256"), std::nullopt);
  EXPECT_EQ(ParseNumber<uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(ParseNumber<float>("1,5"), std::nullopt);
}

TEST(OptionNumber, TakesTheWholeNumberAndNamesTheOptionOtherwise) {
  EXPECT_EQ(OptionNumber<int64_t>("--bets", "1000000"), 1'000'000);
  EXPECT_EQ(OptionNumber<int32_t>("--level", "-2"), -2);
  EXPECT_EQ(OptionNumber<float>("--time", "1.5e1"), 15.f);
  // The last text is beyond the int64_t range, and it is refused with the same message as one that
  // is no number.
  for (const char* text : {"1e6", "12x", "1.5", "", " 7", "99999999999999999999"}) {
    try {
      OptionNumber<int64_t>("--seed", text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), fmt::format("--seed takes a whole number, not \"{}\"", text));
    }
  }
  EXPECT_THROW(OptionNumber<float>("--time", "1s"), std::invalid_argument);
  EXPECT_THROW(OptionNumber<int32_t>("--level", "3000000000"), std::invalid_argument);
}

TEST(Regex, KnowsUnicodeCategoriesAndGroups) {
  const Regex pair(R"((\p{L}+)=(\d+))");
  // Match gives the whole match first and then its groups, while Matches gives whole matches only.
  // The digit class takes digits of other scripts too.
  EXPECT_THAT(pair.Match("; 가나=12 b=3"), ElementsAre("가나=12", "가나", "12"));
  EXPECT_THAT(pair.Matches("a=1 b=٢"), ElementsAre("a=1", "b=٢"));
  EXPECT_EQ(pair.Replace("a=1 b=2", "$2$1"), "1a 2b");
  EXPECT_FALSE(pair.IsMatch("1=a"));
  EXPECT_THROW(Regex("(a"), DataError);
}

}  // namespace
}  // namespace quellin
