/*
 * Checks text made from numbers, dates and spans by pattern and culture, and the parsing that
 * reads such text back. Formatting cases are tables of pattern, value and expected text run
 * through one helper. Bad patterns throw DataError, whereas text that cannot be parsed gives an
 * empty result. The last tests check the culture data that both directions depend on.
 */
#include "engine/base/format.h"

#include <tuple>

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/base/locale_data.h"

namespace quellin {
namespace {

struct Case {
  const char* pattern;
  FormatArg value;
  const char* text;
  // Has a default so that a row names a culture only where its result depends on one.
  const char* culture = "";
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& one : cases) {
    // Every row fails on this same line, so the pattern is printed to tell which one it was.
    EXPECT_EQ(Format(one.pattern, one.value, Culture::Named(one.culture)), one.text) << one.pattern;
  }
}

TEST(Format, NamedNumberPatterns) {
  // Halves round away from zero, on the decimal digits and not the binary value: 1.005f lies just
  // under 1.005 but still gives 1.01. Rounding happens once, so 0.005 to one place is 0.0, and may
  // carry: 99,960 is 9.996E+004, which becomes 1.00E+005. A result of zero loses its minus sign.
  ExpectAll({
      {"", 10.50_dec, "10.50"},
      {"", 1 / 3.f, "0.3333333"},
      {"", 1e7f, "1E+07"},
      {"", 0.1 + 0.2, "0.3"},
      {"R", 0.1 + 0.2, "0.30000000000000004"},
      {"N0", 999'999.5_dec, "1,000,000"},
      {"n0", INT64_MIN, "-9,223,372,036,854,775,808"},
      {"N0", -0.4, "0"},
      {"N", 5, "5.00"},
      {"F2", 1.005f, "1.01"},
      {"F1", 0.05_dec, "0.1"},
      {"F1", 0.005_dec, "0.0"},
      {"D02", -7, "-07"},
      {"P2", 0.12345_dec, "12.35%"},
      {"X6", 0xAB12, "00AB12"},
      {"x", -1, "ffffffff"},
      {"E2", 99'960, "1.00E+005"},
      {"N2", 1'234'567.891_dec, "1.234.567,89", "de_DE.UTF-8"},
      {"N0", 123'456'789, "12,34,56,789", "hi-IN"},
      {"N1", 1234.5, "1,234.5", "bn-BD"},
  });
  EXPECT_THROW(Format("D2", 1.5), DataError);
}

TEST(Format, DrawnNumberPatterns) {
  // A comma after the last whole digit divides by a thousand: 1250 becomes 1.25 and then 1.3K.
  // Digits fill the pattern from the right, so 51234 in seven places is 005-1234. The section is
  // chosen after rounding, which is why -0.2 takes the one for zero.
  ExpectAll({
      {"#,0.#####", 1234.500_dec, "1,234.5"},
      {"#,0.#####", 0.000004_dec, "0"},
      {"#,0.#####", -0.000005_dec, "-0.00001"},
      {"#,#", 0, ""},
      {"##.00", 0.5f, ".50"},
      {"0.0#", 2, "2.0"},
      {"00", 123, "123"},
      {"#,##0,,M", 1'500'000'000, "1,500M"},
      {"#,##0,.#K", 1250, "1.3K"},
      {"0.#%", 0.256, "25.6%"},
      {"0'%' \\#\"0\"", 5, "5% #0"},
      {"000-0000", 51234, "005-1234"},
      {"+0;(0);nil", 3, "+3"},
      {"+0;(0);nil", -3, "(3)"},
      {"+0;(0);nil", -0.2, "nil"},
      {"#,0.##", 1234.5_dec, "1\u00A0234,5", "fr-FR"},
  });
}

TEST(Format, DatesAndSpans) {
  const DateTime time = DateTime::Parse("2026-03-01T00:04:05.678Z");
  const TimeSpan span = TimeSpan::FromDays(2) + TimeSpan(3, 4, 5);
  // A slash stands for the culture's own date separator, a dot in German. The Thai row expects the
  // Gregorian year.
  ExpectAll({
      {"yyyy-MM-dd HH:mm:ss.fff UTCzzz", time, "2026-03-01 00:04:05.678 UTC+00:00"},
      {"MM-dd-yyy h:mm tt [\"GMT\"]", time, "03-01-2026 12:04 AM [GMT]", "en-Us"},
      {"ddd d MMMM yy", time, "Sun 1 March 26"},
      {"yyyy/MM/dd", time, "2026.03.01", "de-DE"},
      {"yyyy", time, "2026", "th-TH"},
      {"", time, "03/01/2026 00:04:05"},
      {"", time, "3/1/2026 12:04:05 AM", "en-US"},
      {"o", time, "2026-03-01T00:04:05.6780000Z"},
      {"mm\\:ss", span, "04:05"},
      {"d'd 'hh':'mm", span, "2d 03:04"},
      {"", -span, "-2.03:04:05"},
  });
}

TEST(FormatText, FillsItemsAndNamesTheBadOne) {
  // A positive width pads on the left and a negative one on the right, counting characters and not
  // bytes, as the Korean syllable takes three bytes in UTF-8. Doubled braces give single ones.
  EXPECT_EQ(FormatText("{1}: {0:N0} {{{2,3}|{2,-3}}} {3}", 1234, "pot", "가", true), "pot: 1,234 {  가|가  } True");
  EXPECT_EQ(FormatText("{0:HH:mm}", DateTime(2026, 1, 1, 9, 5), "unused"), "09:05");
  for (const char* text : {"{1}", "{", "}", "{}", "{0", "{0,}", "{name}"}) {
    EXPECT_THROW(FormatText(text, 1), DataError) << text;
  }
}

TEST(TryParse, NumbersFollowTheCulture) {
  EXPECT_EQ(TryParse<int>(" +42\n"), 42);
  EXPECT_EQ(TryParse<Decimal>("-1,234.50"), -1234.5_dec);
  EXPECT_EQ(TryParse<Decimal>("1.234,5", Culture::Named("de-DE")), 1234.5_dec);
  EXPECT_EQ(TryParse<Decimal>("1 234,5", Culture::Named("fr-FR")), 1234.5_dec);
  EXPECT_EQ(TryParse<float>("2.5e-1"), 0.25f);
  EXPECT_EQ(TryParse<bool>("TRUE"), true);
  for (const char* text : {"", "2147483648", "1.0", "1,000", "+-1", "0x10"}) EXPECT_FALSE(TryParse<int>(text)) << text;
  // Group separators are accepted in a Decimal but not in an int, and an exponent only in a float.
  for (const char* text : {"", ",1", "1.2,3", "--1", "1e3", "1x"}) EXPECT_FALSE(TryParse<Decimal>(text)) << text;
  for (const char* text : {"nan", "inf", "1e999", "1e"}) EXPECT_FALSE(TryParse<float>(text)) << text;
}

TEST(TryParse, ReadsBackTheDatesOfEveryCulture) {
  // Day 11 would also pass as a month, so swapping it with 3 gives a wrong date rather than a
  // failure, and hour 15 is lost if a PM mark is ignored. There is no fraction because the
  // patterns carry whole seconds only.
  const DateTime time(2026, 3, 11, 15, 4, 5);
  for (const char* name :
       {"",      "en-US", "ko-KR", "zh-CN", "zh-TW", "th-TH", "ja-JP", "mn-MN", "id-ID",  "es-ES", "vi-VN",
        "ru-RU", "de-DE", "fr-FR", "tr-TR", "it-IT", "ms-MY", "bn-BD", "pt-BR", "fil-PH", "hi-IN"}) {
    const Culture& culture = Culture::Named(name);
    for (const char* pattern : {"G", "s", "yyyy/MM/dd HH:mm:ss"}) {
      const std::string text = Format(pattern, time, culture);
      EXPECT_EQ(TryParse<DateTime>(text, culture), time) << name << ' ' << text;
    }
  }
  EXPECT_EQ(TryParse<DateTime>("3/11/26 3:04 pm"), DateTime(2026, 3, 11, 15, 4));
  EXPECT_FALSE(TryParse<DateTime>("13/13/2026"));
}

TEST(TryParseExact, HoldsToThePattern) {
  // With no separators, only the widths in the pattern divide the digits.
  EXPECT_EQ(TryParseExact("202603110904", "yyyyMMddHHmm"), DateTime(2026, 3, 11, 9, 4));
  EXPECT_EQ(TryParseExact("11 Mar 26 12:30 AM", "d MMM yy hh:mm tt"), DateTime(2026, 3, 11, 0, 30));
  for (const char* text : {"2026/3/11", "2026-03-11", "2026/02/30", "2026/03/11 "}) {
    EXPECT_FALSE(TryParseExact(text, "yyyy/MM/dd")) << text;
  }
}

TEST(Culture, OrdersAsADictionaryAndKnowsItsLanguage) {
  // Comparing bytes would put the capital B before the small a.
  EXPECT_LT(Culture::Invariant().Compare("apple", "Banana"), 0);
  EXPECT_GT(Culture::Named("sv-SE").Compare("ärlig", "zebra"), 0);
  EXPECT_EQ(Culture::Named("ko_KR.UTF-8").threeLetterLanguage, "kor");
  EXPECT_EQ(Culture::Named("not a culture").decimalPoint, ".");
}

// American English is written out rather than read from the locale data, so it must be what that data says.
TEST(Culture, AmericanEnglishIsWhatTheLocaleDataSays) {
  // Only the fields listed here are compared, so one added to Culture goes unchecked until it is
  // listed too.
  const auto fields = [](const Culture& c) {
    return std::tuple(c.name, c.language, c.threeLetterLanguage, c.decimalPoint, c.groupSeparator, c.firstGroupSize,
                      c.laterGroupSize, c.percentSuffix, c.dateSeparator, c.timeSeparator, c.am, c.pm,
                      c.shortDatePattern, c.longDatePattern, c.shortTimePattern, c.longTimePattern, c.months,
                      c.shortMonths, c.weekdays, c.shortWeekdays);
  };
  const Culture read = ReadCulture("en-US");
  EXPECT_EQ(read.shortTimePattern, "h:mm tt");  // read from the data, not the invariant culture's
  EXPECT_EQ(fields(Culture::Named("en-US")), fields(read));
  // Both spellings must lead to one shared object, hence the comparison of addresses.
  EXPECT_EQ(&Culture::Named("en_US.UTF-8"), &Culture::Named("en-US"));
}

}  // namespace
}  // namespace quellin
