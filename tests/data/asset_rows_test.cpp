/*
 * Checks the tables built into a template and the objects that resource rows bring into the scene.
 * Objects made through the recording calls are destroyed together by ClearSceneObject, while
 * LoadResourceObjectAsync leaves its object to the caller.
 */
#include "core/views/animation_ctrl.h"
#include "data/assets/resource_table.h"
#include "data/assets/table_data_manager.h"
#include "engine/assets/template.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

TEST_F(DataTest, BuiltInTableFilesAreFoundByTheirExactNames) {
  const auto manager =
      Instantiate(LoadTemplate("tests/data/built_in_tables"))->GetComponent<LoadScriptableTableDataManager>();
  const AssetRef<TextAsset> mainUi = manager->GetJsonFile("MainUI_Table");
  ASSERT_TRUE(mainUi);
  EXPECT_EQ(mainUi->name, "MainUI_Table");
  EXPECT_FALSE(manager->GetJsonFile("Resolution_Table")) << "not a table that may be built in";
  // Names are matched letter for letter: the file is "MainUI_Table", and "country" below is found
  // where "Country" is not.
  EXPECT_FALSE(manager->GetJsonFile("mainui_table"));
  EXPECT_TRUE(manager->GetCSVFile("country"));
  EXPECT_FALSE(manager->GetCSVFile("Country"));
}

// A kind's object goes under the child that its row names, or under the parent itself when there is no such child;
// clearing destroys each once, however often it was recorded.
TEST_F(DataTest, ResourceObjectsGoUnderTheirNamedChildAndAreClearedOnce) {
  const Ref<ResourceData_ScriptableTable> resources = ResourceData_ScriptableTable::Instance();
  const Ref<SceneObject> table = SceneObject::Create("Table"), bare = SceneObject::Create("Bare");
  const Ref<SceneObject> seat = SceneObject::Create("Seat", table);

  // The row of this kind names "Seat", which `table` has and `bare` lacks, so one call shows the
  // named child and the next the fallback.
  const Ref<SceneObject> seated = resources->LoadResourcesAsync(ResourceType::SpecialItem_1, table);
  ASSERT_TRUE(seated);
  EXPECT_EQ(seated->Parent(), seat);
  const Ref<SceneObject> loose = resources->LoadResourcesAsync(ResourceType::SpecialItem_1, bare);
  EXPECT_EQ(loose->Parent(), bare);
  Ref<AnimationCtrl> called;
  resources->LoadResourcesCallBack<AnimationCtrl>({this, [&](Ref<AnimationCtrl> lift) { called = lift; }},
                                                  ResourceType::SpecialItem_1, bare);
  // The callback has already run here, with no frame stepped in between.
  ASSERT_TRUE(called);
  const Ref<SceneObject> kept = resources->LoadResourceObjectAsync(ResourceType::SpecialItem_1, bare);

  resources->ClearSceneObject();
  // A Ref turns false once its object is destroyed. `called` refers to a component, which goes
  // with the object it sits on.
  EXPECT_FALSE(seated);
  EXPECT_FALSE(loose);
  EXPECT_FALSE(called);
  EXPECT_TRUE(kept) << "made without a record";
  // Clearing takes the loaded object and leaves the child it was hung under.
  EXPECT_TRUE(seat);
}

}  // namespace
}  // namespace quellin
