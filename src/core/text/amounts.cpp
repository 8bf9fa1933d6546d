/*
 * Turns amounts into short texts and back. A test picks the largest fitting unit from one table,
 * then the amount is divided by its size and the letter is added; the tests look at the amount, a
 * standard, the trailing zeros or the last letter of a text. Korean amounts are split into up to
 * two parts instead, and ranks pick a form by their last digit.
 */
#include "core/text/amounts.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"

namespace quellin {

namespace CalculateLongChips {
namespace {

constexpr Decimal MILLION_100 = 100'000'000;
constexpr Decimal THOUSAND_10 = 10'000;

struct Unit {
  Decimal size = 1;
  const char* letter = "";
};

// Largest first, as the search stops at the first fit.
constexpr std::array<Unit, 3> kUnits{{{BILLION, "B"}, {MILLION, "M"}, {THOUSAND, "K"}}};

// The largest unit whose size passes the test, or ones.
template <class Test>
Unit LargestUnit(Test suits) {
  const auto found = std::ranges::find_if(kUnits, suits);
  return found == kUnits.end() ? Unit{} : *found;
}

Unit UnitFor(Decimal amount) {
  return LargestUnit([&](const Unit& unit) { return amount >= unit.size; });
}

std::string InUnit(std::string_view pattern, Decimal amount, const Unit& unit,
                   const Culture& culture = Culture::Current()) {
  return Format(pattern, amount / unit.size, culture) + unit.letter;
}

// Cuts before formatting, which would round: 19,999 in units of 10,000 is 1, not 2.
std::string WholeUnits(std::string_view pattern, Decimal amount, Decimal unit) {
  return Format(pattern, (amount - amount % unit) / unit);
}

}  // namespace

std::string ConvertChipsToString(Decimal value, bool isContainK) {
  // Without K, 950,000 is written out; from a million on, the flag makes no difference.
  if (!isContainK && value < MILLION) return Format("#,##0.#", value);
  return InUnit("0.#", value, UnitFor(value));
}

Decimal ConvertStringToDecimal(std::string_view str) {
  std::string number = ReplaceAll(str, Culture::Current().groupSeparator, "");
  std::erase_if(number, [](char c) { return c == '+' || c == '-' || c == ' '; });
  const Unit unit = LargestUnit([&](const Unit& candidate) { return number.ends_with(candidate.letter); });
  if (unit.size > 1) number.pop_back();
  // Cut after scaling: "1.2345K" is 1234.5 and becomes 1234.
  return (Parse<Decimal>(number) * unit.size).Truncate();
}

std::string Convert0ToString(int64_t value) {
  // Zero divides by any unit and would read "0B", hence the first test.
  return InUnit("N0", value, LargestUnit([&](const Unit& unit) { return value != 0 && value % unit.size == 0; }));
}

std::string ConverterStandardToString(int64_t value, int64_t standard) {
  return InUnit("N0", value, UnitFor(standard));
}

std::string ConverterStandardToKOR(Decimal value, bool) {
  if (value < THOUSAND_10) return value > 0 ? Format("#,###", value.Floor()) : "";
  const bool large = value >= MILLION_100;
  const Decimal unit = large ? MILLION_100 : THOUSAND_10, rest = value % unit;
  const std::string first = WholeUnits("N0", value, unit) + (large ? "억" : "만");
  // Holds for 억 alone, as what 만 leaves is below 10,000. 123,456,789 leaves 23,456,789, which adds
  // "2345만", and the last 6,789 is dropped.
  if (rest >= THOUSAND_10) return first + WholeUnits("0", rest, THOUSAND_10) + "만";
  // 12,345 leaves 2,345 and gives "1만2345".
  return rest > 0 ? first + Format("0", rest.Floor()) : first;
}

}  // namespace CalculateLongChips

std::string Extension::ToNumberic(int64_t value, bool covert_kmb) {
  if (!covert_kmb) return Format("N0", value);
  return CalculateLongChips::InUnit("#,#", value, CalculateLongChips::UnitFor(value), Culture::Invariant());
}

// 1.509 cut to 2 places is 1.50, then 1.5.
Decimal GameUtil::Truncate(Decimal number, int d) { return number.Truncate(d).Trimmed(); }

double GameUtil::GetPercent(Decimal value, Decimal total) {
  if (total == 0) throw std::invalid_argument("Total value cannot be zero.");
  return (value / total).ToDouble() * 100;
}

std::string GameUtil::GetRankSuffix(int rank, bool isEng) {
  struct Form {
    const char* english;
    const char* key;
  };
  static constexpr Form kForms[] = {
      {"{0} th", "TOURNAMENT_DETAIL_INFO_RANK_FOURTH"},
      {"{0} st", "TOURNAMENT_DETAIL_INFO_RANK_FIRST"},
      {"{0} nd", "TOURNAMENT_DETAIL_INFO_RANK_SECOND"},
      {"{0} rd", "TOURNAMENT_DETAIL_INFO_RANK_THIRD"},
  };
  const int lastDigit = rank % 10;
  // Catches 11 to 13 and also 111 to 113: 112 / 10 % 10 is 1, so it reads "112 th".
  const bool teen = rank / 10 % 10 == 1;
  // Entry 0 serves the remaining cases: 22 is "22 nd", but 25 is "25 th".
  const Form& form = kForms[lastDigit >= 1 && lastDigit <= 3 && !teen ? lastDigit : 0];
  return FormatText(isEng ? std::string(form.english) : Lang::GET_UI(form.key), rank);
}

}  // namespace quellin
