#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/3d/painter.h"

namespace quellin {

class Fields;

// The properties that drawing heeds.
namespace MaterialKey {
inline constexpr std::string_view kColor = "_Color";                 // Color
inline constexpr std::string_view kEmission = "_Emission";           // Color
inline constexpr std::string_view kTexture = "_MainTex";             // texture; "_BaseMap" is another name for it
inline constexpr std::string_view kTextureRect = "_MainTex_ST";      // Vec4: scale, then offset
inline constexpr std::string_view kShiftU = "_SU", kShiftV = "_SV";  // float, added to that offset
inline constexpr std::string_view kGlow = "_Glow", kGloss = "_Gloss", kRim = "_Rim";  // float
}  // namespace MaterialKey

// Named values: a material's own, or those that one renderer shows in their place.
class MaterialProperties {
 public:
  using Property = std::variant<Color, int, float, Vec4, std::shared_ptr<Texture>>;

  void Set(std::string_view name, Property value);
  // Nothing unless the value is there and of that type.
  template <class T>
  std::optional<T> Get(std::string_view name) const {
    const T* value = std::get_if<T>(Find(name));
    return value ? std::optional(*value) : std::nullopt;
  }
  bool Empty() const { return m_values.empty(); }
  void ApplyTo(Surface& surface) const;

 private:
  const Property* Find(std::string_view name) const;

  std::vector<std::pair<std::string, Property>> m_values;
};

// How a surface looks. Its colour and texture multiply the colours of the vertices.
struct Material final : Asset {
  // Lit, white and solid: shows a model in its own colours.
  static const std::shared_ptr<Material>& Default();

  MaterialProperties properties;
  SurfaceBlend blend = SurfaceBlend::Opaque;
  bool lit = true, twoSided = false, depthTest = true;
  int queueOffset = 0;      // from the queue that goes with `blend`
  bool instancing = false;  // whether renderers that share it may be drawn as one

  int RenderQueue() const;
  void SetColor(Color color) { properties.Set(MaterialKey::kColor, color); }
  void SetTexture(std::shared_ptr<Texture> texture) { properties.Set(MaterialKey::kTexture, std::move(texture)); }
  Surface ToSurface() const;
};

// A material as content writes it.
struct MaterialLook {
  Color color = kWhite, emission = kBlack;
  std::shared_ptr<Texture> texture;
  Vec2 tiling{1}, offset{0};
  float glow = 0, gloss = 0, rim = 1;
  Material material;

  void Describe(Fields& fields);
  std::shared_ptr<Material> Build() const;
};

}  // namespace quellin
