#pragma once

#include <optional>
#include <vector>

#include "core/cache_object.h"
#include "engine/base/ordered_map.h"
#include "engine/render/3d/renderer.h"

namespace quellin {

// Once the meshes below its object have settled, draws those that share a material as one, and hides the sources.
class Combined_Base : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  // Merges each direct child on its own.
  void SetIsRoot(bool isRoot) { m_IsRoot = isRoot; }

  // Merges in the late update after this frame's end, however often it is called meanwhile.
  void StartWaitForMeshUpdated();
  // Merges now.
  void InitCombineMesh();
  // Undoes the merge. With `is_reset`, a new one follows.
  void RemoveCombine(bool is_reset);
  // Makes the merge final: the hidden sources lose their meshes.
  void RemoveMeshFilter();
  // Makes the renderer's mesh a textured tetrahedron.
  static void UVMapping(Ref<MeshRenderer> meshFilter);

  bool LightmapCombine = true;

 protected:
  using Sources = std::vector<Ref<Renderer>>;
  using MaterialGroups = OrderedMap<std::shared_ptr<Material>, Sources>;

  virtual Sources FindRenderer(Ref<SceneObject> trans) const = 0;
  virtual void SetCombineMesh(Ref<SceneObject> trans);
  virtual void MakeMeshCombine(Ref<SceneObject> trans, const MaterialGroups& dic);

  // In world space. Nothing unless two of the sources are readable; `sources` keeps only those.
  std::optional<MeshData> Merge(Sources& sources) const;
  // Shows `data` in the place of the sources.
  Ref<MeshRenderer> Replace(const Sources& sources, MeshData data, const std::string& name, Ref<SceneObject> parent);

 private:
  void OnStart() override { StartWaitForMeshUpdated(); }
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy() override { RemoveCombine(false); }

  Routine WaitForMeshUpdated();
  bool IsException(Ref<SceneObject> object) const;

  bool m_IsRoot = false;
  bool m_staticBatch = false;
  bool m_use64 = false;  // read, but every mesh has wide indices
  std::vector<Ref<SceneObject>> m_exceptionObject;
  std::optional<bool> m_iscombined;  // false while a merge is due
  OrderedMap<Ref<SceneObject>, Sources> m_combineList;
  bool m_waitforActive = false;
  bool m_ignoreanimationCombine = false;
};

class CombinedMesh final : public Combined_Base {
 public:
  // Call after changing what lies below `trans`. Gives it a combiner if it has none.
  static void OnCombinedMesh(Ref<SceneObject> trans, bool isreset);
  // Call before moving what lies below `trans`.
  static void RemoveCombine(Ref<SceneObject> trans);
  using Combined_Base::RemoveCombine;

 private:
  Sources FindRenderer(Ref<SceneObject> trans) const override;
};

class CombinedText final : public Combined_Base {
  Sources FindRenderer(Ref<SceneObject> trans) const override;
};

// Freezes skinned meshes, at rest, into static ones.
class CombinedSkinMeshRenderer final : public Combined_Base {
  Sources FindRenderer(Ref<SceneObject> trans) const override;
  void MakeMeshCombine(Ref<SceneObject> trans, const MaterialGroups& dic) override;
};

class CombineMesh_LightmapInfo final : public CacheObject {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(LightIndex); }
  void SetLightMapIndex() { GetComponent<MeshRenderer>()->lightmapIndex = LightIndex; }

  int LightIndex = 0;

 private:
  void OnStart() override { SetLightMapIndex(); }
};

}  // namespace quellin
