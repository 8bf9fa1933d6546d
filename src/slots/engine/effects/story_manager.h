#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quellin {

class SlotMemoryPool;
class SlotResources;

// The little story some machines tell over their reels: background scenes now and then, a main scene for the story
// step that the server reports, and a reward scene. Every scene is a copy of "StoryEvent_<n>": backgrounds 0 to 98,
// and for event i the reward 100 i + 100 and the main scenes from 100 i + 101.
class StoryManager final : public Component {
 public:
  void Describe(Fields& fields) override;

  void DoEvent(int eventIndex);
  void DestroyEvent();
  Routine DoEventReward(int eventIndex);
  // One draw of the background cycle, which then goes on by itself.
  void DoEventBackground();

  Ref<SceneObject> MainEvent() const { return _mainEventObject; }
  const std::string& MainEventKey() const { return _mainEventKey; }

  // Seconds to wait after a draw that showed nothing, and the empty outcomes added to each draw.
  float _backgroundDelay = 5;
  int _backgroundRandom = 5;

 private:
  void OnCreate() override;
  Routine RepeatBackground(float delay);
  Routine EndMainLater(Ref<SceneObject> scene, float seconds);
  // The machine's assets, on the scene root.
  Ref<SlotResources> Resources();

  Ref<SlotResources> _resources;
  std::vector<Ref<SlotMemoryPool>> _pools;
  Ref<SceneObject> _mainEventObject;
  std::string _mainEventKey;
  Ref<SceneObject> _backgroundEventObject;
};

}  // namespace quellin
