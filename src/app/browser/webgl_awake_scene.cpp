#include "app/browser/webgl_start_scene.h"
#include "core/debug.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

constexpr int kTableLists = 4;  // one for each kind of the persistent object manager

// The browser build's first scene: it hands the built-in lists of asset rows to the persistent object manager, and
// goes on to the start scene.
class WebGlAwakeScene final : public Component {
  void OnStart() override { Start(Boot()); }

  Routine Boot() {
    std::vector<Ref<SceneObject>> managers;
    for (int list = 0; list < kTableLists; ++list) {
      const std::string name = fmt::format("ScriptableDataTableList_Web{}", list);
      const double started = Time::RealNow();
      Ref<SceneObject> loaded;
      try {
        loaded = LoadTemplate("builtin:" + name);
      } catch (const std::exception&) {
        // Logged below, and skipped.
      }
      const double load = Time::RealNow() - started;
      if (loaded) {
        managers.push_back(Instantiate(loaded));
        // Not an error, though the browser build has always logged it as one; a warning keeps the log honest.
        Debug::LogWarning("LOAD: {} - load: {:.4f}초, instantiate: {:.4f}초", name, load,
                          Time::RealNow() - started - load);
      } else {
        Debug::LogError("FAIL: {} - load: {:.4f}초", name, load);
      }
      co_await NextFrame();
    }
    PersistentObjectManager::Instance()->SetManagers(managers);
    co_await NextFrame();
    LoadSceneNow(kBrowserStartScene);
  }
};

}  // namespace

REGISTER_COMPONENT(WebGlAwakeScene);

}  // namespace quellin
