/*
 * Gives renderers values of their own on top of a shared material. A list of typed values becomes
 * one fresh block, which replaces the overrides of its target; a general value is applied first
 * and the listed targets after it. The lotto component builds such a list in code, while
 * SetEnableInstancing changes the shared materials themselves.
 */
#include "fx/meshes/material_overrides.h"

#include "engine/base/strings.h"
#include "engine/render/texture.h"
#include "fx/follow_bone.h"

namespace quellin {

REGISTER_COMPONENT(SetMaterialPropertyBlock);
REGISTER_COMPONENT(SetMPB_LottoBall);
REGISTER_COMPONENT(SetEnableInstancing);

namespace {

// For each ball, its bone among the children, counted from 1.
constexpr std::array BONE_ORDER{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                34, 20, 22, 23, 24, 25, 26, 27, 19, 28, 21, 32, 33, 31, 30, 29};

}  // namespace

void MaterialPropertyBehavior::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_PropertyType, m_PropertyName, m_colorValue, m_intValue, m_floatValue, m_vector4, m_maintexture,
                  m_oldType);
}

// Neither the first type set nor an unchanged one touches the name, so a custom name survives.
// Going from Color to Texture puts kTexture in its place, and going to Int empties it.
void MaterialPropertyBehavior::SetOldType(std::optional<PropertyTYPE> type) {
  const std::optional<PropertyTYPE> before = std::exchange(m_oldType, type);
  if (!before || before == type) return;
  m_PropertyName = type == PropertyTYPE::Color     ? MaterialKey::kColor
                   : type == PropertyTYPE::Texture ? MaterialKey::kTexture
                   : type == PropertyTYPE::Vector  ? MaterialKey::kTextureRect
                                                   : "";
}

void SetMaterialPropertyBlock::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_allProperty, m_checkAllRenderer, m_propertys);
}

void SetMaterialPropertyBlock::OnStart() {
  if (!IsBlock) OnMaterialPropertyBehavior();
}

void SetMaterialPropertyBlock::SetMaterialPropertyBlocks(std::vector<MaterialProperty> properties) {
  m_propertys = std::move(properties);
  for (const MaterialProperty& property : m_propertys) SetMaterialProperty(property);
}

// The block starts empty, so values from an earlier call for the same target are lost. An empty
// target is skipped, which covers a child without a mesh renderer.
void SetMaterialPropertyBlock::SetMaterialProperty(const MaterialProperty& property) {
  if (!property.m_target) return;
  MaterialProperties block;
  for (const MaterialPropertyBehavior& behavior : property.m_behaviorList) SetMaterialProperty(block, behavior);
  property.m_target->Overrides() = std::move(block);
}

void SetMaterialPropertyBlock::SetMaterialProperty(MaterialProperties& mpb, const MaterialPropertyBehavior& behavior) {
  const std::string& name = behavior.m_PropertyName;
  switch (behavior.m_PropertyType) {
    case PropertyTYPE::None:
      return;
    case PropertyTYPE::Color:
      return mpb.Set(name, behavior.m_colorValue);
    case PropertyTYPE::Int:
      return mpb.Set(name, behavior.m_intValue);
    case PropertyTYPE::Float:
      return mpb.Set(name, static_cast<float>(behavior.m_floatValue));
    case PropertyTYPE::Vector:
      return mpb.Set(name, behavior.m_vector4);
    case PropertyTYPE::Texture:
      if (behavior.m_maintexture) mpb.Set(name, behavior.m_maintexture);
  }
}

// A renderer that is also listed in m_propertys ends up with the listed values alone, since the
// second pass replaces its block.
void SetMaterialPropertyBlock::OnMaterialPropertyBehavior() {
  if (m_allProperty.m_PropertyType != PropertyTYPE::None) {
    if (m_checkAllRenderer) {
      for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>())
        SetMaterialProperty({renderer, {m_allProperty}});
    } else {
      for (const Ref<SceneObject>& child : Object()->Children())
        SetMaterialProperty({child->GetComponent<MeshRenderer>(), {m_allProperty}});
    }
  }
  for (const MaterialProperty& property : m_propertys) SetMaterialProperty(property);
}

void SetMPB_LottoBall::Describe(Fields& fields) { OPTIONAL_FIELDS(m_target); }

void SetMPB_LottoBall::OnStart() {
  const Ref<SetMaterialPropertyBlock> blocks = Object()->AddComponent<SetMaterialPropertyBlock>();
  blocks->IsBlock = true;

  std::vector<MaterialProperty> properties;
  const std::vector<Ref<Renderer>> renderers = GetComponentsInChildren<Renderer>();
  // The index counts renderers, not balls: one that is skipped still shifts the bone and the cell
  // of those after it. With a target set, a ball past the 32nd renderer makes at() throw.
  for (size_t i = 0; i < renderers.size(); ++i) {
    const Ref<SceneObject> ball = renderers[i]->Object();
    if (!Contains(ball->Name(), "Ball")) continue;
    if (m_target) ball->GetOrAddComponent<FollowBone>()->SetTarget(m_target->Child(BONE_ORDER.at(i) - 1));
    // The first 16 go through the cells forwards, the next 16 backwards: 16 gets cell 15 and 31
    // gets cell 0. Cell 13 is column 1, row 3, so its offsets are 0.25 and 1 - 0.75 = 0.25. The
    // division by 4 has to stay in whole numbers to give the row.
    const int cell = i < 16 ? i : 15 - i % 16;
    const MaterialPropertyBehavior offset{.m_PropertyType = PropertyTYPE::Vector,
                                          .m_PropertyName = std::string(MaterialKey::kTextureRect),
                                          .m_vector4 = {1, 1, cell % 4 * 0.25f, 1 - cell / 4 * 0.25f}};
    properties.push_back({renderers[i], {offset}});
  }
  blocks->SetMaterialPropertyBlocks(std::move(properties));
}

// The flag is set on the shared material itself, so it reaches other renderers that use the same
// one.
void SetEnableInstancing::OnCreate() {
  for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>())
    if (const auto material = renderer->SharedMaterial()) material->instancing = true;
}

}  // namespace quellin
