#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/3d/material.h"
#include "engine/scene/component.h"

namespace quellin {

struct Model;

// Something that cameras draw while it is enabled.
class Renderer : public Component {
 public:
  void Describe(Fields& fields) override;

  // One for each material index of the mesh; the last also serves the indices past it. Other renderers may share them.
  const std::vector<std::shared_ptr<Material>>& Materials() const { return m_materials; }
  // Null if there is none.
  std::shared_ptr<Material> SharedMaterial(size_t index = 0) const;
  void SetMaterial(std::shared_ptr<Material> material, size_t index = 0);
  // For changing this renderer alone: the first call puts a copy in the place of the shared material.
  Material& OwnMaterial(size_t index = 0);

  // Values shown in place of those of every material, and on top of them, of one material.
  MaterialProperties& Overrides() { return m_overrides; }
  MaterialProperties& Overrides(size_t index) { return m_materialOverrides[index]; }

  virtual Bounds WorldBounds() const = 0;
  // Whether an enabled camera has it in view now. Needs no drawing.
  bool IsVisible() const;
  virtual void Submit(Painter& painter) = 0;
  // As `Submit`, with the bounds that `WorldBounds` gives now, which a camera has just tested against its view.
  virtual void SubmitSeen(Painter& painter, const Bounds& worldBounds) {
    (void)worldBounds;
    Submit(painter);
  }

  Color color = kWhite;  // multiplies that of the materials
  int sortingOrder = 0;
  bool castShadows = true;  // whether the shadow shapes of its mesh are drawn

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFieldsChanged() override;
  Surface SurfaceFor(size_t index) const;
  void SubmitMesh(Painter& painter, Mesh& mesh, const Mat4& matrix, int firstBone = -1, bool isStatic = false) const;
  void SubmitMesh(Painter& painter, Mesh& mesh, const Mat4& matrix, const Bounds& worldBounds, int firstBone,
                  bool isStatic) const;

 private:
  std::vector<std::shared_ptr<Material>> m_materials{Material::Default()};
  // What a template gave, until it has been put into `m_materials`.
  std::shared_ptr<Material> m_material;
  std::shared_ptr<MaterialLook> m_look;
  std::vector<std::weak_ptr<Material>> m_ownMaterials;
  MaterialProperties m_overrides;
  std::map<size_t, MaterialProperties> m_materialOverrides;
};

class MeshRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;

  virtual const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

  Bounds WorldBounds() const override;
  void Submit(Painter& painter) override;
  void SubmitSeen(Painter& painter, const Bounds& worldBounds) override;
  // How many times the bounds of any mesh have been worked out from its object's place.
  static uint64_t BoundsWorkedOut() { return s_boundsWorkedOut; }

  int lightmapIndex = -1;
  Vec4 lightmapRect{1, 1, 0, 0};  // scale, then offset
  bool isStatic = false;          // a promise that it stays where it is

 private:
  void OnFieldsChanged() override;

  std::shared_ptr<Mesh> m_mesh;
  std::shared_ptr<Model> m_model;  // written in a template, until it has been built
  static inline uint64_t s_boundsWorkedOut = 0;
};

// A mesh that follows bones, which are ordinary objects. Its own object's place does not matter.
class SkinnedMeshRenderer final : public Renderer {
 public:
  void Describe(Fields& fields) override;

  const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh);

  // Finds each bone of the mesh by name among the active objects at and below `root`; the last of a name wins.
  // Without this call or `SetBones`, they are looked for below the renderer's parent.
  void BindBones(Ref<SceneObject> root);
  Ref<SceneObject> RootBone() const { return m_rootBone; }
  // One for each bone of the mesh. What an empty one moves stays at rest, in the renderer's own space.
  const std::vector<Ref<SceneObject>>& Bones() const;
  void SetBones(std::vector<Ref<SceneObject>> bones) { m_bones = std::move(bones); }
  // For each bone, from the mesh's space to the world.
  std::vector<Mat4> Pose() const;

  Bounds WorldBounds() const override;
  void Submit(Painter& painter) override;
  void SubmitSeen(Painter& painter, const Bounds& worldBounds) override;
  // How many times the bounds of any skinned part have been worked out, which takes each of its bones.
  static uint64_t BoundsWorkedOut() { return s_boundsWorkedOut; }

  // In the renderer's own space. Spares working the bounds out from the bones.
  std::optional<Bounds> fixedBounds;

 private:
  void OnFieldsChanged() override;
  // `Pose` into a list that keeps its room.
  void PoseInto(std::vector<Mat4>& pose) const;

  std::shared_ptr<Mesh> m_mesh;
  std::shared_ptr<Model> m_model;  // written in a template, until it has been built
  Ref<SceneObject> m_rootBone;
  mutable std::optional<std::vector<Ref<SceneObject>>> m_bones;
  static inline uint64_t s_boundsWorkedOut = 0;
};

// Makes the bones that a mesh was modelled on, as objects below its own. An object that is already there under a bone's
// name becomes that bone, which lets a template hang things on it and refer to it.
class Skeleton final : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnFieldsChanged() override;

  std::shared_ptr<Mesh> m_mesh;  // until the bones have been made
};

// Draws the enabled mesh renderers at and below `root` as one mesh for each material, and disables them for good.
void BatchStatic(SceneObject& root);

// Sends the textures of the renderers at and below `root`, enabled or not, to the device (`Texture::SendToDevice`), so
// that a template's copies are first drawn without painting them. Needs a context.
void SendTexturesToDevice(const SceneObject& root);

}  // namespace quellin
