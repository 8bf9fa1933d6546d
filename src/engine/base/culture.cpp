/*
 * Builds the spellings that text formatting needs for a locale: separators, date and time
 * patterns, month and day names. Named turns a locale name into a tag and hands out a shared
 * Culture, which ReadCulture fills from ICU on the first request and a locked map then keeps. The
 * other cultures begin as a copy of Invariant, so where ICU reports an error its values remain.
 * The current culture is one atomic pointer for the whole process.
 */
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <unicode/coll.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>

#include "engine/base/format.h"
#include "engine/base/locale_data.h"
#include "engine/base/strings.h"
#include "engine/base/text_cursor.h"

namespace quellin {
namespace {

std::atomic<const Culture*> g_current = nullptr;

// Without direction marks and narrow spaces, which fonts lack and players cannot type.
std::string Plain(const icu::UnicodeString& text) {
  std::string utf8;
  text.toUTF8String(utf8);
  for (const char* mark : {"\u200E", "\u200F", "\u061C"}) utf8 = ReplaceAll(utf8, mark, "");
  return ReplaceAll(utf8, "\u202F", "\u00A0");
}

// Respells one of ICU's date patterns for Format.
std::string OwnPattern(const icu::UnicodeString& icuPattern) {
  const std::string source = ReplaceAll(Plain(icuPattern), "\u00A0", " ");
  std::string pattern;
  for (TextCursor cursor(source); !cursor.AtEnd();) {
    // Quoted text is taken first, or its letters would be respelled as fields: the Spanish "d 'de'
    // MMMM" has to keep its "de".
    if (const auto quoted = cursor.TakeQuoted()) {
      pattern += fmt::format("'{}'", *quoted);
      continue;
    }
    const char letter = cursor.Peek();
    const std::string_view run = cursor.TakeWhileOneOf({&letter, 1});
    switch (letter) {
      case 'y':
        pattern += "yyyy";
        break;
      case 'a':
      case 'B':
        pattern += "tt";
        break;
      case 'E':
      case 'c':
        pattern += "dddd";
        break;
      case 'K':
        pattern.append(run.size(), 'h');
        break;
      case 'L':
        pattern.append(run.size(), 'M');
        break;
      default:
        pattern += run;
    }
  }
  return pattern;
}

// Gives the first separator that occurs in the pattern, or the first of the list if none does:
// "d.M.yyyy" with "/.-" gives ".".
std::string FirstOf(std::string_view pattern, std::string_view separators) {
  const size_t found = pattern.find_first_of(separators);
  return {found == std::string_view::npos ? separators[0] : pattern[found]};
}

// On an ICU error, or a format that is no DecimalFormat, the culture keeps the number conventions
// it came with.
void ReadNumberConventions(const icu::Locale& locale, Culture& culture) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
  const std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(locale, status));
  const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get());
  if (U_FAILURE(status) || !decimal) return;
  const icu::DecimalFormatSymbols& symbols = *decimal->getDecimalFormatSymbols();
  culture.decimalPoint = Plain(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  culture.groupSeparator = Plain(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  // Both sizes start out equal, then a secondary size replaces the later one: Indian English has 3
  // and 2, as in 12,34,567.
  if (decimal->getGroupingSize() > 0) culture.firstGroupSize = culture.laterGroupSize = decimal->getGroupingSize();
  if (decimal->getSecondaryGroupingSize() > 0) culture.laterGroupSize = decimal->getSecondaryGroupingSize();
  icu::UnicodeString sample;
  // Formats 1 as a percentage, "100%" or "100 %", to learn whether a space belongs before the
  // sign. Plain has already turned a narrow space into a no-break one.
  if (Plain(percent->format(1, sample)).ends_with("\u00A0%")) culture.percentSuffix = "\u00A0%";
}

void ReadDateConventions(const icu::Locale& locale, Culture& culture) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  const icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return;
  // The skeletons name only the fields wanted. ICU picks their order and punctuation, and "j"
  // stands for the hour cycle that the locale prefers.
  culture.shortDatePattern = OwnPattern(patterns->getBestPattern("yMd", status));
  culture.longDatePattern = OwnPattern(patterns->getBestPattern("yMMMMEEEEd", status));
  culture.shortTimePattern = OwnPattern(patterns->getBestPattern("jm", status));
  culture.longTimePattern = OwnPattern(patterns->getBestPattern("jms", status));
  culture.dateSeparator = FirstOf(culture.shortDatePattern, "/.-");
  culture.timeSeparator = FirstOf(culture.longTimePattern, ":.");

  int32_t count = 0;
  culture.am = Plain(symbols.getAmPmStrings(count)[0]);
  culture.pm = Plain(symbols.getAmPmStrings(count)[1]);
  for (size_t i = 0; i < culture.months.size(); ++i) {
    culture.months[i] = Plain(symbols.getMonths(count)[i]);
    culture.shortMonths[i] = Plain(symbols.getShortMonths(count)[i]);
  }
  for (size_t i = 0; i < culture.weekdays.size(); ++i) {
    // ICU numbers weekdays from UCAL_SUNDAY, which is 1, and leaves entry 0 of the array unused;
    // months start at 0.
    culture.weekdays[i] = Plain(symbols.getWeekdays(count)[UCAL_SUNDAY + i]);
    culture.shortWeekdays[i] = Plain(symbols.getShortWeekdays(count)[UCAL_SUNDAY + i]);
  }
}

}  // namespace

// A tag that does not parse, or whose language has no three-letter code, gives a copy of Invariant
// rather than an error.
Culture ReadCulture(std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(name, status);
  Culture culture = Culture::Invariant();
  if (U_FAILURE(status) || *locale.getISO3Language() == '\0') return culture;
  culture.name = locale.toLanguageTag<std::string>(status);
  culture.language = locale.getLanguage();
  culture.threeLetterLanguage = locale.getISO3Language();
  // Set after the name is taken, so that a tag such as "ar-EG" stays free of these extensions.
  // They make ICU describe Western digits and the Gregorian calendar, the one DateTime counts in.
  locale.setKeywordValue("numbers", "latn", status);
  locale.setKeywordValue("calendar", "gregorian", status);
  ReadNumberConventions(locale, culture);
  ReadDateConventions(locale, culture);
  return culture;
}

namespace {

// American English, in which the client shows its clocks and notices wherever the player is, written out as the
// locale data gives it: read from there while the title shows, it held some 3 MB of that data's tables and code for
// the rest of the run. A test holds it to what the data says.
const Culture& AmericanEnglish() {
  static const Culture english = [] {
    Culture culture = Culture::Invariant();
    culture.name = "en-US";
    culture.shortDatePattern = "M/d/yyyy";
    culture.longDatePattern = "dddd, MMMM d, yyyy";
    culture.shortTimePattern = "h:mm tt";
    culture.longTimePattern = "h:mm:ss tt";
    return culture;
  }();
  return english;
}

}  // namespace

const Culture& Culture::Invariant() {
  static const Culture invariant{
      .language = "en",
      .threeLetterLanguage = "eng",
      .decimalPoint = ".",
      .groupSeparator = ",",
      .percentSuffix = "%",
      .dateSeparator = "/",
      .timeSeparator = ":",
      .am = "AM",
      .pm = "PM",
      .shortDatePattern = "MM/dd/yyyy",
      .longDatePattern = "dddd, dd MMMM yyyy",
      .shortTimePattern = "HH:mm",
      .longTimePattern = "HH:mm:ss",
      .months = {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                 "November", "December"},
      .shortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      .weekdays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      .shortWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
  };
  return invariant;
}

// Takes both "de_DE.UTF-8" and "de-DE", cutting the name at "." or "@" first. The reference stays
// valid while the program runs: map entries do not move, and none is removed.
const Culture& Culture::Named(std::string_view name) {
  const std::string tag = ReplaceAll(name.substr(0, name.find_first_of(".@")), "_", "-");
  if (tag.empty() || tag == "C" || tag == "POSIX") return Invariant();
  if (tag == "en-US") return AmericanEnglish();
  static std::mutex mutex;
  static std::map<std::string, Culture> loaded;
  const std::scoped_lock lock(mutex);
  const auto found = loaded.find(tag);
  return found != loaded.end() ? found->second : loaded[tag] = ReadCulture(tag);
}

const Culture& Culture::Current() {
  const Culture* current = g_current;
  return current ? *current : Invariant();
}

// Keeps the address, not a copy, so the culture has to outlive its time as the current one; those
// from Named do.
void Culture::SetCurrent(const Culture& culture) { g_current = &culture; }

const Culture& Culture::Device() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* name = std::getenv(variable); name && *name) return Named(name);
  }
  return Invariant();
}

// Orders text by the locale's rules, or by bytes if ICU has no collator to give; only the sign of
// the result has meaning. Each thread keeps its own collators by culture name, so no lock is
// needed.
int Culture::Compare(std::string_view a, std::string_view b) const {
  thread_local std::map<std::string, std::unique_ptr<icu::Collator>> collators;
  UErrorCode status = U_ZERO_ERROR;
  auto& collator = collators[name];
  if (!collator) collator.reset(icu::Collator::createInstance(icu::Locale::forLanguageTag(name, status), status));
  return collator ? collator->compareUTF8(a, b, status) : a.compare(b);
}

}  // namespace quellin
