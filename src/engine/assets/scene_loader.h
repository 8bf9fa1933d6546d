#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/asset.h"
#include "engine/base/value.h"
#include "engine/scene/scene.h"
#include "engine/tasks/task.h"

namespace quellin {

// A scene's description. Each load makes new objects from it.
class SceneAsset final : public Asset {
 public:
  explicit SceneAsset(Value document) : m_document(std::move(document)) {}

  const Value& Document() const { return m_document; }

 private:
  Value m_document;
};

enum class Activation { OnLoad, Deferred };

// Loads a scene, after downloading what it needs. That takes at least a frame, and goes on when the handle is dropped.
// A load that fails leaves the running scenes as they were.
class SceneLoad {
 public:
  explicit SceneLoad(std::string address, LoadMode mode = LoadMode::Single, Activation activation = Activation::OnLoad);

  // A deferred load is done when its scene is ready to be activated.
  bool IsDone() const { return m_task.IsDone(); }
  bool Succeeded() const { return m_task.Succeeded(); }
  // From 0 to 1.
  float Progress() const { return *m_progress; }
  // Gives the scene, or throws DataError.
  Task<Ref<Scene>> Finished() const { return m_task; }

  // Both wait for the load first. Activating an activated or unloaded scene does nothing.
  Task<> Activate() const;
  Task<> Unload() const;

 private:
  LoadMode m_mode;
  std::shared_ptr<float> m_progress = std::make_shared<float>(0);
  Task<Ref<Scene>> m_task;
};

// Loads and activates inside the call a scene that needs no download.
Ref<Scene> LoadSceneNow(std::string_view address, LoadMode mode = LoadMode::Single);

// Whether a scene of this name is shipped with the client, rather than in a pack.
bool IsBuiltInScene(std::string_view name);

}  // namespace quellin
