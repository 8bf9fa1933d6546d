/*
 * Builds text in fixed-size buffers and copies it into display strings of constant length.
 * Everything added to a builder goes through Write, which throws when the text does not fit, while
 * GetString cuts it to the display string. The Append functions return the builder, so calls chain
 * from GetStringBuilder through to GetString or SetText. Builders are shared by size, so SetString
 * also wipes whatever the builder of its size still held.
 */
#include "core/text/text_buffer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "core/debug.h"
#include "engine/base/text_cursor.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

// Going through c_str() ends the view at the first NUL, or at the string's end when there is none.
// The view points into `display`.
std::string_view Shown(const std::string& display) { return display.c_str(); }

// In UTF-8 every byte of a character after its first has 10 as its top two bits.
bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void StringBuilderZeroGC::Write(std::string_view text) {
  // `m_length` never passes the chunk's size, so the subtraction cannot wrap below zero.
  if (text.size() > myCharChunk.size() - m_length) throw std::out_of_range("the text buffer is full");
  m_length += text.copy(myCharChunk.data() + m_length, text.size());
}

std::string_view StringBuilderZeroGC::GetString(std::string& myString) const {
  // A cut inside a character moves back to that character's start. "aé" is 3 bytes; in a display
  // string of 2 the length drops from 2 to 1 and only "a" is shown. Text that fits whole skips the
  // loop.
  size_t length = std::min(m_length, myString.size());
  while (length > 0 && length < m_length && ContinuesCharacter(myCharChunk[length])) --length;
  myCharChunk.copy(myString.data(), length);
  // Text that fills the string exactly needs no NUL. Otherwise old bytes stay behind the NUL,
  // unseen.
  if (length < myString.size()) myString[length] = '\0';
  return Shown(myString);
}

// With an empty reference `myString` is not updated either.
void StringBuilderZeroGC::SetText(const Ref<Text>& text, std::string& myString) const {
  if (text) text->SetText(GetString(myString));
}

namespace StringBuilderExtension {
namespace {

constexpr char BRAKET_OPEN = '{', BRAKET_CLOSE = '}', FORMATTING = ':';
constexpr std::string_view defaultCharValue = "0";

}  // namespace

StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, std::string_view strValue) {
  builder.Write(strValue);
  return builder;
}

StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, int64_t longValue, int padding) {
  // Room for the longest value, a minus sign and 19 digits.
  char digits[20];
  const char* end = std::to_chars(digits, std::end(digits), longValue).ptr;
  // 7 with a padding of 3 gets two zeros, "007".
  for (auto width = end - digits; longValue >= 0 && width < padding; ++width) builder.Write(defaultCharValue);
  return Append(builder, {digits, end});
}

StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, int intValue, int padding) {
  return Append(builder, int64_t{intValue}, padding);
}

StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, float floatValue, int zeroPointPaddingCount, int) {
  constexpr auto kLargest = static_cast<float>(std::numeric_limits<int32_t>::max());
  // 10 to the power of 18 still fits in `unit`; one more place would overflow it.
  constexpr int kMostPlaces = 18;
  if (floatValue < 0) builder.Write("-");
  // NaN becomes 0, and infinity is held to kLargest, so the cast to an integer below stays
  // defined.
  const float magnitude = std::isnan(floatValue) ? 0 : std::min(std::abs(floatValue), kLargest);
  const auto whole = static_cast<int64_t>(magnitude);
  const int places = std::min(zeroPointPaddingCount, kMostPlaces);
  if (places <= 0) return Append(builder, whole);

  float scaled = magnitude - static_cast<float>(whole);
  int64_t unit = 1;
  for (int i = 0; i < places; ++i) {
    scaled *= 10;
    unit *= 10;
  }
  // Adding a half rounds to the nearest, which may carry into the whole part. 1.96 with one place
  // gives 10 tenths: 10 / 10 adds 1 to the whole and 10 % 10 leaves 0, so "2.0".
  const auto fraction = static_cast<int64_t>(scaled + 0.5f);
  Append(builder, whole + fraction / unit).Write(".");
  // The places serve as padding, which keeps the zeros after the point: 5 hundredths are written
  // "05".
  return Append(builder, fraction % unit, places);
}

StringBuilderZeroGC& AppendFormat(StringBuilderZeroGC& builder, std::string_view formatStr, Argument arg1,
                                  Argument arg2, Argument arg3, Argument arg4) {
  const std::array arguments{arg1, arg2, arg3, arg4};
  // Each round copies the text before a "{" and then handles one item; the loop ends when no "{"
  // is left. "Lv {0:00}" with 7 gives "Lv 07".
  for (TextCursor format(formatStr);;) {
    builder.Write(format.TakeUntilOneOf({&BRAKET_OPEN, 1}));
    if (!format.Take(BRAKET_OPEN)) return builder;
    TextCursor item(format.TakeUntilOneOf({&BRAKET_CLOSE, 1}));
    format.Take(BRAKET_CLOSE);

    // An item without a number gets the argument count as its index, which the next test rejects.
    const size_t index = item.TakeNumber(1, 1).value_or(arguments.size());
    if (index >= arguments.size()) continue;
    // The zeros are counted, not read as a number. Integers use only the padding, floats only the
    // places, and text neither.
    const int padding = item.Take(FORMATTING) ? static_cast<int>(item.TakeWhileOneOf(defaultCharValue).size()) : 0;
    const int places = item.Take('.') ? static_cast<int>(item.TakeWhileOneOf("0").size()) : 0;
    if (const auto* integer = std::get_if<int>(&arguments[index])) {
      Append(builder, *integer, padding);
    } else if (const auto* real = std::get_if<float>(&arguments[index])) {
      Append(builder, *real, places);
    } else {
      builder.Write(std::get<std::string_view>(arguments[index]));
    }
  }
}

}  // namespace StringBuilderExtension

namespace GameUtil {

// The enum's value is both the key and the capacity. Map entries do not move, so a returned
// reference outlives the adding of other sizes.
StringBuilderZeroGC& GetStringBuilder(SB_BYTE byteType) {
  auto& sbDict = Service<std::map<SB_BYTE, StringBuilderZeroGC>>();
  StringBuilderZeroGC& builder = sbDict.try_emplace(byteType, static_cast<size_t>(byteType)).first->second;
  builder.Clear();
  return builder;
}

// The length set here is the most that GetString can ever show in this string.
std::string NewString(SB_BYTE byteType) { return std::string(static_cast<size_t>(byteType), ' '); }

// Text longer than `byteType` throws, while text that is only longer than `myString` is cut.
void SetString(std::string& myString, std::string_view str, SB_BYTE byteType) {
  StringBuilderExtension::Append(GetStringBuilder(byteType), str).GetString(myString);
}

void Replace(std::string& myString, std::string_view originStr, std::string_view afterStr) {
  // An empty text is found everywhere, and with an empty `afterStr` the loop would never advance.
  if (originStr.empty()) return;
  const size_t length = myString.size();
  // The search resumes behind the inserted text, so an `afterStr` that contains `originStr` is not
  // replaced again.
  for (size_t at = 0; (at = Shown(myString).find(originStr, at)) != std::string_view::npos; at += afterStr.size()) {
    // Replacements made before this one are kept.
    if (at + afterStr.size() > length) {
      Debug::LogError("Argu Error. Overflow StringLength. 1 | myString.Length = {0} || lastindex = {1}", length,
                      at + afterStr.size() - 1);
      return;
    }
    // Trimmed first, so that the string never outgrows its storage.
    if (afterStr.size() > originStr.size()) myString.resize(length - (afterStr.size() - originStr.size()));
    // A shorter replacement is made up with NULs at the end, which keeps the length constant.
    myString.replace(at, originStr.size(), afterStr).resize(length, '\0');
  }
}

}  // namespace GameUtil

}  // namespace quellin
