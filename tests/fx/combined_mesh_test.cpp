/*
 * Exercises the components that merge many renderers into one, for meshes, texts, skins, fish and
 * huge figures. The tests put cubes and limbs in a scene, add a combiner, step some frames and
 * then compare what is still drawn: merged sources drop out of that list and an object named after
 * their group joins it. A merge that is asked for comes frames later while undoing acts at once,
 * so the number of steps before a check is part of what is tested.
 */
#include "fx/meshes/combined_mesh.h"

#include <numeric>

#include "engine/animation/clip_player.h"
#include "engine/base/serialize.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "fx/meshes/combined_skin.h"
#include "tests/support/engine_test.h"
#include "tests/support/near.h"
#include "tests/support/solids.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// Goes through the component's own Describe, so a test can set a field by its serialized name
// without a setter.
void Configure(Component& component, std::string_view json) {
  ReadFields(ParseJson(json), [&](Fields& fields) { component.Describe(fields); });
}

class CombinedMeshTest : public EngineTest {
 protected:
  Ref<MeshRenderer> AddCube(float x, Ref<SceneObject> parent = nullptr) {
    return AddSolid(m_cube, {x, 0, 0}, parent ? parent : m_root);
  }

  // The names of the objects that are drawn.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> names;
    for (const Ref<Renderer>& renderer : m_root->GetComponentsInChildren<Renderer>())
      if (renderer->IsEnabled()) names.push_back(renderer->Object()->Name());
    return names;
  }

  Ref<SceneObject> m_root = SceneObject::Create("Root");
  std::shared_ptr<Mesh> m_cube = MeshFrom(R"({"shape": "Box"})");
};

TEST_F(CombinedMeshTest, MergesInPlaceAFrameLaterAndUndoesAtOnce) {
  m_root->SetPosition({0, 5, 0});
  m_root->SetEuler({0, 90, 0});
  m_root->SetLocalScale(2);
  AddCube(0);
  AddCube(3);
  CombinedMesh::OnCombinedMesh(m_root, true);
  Step();
  // The merge comes with the second step, so after one both sources are still drawn.
  EXPECT_THAT(Drawn(), ElementsAre("Solid", "Solid"));
  Step();
  ASSERT_THAT(Drawn(), ElementsAre("Combine_Default_-1"));
  const auto merged = m_root->Child(2)->GetComponent<MeshRenderer>();
  // The scale makes each cube two units wide and puts the second one 6 away from the first. The
  // quarter turn points that distance along -z, so z runs from -6 - 1 = -7 to 1, while y stays
  // within 1 of the root's 5.
  EXPECT_THAT(merged->WorldBounds().min, Near({-1, 4, -7}));
  EXPECT_THAT(merged->WorldBounds().max, Near({1, 6, 1}));
  EXPECT_EQ(merged->SharedMaterial()->RenderQueue(), Material::Default()->RenderQueue() + 1);

  AddCube(6);
  CombinedMesh::OnCombinedMesh(m_root, true);
  // Asking again undoes the present merge at once, so all three cubes show; asking twice in one
  // frame must still end in a single merged mesh.
  CombinedMesh::OnCombinedMesh(m_root, true);
  EXPECT_THAT(Drawn(), ElementsAre("Solid", "Solid", "Solid"));
  Step(2);
  EXPECT_THAT(Drawn(), ElementsAre("Combine_Default_-1"));
  // Destroying the combiner undoes a merge that was not made final, which brings back all three
  // sources.
  m_root->GetComponent<CombinedMesh>()->DestroyComponentNow();
  EXPECT_EQ(Drawn().size(), 3u);
}

// Once the sources have lost their meshes the merge is final: undoing it neither brings them back nor takes it away.
TEST_F(CombinedMeshTest, AMergeMadeFinalKeepsItsMeshAndDropsTheSources) {
  const auto first = AddCube(0), second = AddCube(3);
  const auto combiner = m_root->AddComponent<CombinedMesh>();
  Step(2);
  ASSERT_THAT(Drawn(), ElementsAre("Combine_Default_-1"));
  combiner->RemoveMeshFilter();
  EXPECT_FALSE(first->GetMesh());
  EXPECT_FALSE(second->GetMesh());
  combiner->RemoveCombine(false);
  EXPECT_THAT(Drawn(), ElementsAre("Combine_Default_-1"));
  combiner->DestroyComponentNow();
  EXPECT_THAT(Drawn(), ElementsAre("Combine_Default_-1"));
}

// The stand-in mesh is a pyramid on a triangle of unit sides on the ground, its apex 0.866 above the triangle's middle,
// the ground face first, each face flat, outward and mapped.
TEST_F(CombinedMeshTest, TheStandInMeshIsAPyramidOnAUnitTriangleWithItsFacesOutward) {
  const auto bare = AddSolid(nullptr, Vec3(0), m_root);
  const auto shared = AddCube(0);
  const std::shared_ptr<Mesh> before = shared->GetMesh();
  // The first renderer has no mesh and must be given one; the second must keep its mesh object and
  // have the contents replaced.
  for (const Ref<MeshRenderer>& renderer : {bare, shared}) {
    Combined_Base::UVMapping(renderer);
    ASSERT_TRUE(renderer->GetMesh());
    const MeshData& data = renderer->GetMesh()->Data();
    // Four faces of three corners each. No corner is shared between faces, since each face needs
    // its own normals to look flat.
    ASSERT_EQ(data.vertices.size(), 12u);
    std::vector<uint32_t> order(12);
    std::iota(order.begin(), order.end(), 0u);
    EXPECT_EQ(data.subMeshes.front().indices, order);
    Vec3 centre(0);
    for (const Vertex& vertex : data.vertices) centre += vertex.position / 12.f;
    for (int face = 0; face < 4; ++face) {
      const Vertex* corner = &data.vertices[3 * face];
      Vec3 middle(0);
      for (int i = 0; i < 3; ++i) {
        EXPECT_GT(glm::dot(corner[i].normal, corner[0].normal), 0.9999f) << face << " is flat";
        EXPECT_TRUE(corner[i].uv.x >= 0 && corner[i].uv.x <= 1 && corner[i].uv.y >= 0 && corner[i].uv.y <= 1);
        middle += corner[i].position / 3.f;
      }
      // A face points outward if its normal agrees with the direction from the centre of the solid
      // to the middle of the face.
      EXPECT_GT(glm::dot(corner[0].normal, middle - centre), 0) << face;
    }
    Vec3 middle(0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(data.vertices[i].position.y, 0);
      EXPECT_NEAR(glm::distance(data.vertices[i].position, data.vertices[(i + 1) % 3].position), 1, 1e-5f);
      middle += data.vertices[i].position / 3.f;
    }
    EXPECT_THAT(data.vertices[5].position, Near(middle + Vec3(0, 0.8660254f, 0))) << "the apex";
    EXPECT_THAT(data.vertices[0].normal, Near({0, -1, 0}));
  }
  EXPECT_EQ(shared->GetMesh(), before) << "the mesh it had, rebuilt";

  ExpectError("The mesh filter is missing");
  Combined_Base::UVMapping(nullptr);
}

TEST_F(CombinedMeshTest, GroupsByMaterialAndLightmapAndLeavesWhatItCannotMerge) {
  // Lightmaps 0 and 1 have two cubes each and merge, while the one cube with 2 has no partner.
  for (const int lightmap : {0, 1, 0, 1, 2}) AddCube(0)->lightmapIndex = lightmap;
  AddCube(0)->OwnMaterial();
  // Has a mesh of its own, because making the fixture's mesh unreadable would affect every cube.
  // Sharing lightmap 2 with the lone cube, it shows that an unreadable mesh does not complete a
  // group.
  const auto unreadable = AddSolid(MeshFrom(R"({"shape": "Box"})"), Vec3(0), m_root);
  unreadable->GetMesh()->MakeUnreadable();
  unreadable->lightmapIndex = 2;
  const auto material = std::make_shared<Material>();
  // Cubes beneath a clip player stay apart even though they share a material; that material is
  // switched to instancing instead.
  const auto spinning = Make<ClipPlayer>(m_root);
  Configure(*spinning, R"({"clips": {"Spin": {"length": 1}}})");
  for (const float x : {0, 1}) AddCube(x, spinning->Object())->SetMaterial(material);

  m_root->AddComponent<CombinedMesh>()->InitCombineMesh();
  // InitCombineMesh merges at once, without a step. The five cubes left are the one with lightmap
  // 2, the one with its own material, the unreadable one and the two that spin.
  EXPECT_THAT(Drawn(),
              ElementsAre("Solid", "Solid", "Solid", "Solid", "Solid", "Combine_Default_0", "Combine_Default_1"));
  EXPECT_TRUE(material->instancing);
}

TEST_F(CombinedMeshTest, ARootMergesEachChildButTheExceptionsOnceItIsActive) {
  for (int i = 0; i < 3; ++i) {
    const auto column = SceneObject::Create("Column", m_root);
    AddCube(0, column);
    AddCube(1, column);
  }
  const auto combiner = m_root->AddComponent<CombinedMesh>();
  combiner->SetIsRoot(true);
  ForEachField(*combiner, [&](const Field& field) {
    if (field.name == "m_exceptionObject") field.As<std::vector<Ref<SceneObject>>>() = {m_root->Child(1)};
  });
  Step();
  m_root->SetActive(false);
  combiner->RemoveCombine(true);
  // Nothing merges during these three steps because the root is inactive, so all six cubes are
  // still drawn right after it is activated.
  Step(3);
  m_root->SetActive(true);
  EXPECT_EQ(Drawn().size(), 6u);
  Step(2);
  // The first and third columns are merged separately, each result staying within its column; the
  // second, named as an exception, keeps its two cubes.
  EXPECT_THAT(Drawn(), ElementsAre("Combine_Default_-1", "Solid", "Solid", "Combine_Default_-1"));
}

TEST_F(CombinedMeshTest, EachKindTakesOnlyItsOwnRenderers) {
  for (const float x : {0, 1}) {
    AddCube(x);
    AddLimb({x, 0, 0}, m_root);
    Make<TextMesh>(m_root)->SetText("21");
  }
  m_root->AddComponent<CombinedText>();
  m_root->AddComponent<CombinedSkinMeshRenderer>();
  Step(2);
  // No combiner for plain meshes is there yet, so the cubes must stay while the texts and the
  // skins are merged.
  EXPECT_THAT(Drawn(), ElementsAre("Solid", "Solid", "Combine_Text_-1", "Combine_Default"));
  Configure(*m_root->AddComponent<CombinedMesh>(), R"({"m_staticBatch": true})");
  Step(2);
  EXPECT_THAT(Drawn(), testing::Not(testing::Contains("Solid")));
}

TEST_F(CombinedMeshTest, MergedSkinsStillFollowTheirOwnBones) {
  const auto first = AddLimb({10, 0, 0}), second = AddLimb({20, 0, 0});
  m_root->SetPosition({0, 0, 7});
  m_root->SetEuler({0, 90, 0});
  const auto combiner = m_root->AddComponent<TargetCombinedSkinMeshRenderer>();
  combiner->SetTargetObjectList({first->Object()->Parent(), second->Object()->Parent()});
  // The root keeps its place but loses its quarter turn when the targets are set.
  EXPECT_THAT(m_root->Position(), Near({0, 0, 7}));
  EXPECT_THAT(m_root->Forward(), Near(kForward));
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(second->Object()->Name(), "Skin_CombineUsed");

  second->Object()->Parent()->FindDescendant("Upper")->SetLocalEuler({0, 0, -90});
  EXPECT_EQ(combiner->GetSMR()->Bones().size(), 4u);
  EXPECT_FALSE(combiner->GetSMR()->castShadows);
  // The bend lays the upper part of the second limb along +x, out to 21, while the straight first
  // limb still gives the height of 2. The root's z of 7 does not show, because the bones alone
  // place the merged vertices.
  EXPECT_THAT(combiner->GetSMR()->WorldBounds().min, Near({9.9f, 0, -0.1f}));
  EXPECT_THAT(combiner->GetSMR()->WorldBounds().max, Near({21, 2, 0.1f}));
}

TEST_F(CombinedMeshTest, FishKeepTheirBoundsAndDropTheirSources) {
  m_root->SetPosition({5, 0, 0});
  const auto fish = AddLimb({1, 0, 0}, m_root);
  const auto merged = m_root->AddComponent<CombinedFish>()->GetSMR();
  // Moves the source after the merge, to show that the bounds no longer follow it: the centre
  // stays at the root's 5 plus the limb's first 1, which is 6.
  fish->Object()->Parent()->SetLocalPosition({9, 0, 0});
  EXPECT_THAT(merged->WorldBounds().Center(), Near({6, 1, 0}));
  EXPECT_FALSE(fish->GetMesh());
}

TEST_F(CombinedMeshTest, AHugeFigureMovesOnlyWhileItIsSeenOrThePlayerIsNear) {
  const auto animator = AddLimb(Vec3(0), m_root)->Object()->Parent()->AddComponent<Animator>();
  Configure(*animator, R"({"controller": {"Swim": {"length": 100, "Upper": {"dx": [0, 1]}}}})");
  m_root->AddComponent<BoxCollider>()->isTrigger = true;
  m_root->AddComponent<HugeCombinedSkinMeshRenderer>();
  const auto moves = [&] {
    // The first steps let the figure react to what the test has just changed; only the movement
    // after them counts.
    Step(3);
    const Vec3 before = m_root->FindDescendant("Upper")->Position();
    Step(3);
    return m_root->FindDescendant("Upper")->Position() != before;
  };

  // A body without the Player tag touches the trigger first and must not set the figure moving.
  Make<SphereCollider>()->isBody = true;
  EXPECT_FALSE(moves());
  const auto player = Make<SphereCollider>();
  player->isBody = true;
  player->Object()->SetTag("Player");
  EXPECT_TRUE(moves());
  player->center = {9, 0, 0};
  EXPECT_FALSE(moves());
  // The player is still out of reach, so it is being seen by this camera that makes the figure
  // move again.
  Make<Camera>()->Object()->SetPosition({0, 0, -10});
  EXPECT_TRUE(moves());
}

}  // namespace
}  // namespace quellin
