/*
 * Shows the channel's title and locks the button. The component hands itself to the shared
 * CoolDownUI at start, and the lock is worked out in SetCoolTimeRate from the rate and the title
 * together; a new title alone does not change it.
 */
#include "lobby/profile_bar/channel_button.h"

#include "core/scene/game_util.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/master_canvas.h"

namespace quellin {

REGISTER_COMPONENT(ChannelButton);

void ChannelButton::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_title, m_loading);
  OPTIONAL_FIELDS(m_selectTitle, m_selected, m_myButton);
}

void ChannelButton::OnStart() {
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared())
    coolDown->InitCoolTimeRate(this, CoolDownUI::CoolDownKind::Channel);
}

Ref<Button> ChannelButton::Mybutton() {
  // Looked up on the same object when the field is unset, then kept.
  if (!m_myButton) m_myButton = GetComponent<Button>();
  return m_myButton;
}

void ChannelButton::ChangedTitle(const std::string& title) {
  m_title->SetText(title);
  GameUtil::SafeText(m_selectTitle, title);
}

// Locked while the cool-down runs, and while there is no channel.
void ChannelButton::SetCoolTimeRate(float rate) {
  // A rate of 0.4 locks; a rate of 1 unlocks, provided there is a title.
  m_loading->SetActive(rate < 1 || m_title->GetText().empty());
  if (const Ref<Button> button = Mybutton()) button->SetInteractable(!m_loading->IsActive());
}

}  // namespace quellin
