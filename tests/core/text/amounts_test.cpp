/*
 * Checks how amounts of chips become text and how text becomes amounts again. The formatters
 * differ on purpose in what they may lose: some round to one decimal or to a whole unit, while
 * others shorten an amount only when nothing is lost. Several also depend on the current culture,
 * which decides whether the point or the comma separates decimals. The tables pair an input with
 * its exact text, so the edge cases at unit borders, zero and negative amounts are part of the
 * contract.
 */
#include "core/text/amounts.h"

#include "data/lang.h"
#include "engine/base/errors.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using namespace CalculateLongChips;
using Amounts = EngineTest;

// In and Out come first because callers must name them: they cannot be deduced from the braced
// pairs, whereas Convert can.
template <class In, class Out, class Convert>
void ExpectEach(Convert convert, std::initializer_list<std::pair<In, Out>> cases) {
  // The input is printed on failure, as the expectation itself does not tell which row it came
  // from.
  for (const auto& [in, out] : cases) EXPECT_EQ(convert(in), out) << fmt::to_string(in);
}

TEST_F(Amounts, ShortFormsChooseTheUnitBeforeRounding) {
  // 999.99 is below 1,000 and gets no unit, then rounds to 1000, not 1K. In the same way 999,950
  // is 999.95K and becomes 1000K, not 1M. A half rounds up, so 1,250 gives 1.3K, and the negative
  // amount is written out in full.
  ExpectEach<Decimal, std::string>([](Decimal value) { return ConvertChipsToString(value, true); },
                                   {{0.5_dec, "0.5"},
                                    {3.48_dec, "3.5"},
                                    {999.99_dec, "1000"},
                                    {999, "999"},
                                    {1000, "1K"},
                                    {1250, "1.3K"},
                                    {999'950, "1000K"},
                                    {1'500'000, "1.5M"},
                                    {999'999'999, "1000M"},
                                    {12'345'678'901, "12.3B"},
                                    {-123'456'789, "-123456789"}});
  // With false the amount is grouped and small ones stay whole: 12,345 is not shortened here,
  // though 1,234,567 is.
  EXPECT_EQ(ConvertChipsToString(12'345, false), "12,345");
  EXPECT_EQ(ConvertChipsToString(1'234'567, false), "1.2M");
}

TEST_F(Amounts, AShortFormIsItsNumberTimesItsUnit) {
  // The fraction is cut after multiplying by the unit: 1.25K is 1,250, but 1.25 alone becomes 1.
  ExpectEach<const char*, Decimal>(ConvertStringToDecimal, {{"1.5K", 1500},
                                                            {"1.25K", 1250},
                                                            {"1.25", 1},
                                                            {"2.5M", 2'500'000},
                                                            {"1,000B", 1'000'000'000'000},
                                                            {"-1,500 ", 1500}});
  for (const char* text : {"", "K", "1.2.3", "12x"}) EXPECT_THROW(ConvertStringToDecimal(text), DataError) << text;
}

TEST_F(Amounts, WhatIsShownReadsBackWhereThePointIsAComma) {
  Culture::SetCurrent(Culture::Named("de-DE"));
  // The culture would otherwise stay German for the tests that follow; this also restores it if a
  // conversion throws.
  const Finally restore([] { Culture::SetCurrent(Culture::Invariant()); });
  EXPECT_EQ(ConvertChipsToString(1500), "1,5K");
  EXPECT_EQ(ConvertStringToDecimal("1,5K"), 1500);
  EXPECT_EQ(ConvertStringToDecimal("12.345"), 12'345);
  EXPECT_EQ(Extension::ToNumberic(999'999, false), "999.999");
  // The short form keeps its comma in any culture, while the full form above follows the current
  // one. 999,999 rounds to 1,000 thousands and is not moved up to 1M.
  EXPECT_EQ(Extension::ToNumberic(999'999, true), "1,000K");
}

TEST_F(Amounts, WholeNumberForms) {
  // The unit is the largest that divides the amount without rest: 1,500,000 is no whole number of
  // millions and becomes 1,500K, while 1,000,001 fits no unit and is written in full.
  ExpectEach<int64_t, std::string>(Convert0ToString, {{0, "0"},
                                                      {100, "100"},
                                                      {1500, "1,500"},
                                                      {10'000, "10K"},
                                                      {1'500'000, "1,500K"},
                                                      {25'000'000, "25M"},
                                                      {1'000'000'000'000, "1,000B"},
                                                      {1'000'001, "1,000,001"},
                                                      {-1000, "-1K"}});
  ExpectEach<int64_t, std::string>(
      [](int64_t value) { return Extension::ToNumberic(value, true); },
      {{0, ""}, {999, "999"}, {1500, "2K"}, {1'500'000, "2M"}, {2'000'000'000, "2B"}, {-1'500'000, "-1,500,000"}});
  // The second argument picks the unit, not the size of the amount: 999 counted in thousands is
  // 0.999 and rounds to 1K. 100 is no unit, so 5,000 is written in full.
  EXPECT_EQ(ConverterStandardToString(999, 1000), "1K");
  EXPECT_EQ(ConverterStandardToString(2'400'000, 1'000'000), "2M");
  EXPECT_EQ(ConverterStandardToString(5000, 100), "5,000");
}

TEST_F(Amounts, KoreanUnitsAreCountedExactly) {
  // 만 is 10,000 and 억 is 100,000,000. At most two parts are shown and the rest is cut, not
  // rounded: 199,999,999 is 1억9999만 without its last 9,999. An empty middle part is skipped, so
  // 100,005,000 gives 1억5000. Zero and negative amounts give an empty text.
  ExpectEach<Decimal, std::string>([](Decimal value) { return ConverterStandardToKOR(value); },
                                   {{0, ""},
                                    {-5, ""},
                                    {5000.9_dec, "5,000"},
                                    {10'000, "1만"},
                                    {12'345, "1만2345"},
                                    {100'000'000, "1억"},
                                    {100'005'000, "1억5000"},
                                    {199'999'999, "1억9999만"},
                                    {1'234'567'890'000, "12,345억6789만"}});
}

TEST_F(Amounts, CutsAndPercentages) {
  // Digits are cut towards zero, so -1.239 becomes -1.23 and not -1.24. A negative count of digits
  // works like 0, and trailing zeros are not kept.
  EXPECT_EQ(GameUtil::Truncate(-1.239_dec, 2).ToString(), "-1.23");
  EXPECT_EQ(GameUtil::Truncate(5.9_dec, -1).ToString(), "5");
  EXPECT_EQ(GameUtil::Truncate(1.501_dec, 2).ToString(), "1.5");
  EXPECT_EQ(GameUtil::GetPercent(1, 8), 12.5);
  // A total of zero is refused with an exception, so callers must check for it first.
  EXPECT_THROW(GameUtil::GetPercent(1, 0), std::invalid_argument);
}

TEST_F(Amounts, RanksTakeTheirOrdinal) {
  // The last digit decides, except for 11 to 13 in the last two: 21 takes st, but 12 and 113 take
  // th. Zero and negative ranks take th as well.
  ExpectEach<int, std::string>([](int rank) { return GameUtil::GetRankSuffix(rank, true); }, {{0, "0 th"},
                                                                                              {1, "1 st"},
                                                                                              {2, "2 nd"},
                                                                                              {3, "3 rd"},
                                                                                              {12, "12 th"},
                                                                                              {21, "21 st"},
                                                                                              {113, "113 th"},
                                                                                              {-1, "-1 th"}});
  // The form with the space worked above without the language texts; they are loaded before the
  // form without it is asked for.
  Await(Lang::INITAsync(true));
  EXPECT_EQ(GameUtil::GetRankSuffix(23, false), "23rd");
}

}  // namespace
}  // namespace quellin
