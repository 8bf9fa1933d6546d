#include "tests/support/journey.h"

#include "engine/base/not_yet.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

constexpr int kFramesBetweenReadings = 15;

}  // namespace

Journey::Journey() {
  NotYetCalled().Add(this, [this](std::string_view operation, Unbuilt) {
    // Told once only.
    if (m_allowedNotYet.emplace(operation).second && !m_anyNotYet) ADD_FAILURE() << operation << " is not built yet";
  });
  ReadTextsRegularly();
}

void Journey::RestartClient() {
  PracticeTest::RestartClient();
  ReadTextsRegularly();
}

// A key is looked up when its text is first drawn or measured, and a journey draws only for its screenshots.
void Journey::ReadTextsRegularly() {
  Engine::On(Phase::Draw).Add(this, [] {
    if (Time::Frame() % kFramesBetweenReadings != 0) return;
    for (const Ref<Text> text : Scenes::FindComponents<Text>()) text->GetText();
  });
}

void Journey::StopReadingTexts() { Engine::On(Phase::Draw).RemoveAll(this); }

Journey::~Journey() { NotYetCalled().RemoveAll(this); }

}  // namespace quellin
