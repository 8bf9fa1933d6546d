#include "engine/scene/component.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/sanitizer.h"
#include "engine/base/type_name.h"
#include "engine/scene/picked_components.h"
#include "engine/scene/world.h"

namespace quellin {
namespace {

std::map<std::string, ComponentCreator, std::less<>>& Creators() {
  static std::map<std::string, ComponentCreator, std::less<>> creators;
  return creators;
}

// Under the address sanitizer every component has memory of its own, so that a use after destruction is caught.
#if !QUELLIN_ADDRESS_SANITIZER
// Main thread only, as components are. Its memory is never given back: components come and go by the thousand.
class ComponentPool {
 public:
  void* Take(size_t size) {
    if (size > kLargest) return ::operator new(size);
    const size_t grains = Grains(size);
    if (Free*& head = m_free[grains]) return std::exchange(head, head->next);
    // What is taken next lies after what was taken before.
    Fresh& fresh = m_fresh[grains];
    const size_t bytes = grains * kGrain;
    if (fresh.end - fresh.next < static_cast<ptrdiff_t>(bytes)) Grow(fresh, bytes);
    return std::exchange(fresh.next, fresh.next + bytes);
  }

  void Give(void* memory, size_t size) {
    if (size > kLargest) return ::operator delete(memory);
    Free*& head = m_free[Grains(size)];
    head = new (memory) Free{head};
  }

 private:
  static constexpr size_t kGrain = alignof(std::max_align_t), kLargest = 1024;
  // A size's first chunk holds a few of its components, and each next one twice as many, up to the largest: a size
  // that the program makes a handful of holds little.
  static constexpr size_t kFirstChunkBytes = 4 * 1024, kChunkBytes = 64 * 1024;

  struct Free {
    Free* next;
  };
  // The part of a size's last chunk that has never been taken.
  struct Fresh {
    std::byte *next = nullptr, *end = nullptr;
    size_t chunkBytes = 0;
  };

  static size_t Grains(size_t size) { return (size + kGrain - 1) / kGrain; }

  void Grow(Fresh& fresh, size_t bytes) {
    fresh.chunkBytes = std::clamp(2 * fresh.chunkBytes, std::max(kFirstChunkBytes, bytes), kChunkBytes);
    fresh.next = m_chunks.emplace_back(new std::byte[fresh.chunkBytes]).get();
    fresh.end = fresh.next + fresh.chunkBytes;
  }

  std::array<Free*, kLargest / kGrain + 1> m_free{};
  std::array<Fresh, kLargest / kGrain + 1> m_fresh{};
  std::vector<std::unique_ptr<std::byte[]>> m_chunks;
};

ComponentPool& Pool() {
  static auto& pool = *new ComponentPool;  // outlives whatever is destroyed as the process ends
  return pool;
}
#endif

}  // namespace

#if QUELLIN_ADDRESS_SANITIZER
void* Component::operator new(size_t size) { return ::operator new(size); }
void Component::operator delete(void* memory, size_t) { ::operator delete(memory); }
#else
void* Component::operator new(size_t size) { return Pool().Take(size); }
void Component::operator delete(void* memory, size_t size) { Pool().Give(memory, size); }
#endif

void RegisterComponent(std::string name, ComponentCreator create) {
  if (!Creators().emplace(name, create).second) throw std::logic_error("two components are registered as " + name);
}

ComponentCreator FindComponentCreator(std::string_view name) {
  const auto found = Creators().find(name);
  return found == Creators().end() ? nullptr : found->second;
}

void Component::SetEnabled(bool enabled) {
  m_enabled = enabled;
  if (m_object) ForgetPickedComponents(*m_object);
  Refresh();
}

void Component::DestroyComponentNow() {
  if (std::exchange(m_destroying, true)) return;
  SceneObject& object = *m_object;
  Refresh();
  NotifyDestroyed();
  ForgetPickedComponents(object);
  Expire();
  // Not found when one of its hooks has destroyed the whole object.
  const auto owner = std::ranges::find(object.m_components, this, &std::unique_ptr<Component>::get);
  if (owner == object.m_components.end()) return;
  World::Get().deadComponents.push_back(std::move(*owner));
  object.m_components.erase(owner);
}

void Component::OnFixedUpdate() { World::Get().updates.Drop(*this, kFixedUpdate); }
void Component::OnUpdate() { World::Get().updates.Drop(*this, kUpdate); }
void Component::OnLateUpdate() { World::Get().updates.Drop(*this, kLateUpdate); }

void Component::Call(void (Component::*hook)(), const char* name) {
  try {
    (this->*hook)();
  } catch (...) {
    const std::string place = m_object ? " on " + m_object->Path() : "";
    Log::CurrentException(TypeName(typeid(*this)) + "::" + name + place);
  }
}

void Component::Refresh() {
  if (!CanRunRoutines()) StopAllRoutines();
  if (m_creating) return;
  if (!m_created && CanRunRoutines()) {
    m_created = m_creating = true;
    Call(&Component::OnCreate, "OnCreate");
    m_creating = false;
  }
  const bool live = m_enabled && CanRunRoutines();
  if (live == std::exchange(m_live, live)) return;
  if (live) {
    World::Get().updates.Add(*this);
    Call(&Component::OnEnable, "OnEnable");
  } else {
    World::Get().updates.Remove(*this);
    Call(&Component::OnDisable, "OnDisable");
  }
}

void Component::NotifyDestroyed() {
  if (m_destruction.IsCancelled()) return;
  m_destruction.Cancel();
  if (m_created) Call(&Component::OnDestroy, "OnDestroy");
}

}  // namespace quellin
