#pragma once

#include <array>
#include <string>

#include "engine/base/asset.h"
#include "engine/scene/component.h"

namespace quellin {

class Sprite;
class Text;

namespace GetAvailableProfilerStats {

// Writes the list of what can be measured to "AvailableStats.txt" and to the log.
void EnumerateProfilerStats();

}  // namespace GetAvailableProfilerStats

// A box with frame time, memory and draw calls, for developers. It switches itself off when created.
class ProfilerController final : public Component {
 public:
  void Describe(Fields& fields) override;

  const std::string& StatsText() const { return statsText; }

 private:
  void OnCreate() override { SetEnabled(false); }
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

  void MakeBox();

  AssetRef<Sprite> m_consoleBackground;

  std::string statsText;
  std::array<int64_t, 15> m_frameNanoseconds{};
  size_t m_nextSample = 0;
  int64_t m_threadTime = 0;
  Ref<SceneObject> m_overlay;
  Ref<Text> m_label;
};

}  // namespace quellin
