/*
 * Checks, on test templates, that components which write material values for single renderers give
 * each one the right overrides, or none.
 */
#include "fx/meshes/material_overrides.h"

#include "engine/assets/template.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using MaterialOverridesTest = EngineTest;

TEST_F(MaterialOverridesTest, ARenderersOwnValuesReplaceTheOneForAll) {
  const auto root = Instantiate(LoadTemplate("tests/fx/overrides")),
             blocked = Instantiate(LoadTemplate("tests/fx/overrides"));
  // Set before the first step, in which the component does its work; a blocked one must then write
  // nothing.
  blocked->GetComponent<SetMaterialPropertyBlock>()->IsBlock = true;
  Step();
  const auto of = [](Ref<SceneObject> object) { return object->GetComponent<Renderer>()->Overrides(); };
  EXPECT_EQ(of(root->Find("Plain")).Get<Color>("_Color"), Color::FromRgb(0xFF0000));
  EXPECT_TRUE(of(root->Find("Plain/Inner")).Empty());
  EXPECT_EQ(of(root->Find("Special")).Get<float>("_Glow"), 3.f);
  // A renderer's own values replace the common set as a whole and are not mixed with it, so
  // Special has its glow but neither the common colour nor a texture.
  EXPECT_FALSE(of(root->Find("Special")).Get<Color>("_Color"));
  EXPECT_FALSE(of(root->Find("Special")).Get<std::shared_ptr<Texture>>("_MainTex"));
  EXPECT_TRUE(of(blocked->Find("Plain")).Empty());
  EXPECT_TRUE(root->Find("Special")->GetComponent<Renderer>()->SharedMaterial()->instancing);
}

TEST_F(MaterialOverridesTest, LottoBallsGetTheirCellsAndBones) {
  const auto machine = Instantiate(LoadTemplate("tests/fx/lotto"));
  Step(2);
  const auto rect = [&](const char* name) {
    return machine->Find(name)->GetComponent<Renderer>()->Overrides().Get<Vec4>("_MainTex_ST");
  };
  // The glass is no ball, so it must have no override at all, not even one with default values.
  EXPECT_EQ(rect("Glass"), std::nullopt);
  EXPECT_EQ(rect("Ball5"), Vec4(1, 1, 0.25f, 0.75f));
  EXPECT_EQ(rect("Ball17"), Vec4(1, 1, 0.5f, 0.25f));
  EXPECT_EQ(machine->Find("Ball16")->Position().x, 33);
}

}  // namespace
}  // namespace quellin
