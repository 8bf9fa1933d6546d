#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/format_patterns.h"
#include "engine/base/text_cursor.h"

namespace quellin::patterns {
namespace {

// A number as its significant digits: 120.5 is "1205" with the point after 3; 0.05 is "5" with the point after -1.
class Digits {
 public:
  Digits(std::string digits, int point, bool negative)
      : m_digits(std::move(digits)), m_point(point), m_negative(negative) {
    const size_t leadingZeros = std::min(m_digits.find_first_not_of('0'), m_digits.size());
    m_digits.erase(0, leadingZeros);
    m_point -= static_cast<int>(leadingZeros);
    DropTrailingZeros();
  }

  static Digits Of(Decimal value) {
    std::string digits = fmt::to_string(value.Magnitude());
    const int point = static_cast<int>(digits.size()) - value.Scale();
    return {std::move(digits), point, value.Sign() < 0};
  }

  // With `count` digits, or the fewest that identify the value when `count` is 0.
  template <std::floating_point Real>
  static Digits Of(Real value, int count) {
    char buffer[40];
    const auto form = std::chars_format::scientific;
    const char* end = count > 0 ? std::to_chars(buffer, std::end(buffer), std::abs(value), form, count - 1).ptr
                                : std::to_chars(buffer, std::end(buffer), std::abs(value), form).ptr;
    std::string text(buffer, end - buffer);
    const size_t mark = text.find('e');
    const int exponent = std::stoi(text.substr(mark + 1));
    text.resize(mark);
    std::erase(text, '.');
    return {std::move(text), exponent + 1, value < 0};
  }

  bool IsZero() const { return m_digits.empty(); }
  bool IsNegative() const { return m_negative && !IsZero(); }
  int Count() const { return static_cast<int>(m_digits.size()); }
  int Exponent() const { return IsZero() ? 0 : m_point - 1; }
  int Places() const { return std::max(0, Count() - m_point); }

  Digits TimesTenTo(int power) const { return {m_digits, m_point + power, m_negative}; }
  Digits RoundedToPlaces(int places) const { return RoundedToDigits(m_point + places); }
  Digits RoundedToDigits(int count) const {
    if (count >= Count()) return *this;
    std::string kept = "0" + m_digits.substr(0, std::max(count, 0));
    if (At(count) >= '5') {
      const size_t last = kept.find_last_not_of('9');
      ++kept[last];
      kept.resize(last + 1);
    }
    return {std::move(kept), m_point + 1, m_negative};
  }

  std::string Whole(int fewest) const { return Slice(std::min(0, m_point - fewest), m_point); }
  std::string Fraction(int places) const { return Slice(m_point, m_point + places); }

 private:
  char At(int index) const { return index >= 0 && index < Count() ? m_digits[index] : '0'; }
  std::string Slice(int from, int to) const {
    std::string slice;
    for (int i = from; i < to; ++i) slice += At(i);
    return slice;
  }
  void DropTrailingZeros() {
    m_digits.erase(m_digits.find_last_not_of('0') + 1);
    if (IsZero()) m_point = 0;
  }

  std::string m_digits;
  int m_point;
  bool m_negative;
};

bool GroupEndsBefore(int digitsLeft, const Culture& culture) {
  const int beyondFirst = digitsLeft - culture.firstGroupSize;
  return beyondFirst >= 0 && beyondFirst % culture.laterGroupSize == 0;
}

std::string Fixed(const Digits& exact, int places, bool grouped, const Culture& culture) {
  const Digits number = exact.RoundedToPlaces(places);
  std::string text = number.IsNegative() ? "-" : "";
  const std::string whole = number.Whole(1);
  int left = static_cast<int>(whole.size());
  for (const char digit : whole) {
    text += digit;
    if (GroupEndsBefore(--left, culture) && grouped) text += culture.groupSeparator;
  }
  if (places > 0) text += culture.decimalPoint + number.Fraction(places);
  return text;
}

std::string Scientific(const Digits& exact, int places, char mark, int exponentDigits, const Culture& culture) {
  const Digits number = exact.RoundedToDigits(places + 1);
  return fmt::format("{}{}{:+0{}}", Fixed(number.TimesTenTo(-number.Exponent()), places, false, culture), mark,
                     number.Exponent(), exponentDigits + 1);
}

// The shorter of the fixed and scientific forms, with at most `precision` digits.
std::string General(const Digits& exact, int precision, const Culture& culture) {
  const Digits number = exact.RoundedToDigits(precision);
  if (number.Exponent() >= precision || number.Exponent() < -4) {
    return Scientific(number, number.Count() - 1, 'E', 2, culture);
  }
  return Fixed(number, number.Places(), false, culture);
}

// One of the forms between the semicolons of a drawn pattern.
struct Drawing {
  enum class Mark { Literal, WholeDigit, Point, FractionDigit };
  struct Item {
    Mark mark;
    std::string_view text;
  };

  std::vector<Item> items;
  int wholeDigits = 0, requiredWholeDigits = 0;
  int places = 0, requiredPlaces = 0;
  int powerOfTen = 0;
  bool grouped = false;
};

Drawing TakeDrawing(TextCursor& pattern) {
  using enum Drawing::Mark;
  Drawing drawing;
  bool afterPoint = false;
  int commas = 0;  // since the last digit: they group if another follows, else divide
  while (!pattern.AtEnd() && !pattern.Take(';')) {
    if (const auto quoted = pattern.TakeQuoted()) {
      drawing.items.push_back({Literal, *quoted});
      continue;
    }
    const std::string_view text = pattern.TakeBytes(1);
    const bool required = text == "0";
    if ((required || text == "#") && afterPoint) {
      drawing.items.push_back({FractionDigit});
      ++drawing.places;
      if (required) drawing.requiredPlaces = drawing.places;
    } else if (required || text == "#") {
      drawing.items.push_back({WholeDigit});
      ++drawing.wholeDigits;
      if (required || drawing.requiredWholeDigits > 0) ++drawing.requiredWholeDigits;
      if (std::exchange(commas, 0) > 0) drawing.grouped = true;
    } else if (text == ".") {
      if (!std::exchange(afterPoint, true)) drawing.items.push_back({Point});
    } else if (text == ",") {
      if (!afterPoint && drawing.wholeDigits > 0) ++commas;
    } else {
      if (text == "%") drawing.powerOfTen += 2;
      drawing.items.push_back({Literal, text});
    }
  }
  drawing.powerOfTen -= 3 * commas;
  return drawing;
}

Digits AsShown(const Digits& number, const Drawing& drawing) {
  return number.TimesTenTo(drawing.powerOfTen).RoundedToPlaces(drawing.places);
}

std::string Draw(const Digits& shown, const Drawing& drawing, const Culture& culture) {
  const std::string whole = shown.Whole(drawing.requiredWholeDigits);
  const std::string fraction = shown.Fraction(std::max(drawing.requiredPlaces, shown.Places()));
  std::string text;
  int wholeLeft = static_cast<int>(whole.size()), marksLeft = drawing.wholeDigits;
  size_t placesDone = 0;
  // The first mark takes all the digits that the others have no room for.
  const auto writeWholeUntil = [&](int left) {
    while (wholeLeft > left) {
      text += whole[whole.size() - wholeLeft--];
      if (drawing.grouped && GroupEndsBefore(wholeLeft, culture)) text += culture.groupSeparator;
    }
  };
  for (const auto& item : drawing.items) {
    switch (item.mark) {
      case Drawing::Mark::Literal:
        text += item.text;
        break;
      case Drawing::Mark::WholeDigit:
        writeWholeUntil(--marksLeft);
        break;
      case Drawing::Mark::Point:
        writeWholeUntil(0);
        if (!fraction.empty()) text += culture.decimalPoint;
        break;
      case Drawing::Mark::FractionDigit:
        if (placesDone < fraction.size()) text += fraction[placesDone++];
        break;
    }
  }
  return text;
}

std::string FormatDrawn(std::string_view pattern, const Digits& number, const Culture& culture) {
  TextCursor cursor(pattern);
  const Drawing positive = TakeDrawing(cursor), negative = TakeDrawing(cursor), zero = TakeDrawing(cursor);
  const bool ownNegativeForm = number.IsNegative() && !negative.items.empty();
  const Drawing& drawing = ownNegativeForm ? negative : positive;
  const Digits shown = AsShown(number, drawing);
  if (shown.IsZero()) return Draw(shown, zero.items.empty() ? positive : zero, culture);
  return (shown.IsNegative() && !ownNegativeForm ? "-" : "") + Draw(shown, drawing, culture);
}

// A letter and up to two digits: "N2".
struct Standard {
  char letter;  // in upper case
  bool lowerCase = false;
  std::optional<int> precision;

  bool IsPlain() const { return letter == 'R' || (letter == 'G' && precision.value_or(0) == 0); }
};

std::optional<Standard> ReadStandard(std::string_view pattern) {
  if (pattern.empty()) return Standard{'G'};
  const auto letter = static_cast<unsigned char>(pattern[0]);
  TextCursor cursor(pattern.substr(1));
  const auto precision = cursor.TakeNumber(1, 2);
  if (letter >= 0x80 || !IsLetter(letter) || !cursor.AtEnd()) return std::nullopt;
  return Standard{static_cast<char>(letter & ~0x20), letter >= 'a', precision};
}

std::string FormatDigits(std::string_view pattern, const Digits& number, const Culture& culture) {
  const auto standard = ReadStandard(pattern);
  if (!standard) return FormatDrawn(pattern, number, culture);
  const int places = standard->precision.value_or(2);
  switch (standard->letter) {
    case 'N':
      return Fixed(number, places, true, culture);
    case 'F':
      return Fixed(number, places, false, culture);
    case 'P':
      return Fixed(number.TimesTenTo(2), places, true, culture) + culture.percentSuffix;
    case 'E':
      return Scientific(number, standard->precision.value_or(6), standard->lowerCase ? 'e' : 'E', 3, culture);
    case 'G':
      return General(number, places, culture);
    default:
      throw DataError(fmt::format("'{}' is not a pattern for this number", pattern));
  }
}

template <class Real>
std::string FormatReal(std::string_view pattern, Real value, int digits, const Culture& culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const auto standard = ReadStandard(pattern);
  if (!standard || !standard->IsPlain()) return FormatDigits(pattern, Digits::Of(value, digits), culture);
  if (standard->letter == 'R') return General(Digits::Of(value, 0), digits + 2, culture);
  return General(Digits::Of(value, digits), digits, culture);
}

}  // namespace

std::string FormatValue(std::string_view pattern, FormatArg::Integer value, const Culture& culture) {
  const auto standard = ReadStandard(pattern);
  if (standard && standard->letter == 'X') {
    const uint64_t bits =
        (value.negative ? 0 - value.magnitude : value.magnitude) & ~uint64_t{0} >> (64 - 8 * value.bytes);
    const std::string text = fmt::format("{:0{}x}", bits, standard->precision.value_or(0));
    return standard->lowerCase ? text : ToUpper(text);
  }
  if (standard && standard->letter == 'D') {
    return fmt::format("{}{:0{}}", value.negative ? "-" : "", value.magnitude, standard->precision.value_or(0));
  }
  return FormatValue(pattern, Decimal::FromParts(value.magnitude, 0, value.negative), culture);
}

std::string FormatValue(std::string_view pattern, float value, const Culture& culture) {
  return FormatReal(pattern, value, 7, culture);
}

std::string FormatValue(std::string_view pattern, double value, const Culture& culture) {
  return FormatReal(pattern, value, 15, culture);
}

std::string FormatValue(std::string_view pattern, Decimal value, const Culture& culture) {
  const auto standard = ReadStandard(pattern);
  if (standard && standard->IsPlain()) return Fixed(Digits::Of(value), value.Scale(), false, culture);
  return FormatDigits(pattern, Digits::Of(value), culture);
}

}  // namespace quellin::patterns
