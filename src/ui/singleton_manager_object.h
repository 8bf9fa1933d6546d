#pragma once

#include "core/singleton.h"
#include "data/assets/asset_kinds.h"
#include "ui/object_base.h"

namespace quellin {

namespace detail {

// A copy of the kind's template that outlives scene loads. Throws when the kind has none.
Ref<SceneObject> MakeManagerObject(ResourceType type);
void LogMissingManager(const std::type_info& type);

}  // namespace detail

// A service that is made from a template and lasts to the end of the run. `T` names the template's row with
// `static constexpr ResourceType LoadResourceType`.
template <class T>
class SingletonManagerObject : public SingletonManagerBase {
 public:
  // Empty, and logged, before it is made.
  static Ref<T> Instance() {
    if (!Slot()) detail::LogMissingManager(typeid(T));
    return static_cast<T*>(Slot().Target());
  }

  // Makes it first if need be.
  static Ref<T> GetInstance() {
    CreateInstance();
    return Instance();
  }

  static void CreateInstance() {
    if (!Slot()) Slot() = detail::MakeManagerObject(T::LoadResourceType)->template GetComponent<T>();
  }

  static bool IsCreateInstance() { return !_ApplicationIsQuitting() && Slot(); }

 private:
  static Ref<Component>& Slot() { return Service<detail::SingletonSlotOf<T>>().instance; }
};

}  // namespace quellin
