#pragma once

#include "core/singleton.h"
#include "ui/object_base.h"

namespace quellin {

// A service that a scene holds. It is found and never made; compare `SingletonManagerObject`.
template <class T>
class SingletonManager : public SingletonManagerBase {
 public:
  // Empty while quitting.
  static Ref<T> Instance() {
    if (_ApplicationIsQuitting()) return nullptr;
    if (!Slot().instance) Slot().Find(&detail::SingletonSlot::Is<T>);
    return static_cast<T*>(Slot().instance.Target());
  }

  // Never searches.
  static bool IsCreateInstance() { return static_cast<bool>(Slot().instance); }

 private:
  static detail::SingletonSlot& Slot() { return Service<detail::SingletonSlotOf<T>>(); }
};

}  // namespace quellin
