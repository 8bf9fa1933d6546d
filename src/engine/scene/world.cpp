/*
 * Runs the per-frame hooks of enabled components and frees what was destroyed. UpdateLists keeps
 * one list per hook, and a component stores its index in each, so it can leave without a search.
 * Leaving only nulls the entry, which keeps the indices steady while a pass is running; CloseGaps
 * compacts the list between passes. World is reached through one global pointer, and its Sweep
 * first destroys what is doomed, then frees what is dead.
 */
#include "engine/scene/world.h"

#include <cstddef>
#include <stdexcept>

#include "engine/base/fetch_ahead.h"
#include "engine/base/log.h"
#include "engine/base/type_name.h"

namespace quellin {
namespace {

World* g_world = nullptr;

constexpr size_t kLookAhead = 8;

}  // namespace

void UpdateLists::Add(Component& component) {
  for (int hook = 0; hook < Component::kHookCount; ++hook) {
    // A set bit means that the component has no use for the hook: with 0b101, hooks 0 and 2 are
    // passed over.
    if (component.m_unusedHooks >> hook & 1) continue;
    component.m_listIndex[hook] = static_cast<int32_t>(m_lists[hook].components.size());
    m_lists[hook].components.push_back(&component);
  }
}

void UpdateLists::Remove(Component& component) {
  for (int hook = 0; hook < Component::kHookCount; ++hook) Leave(component, static_cast<Component::Hook>(hook));
}

void UpdateLists::Drop(Component& component, Component::Hook hook) {
  component.m_unusedHooks |= 1 << hook;
  Leave(component, hook);
}

void UpdateLists::Leave(Component& component, Component::Hook hook) {
  // An index of -1 means that the component is not in this list, so leaving twice does nothing.
  const int32_t index = std::exchange(component.m_listIndex[hook], -1);
  if (index < 0) return;
  m_lists[hook].components[index] = nullptr;
  m_lists[hook].hasGaps = true;
}

void UpdateLists::CloseGaps(Component::Hook hook) {
  List& list = m_lists[hook];
  if (!std::exchange(list.hasGaps, false)) return;
  std::erase(list.components, nullptr);
  // The order is kept, but in [A, null, C] C moves from index 2 to 1 and must be told, or Leave
  // would null the wrong entry.
  for (int32_t index = 0; Component * component : list.components) component->m_listIndex[hook] = index++;
}

void UpdateLists::RunStarts() {
  const std::vector<Component*>& components = m_lists[Component::kStart].components;
  // By index: what a start hook enables is started in the same pass.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (!component) continue;
    // Dropped before the call, so that OnStart runs only once: Add skips the hook from now on,
    // even if the component is disabled and enabled again.
    Drop(*component, Component::kStart);
    component->Call(&Component::OnStart, "OnStart");
  }
  CloseGaps(Component::kStart);
}

template <void (Component::*kMethod)()>
void UpdateLists::Run(Component::Hook hook, const char* name) {
  RunStarts();
  CloseGaps(hook);
  const std::vector<Component*>& components = m_lists[hook].components;
  // Those enabled during the pass have not started, and wait for the next.
  for (size_t i = 0, count = components.size(); i < count; ++i) {
    // Fetched a few calls ahead, as a long list no longer fits the cache: the base and what follows it.
    if (const Component* ahead = i + kLookAhead < count ? components[i + kLookAhead] : nullptr) {
      const auto* bytes = reinterpret_cast<const std::byte*>(ahead);
      FetchAhead(bytes);
      FetchAhead(bytes + sizeof(Component));
    }
    Component* component = components[i];
    if (!component) continue;
    try {
      (component->*kMethod)();
    } catch (...) {
      Log::CurrentException(TypeName(typeid(*component)) + "::" + name);
    }
  }
}

void UpdateLists::RunFixedUpdates() { Run<&Component::OnFixedUpdate>(Component::kFixedUpdate, "OnFixedUpdate"); }
void UpdateLists::RunUpdates() { Run<&Component::OnUpdate>(Component::kUpdate, "OnUpdate"); }
void UpdateLists::RunLateUpdates() { Run<&Component::OnLateUpdate>(Component::kLateUpdate, "OnLateUpdate"); }

World::World() {
  g_world = this;
  dormant = Scenes::Create("Dormant");
  persistent = Scenes::Create("Persistent");
  persistent->Holder()->SetActive(true);
  Scenes::Activate(Scenes::Create("Untitled"), LoadMode::Single);
}

World::~World() {
  deadComponents.clear();
  g_world = nullptr;
}

World& World::Get() {
  if (!g_world) throw std::logic_error("scene objects need an Engine");
  return *g_world;
}

void World::Sweep() {
  // Destroying one thing may doom another, so this goes on until both lists stay empty. Each list
  // is swapped out before it is walked, as an addition could invalidate the loop.
  while (!doomedComponents.empty() || !doomedObjects.empty()) {
    for (const Ref<Component> component : std::exchange(doomedComponents, {})) {
      if (component) component->DestroyComponentNow();
    }
    for (const Ref<SceneObject> object : std::exchange(doomedObjects, {})) {
      if (object) object->DestroyNow();
    }
  }
  // Taken out first: a destructor may release an asset whose objects then die too.
  for (auto& component : std::exchange(deadComponents, {})) {
    // A pinned component goes back on the list and is tried again at the next sweep.
    if (component->IsPinned()) deadComponents.push_back(std::move(component));
  }
  deadObjects.clear();
  deadScenes.clear();
}

}  // namespace quellin
