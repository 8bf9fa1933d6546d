#pragma once

#include <string>
#include <string_view>

#include "engine/base/asset.h"
#include "engine/scene/scene_object.h"

namespace quellin {

// A tree of objects that never runs, for `Instantiate` to copy.
//
// Shipped templates stay loaded. One from a pack goes, with the templates it refers to, at the first
// AssetStore::UnloadUnused at which nothing holds it: hold it for as long as its copies may use such references.
class Template final : public Asset {
 public:
  explicit Template(Ref<SceneObject> root) : m_root(root) {}
  ~Template() override;
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  Ref<SceneObject> Root() const { return m_root; }

 private:
  Ref<SceneObject> m_root;
};

// The root of the template at that address. Throws DataError, naming the file and line of each mistake in it.
Ref<SceneObject> LoadTemplate(std::string_view address);

}  // namespace quellin
