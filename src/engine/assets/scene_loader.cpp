#include "engine/assets/scene_loader.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/assets/template_reader.h"
#include "engine/scene/component.h"

namespace quellin {
namespace {

constexpr std::string_view kSceneType = "scene";
// The rest of a load's progress stands for making the objects.
constexpr float kDownloadShare = 0.9f;

const AssetLoader kSceneLoader(std::string{kSceneType},
                               [](AssetSource& source) { return std::make_shared<SceneAsset>(source.Json()); });

// Keeps the templates that a scene refers to loaded for as long as the scene is.
class HeldTemplates final : public Component {
 public:
  std::vector<AssetRef<Asset>> templates;

 private:
  // Not left to the end of the frame: unused assets are unloaded right after a change of scene.
  void OnDestroy() override { templates.clear(); }
};

Ref<Scene> MakeDormantScene(std::string_view address) {
  const auto asset = Assets().Load<SceneAsset>(address);
  const Ref<Scene> scene = Scenes::Create(asset->name, asset->address);
  try {
    TemplateReader reader(asset->Document(), scene->Holder());
    reader.FillFields();
    scene->Holder()->AddComponent<HeldTemplates>()->templates = reader.UsedTemplates();
  } catch (...) {
    Scenes::Unload(scene);
    throw;
  }
  return scene;
}

Task<Ref<Scene>> RunLoad(std::string address, LoadMode mode, Activation activation, std::shared_ptr<float> progress) {
  const Download download = Assets().StartDownload(address);
  do {
    co_await NextFrame();
    *progress = download.Progress() * kDownloadShare;
  } while (!download.IsDone());
  if (!download.Succeeded()) throw DataError(download.Error());

  const Ref<Scene> scene = MakeDormantScene(address);
  *progress = 1;
  if (activation == Activation::OnLoad) Scenes::Activate(scene, mode);
  co_return scene;
}

Task<> ActivateWhenLoaded(Task<Ref<Scene>> load, LoadMode mode) {
  const Ref<Scene> scene = co_await load;
  if (scene && !scene->IsActivated()) Scenes::Activate(scene, mode);
}

// A load that failed left no scene to unload.
Task<> UnloadWhenLoaded(Task<Ref<Scene>> load) {
  Ref<Scene> scene;
  try {
    scene = co_await load;
  } catch (const DataError&) {
    co_return;
  }
  Scenes::Unload(scene);
}

}  // namespace

SceneLoad::SceneLoad(std::string address, LoadMode mode, Activation activation)
    : m_mode(mode), m_task(RunLoad(std::move(address), mode, activation, m_progress)) {}

Task<> SceneLoad::Activate() const { return ActivateWhenLoaded(m_task, m_mode); }

Task<> SceneLoad::Unload() const { return UnloadWhenLoaded(m_task); }

Ref<Scene> LoadSceneNow(std::string_view address, LoadMode mode) {
  const Ref<Scene> scene = MakeDormantScene(address);
  Scenes::Activate(scene, mode);
  return scene;
}

bool IsBuiltInScene(std::string_view name) {
  return std::ranges::any_of(Assets().AllLocations(), [&](const AssetLocation* location) {
    return location->type == kSceneType && location->name == name && location->packsNeeded.empty();
  });
}

}  // namespace quellin
