#include "tests/support/client_journey.h"

#include "engine/scene/scene.h"
#include "scenes/scene_manager.h"
#include "ui/overlays/ui_loading.h"

namespace quellin {
namespace {

constexpr Seconds kLongestLoad = 60s;
constexpr Seconds kMaskFade = 0.6s;

// What every start calls on its way home.
constexpr const char* kUnbuiltOnTheWay[] = {"MetaExecuter::Disconnect", "PopupCleaningRoom::CloseIfShown"};

bool IsLoading() { return UILoading::IsCreateInstance() && UILoading::Instance()->IsLoading(); }

}  // namespace

ClientJourney::ClientJourney() {
  for (const char* operation : kUnbuiltOnTheWay) AllowNotYet(operation);
}

void ClientJourney::Boot(Launch launch) {
  StartClient(std::move(launch));
  WaitForTitle();
}

void ClientJourney::Restart(Launch launch) {
  RestartClient();
  Boot(std::move(launch));
}

practice::Account ClientJourney::SignInAtTitle(size_t account) {
  const practice::SeedAccount& seed = Servers().settings.accounts.at(account);
  Click("Choices/LogIn");
  Fill("LoginPanel/Id/Input", seed.id);
  Fill("LoginPanel/Password/Input", seed.password);
  Click("LoginPanel/Submit");
  WaitForScene(SceneType::Home);
  return SeededAccount(account);
}

practice::Account ClientJourney::ArriveHome(size_t account) {
  Boot();
  return SignInAtTitle(account);
}

void ClientJourney::WaitForTitle() {
  WaitUntil(
      "the title screen", [&] { return !IsLoading() && (IsShown("Choices/LogIn") || IsShown("StartButton")); },
      kLongestLoad);
}

void ClientJourney::WaitForScene(SceneType scene) {
  const auto hasArrived = [&] {
    return SceneNames::GetSceneTypeByName(Scenes::Active()->Name()) == scene && !IsLoading();
  };
  WaitUntil("the scene " + EnumName(scene), hasArrived, kLongestLoad);
  RunFor(kMaskFade);
}

}  // namespace quellin
