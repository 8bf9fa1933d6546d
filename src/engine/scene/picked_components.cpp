#include "engine/scene/picked_components.h"

#include <vector>

#include "engine/scene/scene_object.h"

namespace quellin {
namespace {

struct Kept {
  AnyRef owner;
  PickedComponents picked{};
};

// By the object's slot, which another object takes over only after this one is gone. Never freed: objects that outlive
// it among the statics still tell it when they go.
std::vector<Kept>& Table() {
  static auto& table = *new std::vector<Kept>;
  return table;
}

}  // namespace

const PickedComponents& PickComponents(const SceneObject& object,
                                       FunctionRef<PickedComponents(const SceneObject&)> pick) {
  const AnyRef ref(&object);
  std::vector<Kept>& table = Table();
  if (ref.Slot() >= table.size()) table.resize(2 * ref.Slot() + 1);
  Kept& kept = table[ref.Slot()];
  if (kept.owner != ref) {
    kept.picked = pick(object);
    kept.owner = ref;
  }
  return kept.picked;
}

void ForgetPickedComponents(const SceneObject& object) {
  const AnyRef ref(&object);
  std::vector<Kept>& table = Table();
  if (ref.Slot() < table.size() && table[ref.Slot()].owner == ref) table[ref.Slot()].owner = nullptr;
}

}  // namespace quellin
