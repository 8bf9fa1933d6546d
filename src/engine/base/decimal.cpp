/*
 * Implements a decimal number as an integer coefficient, a count of digits after the point and a
 * sign. Arithmetic goes through a decimal128 library: Widen packs the operands, the library
 * calculates with more digits than Decimal keeps, and Narrow unpacks the result and has Fit round
 * it back. Parsing ends in Fit too, so both share one rule: surplus digits are rounded half to
 * even, and a value that is too large comes out as nothing, which OrOverflow turns into an
 * exception.
 */
#include "engine/base/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

// The variant of the library that is linked takes values, a rounding mode and a flags word in every call.
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>

#include "engine/base/errors.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

using Coefficient = Decimal::Coefficient;

constexpr int kMaxPower = 38;
constexpr auto kPowersOfTen = [] {
  std::array<Coefficient, kMaxPower + 1> powers{1};
  for (int i = 1; i <= kMaxPower; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// Divides by 10^count and rounds by the remainder: 25 without its last digit is 2 under HalfEven
// and 3 under HalfAwayFromZero. Down and Up need the sign because the coefficient carries none.
Coefficient DropDigits(Coefficient coefficient, int count, Rounding rounding, bool negative) {
  if (count == 0) return coefficient;
  // When Fit drops more than 38 digits, its coefficient is below 10^36, so the quotient is 0 and
  // the remainder under half with 10^38 as well.
  const Coefficient unit = kPowersOfTen[std::min(count, kMaxPower)];
  const Coefficient kept = coefficient / unit, rest = coefficient % unit, half = unit / 2;
  switch (rounding) {
    case Rounding::HalfEven:
      return kept + (rest > half || (rest == half && kept % 2 == 1));
    case Rounding::HalfAwayFromZero:
      return kept + (rest >= half);
    case Rounding::TowardZero:
      return kept;
    case Rounding::Down:
      return kept + (rest != 0 && negative);
    case Rounding::Up:
      return kept + (rest != 0 && !negative);
  }
  return kept;
}

// The decimal nearest to `coefficient` * 10^`exponent`; nothing when that is too large.
std::optional<Decimal> Fit(Coefficient coefficient, int exponent, bool negative) {
  for (; exponent > 0; --exponent) {
    if (coefficient > Decimal::kMaxCoefficient) return std::nullopt;
    coefficient *= 10;
  }
  const int scale = -exponent;
  // Rounds the full coefficient anew for each count of dropped digits, since rounding in steps
  // goes wrong: 149 without two digits is 1, but by way of 15 it would be 2. Rounding can carry
  // past the limit, so the test comes after it.
  for (int dropped = std::max(0, scale - Decimal::kMaxScale); dropped <= scale; ++dropped) {
    const Coefficient rounded = DropDigits(coefficient, dropped, Rounding::HalfEven, negative);
    if (rounded <= Decimal::kMaxCoefficient) return Decimal::FromParts(rounded, scale - dropped, negative);
  }
  return std::nullopt;
}

Decimal OrOverflow(std::optional<Decimal> value) {
  if (!value) throw std::overflow_error("decimal overflow");
  return *value;
}

// IEEE 754 decimal128, binary encoding. The upper word holds the sign, 14 bits of exponent and 49 of coefficient.
constexpr int kExponentShift = 49;
constexpr int kExponentBias = 6176;

// The exponent is stored with the bias added: 1.25 has coefficient 125, scale 2 and an exponent
// field of 6176 - 2 = 6174.
BID_UINT128 Widen(Decimal value) {
  BID_UINT128 wide;
  wide.w[0] = static_cast<uint64_t>(value.Magnitude());
  wide.w[1] = static_cast<uint64_t>(value.Magnitude() >> 64) |
              static_cast<uint64_t>(kExponentBias - value.Scale()) << kExponentShift |
              static_cast<uint64_t>(value.Sign() < 0) << 63;
  return wide;
}

// Takes the fields apart as those of a finite number, so its callers must keep infinity and NaN
// from arising; for division and remainder CheckDivisor does that.
Decimal Narrow(BID_UINT128 wide) {
  const Coefficient coefficient = Coefficient{wide.w[1] & ((uint64_t{1} << kExponentShift) - 1)} << 64 | wide.w[0];
  const int exponent = static_cast<int>(wide.w[1] >> kExponentShift & 0x3FFF) - kExponentBias;
  return OrOverflow(Fit(coefficient, exponent, wide.w[1] >> 63));
}

template <class Operation>
Decimal Calculate(Operation operation, Decimal a, Decimal b) {
  _IDEC_flags flags = 0;
  return Narrow(operation(Widen(a), Widen(b), BID_ROUNDING_TO_NEAREST, &flags));
}

void CheckDivisor(Decimal divisor) {
  if (divisor.IsZero()) throw std::domain_error("decimal division by zero");
}

// Goes through text to keep only the digits the binary type can hold reliably: 0.1f is written as
// "1.000000e-01" and becomes 0.1, not 0.100000001490116.
Decimal FromBinary(double value, int digits) {
  if (!std::isfinite(value)) throw std::overflow_error("a decimal cannot be infinite or not a number");
  char text[32];
  const char* end = std::to_chars(text, std::end(text), value, std::chars_format::scientific, digits - 1).ptr;
  return OrOverflow(Decimal::TryParse({text, end})).Trimmed();
}

template <class Integer>
Integer ToInteger(Decimal value) {
  const Decimal whole = value.Truncate();
  if (whole < std::numeric_limits<Integer>::min() || whole > std::numeric_limits<Integer>::max()) {
    throw std::overflow_error(fmt::format("{} does not fit {} bits", value, 8 * sizeof(Integer)));
  }
  // Negated in the wide type before the cast, so that the lowest Integer, whose magnitude Integer
  // cannot hold, still comes out.
  return static_cast<Integer>(whole.Sign() < 0 ? 0 - whole.Magnitude() : whole.Magnitude());
}

bool TakeSign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

// Reads "e-12"; an empty text is 0.
std::optional<int> ReadExponent(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] != 'e' && text[0] != 'E') return std::nullopt;
  text.remove_prefix(1);
  const bool negative = TakeSign(text);
  if (text.empty() || !std::ranges::all_of(text, IsAsciiDigit)) return std::nullopt;
  constexpr int kFarOutOfRange = 100'000;
  int exponent = 0;
  // Capped at each digit, so a long exponent cannot overflow int.
  for (const char digit : text) exponent = std::min(exponent * 10 + (digit - '0'), kFarOutOfRange);
  return negative ? -exponent : exponent;
}

}  // namespace

Decimal::Decimal(float value) : Decimal(FromBinary(value, 7)) {}

Decimal::Decimal(double value) : Decimal(FromBinary(value, 15)) {}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
  const bool negative = TakeSign(text);
  Coefficient coefficient = 0;
  int exponent = 0;
  bool hasDigit = false, inFraction = false, inexact = false;
  for (; !text.empty(); text.remove_prefix(1)) {
    if (text[0] == '.' && !inFraction) {
      inFraction = true;
      continue;
    }
    if (!IsAsciiDigit(text[0])) break;
    hasDigit = true;
    // Gathers up to 36 significant digits: "12.345" ends as 12345 with exponent -3. Beyond them a
    // digit before the point raises the exponent instead, and one after it can only mark the value
    // as inexact.
    if (coefficient < kPowersOfTen[35]) {
      coefficient = coefficient * 10 + (text[0] - '0');
      exponent -= inFraction;
    } else {
      inexact |= text[0] != '0';
      exponent += !inFraction;
    }
  }
  const auto shift = ReadExponent(text);
  if (!hasDigit || !shift) return std::nullopt;
  // The lowest bit is far below what is kept; it only breaks a tie that the skipped digits would have broken.
  return Fit(coefficient | inexact, exponent + *shift, negative);
}

Decimal Decimal::Parse(std::string_view text) {
  if (const auto value = TryParse(text)) return *value;
  throw DataError(fmt::format("'{}' is not a decimal number", text));
}

std::string Decimal::ToString() const {
  // Padded to one digit more than the scale, so that a digit stands before the point: 5 at scale 2
  // is "005", then "0.05".
  std::string text = fmt::format("{:0{}}", Magnitude(), m_scale + 1);
  if (m_scale > 0) text.insert(text.size() - m_scale, 1, '.');
  if (m_negative) text.insert(0, 1, '-');
  return text;
}

std::array<int32_t, 4> Decimal::Words() const {
  return {static_cast<int32_t>(m_low), static_cast<int32_t>(m_low >> 32), static_cast<int32_t>(m_high),
          static_cast<int32_t>(uint32_t{m_scale} << 16 | uint32_t{m_negative} << 31)};
}

Decimal Decimal::Round(int places, Rounding rounding) const {
  places = std::max(places, 0);
  // Does not pad with zeros: 1.5 rounded to 3 places stays 1.5.
  if (places >= m_scale) return *this;
  return FromParts(DropDigits(Magnitude(), m_scale - places, rounding, m_negative), places, m_negative);
}

Decimal Decimal::Trimmed() const {
  Coefficient coefficient = Magnitude();
  int scale = m_scale;
  for (; scale > 0 && coefficient % 10 == 0; --scale) coefficient /= 10;
  return FromParts(coefficient, scale, m_negative);
}

int32_t Decimal::ToInt() const { return ToInteger<int32_t>(*this); }

int64_t Decimal::ToInt64() const { return ToInteger<int64_t>(*this); }

float Decimal::ToFloat() const {
  _IDEC_flags flags = 0;
  return bid128_to_binary32(Widen(*this), BID_ROUNDING_TO_NEAREST, &flags);
}

double Decimal::ToDouble() const {
  _IDEC_flags flags = 0;
  return bid128_to_binary64(Widen(*this), BID_ROUNDING_TO_NEAREST, &flags);
}

Decimal operator+(Decimal a, Decimal b) { return Calculate(bid128_add, a, b); }

Decimal operator-(Decimal a, Decimal b) { return Calculate(bid128_sub, a, b); }

Decimal operator*(Decimal a, Decimal b) { return Calculate(bid128_mul, a, b); }

Decimal operator/(Decimal a, Decimal b) {
  CheckDivisor(b);
  return Calculate(bid128_div, a, b);
}

// bid128_fmod takes no rounding mode, so this cannot go through Calculate. The result has the
// dividend's sign: -7 % 3 is -1.
Decimal operator%(Decimal a, Decimal b) {
  CheckDivisor(b);
  _IDEC_flags flags = 0;
  return Narrow(bid128_fmod(Widen(a), Widen(b), &flags));
}

int Decimal::Compare(Decimal a, Decimal b) {
  if (a.Sign() != b.Sign()) return a.Sign() < b.Sign() ? -1 : 1;
  if (a.m_scale == b.m_scale) return a.Sign() * ((a.Magnitude() > b.Magnitude()) - (a.Magnitude() < b.Magnitude()));
  _IDEC_flags flags = 0;
  return bid128_quiet_greater(Widen(a), Widen(b), &flags) - bid128_quiet_less(Widen(a), Widen(b), &flags);
}

size_t Decimal::Hash() const {
  size_t hash = 0;
  // Trimmed first, because Compare holds 1.5 and 1.50 equal and equal values must hash alike.
  for (const int32_t word : Trimmed().Words()) hash = hash * 1'000'003 + static_cast<uint32_t>(word);
  return hash;
}

void PrintTo(Decimal value, std::ostream* out) { *out << value.ToString(); }

}  // namespace quellin
