#include "core/crypto.h"
#include "core/reactive/observable.h"
#include "core/scene/object_pool.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

// Sets up what every scene takes for granted, and drives the update slots to the end of the run. The first scene has
// one, and so does a scene that is opened on its own.
class GameManager final : public Component {
  void OnCreate() override {
    if (Scenes::Persistent()->Holder()->GetComponentInChildren<GameManager>()) return Object()->Destroy();
    Scenes::KeepAcrossLoads(Object());
    ObjectPool::Instance()->init();
    Crypto::CreateRSA();
    ObservableManager::Instance()->SetLinkEngineMainBehaviour(this);
  }
};

}  // namespace

REGISTER_COMPONENT(GameManager);

}  // namespace quellin
