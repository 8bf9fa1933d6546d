#include <algorithm>
#include <vector>

#include "engine/base/format_patterns.h"
#include "engine/base/strings.h"
#include "engine/base/text_cursor.h"

namespace quellin {
namespace {

constexpr size_t kFractionDigits = 7;

// A run of one pattern letter, or literal text when `letter` is NUL.
struct Token {
  char letter;
  std::string_view text;

  size_t Width() const { return text.size(); }
};

Token TakeToken(TextCursor& pattern, std::string_view letters) {
  if (const auto quoted = pattern.TakeQuoted()) return {'\0', *quoted};
  pattern.Take('%');  // marks a lone letter as a field, not a named pattern
  const char letter = pattern.Peek();
  if (!Contains(letters, letter)) return {'\0', pattern.TakeBytes(1)};
  return {letter, pattern.TakeWhileOneOf({&letter, 1})};
}

Token TakeDateToken(TextCursor& pattern) { return TakeToken(pattern, "yMdHhmsfFtzK/:"); }

std::string ExpandNamedPattern(std::string_view pattern, const Culture& culture) {
  if (pattern.empty() || pattern == "G") return culture.shortDatePattern + ' ' + culture.longTimePattern;
  if (pattern == "g") return culture.shortDatePattern + ' ' + culture.shortTimePattern;
  if (pattern == "F") return culture.longDatePattern + ' ' + culture.longTimePattern;
  if (pattern == "f") return culture.longDatePattern + ' ' + culture.shortTimePattern;
  if (pattern == "D") return culture.longDatePattern;
  if (pattern == "d") return culture.shortDatePattern;
  if (pattern == "T") return culture.longTimePattern;
  if (pattern == "t") return culture.shortTimePattern;
  if (pattern == "s") return "yyyy-MM-ddTHH':'mm':'ss";
  if (pattern == "u") return "yyyy-MM-dd HH':'mm':'ssZ";
  if (pattern == "o" || pattern == "O") return "yyyy-MM-ddTHH':'mm':'ss.fffffffK";
  return std::string(pattern);
}

std::string Padded(int64_t number, size_t width) { return fmt::format("{:0{}}", std::abs(number), width); }

void AppendFraction(std::string& text, int64_t ticks, Token token) {
  std::string digits = Padded(ticks % TimeSpan::kTicksPerSecond, kFractionDigits).substr(0, token.Width());
  if (token.letter == 'F') digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.empty() && text.ends_with('.')) text.pop_back();
  text += digits;
}

std::string Zone(TimeSpan offset, size_t width) {
  const std::string hours = (offset.Ticks() < 0 ? "-" : "+") + Padded(offset.Hours(), std::min<size_t>(width, 2));
  return width < 3 ? hours : hours + ':' + Padded(offset.Minutes(), 2);
}

std::string DateField(Token token, DateTime time, const Culture& culture) {
  const size_t width = token.Width(), twoAtMost = std::min<size_t>(width, 2);
  switch (token.letter) {
    case 'y':
      return Padded(width <= 2 ? time.Year() % 100 : time.Year(), width);
    case 'M':
      if (width <= 2) return Padded(time.Month(), width);
      return (width == 3 ? culture.shortMonths : culture.months)[time.Month() - 1];
    case 'd':
      if (width <= 2) return Padded(time.Day(), width);
      return (width == 3 ? culture.shortWeekdays : culture.weekdays)[static_cast<size_t>(time.DayOfWeek())];
    case 'H':
      return Padded(time.Hour(), twoAtMost);
    case 'h':
      return Padded((time.Hour() + 11) % 12 + 1, twoAtMost);
    case 'm':
      return Padded(time.Minute(), twoAtMost);
    case 's':
      return Padded(time.Second(), twoAtMost);
    case 't':
      return Utf16Substring(time.Hour() < 12 ? culture.am : culture.pm, 0, width == 1 ? 1 : std::string::npos);
    case 'z':
      return Zone(time.UtcOffset(), width);
    case 'K':
      if (time.Kind() == TimeKind::Local) return Zone(time.UtcOffset(), 3);
      return time.Kind() == TimeKind::Utc ? "Z" : "";
    case '/':
      return Repeat(culture.dateSeparator, width);
    case ':':
      return Repeat(culture.timeSeparator, width);
    default:
      return std::string(token.text);
  }
}

// A date as far as it has been read.
struct DateFields {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::string fraction;
  std::string zone;
  std::optional<bool> afternoon;

  std::optional<DateTime> Resolve() const {
    const int hour24 = afternoon && hour <= 12 ? hour % 12 + (*afternoon ? 12 : 0) : hour;
    return DateTime::TryParse(
        fmt::format("{:04}-{}-{}T{}:{}:{}.{}0{}", year, month, day, hour24, minute, second, fraction, zone));
  }
};

int WithCentury(int twoDigitYear) { return twoDigitYear + (twoDigitYear < 50 ? 2000 : 1900); }

std::optional<int> TakeName(TextCursor& text, std::span<const std::string> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (!EqualsIgnoreCase(text.Rest().substr(0, names[i].size()), names[i])) continue;
    text.TakeBytes(names[i].size());
    return static_cast<int>(i);
  }
  return std::nullopt;
}

bool TakeDateField(Token token, TextCursor& text, DateFields& fields, const Culture& culture) {
  const size_t width = token.Width();
  const auto store = [](std::optional<int> number, int& field) {
    if (number) field = *number;
    return number.has_value();
  };
  const auto takeNumber = [&](int& field) { return store(text.TakeNumber(std::min<size_t>(width, 2), 2), field); };
  switch (token.letter) {
    case 'y':
      if (width > 2) return store(text.TakeNumber(width, 4), fields.year);
      return takeNumber(fields.year) && store(WithCentury(fields.year), fields.year);
    case 'M':
      if (width <= 2) return takeNumber(fields.month);
      return store(TakeName(text, width == 3 ? culture.shortMonths : culture.months), fields.month) && ++fields.month;
    case 'd':
      if (width <= 2) return takeNumber(fields.day);
      return TakeName(text, width == 3 ? culture.shortWeekdays : culture.weekdays).has_value();
    case 'H':
    case 'h':
      return takeNumber(fields.hour);
    case 'm':
      return takeNumber(fields.minute);
    case 's':
      return takeNumber(fields.second);
    case 'f':
    case 'F':
      fields.fraction = text.TakeDigits();
      return token.letter == 'f' ? fields.fraction.size() == width : fields.fraction.size() <= width;
    case 't': {
      const auto half = TakeName(text, std::array{culture.am, culture.pm});
      fields.afternoon = half == 1;
      return half.has_value();
    }
    case 'z':
    case 'K':
      fields.zone = text.TakeWhileOneOf("Z+-:0123456789");
      return !fields.zone.empty() || token.letter == 'K';
    default:
      return text.Take(DateField(token, {}, culture));
  }
}

// Three numbers in the culture's order, then up to three for the time, with any punctuation between.
std::optional<DateTime> ParseLoosely(std::string_view source, const Culture& culture) {
  DateFields fields;
  std::vector<int> numbers;
  bool yearFirst = false;
  for (TextCursor text(source); !text.AtEnd();) {
    if (const auto number = text.TakeNumber(1, 5)) {
      if (numbers.empty()) yearFirst = *number > 99;
      numbers.push_back(*number);
    } else if (const auto half = TakeName(text, std::array<std::string, 4>{culture.am, culture.pm, "AM", "PM"})) {
      fields.afternoon = *half % 2 == 1;
    } else if (!text.TakeOneOf(" /.-:,")) {
      return std::nullopt;
    }
  }
  if (numbers.size() < 3 || numbers.size() > 6) return std::nullopt;
  numbers.resize(6);
  const std::string_view order = yearFirst ? "yMd" : std::string_view(culture.shortDatePattern);
  const auto numberFor = [&](char letter) {
    return numbers[std::ranges::count_if(std::string_view("yMd"),
                                         [&](char other) { return order.find(other) < order.find(letter); })];
  };
  fields.year = numberFor('y') < 100 ? WithCentury(numberFor('y')) : numberFor('y');
  fields.month = numberFor('M');
  fields.day = numberFor('d');
  fields.hour = numbers[3];
  fields.minute = numbers[4];
  fields.second = numbers[5];
  return fields.Resolve();
}

}  // namespace

std::string patterns::FormatValue(std::string_view pattern, DateTime value, const Culture& culture) {
  const std::string expanded = ExpandNamedPattern(pattern, culture);
  std::string text;
  for (TextCursor cursor(expanded); !cursor.AtEnd();) {
    const Token token = TakeDateToken(cursor);
    if (token.letter == 'f' || token.letter == 'F') {
      AppendFraction(text, value.Ticks(), token);
    } else {
      text += DateField(token, value, culture);
    }
  }
  return text;
}

std::string patterns::FormatValue(std::string_view pattern, TimeSpan value, const Culture&) {
  if (pattern.empty() || pattern == "c") return value.ToString();
  std::string text;
  for (TextCursor cursor(pattern); !cursor.AtEnd();) {
    switch (const Token token = TakeToken(cursor, "dhmsfF"); token.letter) {
      case 'd':
        text += Padded(value.Days(), token.Width());
        break;
      case 'h':
        text += Padded(value.Hours(), token.Width());
        break;
      case 'm':
        text += Padded(value.Minutes(), token.Width());
        break;
      case 's':
        text += Padded(value.Seconds(), token.Width());
        break;
      case 'f':
      case 'F':
        AppendFraction(text, value.Ticks(), token);
        break;
      default:
        text += token.text;
    }
  }
  return text;
}

std::optional<DateTime> patterns::ParseDate(std::string_view text, const Culture& culture) {
  if (const auto iso = DateTime::TryParse(text)) return iso;
  if (const auto own = TryParseExact(text, "G", culture)) return own;
  return ParseLoosely(text, culture);
}

std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern, const Culture& culture) {
  const std::string expanded = ExpandNamedPattern(pattern, culture);
  DateFields fields;
  TextCursor source(text);
  for (TextCursor cursor(expanded); !cursor.AtEnd();) {
    if (!TakeDateField(TakeDateToken(cursor), source, fields, culture)) return std::nullopt;
  }
  return source.AtEnd() ? fields.Resolve() : std::nullopt;
}

}  // namespace quellin
