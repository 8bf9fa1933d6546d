#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/cache_object.h"
#include "engine/render/3d/renderer.h"

// Values of their own for renderers that share a material.
namespace quellin {

NAMED_ENUM(PropertyTYPE, None, Color, Int, Float, Vector, Texture);

// One value: the member that `m_PropertyType` picks.
struct MaterialPropertyBehavior {
  PropertyTYPE m_PropertyType = PropertyTYPE::None;
  std::string m_PropertyName;
  Color m_colorValue = kClear;
  int m_intValue = 0;
  int m_floatValue = 0;  // whole numbers only
  Vec4 m_vector4{0};
  std::shared_ptr<Texture> m_maintexture;

  void Describe(Fields& fields);
  std::optional<PropertyTYPE> OldType() const { return m_oldType; }
  // A change from one type to another resets the name to the usual one of the new type.
  void SetOldType(std::optional<PropertyTYPE> type);

  std::optional<PropertyTYPE> m_oldType;
};

struct MaterialProperty {
  Ref<Renderer> m_target;
  std::vector<MaterialPropertyBehavior> m_behaviorList;

  RECORD_FIELDS(m_target, m_behaviorList)
};

class SetMaterialPropertyBlock final : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  // Keeps them, and applies them at once.
  void SetMaterialPropertyBlocks(std::vector<MaterialProperty> properties);
  // Replaces all of the target's overrides.
  static void SetMaterialProperty(const MaterialProperty& property);
  static void SetMaterialProperty(MaterialProperties& mpb, const MaterialPropertyBehavior& behavior);
  void OnMaterialPropertyBehavior();

  bool IsBlock = false;  // nothing is applied at the start

 private:
  void OnStart() override;

  MaterialPropertyBehavior m_allProperty;
  bool m_checkAllRenderer = false;  // every mesh renderer below, not only those of the direct children
  std::vector<MaterialProperty> m_propertys;
};

// Gives each ball of the lotto machine its cell of the 4 x 4 atlas, and its bone.
class SetMPB_LottoBall final : public CacheObject {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnStart() override;

  Ref<SceneObject> m_target;  // its children are the bones
};

class SetEnableInstancing final : public CacheObject {
  void OnCreate() override;
};

}  // namespace quellin
