#include "app/game_start_step.h"

#include "core/debug.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

constexpr Seconds kLinger = 3s;
constexpr std::string_view kInvalidStep = "This step is invalid";

struct Shown {
  Ref<GameStartStep> display;
  bool isEnding = false;
};

}  // namespace

REGISTER_COMPONENT(GameStartStep);

Ref<GameStartStep> GameStartStep::Instance() {
  Shown& shown = Service<Shown>();
  if (!shown.display) {
    const Ref<SceneObject> object = Instantiate(LoadTemplate("builtin:GameStartStep"));
    Scenes::KeepAcrossLoads(object);
    object->SetActive(true);
    shown = {object->GetComponent<GameStartStep>()};
    // A title loaded again before its start was over, after a sign-out, counts its steps anew.
    Scenes::Loaded().Add(shown.display, [display = shown.display](Ref<Scene>, LoadMode mode) {
      if (mode == LoadMode::Single) display->m_nowStep = 0;
    });
  }
  return shown.display;
}

bool GameStartStep::IsCreateInstance() { return static_cast<bool>(Service<Shown>().display); }

void GameStartStep::EndWithoutItsStart() {
  Shown& shown = Service<Shown>();
  if (!shown.display || shown.isEnding) return;
  shown.display->Object()->Destroy();
  shown = {};
}

void GameStartStep::Describe(Fields& fields) { REQUIRED_FIELDS(m_stepText, m_errorText); }

void GameStartStep::UpdateStep(int step, bool isEnd) {
  bool& isEnding = Service<Shown>().isEnding;
  Debug::Log("UpdateStep : {}", step);
  // The title repeats its last steps after each refused sign-in, which may come while the display lingers.
  if (m_nowStep >= step && !isEnding) Debug::LogError(kInvalidStep);
  m_nowStep = step;
  m_stepText->SetText(fmt::format("step {} {}", step, isEnd ? "complete!" : "progress..."));
  if (!isEnd || std::exchange(isEnding, true)) return;
  Object()->Destroy(kLinger);
  // A finished start has nothing to say over the lobby, however soon the player gets there.
  Scenes::Loaded().Add(this, [this](Ref<Scene>, LoadMode) { Object()->Destroy(); });
}

void GameStartStep::UpdateSubStep(int step, int subStep) {
  Debug::Log("UpdateSubStep : {}, subStep : {}", step, subStep);
  if (step != m_nowStep) Debug::LogError(kInvalidStep);
  m_stepText->SetText(fmt::format("step {}-{} complete!", m_nowStep, subStep));
}

void GameStartStep::SetErrorText(std::string txt) { m_errorText->SetText(std::move(txt)); }

}  // namespace quellin
