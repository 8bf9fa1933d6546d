#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace quellin {

class Button;

// The row of choices in the settings for how often a hold'em table reminds the player how long they have played:
// never, or every one, two or three hours. The chosen one shows its mark.
class SettingPlayTime final : public Component {
 public:
  NAMED_ENUM(SettingType, Holdem, BlackJack, Baccara);
  // The hours between two reminders, as the stored options keep them.
  NAMED_ENUM(TimeSet, None, OneHour, TwoHour, ThreeHour);

  struct TimeSetToggle {
    TimeSet timeSet = TimeSet::None;
    Ref<Button> settingBtn;
    Ref<SceneObject> checkImage;
  };

  void Describe(Fields& fields) override;

  // Marks the stored choice; the settings call it each time they open.
  void InitOption(int SetOption);
  int CurrentTimeSet() const { return m_currentTimeSet; }

 private:
  void OnClickBtn(const TimeSetToggle& toggle);
  void ShowMarks();

  // Which game the row is for; the settings have one row, for hold'em.
  SettingType settingType = SettingType::Holdem;
  // One button and one mark per choice, in the order of `TimeSet`.
  std::vector<Ref<Button>> m_buttons;
  std::vector<Ref<SceneObject>> m_checkImages;
  std::vector<TimeSetToggle> toggles;
  int m_currentTimeSet = ToInt(TimeSet::OneHour);
};

}  // namespace quellin
