#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

namespace quellin {

class Tracked;

namespace detail {

struct RefSlot {
  Tracked* target = nullptr;
  uint32_t generation = 0;
};

extern RefSlot* g_refSlots;

[[noreturn]] void ThrowEmptyRef(const std::type_info& holder);

}  // namespace detail

// A reference to a `Tracked` of any class. It owns nothing and tests false once the target is destroyed.
class AnyRef {
 public:
  AnyRef() = default;
  AnyRef(std::nullptr_t) {}
  AnyRef(const Tracked* target);

  Tracked* Target() const {
    const detail::RefSlot& slot = detail::g_refSlots[m_slot];
    return slot.generation == m_generation ? slot.target : nullptr;
  }
  explicit operator bool() const { return Target() != nullptr; }

  // Never the same for two targets, and unchanged by the target's destruction.
  uint64_t Id() const { return uint64_t{m_generation} << 32 | m_slot; }
  // Small, and reused after the target's destruction: an index for side tables.
  uint32_t Slot() const { return m_slot; }

  // References compare by identity, so they stay good keys after their targets are gone.
  friend bool operator==(AnyRef a, AnyRef b) { return a.Id() == b.Id(); }
  friend auto operator<=>(AnyRef a, AnyRef b) { return a.Id() <=> b.Id(); }
  friend bool operator==(AnyRef ref, std::nullptr_t) { return !ref; }

 private:
  friend class Tracked;

  uint32_t m_slot = 0;
  uint32_t m_generation = 0;
};

// Base of whatever a `Ref` can point to or a callback can belong to. Main thread only.
class Tracked {
 public:
  Tracked();
  // A copy is a target of its own.
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  bool IsAlive() const { return static_cast<bool>(m_identity); }
  static size_t LiveCount();

 protected:
  // Empties every reference ahead of the destructor.
  void Expire();

 private:
  friend class AnyRef;

  AnyRef m_identity;
};

inline AnyRef::AnyRef(const Tracked* target) {
  if (target) *this = target->m_identity;
}

// The owner of callbacks that stay for the whole process.
const Tracked* Forever();

// A typed reference that tests false once its target is destroyed; using it then throws `EmptyRefError`.
// `T` is a `Tracked` or an interface that the target implements, and may be incomplete until the reference is used.
template <class T>
class Ref : public AnyRef {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(U* target) : AnyRef(AsTracked(target)) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : AnyRef(other) {}

  // Null when empty.
  T* Get() const {
    if constexpr (std::is_base_of_v<Tracked, T>) {
      return static_cast<T*>(Target());
    } else {
      return dynamic_cast<T*>(Target());
    }
  }

  T* operator->() const {
    T* target = Get();
    if (!target) detail::ThrowEmptyRef(typeid(Ref));
    return target;
  }
  T& operator*() const { return *operator->(); }

  // Empty unless the target is a `U`.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Target());
  }

 private:
  template <class U>
  static const Tracked* AsTracked(U* target) {
    if constexpr (std::is_base_of_v<Tracked, U>) {
      return target;
    } else {
      return dynamic_cast<const Tracked*>(target);
    }
  }
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace quellin

template <class T>
struct std::hash<quellin::Ref<T>> {
  size_t operator()(quellin::AnyRef ref) const { return ref.Id(); }
};
