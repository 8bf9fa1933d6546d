/*
 * Keeps one manager object through scene loads and sends each look-up to a table manager. The
 * first object created registers itself in a service, and a later one destroys itself. Before any
 * look-up, either the single manager must be set or `SetManagers` must have filled the list.
 */
#include "data/assets/persistent_object_manager.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

constexpr size_t kManagerKinds = 4;

struct Registration {
  Ref<PersistentObjectManager> m_instance;
};

}  // namespace

REGISTER_COMPONENT(PersistentObjectManager);

Ref<PersistentObjectManager> PersistentObjectManager::Instance() { return Service<Registration>().m_instance; }

void PersistentObjectManager::Describe(Fields& fields) {
  fields.Optional("LoadScriptableTableDataManager", m_singleManager);
  OPTIONAL_FIELDS(LoadScriptableTableDataManagers);
}

void PersistentObjectManager::OnCreate() {
  if (Instance()) return Object()->Destroy();
  Service<Registration>().m_instance = this;
  Scenes::KeepAcrossLoads(Object());
}

void PersistentObjectManager::SetManagers(const std::vector<Ref<SceneObject>>& managers) {
  LoadScriptableTableDataManagers.clear();
  for (size_t kind = 0; kind < kManagerKinds; ++kind) {
    managers.at(kind)->SetParent(Object());
    LoadScriptableTableDataManagers.push_back(managers[kind]->GetComponent<LoadScriptableTableDataManager>());
  }
}

const LoadScriptableTableDataManager& PersistentObjectManager::GetManager(TYPE type) const {
  // The kind's number is the index, so `SOUND`, which is 1, takes the second manager. `at` throws
  // when the list is too short.
  return m_singleManager ? *m_singleManager : *LoadScriptableTableDataManagers.at(static_cast<size_t>(type));
}

}  // namespace quellin
