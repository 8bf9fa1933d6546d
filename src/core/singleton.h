#pragma once

#include <memory>
#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"

namespace quellin {

namespace detail {

// Finds or makes the one component of a class.
class SingletonSlot {
 public:
  using Test = bool (*)(const Component&);

  template <class T>
  static bool Is(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
  }

  void FindOrCreate(const std::type_info& type, Test test, ComponentCreator create);
  void Find(Test test);
  bool IsQuitting() const;

  Ref<Component> instance;

 private:
  bool m_used = false;
};

template <class T>
struct SingletonSlotOf : SingletonSlot {};

}  // namespace detail

// Base of the services that hang under the persistent object "Singletons".
class SingletonMonoObject : public Component {
 public:
  // Destroys them all at once, in the order of registration; each is made anew at its next use.
  static void ClearAllSingleton();

 protected:
  static void AddSingleton(Ref<Component> singleton);

 private:
  friend class detail::SingletonSlot;
};

// A component of which there is one: `class Wallet final : public SingletonMono<Wallet>`. An active one in a scene is
// used as it is and goes with that scene; otherwise one is made, which outlives scene loads.
template <class T>
class SingletonMono : public SingletonMonoObject {
 public:
  // Empty only once quitting has destroyed it.
  static Ref<T> Instance() {
    detail::SingletonSlot& slot = Slot();
    if (!slot.instance) slot.FindOrCreate(typeid(T), &detail::SingletonSlot::Is<T>, &NewComponent<T>);
    return static_cast<T*>(slot.instance.Target());
  }

  // Never finds or creates.
  static bool IsCreateInstance() { return static_cast<bool>(Slot().instance); }
  static bool ApplicationIsQuitting() { return Slot().IsQuitting(); }

  // The next `Instance` is a new one, even within this frame.
  void DestroyObject();

 private:
  static detail::SingletonSlot& Slot() { return Service<detail::SingletonSlotOf<T>>(); }
};

namespace detail {

void RetireSingleton(SingletonSlot& slot, Ref<SceneObject> object);

}  // namespace detail

template <class T>
void SingletonMono<T>::DestroyObject() {
  detail::RetireSingleton(Slot(), Object());
}

// A plain object of which there is one. It is made at first use, and `ClearAllSingleton` leaves it alone.
template <class T>
class Singleton : public Tracked {
 public:
  static Ref<T> Instance() {
    std::unique_ptr<T>& instance = Service<Holder>().instance;
    if (!instance) instance = std::make_unique<T>();
    return instance.get();
  }

  static bool IsCreateInstance() { return Service<Holder>().instance != nullptr; }
  // Frees it at once.
  static void DestroyInstance() { Service<Holder>().instance.reset(); }

 private:
  struct Holder {
    std::unique_ptr<T> instance;
  };
};

// A component of which a scene holds one. It is never created; a second one destroys its own object.
template <class T>
class PlacedSingleton : public Component {
 public:
  static Ref<T> Instance() {
    detail::SingletonSlot& slot = Service<detail::SingletonSlotOf<T>>();
    if (!slot.instance) slot.Find(&detail::SingletonSlot::Is<T>);
    return static_cast<T*>(slot.instance.Target());
  }

 protected:
  // An override calls this one.
  void OnCreate() override {
    const AnyRef first = Instance();
    if (first && first != AnyRef(this)) Object()->Destroy();
  }
};

}  // namespace quellin
