/*
 * Shows an icon whose tap opens something in the menu, and a notice that fades in and out. For the
 * icon, Init stores the zone's kind and picks the picture, and the stored kind later decides what
 * Act opens. The notice needs only Show and Hide, which share one fade routine, so the latest call
 * wins.
 */
#include "world/event_icons.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/render/canvas.h"
#include "lobby/lobby_kinds.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "ui/stack/game_ui_manager.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

using enum EVENT_TYPE;

constexpr const char* kShow = "Show";

bool IsMachineScreenOnTop() { return GameUIManager::GetInstance()->IsCurrentUISequence(GAME_UI_MODE::UI_Machine); }

}  // namespace

REGISTER_COMPONENT(EventActionIcon);
REGISTER_COMPONENT(EventDevelopmentNotice);

void EventActionIcon::Describe(Fields& fields) {
  REQUIRED_FIELDS(iconList);
  fields.Action("OnClickUpObject", &EventActionIcon::OnClickUpObject);
}

void EventActionIcon::OnCreate() {
  for (const Ref<SceneObject> icon : iconList) icon->SetActive(false);
}

void EventActionIcon::Init(EVENT_TYPE type, const Parameters& datas) {
  EventColliderAction::Init(type, datas);
  m_type = type;
  // Street takes index 1, for example, and Shop index 0. With a list too short for the index no
  // icon is switched on, and Show copes with a missing animator.
  const size_t chosen = EventCollider::IsArrowZone(type) ? 1 : 0;
  if (chosen < iconList.size()) {
    iconList[chosen]->SetActive(true);
    m_animator = iconList[chosen]->GetComponent<Animator>();
  }
  Show();
}

void EventActionIcon::Show() {
  Object()->SetActive(true);
  if (m_animator) m_animator->SetTrigger(kShow);
}

void EventActionIcon::Hide() {
  // Tests the object's own flag, so an icon under a hidden parent is still switched off and does
  // not reappear with that parent.
  if (!Object()->IsActive()) return;
  // A trigger not yet used would otherwise remain set after the icon is hidden.
  if (m_animator) m_animator->ResetTrigger(kShow);
  Object()->SetActive(false);
}

void EventActionIcon::OnClickUpObject() { Start(Act()); }

Task<> EventActionIcon::Act() {
  const Ref<GameMaster> master = GameMaster::Instance();
  // Comes before the switch, so a tap clears the player's move parameters whatever the kind, even
  // for a doorway, which opens nothing.
  if (master->playerParts) master->playerParts->action->ClearMoveParameter();
  const Ref<MainMenu> menu = master->masterCanvas()->mainMenu;
  switch (m_type) {
    case BigWheel:
      if (!IsMachineScreenOnTop()) menu->ShowMachinePanel(0);
      break;
    case Lotto:
      if (!IsMachineScreenOnTop()) menu->ShowMachinePanel(1);
      break;
    case Shop:
      master->SceneAddFittingRoom({this, [master] {
                                     GameUIManager::GetInstance()->PushSequence(
                                         GAME_UI_MODE::UI_ClosetMount, {master->playerParts, GAME_UI_TYPE::SHOP});
                                   }});
      break;
    case Slot:
      menu->goButton->OnClickButton(GoButtonMenuType::SLOT);
      break;
    case ATM:
      if (!IsMachineScreenOnTop() && !Config::APPLE_PLATFORM_KX())
        menu->sidePanel->OnClickSideMenu(SidePanelType::CoinWalletManageDeposit);
      break;
    default:
      break;
  }
  co_return;
}

void EventDevelopmentNotice::Describe(Fields& fields) { REQUIRED_FIELDS(m_canvasGroup); }

void EventDevelopmentNotice::Show() {
  Object()->SetActive(true);
  Restart(m_fade, Fade(true));
}

void EventDevelopmentNotice::Hide() {
  if (!Object()->IsActiveInHierarchy()) return;
  Restart(m_fade, Fade(false));
}

// The object goes inactive only after the fade out has finished. A Show before then restarts
// m_fade, so the old routine never reaches that line.
Routine EventDevelopmentNotice::Fade(bool in) {
  co_await FadeAlphaTo(m_canvasGroup, in ? 1 : 0, kFadeSpeed);
  if (!in) Object()->SetActive(false);
}

}  // namespace quellin
