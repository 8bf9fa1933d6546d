#include "app/client.h"

#include "engine/assets/scene_loader.h"
#include "engine/scene/engine.h"
#include "scenes/scene_names.h"

namespace quellin {

void StartClient(Launch launch) {
  Service<Launch>() = std::move(launch);
  LoadSceneNow(SceneNames::GetScenePath(ScenePathType::Default, SceneType::Start));
}

void QuitClient() { Engine::Get().RequestQuit(); }

}  // namespace quellin
