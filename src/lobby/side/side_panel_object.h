#pragma once

#include <optional>

#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Button;

// A component on a side button that wants to know when the button has been placed.
class ISideButtonInitialization {
 public:
  virtual void Init() = 0;

 protected:
  ~ISideButtonInitialization() = default;
};

// A button of the side panel. One made in code for a dispatch has no widget, and its operations do nothing.
struct SidePanelButton {
  using STATE = UISideButtonStateTableScriptData::STATE;

  SidePanelType type{};
  Ref<Button> button;
  STATE state = STATE::Deactive;  // where it stands, and so on which side its panel opens

  void Describe(Fields& fields);

  void Init() const;
  void SetActive(bool isActive) const;
  void SetParent(Ref<SceneObject> parent) const;
  void SetSiblingIndex(int index) const;
  void AddListener(const Callback<>& action) const;
  void RemoveAllListeners() const;
  // Shows that child of the widget, and hides the others.
  void ChangeIcon(int index) const;
};

// A panel that opens into the side panel's left or right container. Its rows in the tables "resources" and
// "ui_state_table_kx" have the name of its button's type.
class SidePanelObject : public SidePanelBase {
 public:
  void StartGameSequence(const Parameters&) override {}
  void EndGameSequence(Ref<GameUISequence>) override {}

  // Once, before it slides in. An override calls this one.
  virtual void Init();
  // An event of the world that is meant for this panel.
  virtual void ExternalAction() {}

  std::optional<SidePanelButton> button;  // that opened it
};

}  // namespace quellin
