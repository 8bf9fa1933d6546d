/*
 * Replaces many copies of a mesh with one merged mesh for each distance level and shows the level
 * that suits the observed point. HLODManager::Init has each generator build its group, and
 * HLODStart then names the object to follow. From there OnUpdate passes that object's position to
 * the groups, which switch levels by ground distance. Distances are compared squared, so the
 * limits are stored squared as well.
 */
#include "world/hlod_manager.h"

#include <algorithm>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/render/3d/mesh.h"
#include "engine/render/3d/renderer.h"

namespace quellin {
namespace {

// Height is left out: a point straight above the centre is at distance 0.
float GroundDistanceSquared(Vec3 a, Vec3 b) {
  const Vec2 apart(a.x - b.x, a.z - b.z);
  return glm::dot(apart, apart);
}

}  // namespace

REGISTER_COMPONENT(HLODComponent);
REGISTER_COMPONENT(HLODGroup);
REGISTER_COMPONENT(HLODGenerator);
REGISTER_COMPONENT(HLODManager);

void HLODTargetData::Describe(Fields& fields) { OPTIONAL_FIELDS(isCullingDistance, mesh, distance, level); }

void HLODComponent::SetActive(bool isActive) const { GameUtil::SafeActive(combineObject, isActive); }

void HLODGroup::UpdateHLOD(Vec3 camPos) {
  if (isOnlyCombineMesh || hlodList.empty()) return;
  const float sqrDistance = GroundDistanceSquared(camPos, centerPos);
  // The list is sorted nearest first, so the first level in range is the finest that fits. With
  // limits of 30 and 60, a point 40 away gives 1600, which fails 900 and passes 3600, so phase 1
  // is chosen. A limit itself belongs to the next level.
  const auto found =
      std::ranges::find_if(hlodList, [&](const Ref<HLODComponent>& level) { return level->IsRange(sqrDistance); });
  // Beyond the last level: it shows, and stays the current one only if it was.
  if (found == hlodList.end()) return hlodList.back()->SetActive(true);
  const int phase = static_cast<int>(found - hlodList.begin());
  if (phase == curLodPhase) return;
  if (curHLODTarget) curHLODTarget->SetActive(false);
  curLodPhase = phase;
  curHLODTarget = *found;
  curHLODTarget->SetActive(true);
}

void HLODGenerator::Describe(Fields& fields) { OPTIONAL_FIELDS(isOnlyCombineMesh, centerPlace, hlodTargetList); }

void HLODGenerator::OnCreate() {
  // Gathered once, at creation. The merged meshes that BuildLevel later adds below this object are
  // not in the list, so a rebuild does not merge them again.
  m_currenttargetList.clear();
  for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
    if (renderer->GetMesh()) m_currenttargetList.push_back(renderer);
  }
}

void HLODGenerator::ClearHLODInfo() {
  for (const Ref<HLODComponent>& level : GetComponentsInChildren<HLODComponent>(Inactive::Include))
    level->Object()->DestroyNow();
  // Brings back the copies that an earlier build switched off.
  GameUtil::SafeActive(m_currenttargetList, true);
  if (const Ref<HLODGroup> group = GetComponent<HLODGroup>()) group->hlodList.clear();
}

Ref<HLODGroup> HLODGenerator::GeneratorHLODGroup(bool isEditorExecute) {
  std::erase_if(m_currenttargetList, [](const Ref<MeshRenderer>& copy) { return !copy; });
  if (m_currenttargetList.empty()) {
    Debug::LogError("HLODGenerator {}: no mesh below it to stand in for", Object()->Name());
    return nullptr;
  }
  ClearHLODInfo();
  const Ref<MeshRenderer> first = m_currenttargetList.front();
  // Must be read before BuildLevel, which puts each level's mesh on the copies. The loop after the
  // build uses it to put the original back.
  originMesh = first->GetMesh();
  lightmapIndex = first->lightmapIndex;

  Ref<HLODGroup> group = Object()->GetOrAddComponent<HLODGroup>();
  group->hlodList.clear();
  // No level has index -1, so the first level that UpdateHLOD finds in range is switched on.
  group->curLodPhase = -1;
  group->curHLODTarget = nullptr;
  group->isOnlyCombineMesh = isOnlyCombineMesh;
  for (int position = 1; position <= std::ssize(hlodTargetList); ++position)
    BuildLevel(hlodTargetList[position - 1], position, *group);
  // The levels may be listed in any order, but UpdateHLOD needs them by rising distance. Levels at
  // equal distance keep their listed order.
  std::ranges::stable_sort(group->hlodList, {}, [](const Ref<HLODComponent>& level) { return level->GetDistance(); });
  group->centerPos = (centerPlace ? centerPlace : first->Object())->Position();

  for (const Ref<MeshRenderer>& copy : m_currenttargetList) {
    copy->Object()->SetActive(false);
    if (originMesh) copy->SetMesh(originMesh);
  }
  // A group that is only combined is skipped by UpdateHLOD, so its first level has to be shown
  // here. Otherwise all levels stay hidden until the first update.
  if ((isEditorExecute || isOnlyCombineMesh) && !group->hlodList.empty()) group->hlodList.front()->SetActive(true);
  return group;
}

void HLODGenerator::BuildLevel(const HLODTargetData& data, int position, HLODGroup& group) {
  const Ref<SceneObject> levelObject = SceneObject::Create(fmt::format("LODGroup{}", position), Object());
  const Ref<SceneObject> combined = SceneObject::Create("CombinedMesh", levelObject);
  const Ref<MeshRenderer> renderer = combined->AddComponent<MeshRenderer>();
  // A culling level keeps its renderer without a mesh, so when it is chosen nothing is drawn.
  if (!data.isCullingDistance) {
    MeshData merged;
    for (const Ref<MeshRenderer>& copy : m_currenttargetList) {
      copy->SetMesh(data.mesh);
      if (!data.mesh || !data.mesh->IsReadable()) continue;
      MeshData part = data.mesh->Data();
      const Vec4 area = copy->lightmapRect;
      // Moves the copy's lightmap coordinates into its own area of the shared lightmap, x and y as
      // scale, z and w as offset. With the area (0.5, 0.5, 0.25, 0), the corner (1, 1) becomes
      // (0.75, 0.5). The change is made on a local copy of the mesh data, so the next copy starts
      // from the unscaled values.
      for (Vec2& uv : part.lightmapUvs) uv = uv * Vec2(area.x, area.y) + Vec2(area.z, area.w);
      merged.Append(part, copy->Object()->WorldMatrix());
    }
    merged.JoinMaterials();
    renderer->SetMesh(std::make_shared<Mesh>(std::move(merged)));
    const Ref<MeshRenderer> first = m_currenttargetList.front();
    if (!first->Materials().empty()) renderer->SetMaterial(first->Materials().front());
    renderer->color = first->color;
    renderer->lightmapIndex = lightmapIndex;
    combined->SetLayer(first->Object()->Layer());
  }
  const Ref<HLODComponent> level = levelObject->AddComponent<HLODComponent>();
  level->hlodData = data;
  level->combineObject = combined;
  level->powDistance = data.distance * data.distance;
  group.hlodList.push_back(level);
  combined->SetActive(false);
}

void HLODManager::OnCreate() { hlodGeneratorList = GetComponentsInChildren<HLODGenerator>(Inactive::Include); }

void HLODManager::Init() {
  if (!isHLODActive) return;
  hlodGroupList.clear();
  for (const Ref<HLODGenerator>& generator : hlodGeneratorList) {
    if (!generator) continue;
    if (const Ref<HLODGroup> group = generator->GeneratorHLODGroup(false)) hlodGroupList.push_back(group);
  }
}

// Call Init first: with no groups built, this update reaches nothing.
void HLODManager::HLODStart(Ref<SceneObject> target) {
  if (!target) return;
  tfHlodTarget = target;
  UpdateHLOD(target->Position());
}

void HLODManager::UpdateHLOD(Vec3 camPos) {
  if (!isHLODActive) return;
  for (const Ref<HLODGroup>& group : hlodGroupList) {
    if (group) group->UpdateHLOD(camPos);
  }
}

void HLODManager::OnUpdate() {
  if (!tfHlodTarget) return;
  const Vec3 now = tfHlodTarget->Position();
  const Vec3 moved = now - priorPos;
  // priorPos moves on only with a refresh, so small steps add up: at 0.4 metres a frame in a
  // straight line, the third frame is 1.2 away and refreshes.
  if (glm::dot(moved, moved) <= 1) return;
  priorPos = now;
  UpdateHLOD(now);
}

}  // namespace quellin
