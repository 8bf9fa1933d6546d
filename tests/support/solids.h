#pragma once

#include "engine/base/json.h"
#include "engine/render/3d/model.h"
#include "engine/render/3d/renderer.h"

namespace quellin {

// From a description as content writes it, in JSON.
inline std::shared_ptr<Mesh> MeshFrom(std::string_view json) { return FromJson<Model>(json).Build(); }

inline Ref<MeshRenderer> AddSolid(std::shared_ptr<Mesh> mesh, Vec3 position = Vec3(0),
                                  Ref<SceneObject> parent = nullptr) {
  const Ref<MeshRenderer> renderer = SceneObject::Create("Solid", parent)->AddComponent<MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->Object()->SetLocalPosition(position);
  return renderer;
}

// A figure whose skin is one limb, two units tall, on the bones "Upper" and "Lower", which meet half-way up.
inline Ref<SkinnedMeshRenderer> AddLimb(Vec3 position = Vec3(0), Ref<SceneObject> parent = nullptr) {
  const Ref<SceneObject> figure = SceneObject::Create("Figure", parent);
  figure->SetLocalPosition(position);
  const Ref<SceneObject> lower = SceneObject::Create("Lower", figure);
  SceneObject::Create("Upper", lower)->SetLocalPosition(kUp);
  const auto skin = SceneObject::Create("Skin", figure)->AddComponent<SkinnedMeshRenderer>();
  skin->SetMesh(
      MeshFrom(R"({"skeleton": [{"name": "Lower"}, {"name": "Upper", "parent": "Lower", "position": [0, 1, 0]}],
      "shape": "Box", "size": [0.2, 2, 0.2], "position": [0, 1, 0], "rings": 8, "bones": ["Lower", "Upper"], "glow": 1})"));
  return skin;
}

}  // namespace quellin
