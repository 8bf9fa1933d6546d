#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Text;

// The latest lines of the client log over the game, for an account with the developers' role.
class DebugConsole final : public Component {
 public:
  // Once; it stays across scene loads.
  static void Open();

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
  void Toggle() { m_window->SetActive(!m_window->IsActive()); }

  Ref<SceneObject> m_window;
  Ref<Text> m_lines;
};

}  // namespace quellin
