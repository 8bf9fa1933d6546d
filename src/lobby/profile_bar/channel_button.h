#pragma once

#include <string>

#include "ui/controls/cool_down_ui.h"

namespace quellin {

class Button;
class Text;

// Shows the player's channel in the world. It is locked while there is none, and for a moment after a change.
class ChannelButton final : public Component, public ICoolDownRate {
 public:
  void Describe(Fields& fields) override;

  // Empty when the world's connection has closed.
  void ChangedTitle(const std::string& title);
  void SelectButton(bool isSelected) { m_selected->SetActive(isSelected); }
  void SetCoolTimeRate(float rate) override;
  Ref<Button> Mybutton();

 private:
  void OnStart() override;

  Ref<Text> m_title, m_selectTitle;
  Ref<SceneObject> m_selected, m_loading;
  Ref<Button> m_myButton;
};

}  // namespace quellin
