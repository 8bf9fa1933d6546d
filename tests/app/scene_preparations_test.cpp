#include "app/scene_preparations.h"

#include "app/game_master.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "engine/assets/asset_store.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/lighting.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/graphic.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/widgets/selectable.h"
#include "slots/lobby/slot_list.h"
#include "tests/support/ui_test.h"
#include "ui/object_base.h"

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

// Nor does the deal wait for the cards' programs: the table's cameras make them as the scene is made ready, for any
// place where the cards may lie. In a process of its own, which has made none of the programs yet.
TEST_F(ScenePreparationTest, ATablesCamerasMakeTheProgramsOfItsCardsBeforeTheFirstDeal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledWhileDealing = [&] {
    Screen::SetShowsFrames(true);
    PrepareTable();
    // The card room's light: a lamp over the felt, and a fog from far beyond it.
    Make<Lighting>()->atmosphere.fog = Color::FromRgb(0x0B0E1C);
    const Ref<PointLight> lamp = Make<PointLight>();
    lamp->Object()->SetPosition({0, 2.7f, 1});
    lamp->range = 5;
    const Ref<Camera> eye = Make<Camera>();
    eye->Object()->SetPosition({0, 1.5f, -1.5f});
    eye->Object()->SetLocalEuler({10, 0, 0});
    ReadyToDraw();
    const int ready = gpu::Stats().programsCompiled;

    const Ref<SceneObject> deck = SceneObject::Create("Deck");
    ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(ResourceType::CardObject, deck);
    Step();
    RenderTexture target(Screen::Size());
    const RenderTexture::Scope scope(target);
    // On the felt under the lamp, then out of its reach in the fog, where a card thrown wide would fly.
    for (const Vec3& place : {Vec3(0, 0.8f, 0.5f), Vec3(0, 0.8f, 40)}) {
      deck->SetPosition(place);
      const int drawn = gpu::Stats().triangles;
      eye->Draw();
      if (gpu::Stats().triangles == drawn) std::exit(100);
    }
    std::exit(std::min(gpu::Stats().programsCompiled - ready, 99));
  };
  EXPECT_EXIT(compiledWhileDealing(), testing::ExitedWithCode(0), "") << "the programs compiled as cards were dealt";
}

// Nor does a popup that home opens with no loading screen before it: the buy-in box's programs, with the grey one that
// its "Sit down" takes while the server finds the seat, are made behind home's screen. In a process of its own.
TEST_F(ScenePreparationTest, HomeMakesTheProgramsOfTheBuyInBoxBeforeItOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledOnceOpen = [&] {
    Screen::SetShowsFrames(true);
    const std::unique_ptr<InGamePrepareSceneLoad> preparation = MakeScenePreparation(PrepareKind::Home);
    Await(preparation->ActionPrepareState(SceneType::Home));
    const Ref<CanvasScaler> screen = Make<CanvasScaler>(Make<Canvas>()->Object());
    ReadyToDraw();
    const int ready = gpu::Stats().programsCompiled;

    const Ref<SceneObject> box =
        PersistentObjectManager::Instance()->GetUIPopupData(POPUP_TYPE::BuyIn)->CreateObject(screen->Object());
    box->SetActive(true);
    // As a list's entry shows it.
    for (const char* shown : {"Reserve", "Create"}) box->FindDescendant(shown)->SetActive(true);
    Step();
    (void)Screen::Capture();
    const Ref<Selectable> sitDown = box->FindDescendant("Entry")->GetComponent<Selectable>();
    sitDown->SetInteractable(false);
    RunFor(1s);
    (void)Screen::Capture();
    if (sitDown->TargetGraphic()->GetMaterial() != GraphicMaterial::Grey) std::exit(100);
    std::exit(std::min(gpu::Stats().programsCompiled - ready, 99));
  };
  EXPECT_EXIT(compiledOnceOpen(), testing::ExitedWithCode(0), "") << "the programs compiled once the box was open";
}

// Nor does the slot lobby that opens over home, whose cells are made from the machine list only as it opens: their
// tiles, each painted into a texture of its own, are drawn under the list's clip, which nothing at home does. The
// lobby's frame and tabs are there as the programs are made, as home's own panels take theirs, so that what is
// counted is what its cells take. In a process of its own.
TEST_F(ScenePreparationTest, HomeMakesTheProgramsOfTheSlotLobbysCellsBeforeItOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledOnceOpen = [&] {
    Screen::SetShowsFrames(true);
    // At the size it is designed for, where a tile covers enough pixels to take a texture of its own.
    Screen::SetResolution({1920, 1080});
    const std::unique_ptr<InGamePrepareSceneLoad> preparation = MakeScenePreparation(PrepareKind::Home);
    Await(preparation->ActionPrepareState(SceneType::Home));
    const Ref<SceneObject> lobby = Screens()->GetGameUIObject(GAME_UI_MODE::UI_Slot);
    FillParent(lobby, lobby->Parent());
    lobby->SetActive(true);
    Step();
    ReadyToDraw();
    const int ready = gpu::Stats().programsCompiled;

    // As the lobby shows its list: the featured jackpot machine in a big cell first, and the others after it.
    std::vector<SlotData> machines;
    for (const SlotData_Property* row : Await(SlotData_Table::GetInstance())->TestSlotList())
      machines.push_back({._slotLabel = row->label});
    if (machines.empty()) std::exit(101);
    machines.front()._jackpotValues = std::vector{Decimal(125000)};
    machines.front().Add(eSlotType::Jackpot);
    const Ref<SlotListScrollView> list = lobby->GetComponentInChildren<SlotListScrollView>(Inactive::Include);
    list->SetData(1, {});
    list->UpdateContents(std::move(machines));
    RunFor(1s);
    (void)Screen::Capture();
    const auto& cells = list->VisibleCells();
    if (cells.size() < 2 || !cells.front()->Object()->FindDescendant("Tile")->IsActiveInHierarchy()) std::exit(100);
    std::exit(std::min(gpu::Stats().programsCompiled - ready, 99));
  };
  EXPECT_EXIT(compiledOnceOpen(), testing::ExitedWithCode(0), "") << "the programs compiled once the lobby was open";
}

}  // namespace
}  // namespace quellin
