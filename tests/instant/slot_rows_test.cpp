#include <gtest/gtest.h>

#include "data/json/slot_data_table.h"
#include "engine/assets/asset_store.h"
#include "scenes/scene_names.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using InstantSlotRowsTest = DataTest;

// The slot road takes the games for slots by their scenes' names, and finds their scenes and tiles.
TEST_F(InstantSlotRowsTest, EveryGameHasASlotRowWithItsSceneAndTile) {
  const Ref<SlotData_Table> table = Await(SlotData_Table::GetInstance());
  for (const std::string label : {"Tower", "Mines", "Dice", "Airplane"}) {
    SCOPED_TRACE(label);
    const SlotData_Property* row = table->GetProperty(label);
    ASSERT_TRUE(row);
    EXPECT_EQ(SceneNames::GetSceneTypeByName(row->scenePath), SceneType::Slot);
    EXPECT_TRUE(Assets().Contains(row->scenePath));
    EXPECT_TRUE(Assets().Contains(row->atlasPath + "#" + row->imgLobbyIconName));
  }
}

}  // namespace
}  // namespace quellin
