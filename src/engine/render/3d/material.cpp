/*
 * Keeps a material's values under their names and turns them into the `Surface` that gets drawn.
 * `MaterialLook::Build` writes what content gave into the properties; `ToSurface` starts from the
 * material's flags and queue, then `ApplyTo` lays the properties over the rest.
 */
#include "engine/render/3d/material.h"

#include "engine/base/fields.h"
#include "engine/render/texture.h"

namespace quellin {

using namespace MaterialKey;

namespace {

std::string_view UsualName(std::string_view name) { return name == "_BaseMap" ? kTexture : name; }

}  // namespace

// Both the search and the new entry use the usual name, so "_BaseMap" and "_MainTex" share one
// value.
void MaterialProperties::Set(std::string_view name, Property value) {
  for (auto& [key, held] : m_values) {
    if (key != UsualName(name)) continue;
    held = std::move(value);
    return;
  }
  m_values.emplace_back(UsualName(name), std::move(value));
}

// The pointer leads into the vector: a later `Set` that adds an entry may leave it dangling.
const MaterialProperties::Property* MaterialProperties::Find(std::string_view name) const {
  for (const auto& [key, held] : m_values)
    if (key == UsualName(name)) return &held;
  return nullptr;
}

void MaterialProperties::ApplyTo(Surface& surface) const {
  if (Empty()) return;
  // A value that is absent or of another type leaves the field alone: an int under "_Glow" is not
  // converted to float.
  const auto apply = [this]<class T>(std::string_view name, T& field) { field = Get<T>(name).value_or(field); };
  apply(kColor, surface.color);
  apply(kEmission, surface.emission);
  apply(kTextureRect, surface.textureRect);
  apply(kShiftU, surface.textureShift.x);
  apply(kShiftV, surface.textureShift.y);
  apply(kGlow, surface.glow);
  apply(kGloss, surface.gloss);
  apply(kRim, surface.rim);
  // The surface gets a bare pointer, so something must keep the texture alive while it is used. A
  // null texture that was set replaces the surface's own too.
  if (const auto texture = Get<std::shared_ptr<Texture>>(kTexture)) surface.texture = texture->get();
}

const std::shared_ptr<Material>& Material::Default() {
  static const auto material = [] {
    auto made = std::make_shared<Material>();
    made->name = "Default";
    return made;
  }();
  return material;
}

// Cutout counts as solid here.
int Material::RenderQueue() const {
  return (blend == SurfaceBlend::Alpha || blend == SurfaceBlend::Additive ? kTranslucentQueue : kSolidQueue) +
         queueOffset;
}

Surface Material::ToSurface() const {
  Surface surface{.blend = blend, .lit = lit, .twoSided = twoSided, .depthTest = depthTest, .queue = RenderQueue()};
  properties.ApplyTo(surface);
  return surface;
}

void MaterialLook::Describe(Fields& fields) {
  OPTIONAL_FIELDS(color, emission, texture, tiling, offset, glow, gloss, rim);
  fields.Optional("name", material.name);
  fields.Optional("blend", material.blend);
  fields.Optional("lit", material.lit);
  fields.Optional("twoSided", material.twoSided);
  fields.Optional("depthTest", material.depthTest);
  fields.Optional("queueOffset", material.queueOffset);
}

std::shared_ptr<Material> MaterialLook::Build() const {
  auto made = std::make_shared<Material>(material);
  made->SetColor(color);
  made->SetTexture(texture);
  made->properties.Set(kEmission, emission);
  made->properties.Set(kTextureRect, Vec4(tiling, offset));
  made->properties.Set(kGlow, glow);
  made->properties.Set(kGloss, gloss);
  made->properties.Set(kRim, rim);
  return made;
}

}  // namespace quellin
