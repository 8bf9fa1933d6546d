/*
 * Checks a decimal number made of a whole coefficient, a count of places and a sign. Results are
 * compared as text where the places matter, since 10 and 10.00 compare equal. Places that do not
 * fit are rounded away, while a value that is too large throws.
 */
#include "engine/base/decimal.h"

#include <gmock/gmock.h>

#include "engine/base/errors.h"

namespace quellin {
namespace {

TEST(Decimal, ArithmeticIsExactAndKeepsItsPlaces) {
  // A sum keeps the longer operand's places and a product adds them up: 1.10 * 2.0 has 2 + 1,
  // giving 2.200. Endless quotients fill the coefficient, so 2/3 gets 28 places but 100/3 only 27.
  // A float is rounded to seven significant digits, which turns 1.23456789f into 1.234568.
  const std::pair<Decimal, const char*> cases[] = {
      {0.1_dec + 0.2_dec, "0.3"},
      {10.0_dec + 5, "15.0"},
      {1.10_dec * 2.0_dec, "2.200"},
      {10.00_dec / 4, "2.50"},
      {100 / 0.1_dec, "1000"},
      {Decimal(2) / 3, "0.6666666666666666666666666667"},
      {Decimal(100) / 3, "33.333333333333333333333333333"},
      {-7.5_dec % 2, "-1.5"},
      {1.5_dec - 1.5_dec, "0.0"},
      {Decimal(INT64_MIN) * 100'000'000 + 0.1_dec, "-922337203685477580799999999.9"},
      {Decimal::MaxValue() - 1, "79228162514264337593543950334"},
      {Decimal(0.1f), "0.1"},
      {Decimal(199'999'999.f), "200000000"},
      {Decimal(1.23456789f), "1.234568"},
      {Decimal(0.1 + 0.2), "0.3"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);
}

TEST(Decimal, WhatItCannotHoldThrows) {
  EXPECT_THROW(Decimal::MaxValue() + 1, std::overflow_error);
  EXPECT_THROW(Decimal::MaxValue() / 0.5_dec, std::overflow_error);
  EXPECT_THROW(Decimal(1) / 0, std::domain_error);
  EXPECT_THROW(Decimal(1) % 0, std::domain_error);
  EXPECT_THROW(Decimal(std::nanf("")), std::overflow_error);
  EXPECT_THROW((2147483648_dec).ToInt(), std::overflow_error);
  // The fraction is dropped before the range is checked, so this fits although it lies below
  // INT32_MIN.
  EXPECT_EQ((-2147483648.9_dec).ToInt(), INT32_MIN);
}

TEST(Decimal, PlacesDoNotAffectOrderOrHash) {
  EXPECT_EQ(10.00_dec, 10);
  EXPECT_EQ((10.00_dec).Hash(), Decimal(10).Hash());
  EXPECT_LT(-2.5_dec, -2.4_dec);
  EXPECT_LT(-2.5_dec, -2);
  EXPECT_GT(Decimal::MaxValue(), 0.0000000000000000000000000001_dec);
  EXPECT_EQ((0.1_dec).ToDouble(), 0.1);
}

TEST(Decimal, Rounds) {
  using enum Rounding;
  const std::tuple<Decimal, int, Rounding, const char*> cases[] = {
      {2.5_dec, 0, HalfEven, "2"},
      {3.5_dec, 0, HalfEven, "4"},
      {2.501_dec, 0, HalfEven, "3"},
      {-2.5_dec, 0, HalfAwayFromZero, "-3"},
      {-1.239_dec, 2, TowardZero, "-1.23"},
      {-0.4_dec, 0, TowardZero, "0"},
      {-1.1_dec, 0, Down, "-2"},
      {1.1_dec, 0, Up, "2"},
      {1.5_dec, 3, HalfEven, "1.5"},
  };
  for (const auto& [value, places, rounding, text] : cases) EXPECT_EQ(value.Round(places, rounding).ToString(), text);
}

TEST(Decimal, Parses) {
  // The 29th place decides the 28th: a lone 5 is a tie and goes to the even 0, but a nonzero digit
  // after it, however far along, tips it up to 1.
  const std::pair<const char*, const char*> cases[] = {
      {"-012.50", "-12.50"},
      {".5", "0.5"},
      {"1.5E+3", "1500"},
      {"1e-8", "0.00000001"},
      {"-0", "0"},
      {"1e-999999999999", "0.0000000000000000000000000000"},
      {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
      {"1.00000000000000000000000000005000000000001", "1.0000000000000000000000000001"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Decimal::Parse(text).ToString(), value);
  for (const char* text : {"", "-", ".", "1.2.3", "1e", "1,000", "NaN", "1e29", "79228162514264337593543950336"}) {
    EXPECT_THROW(Decimal::Parse(text), DataError) << text;
  }
}

TEST(Decimal, WordsHoldCoefficientScaleAndSign) {
  // The lowest word comes first; the fourth holds the scale from bit 16 up, here 1 << 16, and the
  // sign in its top bit.
  EXPECT_THAT((1.5_dec).Words(), testing::ElementsAre(15, 0, 0, 65536));
  // The coefficient is 2^64 + 2 * 2^32 + 3, so its three words differ and a wrong order shows.
  EXPECT_THAT((-18446744082299486211_dec).Words(), testing::ElementsAre(3, 2, 1, INT32_MIN));
}

}  // namespace
}  // namespace quellin
