/*
 * Checks how long the resource manager keeps a template and what callers get when a load fails.
 * The fixture makes copies from one address, the tests destroy them or leave them alive, and then
 * they clear the cache; a weak pointer shows whether the template was let go. Other tests cover
 * destroying an object through its component, loads that give nothing, and sprites looked up in an
 * atlas.
 */
#include "scenes/resource_manager.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/base/errors.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

constexpr char kBar[] = "tests/scenes/pub/decor/bar";

class ResourceManagerTest : public DataTest {
 protected:
  Ref<SceneObject> Load(bool isprotect = false) { return Await(m_resources->LoadResourceObjectAsync(kBar, isprotect)); }
  // Weak, so that watching does not itself keep the template alive.
  static std::weak_ptr<Template> Watch() { return Assets().Load<Template>(kBar); }

  Ref<ResourceManager> m_resources = ResourceManager::Instance();
};

TEST_F(ResourceManagerTest, KeepsATemplateUntilItsLastCopyIsGone) {
  const Ref<SceneObject> first = Load(), second = Load();
  const auto asset = Watch();
  Step();
  first->DestroyNow();
  // One of the two copies still lives, so a clear with false must leave both it and the template
  // alone.
  m_resources->ClearCache(false);
  EXPECT_FALSE(asset.expired());
  EXPECT_TRUE(second);

  second->DestroyNow();
  m_resources->ClearCache(false);
  EXPECT_TRUE(asset.expired());
}

TEST_F(ResourceManagerTest, KeepsAProtectedTemplateWithoutCopies) {
  Load(true)->DestroyNow();
  // No copy is left by now, so only the protection asked for at the load can carry the template
  // through the clear.
  const auto asset = Watch();
  m_resources->ClearCache(false);
  EXPECT_FALSE(asset.expired());
}

// A template handed in by a pool is kept as a loaded one is, while a copy of it lives.
TEST_F(ResourceManagerTest, ATemplateHandedInIsKeptUntilItsLastCopyIsGone) {
  const Ref<SceneObject> pool = SceneObject::Create("Pool");
  // The test keeps no strong reference past this statement, so it does not itself hold the
  // template through the first clear.
  const Ref<SceneObject> copy = m_resources->InitAddressable(Assets().Load<Template>(kBar), pool);
  const auto asset = Watch();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Parent(), pool);
  Step();
  m_resources->ClearCache(false);
  EXPECT_FALSE(asset.expired());
  copy->DestroyNow();
  m_resources->ClearCache(false);
  EXPECT_TRUE(asset.expired());

  const Ref<SceneObject> again = m_resources->InitAddressable(Assets().Load<Template>(kBar), pool);
  Step();
  // Unlike false, true destroys a copy that still lives, which empties the reference to it.
  m_resources->ClearCache(true);
  EXPECT_FALSE(again) << "its copies are counted, and go when everything is let go";
}

TEST_F(ResourceManagerTest, AComponentsObjectGoesAtTheEndOfTheFrameWithANote) {
  const Ref<CanvasGroup> group = Make<CanvasGroup>(nullptr, "Stool");
  CustomExtnesion::SceneObjectDestory(group);
  EXPECT_TRUE(group) << "not before the frame ends";
  EXPECT_TRUE(WasLogged("destory:Stool"));
  Step();
  EXPECT_FALSE(group);
  CustomExtnesion::SceneObjectDestory(nullptr);
}

TEST_F(ResourceManagerTest, ClearingAnAddressDestroysItsCopies) {
  const Ref<SceneObject> copy = Load();
  const Ref<SceneObject> builtIn = Await(m_resources->LoadResourceObjectAsync("test_stool"));
  Step();
  m_resources->ClearCache(kBar);
  m_resources->ClearCache("test_stool");
  EXPECT_FALSE(copy);
  EXPECT_TRUE(builtIn);
}

TEST_F(ResourceManagerTest, GivesNothingForAWrongAddressOrTypeOrALostParent) {
  const Ref<SceneObject> parent = SceneObject::Create("List");
  // Begun but not awaited, so the parent is already gone when the result is taken.
  const auto orphaned = m_resources->LoadResourceObjectAsync(kBar, false, parent);
  parent->DestroyNow();
  EXPECT_FALSE(Await(orphaned));
  EXPECT_FALSE(Await(m_resources->LoadResourceAsync<TextAsset>(kBar)));

  ExpectError("not found in addressable ~!!! : no/such.template");
  ExpectError("Not Found resource : no/such.template");
  EXPECT_FALSE(Await(m_resources->LoadResourceObjectAsync("no/such.template")));
}

// A sprite of an atlas by its name: the waiting form fails without the atlas, the handed-over one just stays silent.
TEST_F(ResourceManagerTest, ASpriteIsFoundInItsAtlasByName) {
  constexpr char kAtlas[] = "tests/drawing/symbols.atlas";
  const AssetRef<Sprite> bell = Await(m_resources->GetSpriteAsync(kAtlas, "bell"));
  ASSERT_TRUE(bell);
  EXPECT_EQ(bell->name, "bell");
  EXPECT_FALSE(Await(m_resources->GetSpriteAsync(kAtlas, "missing")));

  std::vector<std::string> handed;
  // Reads the name without a check, so it must not be handed an empty sprite: of the three calls
  // below, only the one for cherry may reach it.
  const Callback<void(AssetRef<Sprite>)> keep(this, [&](AssetRef<Sprite> sprite) { handed.push_back(sprite->name); });
  Await(m_resources->GetSpriteCallBack(kAtlas, "cherry", keep));
  Await(m_resources->GetSpriteCallBack(kAtlas, "missing", keep));
  AllowError("no/such.atlas");
  Await(m_resources->GetSpriteCallBack("no/such.atlas", "bell", keep));
  EXPECT_THAT(handed, testing::ElementsAre("cherry"));
  EXPECT_THROW(Await(m_resources->GetSpriteAsync("no/such.atlas", "bell")), DataError);
}

}  // namespace
}  // namespace quellin
