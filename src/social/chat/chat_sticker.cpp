/*
 * Shows one sprite of the sticker atlas in the image that belongs to the sticker's kind. Show
 * picks the sprite by its index and, for a table's sticker, starts the routine that hides it
 * again. Late updates place a table's sticker on the screen over its target seat and then move it
 * clear of the sender's box. The kind has to be set before Show, since without one there is no
 * image to put the sprite in.
 */
#include "social/chat/chat_sticker.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "engine/base/format.h"
#include "engine/render/3d/camera.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/player_hud.h"

namespace quellin {
namespace {

// Of the screen's height: the space between a sticker and its sender's box, and the highest that a sticker rises.
constexpr float kGapOfScreen = 0.01f, kHighestOfScreen = 0.86f;

// Gives the lower and the upper y. Corners 0 and 1 are the ends of one side, and min and max keep
// the order right when the rectangle is flipped.
std::pair<float, float> VerticalExtent(const RectTransform& rect) {
  const std::array<Vec3, 4> corners = rect.WorldCorners();
  return {std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
}

bool HorizontallyOverlap(const RectTransform& a, const RectTransform& b) {
  const std::array<Vec3, 4> one = a.WorldCorners(), other = b.WorldCorners();
  return std::min(one[0].x, one[2].x) < std::max(other[0].x, other[2].x) &&
         std::min(other[0].x, other[2].x) < std::max(one[0].x, one[2].x);
}

}  // namespace

REGISTER_COMPONENT(ChatSticker);

void ChatSticker::Describe(Fields& fields) { REQUIRED_FIELDS(m_chatSticker); }

void ChatSticker::OnCreate() {
  for (const Ref<Image>& image : m_chatSticker) image->Object()->SetActive(false);
}

void ChatSticker::SetMainHUD(Ref<MainHUD> hud) {
  m_mainHUD = hud;
  m_stickerKind = StickerKind::TableGame;
}

// None is -1 and so falls outside the list, as does a kind that has no image there; callers must
// expect null.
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

void ChatSticker::SetActive(bool isActive) { GameUtil::SafeActive(CurrentImage(), isActive); }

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
  // Index 7 asks for the sprite "E-7".
  const AssetRef<Sprite> sprite = ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
      ResourceType::Atlas_ChatStickers, FormatText(CHAT_STICKER, index));
  // Without a sprite, a picture from an earlier show is taken down rather than left to stand for
  // this index.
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
  // Set afresh from the seat each time, so the shift that KeepClear adds does not build up from
  // frame to frame.
  Object()->SetPosition({screen.x, screen.y, 0});
  KeepClear();
}

// Above the box, or below it where the top of the screen, with the lobby's bar, is too near.
void ChatSticker::KeepClear() {
  const Ref<Image> image = CurrentImage();
  if (!image || !image->IsActiveInHierarchy() || !m_clearOf || !m_clearOf->IsActiveInHierarchy()) return;
  const Ref<RectTransform> own = image->Object()->Rectangle(), box = m_clearOf->Rectangle();
  if (!own || !box) return;
  const auto [ownBottom, ownTop] = VerticalExtent(*own);
  const auto [boxBottom, boxTop] = VerticalExtent(*box);
  // Edges that only touch count as clear.
  if (!HorizontallyOverlap(*own, *box) || ownBottom >= boxTop || ownTop <= boxBottom) return;
  const float gap = kGapOfScreen * static_cast<float>(Screen::Height());
  const float up = boxTop + gap - ownBottom;
  // On a screen 1000 high the gap is 10 and the limit 860. With a box from 700 to 800 and a
  // sticker from 750 to 830, up is 60 and the top would reach 890, so the sticker moves by 700 -
  // 10 - 830 = -140 instead and ends at 610 to 690, one gap below the box.
  const bool fitsAbove = ownTop + up <= kHighestOfScreen * static_cast<float>(Screen::Height());
  Vec3 position = Object()->Position();
  position.y += fitsAbove ? up : boxBottom - gap - ownTop;
  Object()->SetPosition(position);
}

}  // namespace quellin
