/*
 * Lets the player choose one of several times, with a check mark on the current one. InitOption
 * sets the choice and the button listeners; a click stores the new choice and redraws the marks.
 */
#include "wallet/views/setting_play_time.h"

#include "engine/widgets/button.h"

namespace quellin {

REGISTER_COMPONENT(SettingPlayTime);

void SettingPlayTime::Describe(Fields& fields) {
  OPTIONAL_FIELDS(settingType);
  REQUIRED_FIELDS(m_buttons, m_checkImages);
}

void SettingPlayTime::InitOption(int SetOption) {
  // Built once. Buttons and images pair up by index, which is also the TimeSet value; 3 buttons
  // with 2 images give 2 toggles.
  if (toggles.empty()) {
    for (size_t index = 0; index < m_buttons.size() && index < m_checkImages.size(); ++index) {
      toggles.push_back({static_cast<TimeSet>(index), m_buttons[index], m_checkImages[index]});
    }
  }
  m_currentTimeSet = SetOption;
  ShowMarks();
  for (const TimeSetToggle& toggle : toggles) {
    // Each opening listens afresh, once.
    toggle.settingBtn->Clicked.RemoveAll(this);
    toggle.settingBtn->Clicked.Add(this, [this, toggle] { OnClickBtn(toggle); });
  }
}

void SettingPlayTime::OnClickBtn(const TimeSetToggle& toggle) {
  m_currentTimeSet = ToInt(toggle.timeSet);
  if (toggle.checkImage->IsActive()) return;
  ShowMarks();
}

void SettingPlayTime::ShowMarks() {
  for (const TimeSetToggle& toggle : toggles) toggle.checkImage->SetActive(ToInt(toggle.timeSet) == m_currentTimeSet);
}

}  // namespace quellin
