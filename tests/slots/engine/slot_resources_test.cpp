#include "slots/engine/resources/slot_resources.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using SlotResourcesTest = EngineTest;

TEST_F(SlotResourcesTest, ASharedTemplateIsMadeOnceAndOutlivesTheUnusedAssets) {
  const Ref<SceneObject> first = Await(SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::Cell));
  Assets().UnloadUnused();
  ASSERT_TRUE(first) << "what a caller keeps stays usable";
  EXPECT_TRUE(Instantiate(first));
  EXPECT_EQ(Await(SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::Cell)), first)
      << "a second load of the kind gets the same template";
}

}  // namespace
}  // namespace quellin
