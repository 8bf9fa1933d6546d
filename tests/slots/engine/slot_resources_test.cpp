/*
 * Checks that a shared template loaded by its kind is kept and handed out again, and that story
 * templates are counted from the numbers in their names.
 */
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

TEST_F(SlotResourcesTest, StoryTemplatesAreCountedByTheNumberInTheirName) {
  const Ref<SlotResources> resources = Make<SlotResources>(nullptr, "Slot");
  // The last name holds 105, which lies between 101 and 199, yet the count of 3 below leaves it
  // out: text around the number disqualifies a name.
  for (const std::string_view name : {"StoryEvent_101", "StoryEvent_150", "StoryEvent_199", "StoryEvent_200",
                                      "StoryEvent_12a", "StoryEvent", "prefab_StoryEvent_105_x"}) {
    resources->AddTemplate(std::string(name), SceneObject::Create(std::string(name)));
  }
  EXPECT_EQ(resources->GetStoryEventTemplateCount(101), 3) << "101, 150 and 199; 200 is the next event's";
  EXPECT_EQ(resources->GetStoryEventTemplateCount(200), 1);
  // A name without a whole number, such as StoryEvent or StoryEvent_12a, is not taken for event 0
  // either.
  EXPECT_EQ(resources->GetStoryEventTemplateCount(0), 0);
}

}  // namespace
}  // namespace quellin
