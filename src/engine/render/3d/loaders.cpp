#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/base/factory.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/serialize.h"
#include "engine/render/3d/material.h"
#include "engine/render/3d/model.h"
#include "engine/render/texture.h"

namespace quellin {

namespace {

Model ReadModel(const std::string& file) { return FromValue<Model>(ParseJson(file), {.strict = true}); }

const AssetLoader kMeshLoader("mesh", [](AssetSource& source) {
  const Model model = ReadModel(source.Bytes());
  if (!model.later) return model.Build();
  // Until it is made, such a mesh holds no more than its address, and reads its file again then.
  auto mesh = std::make_shared<Mesh>();
  mesh->skeleton = model.Joints();
  mesh->SetDataLater([address = source.Address()] {
    const AssetLocation* const location = Assets().Find(address);
    if (!location) throw DataError(fmt::format("there is no mesh {} any more", address));
    return ReadModel(Assets().ReadBytes(*location)).BuildData();
  });
  return mesh;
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
