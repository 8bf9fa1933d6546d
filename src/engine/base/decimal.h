#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace quellin {

enum class Rounding { HalfEven, HalfAwayFromZero, TowardZero, Down, Up };

// An exact base-ten number: a 96-bit coefficient (28 or 29 digits) with 0 to 28 decimal places. The places are part of
// the value's text but not of its worth: 10 and 10.0 are equal and print differently.
//
// A result too large to hold throws std::overflow_error, a division by zero std::domain_error.
class Decimal {
 public:
  __extension__ using Coefficient = unsigned __int128;
  static constexpr int kMaxScale = 28;
  static constexpr Coefficient kMaxCoefficient = (Coefficient{1} << 96) - 1;

  constexpr Decimal() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  constexpr Decimal(T value)
      : m_low(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)), m_negative(value < 0) {}
  // Keeps 7 significant digits, so that 0.1f becomes 0.1.
  explicit Decimal(float value);
  // Keeps 15 significant digits.
  explicit Decimal(double value);

  // `coefficient` / 10^`scale`.
  static constexpr Decimal FromParts(Coefficient coefficient, int scale, bool negative = false) {
    if (coefficient > kMaxCoefficient || scale < 0 || scale > kMaxScale) throw std::overflow_error("decimal overflow");
    Decimal result;
    result.m_low = static_cast<uint64_t>(coefficient);
    result.m_high = static_cast<uint32_t>(coefficient >> 64);
    result.m_scale = static_cast<uint8_t>(scale);
    result.m_negative = negative && coefficient != 0;
    return result;
  }
  static constexpr Decimal MaxValue() { return FromParts(kMaxCoefficient, 0); }
  static constexpr Decimal MinValue() { return FromParts(kMaxCoefficient, 0, true); }

  // Reads "-12.50" or "1e3", the form of data files and the wire. For what a player typed, see TryParse in format.h.
  static std::optional<Decimal> TryParse(std::string_view text);
  // Throws DataError.
  static Decimal Parse(std::string_view text);
  // Every kept place, no grouping, a point whatever the culture. For the screen, see Format in format.h.
  std::string ToString() const;

  constexpr Coefficient Magnitude() const { return Coefficient{m_high} << 64 | m_low; }
  constexpr int Scale() const { return m_scale; }
  constexpr bool IsZero() const { return m_low == 0 && m_high == 0; }
  constexpr int Sign() const { return m_negative ? -1 : IsZero() ? 0 : 1; }
  // The coefficient's low, middle and high words, then flags: the scale in bits 16 to 23, the sign in bit 31.
  std::array<int32_t, 4> Words() const;

  // These never add places: 1.5 rounded to three places is 1.5.
  Decimal Round(int places = 0, Rounding rounding = Rounding::HalfEven) const;
  Decimal Truncate(int places = 0) const { return Round(places, Rounding::TowardZero); }
  Decimal Floor() const { return Round(0, Rounding::Down); }
  // Without trailing zeros after the point.
  Decimal Trimmed() const;
  constexpr Decimal Abs() const { return FromParts(Magnitude(), m_scale); }

  // The fraction is cut.
  int32_t ToInt() const;
  int64_t ToInt64() const;
  float ToFloat() const;
  double ToDouble() const;
  explicit operator int32_t() const { return ToInt(); }
  explicit operator int64_t() const { return ToInt64(); }
  explicit operator float() const { return ToFloat(); }
  explicit operator double() const { return ToDouble(); }

  constexpr Decimal operator-() const { return FromParts(Magnitude(), m_scale, !m_negative); }
  constexpr Decimal operator+() const { return *this; }
  friend Decimal operator+(Decimal a, Decimal b);
  friend Decimal operator-(Decimal a, Decimal b);
  friend Decimal operator*(Decimal a, Decimal b);
  friend Decimal operator/(Decimal a, Decimal b);
  // Has the sign of `a`.
  friend Decimal operator%(Decimal a, Decimal b);
  Decimal& operator+=(Decimal other) { return *this = *this + other; }
  Decimal& operator-=(Decimal other) { return *this = *this - other; }
  Decimal& operator*=(Decimal other) { return *this = *this * other; }
  Decimal& operator/=(Decimal other) { return *this = *this / other; }
  Decimal& operator%=(Decimal other) { return *this = *this % other; }
  Decimal& operator++() { return *this += 1; }
  Decimal& operator--() { return *this -= 1; }

  friend bool operator==(Decimal a, Decimal b) { return Compare(a, b) == 0; }
  friend std::weak_ordering operator<=>(Decimal a, Decimal b) { return Compare(a, b) <=> 0; }

  size_t Hash() const;
  friend void PrintTo(Decimal value, std::ostream* out);

 private:
  static int Compare(Decimal a, Decimal b);

  uint64_t m_low = 0;
  uint32_t m_high = 0;
  uint8_t m_scale = 0;
  bool m_negative = false;  // never set for zero
};

// 0.05_dec, 1'000'000_dec.
consteval Decimal operator""_dec(const char* digits) {
  Decimal::Coefficient coefficient = 0;
  int scale = 0;
  bool inFraction = false;
  for (const char c : std::string_view(digits)) {
    if (c == '.') {
      inFraction = true;
    } else if (c >= '0' && c <= '9') {
      coefficient = coefficient * 10 + (c - '0');
      scale += inFraction;
    } else if (c != '\'') {
      throw std::invalid_argument("a decimal literal has only digits and a point");
    }
  }
  return Decimal::FromParts(coefficient, scale);
}

}  // namespace quellin

template <>
struct std::hash<quellin::Decimal> {
  size_t operator()(quellin::Decimal value) const { return value.Hash(); }
};

template <>
struct fmt::formatter<quellin::Decimal> : fmt::formatter<fmt::string_view> {
  template <class Context>
  auto format(quellin::Decimal value, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(value.ToString(), context);
  }
};
