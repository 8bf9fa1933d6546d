/*
 * Turns a click into the player's avatar getting on or off its mount, and keeps the button's marks
 * in step with the avatar's state. Without a game master or an avatar, clicks and state changes do
 * nothing.
 */
#include "avatar/mounts/mount_button.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "engine/widgets/button.h"

namespace quellin {
namespace {

Ref<CharacterParts> OwnAvatar() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  return master ? master->playerParts : nullptr;
}

}  // namespace

REGISTER_COMPONENT(MountButton);

void MountButton::Describe(Fields& fields) { REQUIRED_FIELDS(_clickButton, _selected, m_usableMount, m_unusableMount); }

void MountButton::OnCreate() { _clickButton->Clicked.Add(this, &MountButton::OnClickButtonEvent); }

void MountButton::OnClickButtonEvent() {
  const Ref<CharacterParts> avatar = OwnAvatar();
  if (!avatar || !avatar->Ridding()) return;
  GameMaster::Instance()->FinishAutoMove();
  _selected->SetActive(avatar->isMount());
}

void MountButton::ChangeButtonState(bool isAtive) {
  const Ref<CharacterParts> avatar = OwnAvatar();
  if (!avatar) return;
  // Getting off comes first, so that the marks below are set from the state that follows it.
  if (!isAtive) avatar->BoardDisable();
  m_usableMount->SetActive(avatar->IsEquipMount());
  m_unusableMount->SetActive(!avatar->IsEquipMount());
  _selected->SetActive(isAtive && avatar->isMount());
}

}  // namespace quellin
