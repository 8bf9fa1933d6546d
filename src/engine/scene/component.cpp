#include "engine/scene/component.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/scene/world.h"

namespace quellin {
namespace {

std::map<std::string, ComponentCreator, std::less<>>& Creators() {
  static std::map<std::string, ComponentCreator, std::less<>> creators;
  return creators;
}

}  // namespace

void RegisterComponent(std::string name, ComponentCreator create) {
  if (!Creators().emplace(name, create).second) throw std::logic_error("two components are registered as " + name);
}

ComponentCreator FindComponentCreator(std::string_view name) {
  const auto found = Creators().find(name);
  return found == Creators().end() ? nullptr : found->second;
}

void Component::SetEnabled(bool enabled) {
  m_enabled = enabled;
  Refresh();
}

void Component::DestroyComponent() { World::Get().doomedComponents.emplace_back(this); }

void Component::DestroyComponentNow() {
  if (std::exchange(m_destroying, true)) return;
  SceneObject& object = *m_object;
  Refresh();
  NotifyDestroyed();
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
