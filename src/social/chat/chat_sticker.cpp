#include "social/chat/chat_sticker.h"

#include "data/assets/resource_table.h"
#include "engine/base/format.h"
#include "engine/render/3d/camera.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/player_hud.h"

namespace quellin {

REGISTER_COMPONENT(ChatSticker);

void ChatSticker::Describe(Fields& fields) { REQUIRED_FIELDS(m_chatSticker); }

void ChatSticker::OnCreate() {
  for (const Ref<Image>& image : m_chatSticker) image->Object()->SetActive(false);
}

void ChatSticker::SetMainHUD(Ref<MainHUD> hud) {
  m_mainHUD = hud;
  m_stickerKind = StickerKind::TableGame;
}

Ref<Image> ChatSticker::CurrentImage() const {
  const int kind = ToInt(m_stickerKind);
  return kind >= 0 && kind < std::ssize(m_chatSticker) ? m_chatSticker[kind] : nullptr;
}

void ChatSticker::SetTargetSticker(AssetRef<Sprite> sprite) {
  const Ref<Image> image = CurrentImage();
  if (!image) return;
  image->SetSprite(std::move(sprite));
  image->Object()->SetActive(true);
}

void ChatSticker::SetActive(bool isActive) {
  if (const Ref<Image> image = CurrentImage()) image->Object()->SetActive(isActive);
}

bool ChatSticker::IsShown() const {
  const Ref<Image> image = CurrentImage();
  return image && image->IsActiveInHierarchy();
}

void ChatSticker::Hide() { SetActive(false); }

bool ChatSticker::CheckShowSticker() const {
  if (m_stickerKind != StickerKind::TableGame || !m_mainHUD) return true;
  const MainHUD::ALL_HUD_STATE state = m_mainHUD->hudState();
  return state == MainHUD::ALL_HUD_STATE::NONE || state == MainHUD::ALL_HUD_STATE::ALL_SHOW;
}

void ChatSticker::Show(int index, bool) {
  if (!CheckShowSticker()) return;
  const AssetRef<Sprite> sprite = ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
      ResourceType::Atlas_ChatStickers, FormatText(CHAT_STICKER, index));
  if (!sprite) return Hide();
  SetTargetSticker(sprite);
  // An earlier show's hide still comes when it is due.
  if (m_stickerKind == StickerKind::TableGame) Start(HideLater());
}

Routine ChatSticker::HideLater() {
  co_await Delay(kTableGameTime);
  Hide();
}

// Over the seat, as the table's camera sees it.
void ChatSticker::OnLateUpdate() {
  if (!m_target || !m_mainHUD || !m_mainHUD->cam()) return;
  const Ref<Camera> camera = m_mainHUD->cam()->MyCamera();
  if (!camera) return;
  const Vec3 screen = camera->WorldToScreen(m_target->Position());
  Object()->SetPosition({screen.x, screen.y, 0});
}

}  // namespace quellin
