/*
 * Feeds arbitrary text and patterns to the parsers and formatters of numbers, dates and time spans
 * under two cultures, and aborts if a decimal changes when it is written and parsed again.
 */
#include "engine/base/format.h"

#include <cstdlib>

#include "engine/base/errors.h"

namespace quellin {
namespace {

template <class T>
void ReadAndShow(std::string_view text, std::string_view pattern, const Culture& culture) {
  try {
    // Text that does not parse still exercises the pattern, on a default value.
    const T value = TryParse<T>(text, culture).value_or(T());
    FormatText(pattern, value, text);
    Format(pattern, value, culture);
  } catch (const DataError&) {
  }
}

// The input is a value's text and then, after a line break, a pattern.
void Check(std::string_view input) {
  const std::string_view text = input.substr(0, input.find('\n'));
  // Without a line break the pattern is empty: for "12" the sum is 3, past the end, where substr
  // would throw, so min brings it back to 2.
  const std::string_view pattern = input.substr(std::min(input.size(), text.size() + 1));
  if (const auto number = Decimal::TryParse(text)) {
    if (Decimal::Parse(number->ToString()).Words() != number->Words()) std::abort();
  }
  for (const Culture* culture : {&Culture::Invariant(), &Culture::Named("fr-FR")}) {
    ReadAndShow<int64_t>(text, pattern, *culture);
    ReadAndShow<double>(text, pattern, *culture);
    ReadAndShow<Decimal>(text, pattern, *culture);
    ReadAndShow<DateTime>(text, pattern, *culture);
    ReadAndShow<TimeSpan>(text, pattern, *culture);
    TryParseExact(text, pattern, *culture);
  }
}

}  // namespace
}  // namespace quellin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quellin::Check({reinterpret_cast<const char*>(data), size});
  return 0;
}
