#include "app/client.h"

#include "app/browser/webgl_start_scene.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/engine.h"
#include "platform/host_page.h"
#include "scenes/scene_names.h"

namespace quellin {

void StartClient(Launch launch) {
  // The browser build has a start of its own, and the page's address stands for the link that opened it.
  if (const HostPage* page = HostPage::Installed()) {
    launch.address = page->AbsoluteUrl();
    Service<Launch>() = std::move(launch);
    LoadSceneNow(kBrowserBootScene);
    return;
  }
  Service<Launch>() = std::move(launch);
  LoadSceneNow(SceneNames::GetScenePath(ScenePathType::Default, SceneType::Start));
}

void QuitClient() { Engine::Get().RequestQuit(); }

}  // namespace quellin
