#include "app/scene_preparations.h"

#include "app/game_master.h"
#include "engine/assets/asset_store.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class ScenePreparationTest : public UiTest {
 protected:
  ScenePreparationTest() { m_master->LoadInit(); }
  ~ScenePreparationTest() override { m_master->Object()->DestroyNow(); }

  void PrepareTable() {
    const std::unique_ptr<InGamePrepareSceneLoad> preparation = MakeScenePreparation(PrepareKind::InGame);
    Await(preparation->ActionPrepareState(SceneType::Game_Holdem_1F));
    ASSERT_EQ(preparation->GetPrepareState(), InGamePrepareSceneLoad::PrepareStateType::Success);
  }

  Ref<GameMaster> m_master = Make<GameMaster>();
};

// A table's cards are first drawn at its first deal, which would otherwise paint their pictures and wait for them.
// Headless, where only a screenshot shows them, they are left to it.
TEST_F(ScenePreparationTest, ATableSendsItsCardsPicturesToTheDeviceWhereItsFramesAreShown) {
  for (const bool shown : {true, false}) {
    Screen::SetShowsFrames(shown);
    const int before = gpu::Stats().liveTextures;
    PrepareTable();
    EXPECT_EQ(gpu::Stats().liveTextures - before, shown ? 2 : 0) << "the faces and the back; shown " << shown;
    Assets().UnloadUnused();
  }
}

}  // namespace
}  // namespace quellin
