#include "scenes/scene_manager.h"

#include "engine/animation/tween.h"
#include "engine/assets/asset_store.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/lighting.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "scenes/resource_manager.h"
#include "scenes/scene_events.h"
#include "tests/support/solids.h"
#include "tests/support/ui_test.h"
#include "ui/overlays/ui_loading.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

constexpr char kStreet[] = "tests/scenes/Street-Main.scene";
constexpr char kArena[] = "tests/scenes/arena/Game-Holdem-T-2.scene";
constexpr char kFittingRoom[] = "tests/scenes/FittingRoom.scene";

TEST(SceneNamesTest, EveryTypeIsKnownByItsAddress) {
  for (const SceneType type : EnumValues<SceneType>()) {
    const bool hasName = type != SceneType::None && type != SceneType::Slot;
    EXPECT_EQ(SceneNames::GetSceneTypeByName(SceneNames::GetScenePath(ScenePathType::Default, type)),
              hasName ? type : SceneType::Empty)
        << EnumName(type);
  }
  EXPECT_EQ(SceneNames::GetSceneTypeByName("Scenes/Slot-Cherries.scene"), SceneType::Slot);
  EXPECT_EQ(SceneNames::GetSceneTypeByName("Game-Holdem-T1(WEB)"), SceneType::Game_Holdem_T1);
}

class SceneManagerTest : public UiTest {
 protected:
  void Go(std::string scene, std::string added = {}) {
    bool arrived = false;
    ASSERT_TRUE(m_scenes->LoadScene(scene, added, {this, [&] { arrived = true; }}));
    ASSERT_TRUE(RunUntil([&] { return arrived && !UILoading::Instance()->IsLoading(); }));
  }

  // Has the table's scene, as it arrives, an eye, a lamp and a thing behind the eye, which it does not see at first.
  static void FurnishTheTable(Scene& scene, Ref<Camera>& eye, Ref<SceneObject>& thing) {
    eye = scene.CreateRoot("Eye")->AddComponent<Camera>();
    eye->Object()->SetPosition({0, 0, -10});
    scene.CreateRoot("Lamp")->AddComponent<PointLight>()->range = 30;
    thing = scene.CreateRoot("Thing");
    thing->SetPosition({0, 0, -20});
    thing->AddComponent<MeshRenderer>()->SetMesh(MeshFrom(R"({"shape": "Sphere", "size": 2})"));
  }

  // Pictures of 250 units square on a canvas of the scene, each of which the atlas must hold: sixteen fill its first
  // side.
  void ShowTiles(Scene& scene, int count) {
    const Ref<Canvas> canvas = scene.CreateRoot("Pictures")->AddComponent<Canvas>();
    for (int i = 0; i < count; ++i) {
      const auto rectangle = Make<RectTransform>(canvas->Object());
      rectangle->SetSize({250, 250});
      rectangle->Object()->AddComponent<Image>()->SetSprite(
          std::make_shared<Sprite>("tile", Vec2(250), [](Vec2i pixels) { return Bitmap(pixels, Color{1, 0, 0}); }));
    }
  }

  // The programs compiled as the eye turns to what lay behind it and draws it. In a death test: exits with 100 if it
  // draws nothing, since a thing left undrawn would compile nothing either.
  static int CompiledLookingBack(Camera& eye) {
    const int before = gpu::Stats().programsCompiled;
    eye.Object()->SetLocalEuler({0, 180, 0});
    RenderTexture target(Screen::Size());
    const int drawn = gpu::Stats().triangles;
    {
      const RenderTexture::Scope scope(target);
      eye.Draw();
    }
    if (gpu::Stats().triangles == drawn) std::exit(100);
    return gpu::Stats().programsCompiled - before;
  }

  Ref<SceneManager> m_scenes = SceneManager::Instance();
};

TEST_F(SceneManagerTest, PassesThroughTheEmptySceneBehindTheLoadingScreen) {
  std::vector<std::string> steps;
  Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) { steps.push_back(scene->Name()); });
  SceneEvents::Get().ReturnedToLobby.Add(this, [&] { steps.push_back("lobby"); });
  SceneEvents::Get().EmptySceneLoaded.Add(this, [] {
    EXPECT_TRUE(UILoading::Instance()->IsLoading());
    SingletonMonoObject::ClearAllSingleton();
  });
  Time::SetScale(2);

  Go(kArena, kFittingRoom);
  Go(kStreet);
  EXPECT_THAT(steps, testing::ElementsAre("EmptyScene", "Game-Holdem-T-2", "FittingRoom", "EmptyScene", "lobby",
                                          "Street-Main"));
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(m_scenes->OldSceneType(), SceneType::Game_Holdem_Tournament_2);
  EXPECT_FALSE(m_scenes->LoadScene(kStreet));
  EXPECT_TRUE(m_scenes->LoadScene(kStreet, {}, {}, true));
}

TEST_F(SceneManagerTest, AnAdditiveSceneComesAgainAfterAnUnloadOrAChangeOfScene) {
  Go(kStreet, kFittingRoom);
  Go(kArena, kFittingRoom);
  EXPECT_TRUE(Scenes::Find("Mirror"));

  int unloads = 0;
  m_scenes->UnloadAddScene(SceneType::Fitting_Room, {this, [&] { ++unloads; }});
  m_scenes->UnloadAddScene(SceneType::Club_Setting_Room, {this, [&] { ++unloads; }});
  Step(2);
  EXPECT_EQ(unloads, 2);
  EXPECT_FALSE(Scenes::Find("Mirror"));

  m_scenes->LoadAddScene(kFittingRoom);
  EXPECT_TRUE(RunUntil([] { return Scenes::Find("Mirror") && Scenes::Find("Arena"); }));
}

// A scene loaded ahead waits, loaded and not yet active, beside the one shown; a type is loaded ahead once, and its
// unload lets it be loaded ahead again.
TEST_F(SceneManagerTest, ASceneLoadedAheadWaitsUnactivatedAndATypeIsLoadedAheadOnce) {
  Go(kStreet);
  const SceneLoad ahead = m_scenes->PreLoadScene(ScenePathType::Default, SceneType::Empty);
  ASSERT_TRUE(RunUntil([&] { return ahead.IsDone(); }));
  const Ref<Scene> scene = Await(ahead.Finished());
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->Name(), "EmptyScene");
  EXPECT_FALSE(scene->IsActivated());
  const auto streetShown = [] {
    return std::ranges::any_of(
        Scenes::All(), [](const Ref<Scene>& each) { return each->Name() == "Street-Main" && each->IsActivated(); });
  };
  EXPECT_TRUE(streetShown()) << "loaded beside the scene shown";
  EXPECT_THROW(m_scenes->PreLoadScene(ScenePathType::Default, SceneType::Empty), std::invalid_argument);
  Await(ahead.Activate());
  EXPECT_TRUE(scene->IsActivated());
  EXPECT_TRUE(streetShown()) << "activated beside the scene shown";

  bool unloaded = false;
  m_scenes->UnloadAddScene(SceneType::Empty, {this, [&] { unloaded = true; }});
  ASSERT_TRUE(RunUntil([&] { return unloaded; }));
  EXPECT_FALSE(scene);
  EXPECT_NO_THROW(m_scenes->PreLoadScene(ScenePathType::Default, SceneType::Empty));
}

// Leaving for the title while a table's scene still loads: the table neither shows nor arrives over the title.
TEST_F(SceneManagerTest, ALoadGivesWayToOneBegunAfterIt) {
  for (const int framesBetween : {0, 1, 3, 8}) {
    Go(kStreet);
    bool arena = false, fittingRoom = false;
    ASSERT_TRUE(m_scenes->LoadScene(kArena, {}, {this, [&] { arena = true; }}));
    Step(framesBetween);
    ASSERT_TRUE(m_scenes->LoadScene(kFittingRoom, {}, {this, [&] { fittingRoom = true; }}));
    ASSERT_TRUE(RunUntil([&] { return fittingRoom && !UILoading::Instance()->IsLoading(); })) << framesBetween;
    RunFor(2s);
    EXPECT_FALSE(arena) << framesBetween;
    EXPECT_EQ(Scenes::Active()->Name(), "FittingRoom") << framesBetween;
    EXPECT_FALSE(Scenes::Find("Arena")) << framesBetween;
    EXPECT_EQ(m_scenes->CurrentSceneType(), SceneType::Fitting_Room) << framesBetween;
  }
}

// The scene's objects start in the frame that loads it, and the light of its static meshes is worked out in the frame
// after, which may take long. The frame after that is stepped by as much: the fade starts only then, so that it is
// seen whole instead of ending at once and jumping from the loading screen to the scene.
TEST_F(SceneManagerTest, TheFadeIntoASceneStartsAfterTheFrameThatFollowsItsStart) {
  struct Starts final : Component {
    void OnStart() override { started = true; }
    bool started = false;
  };
  Go(kStreet);
  Ref<Starts> probe;
  Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
    if (scene->Name() == "Game-Holdem-T-2") probe = scene->CreateRoot("Probe")->AddComponent<Starts>();
  });
  ASSERT_TRUE(m_scenes->LoadScene(kArena));
  ASSERT_TRUE(RunUntil([&] { return probe && probe->started; }));
  const Ref<CanvasGroup> screen = UILoading::Instance()->Object()->GetComponent<CanvasGroup>();
  Step();
  EXPECT_EQ(screen->Alpha(), 1) << "the frame after the start is drawn behind the screen";

  Engine::Get().Step(1s);
  EXPECT_TRUE(UILoading::Instance()->IsLoading());
  EXPECT_EQ(screen->Alpha(), 1) << "the fade has not begun";
  RunFor(0.1s);
  EXPECT_GT(screen->Alpha(), 0.5f);
  EXPECT_LT(screen->Alpha(), 1) << "the fade goes on a frame at a time";
  EXPECT_TRUE(RunUntil([] { return !UILoading::Instance()->IsLoading(); }, 1s));
}

// No frame that shows a scene waits for the driver to compile a program, whatever comes into view: its opening has
// them made behind the loading screen. In a process of its own, which has made none of the programs yet.
TEST_F(SceneManagerTest, TheProgramsThatAScenesCamerasTakeAreMadeBehindItsLoadingScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledOnceShown = [&] {
    Screen::SetShowsFrames(true);
    Ref<Camera> eye;
    Ref<SceneObject> thing;
    Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
      if (scene->Name() == "Game-Holdem-T-2") FurnishTheTable(*scene, eye, thing);
    });
    Go(kArena);
    std::exit(std::min(CompiledLookingBack(*eye), 99));
  };
  EXPECT_EXIT(compiledOnceShown(), testing::ExitedWithCode(0), "") << "the programs compiled once it was shown";
}

// The frame that first draws a scene's objects, under its loading screen, has them readied before it draws them: one
// drawn before the ready step compiled the programs of what it showed, and whatever it drew after that from elsewhere
// before the ready step came, outside it. In a process of its own, which has made none of the programs yet.
TEST_F(SceneManagerTest, TheFrameThatFirstDrawsASceneHasItReadiedBeforeItDrawsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledOnceFirstDrawn = [&] {
    Screen::SetShowsFrames(true);
    Ref<Camera> eye;
    Ref<SceneObject> thing;
    Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
      if (scene->Name() == "Game-Holdem-T-2") FurnishTheTable(*scene, eye, thing);
    });
    if (!m_scenes->LoadScene(kArena)) std::exit(101);
    // Each frame is drawn after it has stepped, as a window draws it at the end of its own.
    for (int frame = 0; frame < 1200 && !eye; ++frame) {
      Step();
      (void)Screen::Capture();
    }
    if (!eye || !UILoading::Instance()->IsLoading()) std::exit(102);
    std::exit(std::min(CompiledLookingBack(*eye), 99));
  };
  EXPECT_EXIT(compiledOnceFirstDrawn(), testing::ExitedWithCode(0), "") << "the programs compiled after the first draw";
}

// What a scene's objects turn on once their first frame is drawn, as home turns on the camera that films the avatar,
// is readied behind the loading screen too. In a process of its own, which has made none of the programs yet.
TEST_F(SceneManagerTest, WhatASceneTurnsOnAfterItsFirstFrameIsReadiedBehindItsLoadingScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct TurnsOnLater final : Component {
    void OnStart() override { Start(TurnOn()); }
    Routine TurnOn() {
      co_await EndOfFrame();
      thing->SetActive(true);
    }
    Ref<SceneObject> thing;
  };
  const auto compiledOnceShown = [&] {
    Screen::SetShowsFrames(true);
    Ref<Camera> eye;
    Ref<SceneObject> thing;
    Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
      if (scene->Name() != "Game-Holdem-T-2") return;
      FurnishTheTable(*scene, eye, thing);
      thing->SetActive(false);
      scene->CreateRoot("Switch")->AddComponent<TurnsOnLater>()->thing = thing;
    });
    Go(kArena);
    std::exit(std::min(CompiledLookingBack(*eye), 99));
  };
  EXPECT_EXIT(compiledOnceShown(), testing::ExitedWithCode(0), "") << "the programs compiled once it was shown";
}

// A template handed over to be readied for one scene, as a table hands over its cards, goes with that scene: the next
// scene makes no programs for copies it never shows, and a later table, under a light of its own, has its cards' made
// behind its own loading screen. In a process of its own, which has made none of the programs yet.
TEST_F(SceneManagerTest, ATemplateReadiedForASceneGoesWithIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiled = [&] {
    Screen::SetShowsFrames(true);
    const Ref<SceneObject> card = Scenes::Dormant()->CreateRoot("Card");
    card->AddComponent<MeshRenderer>()->SetMesh(MeshFrom(R"({"shape": "Sphere", "size": 0.2})"));
    int tableLamps = 1;
    Ref<Camera> eye;
    Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
      const bool table = scene->Name() == "Game-Holdem-T-2";
      if (!table && scene->Name() != "Street-Main") return;
      eye = scene->CreateRoot("Eye")->AddComponent<Camera>();
      eye->Object()->SetPosition({0, 0, -10});
      for (int lamp = 0; lamp < (table ? tableLamps : 3); ++lamp)
        scene->CreateRoot("Lamp")->AddComponent<PointLight>()->range = 30;
      // As a table's preparation does, behind the screen.
      if (table) ReadyToDrawCopiesOf(card);
    });
    Go(kStreet);
    Go(kArena);
    const int atTheTable = gpu::Stats().programsCompiled;
    Go(kStreet);
    const int atHome = gpu::Stats().programsCompiled - atTheTable;

    tableLamps = 2;
    Go(kArena);
    const int ready = gpu::Stats().programsCompiled;
    Instantiate(card, Scenes::Active()->CreateRoot("Deal"));
    RenderTexture target(Screen::Size());
    const int drawn = gpu::Stats().triangles;
    {
      const RenderTexture::Scope scope(target);
      eye->Draw();
    }
    if (gpu::Stats().triangles == drawn) std::exit(100);
    std::exit(std::min(10 * atHome + gpu::Stats().programsCompiled - ready, 99));
  };
  EXPECT_EXIT(compiled(), testing::ExitedWithCode(0), "")
      << "10 for each program made after the table, and 1 for each compiled at the later table's deal";
}

// A scene that shows little, after one whose ready step grew the canvases' atlas to hold all it showed, has its own
// ready step start the atlas again at its first side, and paints there all that it shows before its first frame: the
// larger atlas is not held for the rest of the run. Twenty pictures of 252 pixels with their edges at the table, where
// sixteen fill the first side, and two at home. A room loaded over the table is no new scene, and the table's atlas
// stays as it grew. In a process of its own, whose atlas starts at its first side.
TEST_F(SceneManagerTest, ASceneThatShowsLittleStartsAgainAtTheFirstSideTheAtlasThatAnEarlierSceneGrew) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto sideAtHome = [&] {
    Screen::SetShowsFrames(true);
    Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
      const bool table = scene->Name() == "Game-Holdem-T-2";
      if (table || scene->Name() == "Street-Main") ShowTiles(*scene, table ? 20 : 2);
    });
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    Go(kArena);
    if (atlas.Side() <= 1024) std::exit(100);
    const int grown = atlas.Generation();
    m_scenes->LoadAddScene(kFittingRoom);
    if (!RunUntil([] { return bool(Scenes::Find("Mirror")); })) std::exit(104);
    Step(3);
    if (atlas.Generation() != grown) std::exit(103);
    Go(kStreet);
    const int side = atlas.Side(), generation = atlas.Generation(), painted = atlas.SpritesPainted();
    for (int frame = 0; frame < 3; ++frame) {
      Step();
      (void)Screen::Capture();
    }
    if (atlas.Generation() != generation || atlas.SpritesPainted() != painted) std::exit(101);
    std::exit(side == 1024 ? 0 : 102);
  };
  EXPECT_EXIT(sideAtHome(), testing::ExitedWithCode(0), "")
      << "100: the table did not grow it; 101: the frames at home started it again or painted; 102: not started again; "
         "103: the room loaded over the table started it again; 104: the room did not load";
}

// A new scene's fade that the next load breaks off still gives back what the atlas held for the scene before, though
// the next scene has no loading screen whose fade would: up to the largest atlas held for nothing until a later scene.
TEST_F(SceneManagerTest, AFadeBrokenOffGivesBackWhatTheAtlasHeldForTheSceneBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto heldAfterwards = [&] {
    Screen::SetShowsFrames(true);
    Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
      if (scene->Name() == "Game-Holdem-T-2") ShowTiles(*scene, 20);
    });
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    Go(kArena);
    if (atlas.Side() <= 1024 || atlas.HoldsTheLastScene()) std::exit(100);
    if (!m_scenes->LoadScene(kStreet) || !RunUntil([&] { return atlas.HoldsTheLastScene(); })) std::exit(101);
    // The street fades in; the next scene goes without a loading screen.
    UILoading::Instance()->Object()->DestroyNow();
    bool arrived = false;
    if (!m_scenes->LoadScene(kFittingRoom, {}, {this, [&] { arrived = true; }})) std::exit(102);
    if (!RunUntil([&] { return arrived; })) std::exit(103);
    Step(3);
    std::exit(atlas.HoldsTheLastScene() ? 104 : 0);
  };
  EXPECT_EXIT(heldAfterwards(), testing::ExitedWithCode(0), "")
      << "100: the table did not grow it; 101: the street did not start it again; 102, 103: the room did not load; "
         "104: the table's atlas is still held";
}

// An atlas that a scene grew taller than its largest square is given back as the next scene starts its own, and the
// driver is let go of it then, before that scene's fade: held until the fade ended, it stood beside the new atlas,
// up to 128 MiB more for the whole of the new scene's ready step.
TEST_F(SceneManagerTest, AnAtlasGrownTallerThanItsSquareIsLetGoOfAsTheNextSceneStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto letGoOf = [&] {
    Screen::SetShowsFrames(true);
    // Sixteen fill its first side, and 256 its largest square.
    Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
      if (scene->Name() == "Game-Holdem-T-2") ShowTiles(*scene, 300);
    });
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    Go(kArena);
    const Vec2i tall = atlas.GetTexture().Size();
    if (tall.x != 4096 || tall.y <= 4096) std::exit(100);
    const size_t bytes = size_t(tall.x) * size_t(tall.y) * 4;
    (void)gpu::TakeFreed();
    if (!m_scenes->LoadScene(kStreet) || !RunUntil([&] { return atlas.Side() == 1024; })) std::exit(101);
    if (atlas.HoldsTheLastScene()) std::exit(102);
    const bool fading = UILoading::Instance()->IsLoading();
    std::exit(gpu::TakeFreed() < bytes && fading ? 0 : 103);
  };
  EXPECT_EXIT(letGoOf(), testing::ExitedWithCode(0), "")
      << "100: the table did not grow it taller; 101: the street did not start it again; 102: held for copying; 103: "
         "the driver was not let go of it before the street's fade";
}

// A scene built only once it has started, as a slot machine once its server answers, keeps the loading screen up
// until it lets go, and the fade then goes as ever. It holds no longer than the longest hold or than the player's back
// key, and a hold taken in the scene being left holds no later load.
TEST_F(SceneManagerTest, ASceneHoldsItsLoadingScreenUntilItHasBuiltWhatItShows) {
  LoadingScreenHold hold;
  Scenes::Loaded().Add(this, [&](Ref<Scene> scene, LoadMode) {
    if (scene->Name() != "EmptyScene") hold = SceneManager::HoldLoadingScreen();
  });
  const Ref<UILoading> loading = UILoading::Instance();
  const Ref<CanvasGroup> screen = loading->Object()->GetComponent<CanvasGroup>();
  ASSERT_TRUE(m_scenes->LoadScene(kArena));
  ASSERT_TRUE(RunUntil([] { return Scenes::Active()->Name() == "Game-Holdem-T-2"; }));
  RunFor(3s);
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_EQ(screen->Alpha(), 1) << "the scene is not built yet";
  hold.Release();
  EXPECT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 1s));

  ASSERT_TRUE(m_scenes->LoadScene(kStreet));
  ASSERT_TRUE(RunUntil([] { return Scenes::Active()->Name() == "Street-Main"; }));
  RunFor(SceneManager::kLongestHold.value - 1);
  EXPECT_EQ(screen->Alpha(), 1) << "the hold was not kept";
  EXPECT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 2s)) << "a hold never let go kept the screen for good";

  // The back key, which does nothing while the screen is up, lets it go.
  ASSERT_TRUE(m_scenes->LoadScene(kArena));
  ASSERT_TRUE(RunUntil([] { return Scenes::Active()->Name() == "Game-Holdem-T-2"; }));
  RunFor(1s);
  ASSERT_EQ(screen->Alpha(), 1);
  Press(Key::Escape);
  EXPECT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 1s)) << "the back key waited for the hold";
  EXPECT_EQ(Scenes::Active()->Name(), "Game-Holdem-T-2") << "the back key also went back";

  // Taken by the scene in play, as a small machine opened over it.
  Scenes::Loaded().RemoveAll(this);
  const LoadingScreenHold leftBehind = SceneManager::HoldLoadingScreen();
  ASSERT_TRUE(m_scenes->LoadScene(kStreet));
  EXPECT_TRUE(RunUntil([&] { return Scenes::Active()->Name() == "Street-Main" && !loading->IsLoading(); }, 3s))
      << "a hold of the scene left held the next";
}

TEST_F(SceneManagerTest, WaitsForThePreparationOfAScene) {
  struct Slow final : InGamePrepareSceneLoad {
    Task<> ActionPrepareState(SceneType) override { return {}; }
  };
  SceneEvents::Get().MakePreparation = {this, [](PrepareKind kind) -> std::unique_ptr<InGamePrepareSceneLoad> {
                                          EXPECT_EQ(kind, PrepareKind::Home);
                                          return std::make_unique<Slow>();
                                        }};
  m_scenes->LoadScene(ScenePathType::Default, SceneType::Home);
  RunFor(5s);
  EXPECT_EQ(Scenes::Active()->Name(), "EmptyScene");
  EXPECT_TRUE(UILoading::Instance()->IsLoading());
}

// Every hold'em table, a club's among them, is prepared as one behind the loading screen.
TEST_F(SceneManagerTest, EveryHoldemTableIsPreparedAsATable) {
  struct Slow final : InGamePrepareSceneLoad {
    Task<> ActionPrepareState(SceneType) override { return {}; }
  };
  for (const SceneType table : {SceneType::Game_Holdem_1F, SceneType::Game_Holdem_Pub_1, SceneType::Game_Holdem_T1}) {
    std::optional<PrepareKind> asked;
    SceneEvents::Get().MakePreparation = {this, [&asked](PrepareKind kind) -> std::unique_ptr<InGamePrepareSceneLoad> {
                                            asked = kind;
                                            return std::make_unique<Slow>();
                                          }};
    m_scenes->LoadScene(ScenePathType::Default, table, SceneType::None, {}, true);
    EXPECT_TRUE(RunUntil([&asked] { return asked.has_value(); }, 5s)) << SceneNames::GetSceneName(table);
    EXPECT_EQ(asked, PrepareKind::InGame) << SceneNames::GetSceneName(table);
  }
}

TEST_F(SceneManagerTest, ASceneThatCannotBeLoadedHandsOverOnceTheErrorIsRead) {
  ExpectError("tests/no/Slot.scene");
  std::optional<SceneType> abandoned;
  SceneEvents::Get().LoadAbandoned = {this, [&](SceneType type) { abandoned = type; }};
  m_scenes->LoadScene("tests/no/Slot.scene", {}, {this, [] { ADD_FAILURE() << "it did not arrive"; }});
  RunFor(5s);
  EXPECT_FALSE(UILoading::Instance()->IsLoading());
  EXPECT_FALSE(abandoned);

  PopupManager::Instance()->GetCurrentPopup()->OnClick_OK();
  RunFor(1s);
  EXPECT_EQ(abandoned, SceneType::Slot);
}

TEST_F(SceneManagerTest, FiftySwitchesLeaveNothingBehind) {
  const auto thereAndBack = [this] {
    Go(kArena, kFittingRoom);
    Await(ResourceManager::Instance()->LoadResourceObjectAsync("tests/scenes/pub/decor/bar"));
    PopupManager::Instance()->ShowPopupMsg("Left open");
    Screen::Capture();
    Go(kStreet);
    RunFor(1s);
    Screen::Capture();
    return std::tuple{Tracked::LiveCount(), LiveCallbackCount(), Tweens::LiveCount(), Assets().LoadedCount(),
                      gpu::Stats().liveTextures};
  };
  thereAndBack();  // makes the services that come at first use
  const auto before = thereAndBack();
  for (int switches = 0; switches < 50; switches += 2) ASSERT_EQ(thereAndBack(), before) << "after " << switches;
}

}  // namespace
}  // namespace quellin
