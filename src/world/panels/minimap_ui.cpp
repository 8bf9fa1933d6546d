/*
 * Shows the minimap through the player's minimap camera, opens the auto-move side panel and draws
 * the channel cool-down.
 */
#include "world/panels/minimap_ui.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/scene/game_util.h"
#include "engine/render/3d/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "lobby/profile_bar/channel_button.h"
#include "lobby/side/side_panel.h"
#include "world/cameras/player_cameras.h"

namespace quellin {

REGISTER_COMPONENT(MinimapUI);

void MinimapUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_minimap);
  OPTIONAL_FIELDS(m_channel, m_channelMask, m_channelBackground, m_view);
  fields.Action("OnClickAutoMove", &MinimapUI::OnClickAutoMove);
}

void MinimapUI::OnClickAutoMove() {
  const Ref<SidePanel> side = SidePanel::Instance();
  if (!side) return;
  side->OnClickSideMenu(SidePanelButton{.type = SidePanelType::AutoMovePanel, .state = SidePanelButton::STATE::Right});
}

// The camera is looked up at each showing because the player's parts may be absent; in that case
// the view is left as it was.
void MinimapUI::ActiveMinimap(bool isActive) {
  m_minimap->SetActive(isActive);
  if (!isActive || !m_view) return;
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master->playerParts && master->playerParts->playerCameras)
    m_view->SetCamera(master->playerParts->playerCameras->minimapCamera);
}

// Takes the elapsed share and draws what remains: 0.25 fills the background to 0.75, keeps the
// mask on and returns false. From 1 upwards the fill is 0, the mask is hidden and the result is
// true.
bool MinimapUI::CoolTime(float rate) {
  m_isEndCoolTime = 1 - rate <= 0;
  if (m_channelBackground) m_channelBackground->SetFillAmount(m_isEndCoolTime ? 0 : 1 - rate);
  GameUtil::SafeActive(m_channelMask, !m_isEndCoolTime);
  return m_isEndCoolTime;
}

}  // namespace quellin
