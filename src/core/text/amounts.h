#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/decimal.h"

// Amounts in their short forms. Separators are those of the current culture unless a comment says otherwise.
namespace quellin {

namespace CalculateLongChips {

inline constexpr Decimal BILLION = 1'000'000'000;
inline constexpr Decimal MILLION = 1'000'000;
inline constexpr Decimal THOUSAND = 1'000;

// 1250 is "1.3K" and 3.48 is "3.5": one place, rounded. The unit is chosen before rounding, so 999,950 is "1000K";
// negative amounts take none.
std::string ConvertChipsToString(Decimal value, bool isContainK = true);

// "1.25K" is 1250. Signs and blanks are ignored and a fraction is cut. Throws DataError.
Decimal ConvertStringToDecimal(std::string_view str);

// Only whole groups of zeros become a unit: 25,000,000 is "25M" and 1,500,000 "1,500K".
std::string Convert0ToString(int64_t value);

// `value` as a whole number of the unit that suits `standard`.
std::string ConverterStandardToString(int64_t value, int64_t standard);

// The two largest Korean units: 123,456,789 is "1억2345만". Empty for zero and less. `isContainK` has no effect.
std::string ConverterStandardToKOR(Decimal value, bool isContainK = true);

}  // namespace CalculateLongChips

namespace Extension {

// Grouped; or with `covert_kmb` rounded to whole K, M or B in the invariant culture, where zero is the empty text.
std::string ToNumberic(int64_t value, bool covert_kmb = false);

}  // namespace Extension

namespace GameUtil {

// Cut toward zero to `d` places, without trailing zeros.
Decimal Truncate(Decimal number, int d);

// Throws std::invalid_argument when `total` is zero.
double GetPercent(Decimal value, Decimal total);

// "2 nd", or the same in the player's language.
std::string GetRankSuffix(int rank, bool isEng = false);

}  // namespace GameUtil

}  // namespace quellin
