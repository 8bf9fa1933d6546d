#include "engine/assets/asset_loader.h"
#include "engine/base/serialize.h"
#include "engine/render/3d/material.h"
#include "engine/render/3d/model.h"
#include "engine/render/texture.h"

namespace quellin {

namespace {

const AssetLoader kMeshLoader("mesh", [](AssetSource& source) {
  return FromValue<Model>(source.Json(), {.strict = true}).Build();
});

const AssetLoader kMaterialLoader("material", [](AssetSource& source) {
  const auto loadTexture = [&](const Value& address, void* field, const FieldType& type) {
    type.setAsset(field, source.Load<Texture>(address.AsString()));
  };
  return FromValue<MaterialLook>(source.Json(), {.strict = true, .link = loadTexture}).Build();
});

}  // namespace
}  // namespace quellin
