#include "engine/render/3d/mesh.h"
#include "engine/render/3d/renderer.h"
#include "tests/support/engine_test.h"
#include "world/hlod_manager.h"

namespace quellin {
namespace {

// Three lamp posts in a row, each with a triangle, whose levels stand at 20 and 50 metres and vanish at 100.
class HLODTest : public EngineTest {
 protected:
  HLODTest() {
    const Ref<SceneObject> background = SceneObject::Create("Background");
    const Ref<SceneObject> posts = SceneObject::Create("Posts", background);
    for (const float x : {-2.f, 0.f, 2.f}) {
      const Ref<MeshRenderer> post = Make<MeshRenderer>(posts, "Post");
      post->SetMesh(Triangle(1));
      post->Object()->SetPosition({x, 0, 0});
    }
    // Each lists what is below it as it is made.
    m_generator = posts->AddComponent<HLODGenerator>();
    m_generator->centerPlace = background;
    // The entries stand out of order, 50 before 20, so finding level 0 first after Init shows a
    // sort by distance and not the order given here.
    m_generator->hlodTargetList = {{.mesh = Triangle(0.5f), .distance = 50, .level = 1},
                                   {.mesh = Triangle(1), .distance = 20, .level = 0},
                                   {.isCullingDistance = true, .distance = 100, .level = 2}};
    Make<HLODGenerator>(background, "Empty");
    m_manager = background->AddComponent<HLODManager>();
  }

  static std::shared_ptr<Mesh> Triangle(float size) {
    MeshData data;
    data.vertices = {{.position = {0, 0, 0}}, {.position = {size, 0, 0}}, {.position = {0, size, 0}}};
    data.Indices() = {0, 1, 2};
    return std::make_shared<Mesh>(std::move(data));
  }

  // Which levels show, by level number, nearest first.
  std::vector<int> Shown() const {
    // Reads the first group, so Init must have built one before this is called.
    std::vector<int> shown;
    for (const Ref<HLODComponent>& level : m_manager->Groups().at(0)->hlodList)
      if (level->combineObject->IsActive()) shown.push_back(level->GetLevel());
    return shown;
  }

  Ref<HLODManager> m_manager;
  Ref<HLODGenerator> m_generator;
};

TEST_F(HLODTest, BuildsAMergedMeshForEachLevelAndShowsTheOneForTheDistanceOnTheGround) {
  ExpectError("HLODGenerator Empty: no mesh below it to stand in for");
  m_manager->Init();
  ASSERT_EQ(m_manager->Groups().size(), 1u) << "the generator without copies adds no group";
  const auto& levels = m_manager->Groups()[0]->hlodList;
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0]->GetLevel(), 0) << "sorted by distance";
  // Three posts with three vertices each merge into 9.
  EXPECT_EQ(levels[0]->combineObject->GetComponent<MeshRenderer>()->GetMesh()->VertexCount(), 9u);
  EXPECT_FALSE(levels[2]->combineObject->GetComponent<MeshRenderer>()->GetMesh()) << "the culling level draws nothing";
  const auto posts = m_manager->Object()->Find("Posts");
  EXPECT_FALSE(posts->Child(0)->IsActive()) << "the copies are hidden";
  EXPECT_EQ(Shown(), std::vector<int>{}) << "nothing until the first update";

  const Ref<SceneObject> avatar = SceneObject::Create("Player");
  // In a straight line this is about 31.6 from the origin, past the 20 of level 0; along the
  // ground it is 10.
  avatar->SetPosition({10, 30, 0});
  m_manager->HLODStart(avatar);
  EXPECT_EQ(Shown(), std::vector<int>{0}) << "the height does not count";
  // 30 is past 20 but within 50, which gives level 1. 70 and 150 both give level 2, the one
  // without a mesh, whose object stays active even past 100. The walk back to 10 shows that levels
  // also return.
  const struct {
    float x;
    std::vector<int> shown;
  } walks[] = {{30, {1}}, {70, {2}}, {150, {2}}, {10, {0}}};
  for (const auto& [x, shown] : walks) {
    avatar->SetPosition({x, 0, 0});
    Step();
    EXPECT_EQ(Shown(), shown) << x;
  }
}

TEST_F(HLODTest, FollowsTheTargetOnlyOnceItHasMovedMoreThanAMetre) {
  ExpectError("HLODGenerator Empty: no mesh below it to stand in for");
  m_manager->Init();
  const Ref<SceneObject> avatar = SceneObject::Create("Player");
  avatar->SetPosition({19.5f, 0, 0});
  m_manager->HLODStart(avatar);
  Step();
  ASSERT_EQ(Shown(), std::vector<int>{0});

  avatar->SetPosition({20.5f, 0, 0});  // past the first level, but only a metre on
  Step();
  EXPECT_EQ(Shown(), std::vector<int>{0});
  // Only 0.1 from the last place but 1.1 from 19.5, where the target was last followed: the metre
  // counts from there, not from the previous frame.
  avatar->SetPosition({20.6f, 0, 0});
  Step();
  EXPECT_EQ(Shown(), std::vector<int>{1});
}

TEST_F(HLODTest, AGroupOfOnlyTheMergedMeshShowsItsFirstLevelWhateverTheDistance) {
  ExpectError("HLODGenerator Empty: no mesh below it to stand in for");
  // Has to be set before Init, which then shows level 0 by itself, without HLODStart.
  m_generator->isOnlyCombineMesh = true;
  m_manager->Init();
  EXPECT_EQ(Shown(), std::vector<int>{0});
  m_manager->UpdateHLOD({500, 0, 0});
  EXPECT_EQ(Shown(), std::vector<int>{0});
}

}  // namespace
}  // namespace quellin
