/*
 * Checks text that is built in pooled builders and shown through strings of fixed length. Such a
 * string keeps its size for life, so shorter text ends at a NUL and longer text is cut or refused.
 */
#include "core/text/text_buffer.h"

#include "engine/text/text.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using namespace std::string_literals;
using namespace StringBuilderExtension;
using TextBuffer = EngineTest;

TEST_F(TextBuffer, WritesEachKindOfArgument) {
  // A whole-number format cuts a float, 99.9 to 99, while decimals are rounded, 2.25 to 2.3. Zero
  // padding is not applied to -5.
  const std::tuple<const char*, Argument, const char*> cases[] = {
      {"{0:000}", 7, "007"},
      {"{0:00}", 1234, "1234"},
      {"{0:0000}", -5, "-5"},
      {"{0}", INT32_MIN, "-2147483648"},
      {"{0:000}%", 99.9f, "99%"},
      {"{0:0.0}", 2.25f, "2.3"},
      {"{0:0.00}", -3.05f, "-3.05"},
      {"{0:0.00}", 1.999f, "2.00"},
      {"{0}/{1}{7}{}!{", "ab", "ab/0!"},
  };
  for (const auto& [format, argument, text] : cases) {
    EXPECT_EQ(AppendFormat(GameUtil::GetStringBuilder(SB_BYTE::BYTE_16), format, argument).Builder(), text);
  }
  EXPECT_THROW(Append(GameUtil::GetStringBuilder(SB_BYTE::BYTE_4), 12'345), std::out_of_range);
}

TEST_F(TextBuffer, ALabelShowsOnlyTheLatestText) {
  const Ref<Text> label = Make<Text>();
  std::string display = GameUtil::NewString(SB_BYTE::BYTE_4);
  for (const int percent : {100, 7})
    Append(GameUtil::GetStringBuilder(SB_BYTE::BYTE_4), percent).SetText(label, display);
  // "100" leaves '1', '0', '0', NUL; "7" then overwrites just the first two. The literal is in two
  // pieces because "\00" would be read as a single octal escape.
  EXPECT_EQ(display,
            "7\0"
            "0\0"s);
  EXPECT_EQ(label->GetText(), "7");

  GameUtil::SetString(display, "ab가", SB_BYTE::BYTE_8);
  EXPECT_STREQ(display.c_str(), "ab");
}

TEST_F(TextBuffer, ReplacingNeverChangesTheLength) {
  ExpectError("Overflow StringLength. 1 | myString.Length = 4 || lastindex = 5");
  // Text that shrinks is filled up with NULs, and growth pushes the tail off: "aa-aa-z" is cut to
  // five. In the last row "xyz" would end at index 3 + 2 = 5, past length 4, so nothing changes
  // and the error is logged.
  const std::tuple<std::string, const char*, const char*, std::string> cases[] = {
      {"xxaxxb", "xx", "y", "yayb\0\0"s},
      {"a-a-z", "a", "aa", "aa-aa"},
      {"ab\0ab"s, "b", "c", "ac\0ab"s},
      {"abcd", "d", "xyz", "abcd"},
  };
  for (auto [display, from, to, replaced] : cases) {
    GameUtil::Replace(display, from, to);
    EXPECT_EQ(display, replaced);
  }
}

}  // namespace
}  // namespace quellin
