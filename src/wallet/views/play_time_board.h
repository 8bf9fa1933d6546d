#pragma once

#include "engine/scene/component.h"
#include "engine/tasks/routine.h"

namespace quellin {

class CanvasGroup;
class Text;

// In the Korean edition: a banner at every full hour of play since the client started, with the same notice in the
// lobby chat.
class PlayTimeBoard final : public Component {
 public:
  void Describe(Fields& fields) override;
  // With the whole hours counted so far.
  void NoticePlayTime(int hour);

 private:
  void OnCreate() override;
  Routine ShowBanner(int hour);

  Ref<Text> m_playTimeText;
  Ref<SceneObject> m_playTimeBoxObj;
  Ref<CanvasGroup> m_boxCg;
  Routine m_banner;
};

}  // namespace quellin
