#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/ref.h"

// For labels that change every frame: nothing here allocates once the buffers exist.
//
//   m_percent = GameUtil::NewString(SB_BYTE::BYTE_4);  // once
//   auto& builder = GameUtil::GetStringBuilder(SB_BYTE::BYTE_4);
//   StringBuilderExtension::AppendFormat(builder, "{0:0}", percent).SetText(m_label, m_percent);
//
// A display string never changes its length; a NUL ends the part that is shown. Sizes count UTF-8 bytes.
namespace quellin {

class Text;

enum class SB_BYTE {
  BYTE_1 = 1,
  BYTE_2 = 2,
  BYTE_4 = 4,
  BYTE_8 = 8,
  BYTE_16 = 16,
  BYTE_32 = 32,
  BYTE_64 = 64,
  BYTE_128 = 128,
  BYTE_256 = 256,
  BYTE_512 = 512,
  BYTE_1024 = 1024,
};

class StringBuilderZeroGC {
 public:
  explicit StringBuilderZeroGC(size_t size) : myCharChunk(size, '\0') {}

  std::string_view Builder() const { return {myCharChunk.data(), m_length}; }
  void Clear() { m_length = 0; }
  // Throws std::out_of_range, and adds nothing, when the text would pass the size.
  void Write(std::string_view text);

  // Copies as much as fits into the display string, and returns the part of it that is shown.
  std::string_view GetString(std::string& myString) const;
  void SetText(const Ref<Text>& text, std::string& myString) const;

 private:
  std::string myCharChunk;
  size_t m_length = 0;
};

namespace StringBuilderExtension {

StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, std::string_view strValue);
// With leading zeros up to `padding` digits, unless it is negative.
StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, int64_t longValue, int padding = 0);
StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, int intValue, int padding = 0);
// Rounded to `zeroPointPaddingCount` places; with none, the fraction is cut. A float takes no padding.
StringBuilderZeroGC& Append(StringBuilderZeroGC& builder, float floatValue, int zeroPointPaddingCount, int padding = 0);

using Argument = std::variant<int, float, std::string_view>;

// Items are "{0}", "{1:000}" for padding and "{2:0.00}" for places. One that names no argument writes nothing.
StringBuilderZeroGC& AppendFormat(StringBuilderZeroGC& builder, std::string_view formatStr, Argument arg1,
                                  Argument arg2 = 0, Argument arg3 = 0, Argument arg4 = 0);

}  // namespace StringBuilderExtension

namespace GameUtil {

// The one builder of its size, cleared: copy its text out before anyone else asks for it.
StringBuilderZeroGC& GetStringBuilder(SB_BYTE byteType);
// A display string of blanks.
std::string NewString(SB_BYTE byteType);
void SetString(std::string& myString, std::string_view str, SB_BYTE byteType);
// Replaces every occurrence in a display string. Text pushed past its end is lost.
void Replace(std::string& myString, std::string_view originStr, std::string_view afterStr);

}  // namespace GameUtil

}  // namespace quellin
