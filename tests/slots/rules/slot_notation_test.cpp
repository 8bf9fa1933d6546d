#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "slots/rules/slot_utils.h"

namespace quellin {
namespace {

TEST(SlotNotationTest, CommandsSplitIntoNameCoordinateKeyAndSize) {
  struct Case {
    const char* command;
    const char* name;
    const char* coord;
    const char* sizeKey;
  };
  for (const Case& each :
       {Case{"W_02:{4,0}", "W_02", "{4,0}", ""}, Case{"W_02", "W_02", "", ""}, Case{"W_01_1x4", "W_01_1x4", "", "1x4"},
        Case{"H_01_2x2:{1,0}", "H_01_2x2", "{1,0}", "2x2"}, Case{"S", "S", "", ""}}) {
    SCOPED_TRACE(each.command);
    EXPECT_EQ(SlotUtils::CommandToSymbolName(each.command), each.name);
    EXPECT_EQ(SlotUtils::CommandToCoord(each.command), each.coord);
    EXPECT_EQ(SlotUtils::CommandToBigsymbolKey(SlotUtils::CommandToSymbolName(each.command)), each.sizeKey);
  }
  EXPECT_EQ(SlotUtils::CommandToSymbolNameKey("W_01_1x4"), "W_01");
  EXPECT_EQ(SlotUtils::BigsymbolKeyToCoords("1x4"), (GridPos{1, 4}));
}

TEST(SlotNotationTest, CoordinatesGoToTextAndBackAndRefuseOtherText) {
  EXPECT_EQ(SlotUtils::StringToCoords("{2,1}"), (GridPos{2, 1}));
  EXPECT_EQ(SlotUtils::StringToCoords("{-1,12}"), (GridPos{-1, 12}));
  EXPECT_EQ(SlotUtils::CoordToString({2, 1}), "{2,1}");
  EXPECT_THROW(SlotUtils::StringToCoords("{2;1}"), DataError);
  EXPECT_THROW(SlotUtils::StringToCoords(""), DataError);
}

TEST(SlotNotationTest, AmountsShortenToKMBCutTowardsZero) {
  for (const auto& [value, text] : {std::pair{999_dec, "999"},
                                    {1000_dec, "1K"},
                                    {1500_dec, "1.5K"},
                                    {1259999_dec, "1.2M"},
                                    {3000000000_dec, "3B"},
                                    {1999_dec, "1.9K"},
                                    {5.51_dec, "6"},
                                    {0.49_dec, "0"},
                                    {0.5_dec, "1"}}) {
    EXPECT_EQ(SlotUtils::ConvertToStringKMB(value), text) << value.ToString();
  }
}

TEST(SlotNotationTest, HexColoursTakeAnAlphaOnlyFromEightDigits) {
  const Color withAlpha = SlotUtils::GetHexToColor("#FF800040");
  EXPECT_EQ(withAlpha, (Color{1, 128 / 255.f, 0, 64 / 255.f}));
  EXPECT_EQ(SlotUtils::GetHexToColor("0xFF8000"), (Color{1, 128 / 255.f, 0, 1}));
}

}  // namespace
}  // namespace quellin
