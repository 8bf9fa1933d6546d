#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace quellin {

class Mesh;
class MeshRenderer;

// One level of a group: the simpler mesh that stands at every copy up to that distance, or nothing at all.
struct HLODTargetData {
  bool isCullingDistance = false;
  std::shared_ptr<Mesh> mesh;
  float distance = 0;  // metres on the ground
  int level = 0;

  void Describe(Fields& fields);
};

// A built level of a group, with the object that shows its merged mesh.
class HLODComponent final : public Component {
 public:
  bool IsRange(float sqrDistance) const { return sqrDistance < powDistance; }
  bool IsCurrentLevel(int level) const { return hlodData.level == level; }
  void SetActive(bool isActive) const;
  float GetDistance() const { return hlodData.distance; }
  int GetLevel() const { return hlodData.level; }

  HLODTargetData hlodData;
  Ref<SceneObject> combineObject;
  float powDistance = 0;
};

// Shows one level of a group at a time, by how far the observed point is from the group's centre on the ground.
class HLODGroup final : public Component {
 public:
  void UpdateHLOD(Vec3 camPos);

  std::vector<Ref<HLODComponent>> hlodList;  // nearest first
  int curLodPhase = -1;
  Ref<HLODComponent> curHLODTarget;
  Vec3 centerPos{0};
  bool isOnlyCombineMesh = false;
};

// Stands in for the identical copies below it: one merged mesh for each level, each of the level's mesh at every
// copy's place. The copies share one mesh, material and lightmap, and the last level is usually a culling one.
class HLODGenerator final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Nothing, and logged, without copies.
  Ref<HLODGroup> GeneratorHLODGroup(bool isEditorExecute);
  void ClearHLODInfo();

  bool isOnlyCombineMesh = false;
  Ref<SceneObject> centerPlace;
  std::vector<HLODTargetData> hlodTargetList;

 private:
  void OnCreate() override;
  void BuildLevel(const HLODTargetData& data, int position, HLODGroup& group);

  std::shared_ptr<Mesh> originMesh;
  int lightmapIndex = -1;
  std::vector<Ref<MeshRenderer>> m_currenttargetList;  // the copies
};

// On the street's background: builds every group below it and keeps them at the level that suits the player's
// avatar, each time that it has moved more than a metre.
class HLODManager final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(isHLODActive); }

  void Init();
  void HLODStart(Ref<SceneObject> tfHlodTarget);
  void UpdateHLOD(Vec3 camPos);

  const std::vector<Ref<HLODGroup>>& Groups() const { return hlodGroupList; }

  bool isHLODActive = true;

 private:
  void OnCreate() override;
  void OnUpdate() override;

  std::vector<Ref<HLODGenerator>> hlodGeneratorList;
  std::vector<Ref<HLODGroup>> hlodGroupList;
  Ref<SceneObject> tfHlodTarget;
  Vec3 priorPos{0};
};

}  // namespace quellin
