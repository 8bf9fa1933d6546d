/*
 * Plays story scenes as copies drawn from three pools: index 0 holds the background, 1 the main
 * scene, 2 the reward. A scene is instantiated, centred and timed by its own effect length, after
 * which a routine hands it back to its pool. The background cycle restarts itself through
 * RepeatBackground, while a main scene ends by its timer, by DestroyEvent or by the start of a
 * reward. The pools must exist before a scene is asked for, which OnCreate sees to.
 */
#include "slots/engine/effects/story_manager.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/slot_memory_pool.h"

namespace quellin {
namespace {

// Background, main and reward scenes.
constexpr size_t kPools = 3;

// Uniform in [from, to); an empty range gives `from`.
int Draw(int from, int to) { return to <= from ? from : Random::Shared().Range(from, to); }

}  // namespace

void StoryManager::Describe(Fields& fields) { OPTIONAL_FIELDS(_backgroundDelay, _backgroundRandom); }

void StoryManager::OnCreate() {
  _pools = GetComponentsInChildren<SlotMemoryPool>(Inactive::Include);
  // Pools already among the children keep the order in which they were found, and that order
  // decides their role; new ones only fill up the end.
  while (_pools.size() < kPools) {
    _pools.push_back(
        SceneObject::Create(fmt::format("Pool{}", _pools.size()), Object())->AddComponent<SlotMemoryPool>());
  }
}

Ref<SlotResources> StoryManager::Resources() {
  if (!_resources) _resources = SlotSceneUtils::GetSceneRootObject<SlotResources>(*this, true);
  return _resources;
}

void StoryManager::DoEvent(int eventIndex) {
  if (_mainEventObject) {
    Debug::LogError("@@@ story event already exists.");
    return;
  }
  const Ref<SlotResources> resources = Resources();
  if (!resources) return;
  const int first = 100 * eventIndex + 101;
  // The cap of 99 keeps a draw out of the next event's numbers: event 0 draws from 101 to 199, and
  // 200 is the reward of event 1. With no templates Draw gives 101 itself, and IsContain then
  // decides.
  const int count = std::min(resources->GetStoryEventTemplateCount(first), 99);
  _mainEventKey = fmt::format("StoryEvent_{}", Draw(first, first + count));
  if (!resources->IsContain(_mainEventKey)) return;
  _mainEventObject = resources->Instantiate(_pools[1], _mainEventKey, 1);
  if (!_mainEventObject) return;
  _mainEventObject->SetLocalPosition(Vec3(0));
  _mainEventObject->SetLocalScale(1);
  resources->PlaySound(_mainEventKey);
  const float seconds = SlotSceneUtils::GetUFXDestroyTimer(nullptr, _mainEventObject, true);
  // A length of 0 starts no timer, so the scene stays until DestroyEvent or a reward ends it.
  if (seconds != 0) Start(EndMainLater(_mainEventObject, seconds));
}

Routine StoryManager::EndMainLater(Ref<SceneObject> scene, float seconds) {
  co_await Delay(seconds);
  // A scene that a reward ended already, and another drawn since, are not this one's to end.
  if (_mainEventObject == scene) DestroyEvent();
}

void StoryManager::DestroyEvent() {
  if (!_mainEventObject) return;
  // The sound is stopped by its key, so this comes before the key is cleared.
  if (const Ref<SlotResources> resources = Resources()) resources->StopSound(_mainEventKey);
  SlotResources::Destroy(_mainEventObject, _pools[1]);
  _mainEventObject = nullptr;
  _mainEventKey.clear();
}

Routine StoryManager::DoEventReward(int eventIndex) {
  // The main scene ends even when the event turns out to have no reward template.
  DestroyEvent();
  const Ref<SlotResources> resources = Resources();
  const std::string key = fmt::format("StoryEvent_{}", 100 * eventIndex + 100);
  if (!resources || !resources->IsContain(key)) co_return;
  const Ref<SceneObject> scene = resources->Instantiate(_pools[2], key, 1);
  if (!scene) co_return;
  scene->SetLocalPosition(Vec3(0));
  scene->SetLocalScale(1);
  resources->PlaySound(key);
  co_await Delay(SlotSceneUtils::GetUFXDestroyTimer(nullptr, scene, true));
  resources->StopSound(key);
  SlotResources::Destroy(scene, _pools[2]);
}

void StoryManager::DoEventBackground() {
  const Ref<SlotResources> resources = Resources();
  if (!resources) return;
  const int count = std::min(resources->GetStoryEventTemplateCount(0), 99);
  // With 3 templates and 5 empty outcomes the draw is 0 to 7: 0 to 2 show a scene, 3 to 7 only
  // wait for the next draw.
  const int drawn = Draw(0, count + _backgroundRandom);
  if (drawn >= count) {
    Start(RepeatBackground(_backgroundDelay));
    return;
  }
  Debug::Log("Do story event - background : {}", drawn);
  _backgroundEventObject = resources->Instantiate(_pools[0], fmt::format("StoryEvent_{}", drawn), 1);
  if (!_backgroundEventObject) return;
  _backgroundEventObject->SetLocalPosition(Vec3(0));
  _backgroundEventObject->SetLocalScale(1);
  const float seconds = SlotSceneUtils::GetUFXDestroyTimer(nullptr, _backgroundEventObject, true);
  if (seconds != 0) Start(RepeatBackground(seconds));
}

Routine StoryManager::RepeatBackground(float delay) {
  co_await Delay(delay);
  if (_backgroundEventObject) {
    SlotResources::Destroy(_backgroundEventObject, _pools[0]);
    co_await Delay(1s);
  }
  DoEventBackground();
}

REGISTER_COMPONENT(StoryManager);

}  // namespace quellin
