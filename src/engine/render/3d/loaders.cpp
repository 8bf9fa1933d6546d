#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/base/factory.h"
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

// A mesh made when first used is made here, so that its faults are found before a player meets them.
void MakeEveryMesh(ContentCheck& check) {
  for (const AssetLocation* location : Assets().AllLocations()) {
    if (location->type != "mesh") continue;
    try {
      (void)Assets().Load<Mesh>(location->Address())->VertexCount();
    } catch (const std::exception& error) {
      check.FailAt(location->Address(), error.what());
    }
  }
}

AT_START_UP(ContentCheck::Add(&MakeEveryMesh));

}  // namespace
}  // namespace quellin
