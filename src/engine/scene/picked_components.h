#pragma once

#include <array>

#include "engine/base/function_ref.h"

namespace quellin {

class Component;
class SceneObject;

// What one engine walk picks out among an object's components, kept aside and picked again only once a component of
// the object is added, enabled, disabled or destroyed: a walk over many objects each frame then reads one entry for
// each rather than every component. One walk alone uses it. Main thread only.
using PickedComponents = std::array<Component*, 4>;
const PickedComponents& PickComponents(const SceneObject& object,
                                       FunctionRef<PickedComponents(const SceneObject&)> pick);
void ForgetPickedComponents(const SceneObject& object);

}  // namespace quellin
