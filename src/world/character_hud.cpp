#include "world/character_hud.h"

#include <algorithm>

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "data/csv/emotion_scripts.h"
#include "engine/animation/fade.h"
#include "engine/base/format.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/drawn_size.h"
#include "engine/render/3d/flats.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "ui/stack/game_ui_manager.h"
#include "world/cameras/player_cameras.h"

namespace quellin {
namespace {

// The plate rides this far above the head, whatever the head does. Where the plate is drawn smaller than the world
// would draw it, near the camera, so is this gap: else the plate would float between the heads behind its own.
constexpr float kHeadLift = 0.3f;
// Over a seated player the narrow plate sits closer: around a full table a gap that high puts the name level with the
// heads of those across the table.
constexpr float kSeatedHeadLift = 0.15f;
// The line from a plate down to its head ends this far above the brow, on the hair, as the gap to the plate does.
constexpr float kLeaderOverBrow = 0.06f;
// And in design pixels: how far up behind the plate it starts, and the change that redraws it.
constexpr float kLeaderTuck = 28, kLeaderStep = 0.5f;
// A move by the plates' stacking of more than this share of the plate's height, in a frame, is a step.
constexpr float kStackStep = 0.25f;
// Of the 2D plate's alpha, each second.
constexpr float kFadeSpeed = 4;
// The seated form, in design pixels: the name's line between the body's margins, and the margin on either side of it.
constexpr float kSeatedHeight = 54, kSeatedMargin = 18, kSeatedNarrowest = 96;

}  // namespace

REGISTER_COMPONENT(CharacterHUD_2D);
REGISTER_COMPONENT(CharacterHUD);

void CharacterHUD_Base::SetPosition(Ref<CharacterParts> characterParts, bool isStreet) {
  if (!characterParts) return;
  m_targetTrans = characterParts->Object();
  const PlayerPartsInfo* brows = characterParts->GetPartsInfo(CharacterParts::Kind::Eyebrows);
  m_updateoffsetTrans =
      brows && brows->tf_Bone && brows->tf_Bone->ChildCount() > 0 ? brows->tf_Bone->Child(0) : nullptr;
  const Vec3 root = m_targetTrans->Position();
  const Vec3 head = m_updateoffsetTrans ? m_updateoffsetTrans->Position() : root;
  SetPosition(isStreet ? Vec3(0, head.y - root.y, 0) : head - root);
}

void CharacterHUD_2D::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_worldhudObject, m_symbol, m_nameText, m_levelText, profileBtn);
  OPTIONAL_FIELDS(m_frame, m_playerWallet, m_chipTypeImage, m_coinValue, goldLine, m_checkDistance, hudCanvasGroup,
                  m_leader);
}

void CharacterHUD_2D::OnStart() {
  m_drawnSize = Object()->GetComponent<DrawnSize>();
  profileBtn->Clicked.Clear();
  profileBtn->Clicked.Add(this, &CharacterHUD_2D::OnClickProfile);
}

void CharacterHUD_2D::SetName(std::string name) {
  m_nameText->SetText(name);
  if (m_isSeated) FitBody();
}
std::string CharacterHUD_2D::GetName() const { return m_nameText->GetText(); }
void CharacterHUD_2D::SetLevel(std::string level) { m_levelText->SetText(level); }

void CharacterHUD_2D::SetNameColor(int grade) {
  const auto& colors = IsOwn ? ColorUtil::PLAYER_NAME_UI_COLOR : ColorUtil::OTHER_PLAYER_NAME_UI_COLOR;
  if (grade >= 0 && grade < std::ssize(colors)) m_nameText->SetColor(colors[grade]);
}

void CharacterHUD_2D::SetSymbol(int id, int frame, bool isPlayer) {
  m_symbol->SetActive(isPlayer && !m_isSeated);
  m_symbolValue = id;
  m_frameValue = frame;
  LoadIcons(id, frame);
}

void CharacterHUD_2D::LoadIcons(int id, int frame) {
  // Finds the rows first: an id that the tables lack keeps the picture it had.
  if (const SymbolScript* symbols = GetScript<SymbolScript>(); symbols && symbols->GET(std::max(id, 1)))
    m_symbol->SetSprite(symbols->GET_SYMBOL_ICON(id));
  if (!m_frame) return;
  const FrameScript* frames = GetScript<FrameScript>();
  const bool hasFrame = frames && frames->GET(frame);
  m_frame->SetActive(hasFrame);
  if (hasFrame) m_frame->SetSprite(frames->GET_FRAME_ICON(frame));
}

void CharacterHUD_2D::SetSeated(bool seated) {
  if (seated == m_isSeated) return;
  const Ref<RectTransform> body = Object()->Rectangle();
  const Ref<RectTransform> info = m_nameText->Object()->Parent()->Rectangle();
  if (m_fullSize == Vec2(0)) m_fullSize = body->Size(), m_fullInfoLeft = info->OffsetMin().x;
  m_isSeated = seated;
  m_symbol->SetActive(!seated);
  m_levelText->Object()->Parent()->SetActive(!seated);
  // With no symbol, the name starts at the margin.
  info->SetOffsets({seated ? kSeatedMargin : m_fullInfoLeft, info->OffsetMin().y}, info->OffsetMax());
  if (seated) return FitBody();
  body->SetSize(m_fullSize);
}

void CharacterHUD_2D::FitBody() {
  const float width = m_nameText->PreferredWidth() + 2 * kSeatedMargin;
  Object()->Rectangle()->SetSize({std::clamp(width, kSeatedNarrowest, m_fullSize.x), kSeatedHeight});
}

void CharacterHUD_2D::SetGoldLine(bool) { GameUtil::SafeActive(goldLine, false); }

void CharacterHUD_2D::SetCoin(int64_t chipValue, GOODS_TYPE type) {
  if (!m_playerWallet) return;
  m_playerWallet->SetActive(true);
  if (m_chipTypeImage)
    m_chipTypeImage->SetSprite(
        ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_Icons, GetIconName(type)));
  if (m_coinValue) m_coinValue->SetText(Format("N0", Decimal(chipValue)));
  SetNameColor(MainMenuProfile::GetGradeValue(Decimal(chipValue)));
}

void CharacterHUD_2D::ShowHUD() {
  if (!Object()->IsActive()) Object()->SetActive(true);
}

void CharacterHUD_2D::HideHUD() {
  if (Object()->IsActive()) Object()->SetActive(false);
}

bool CharacterHUD_2D::IsBodyShown() const { return Object()->IsActiveInHierarchy() && m_worldhudObject->IsActive(); }

void CharacterHUD_2D::OnEnable() { Engine::On(Phase::Layout).Add(this, &CharacterHUD_2D::Follow); }

void CharacterHUD_2D::OnDisable() {
  Engine::On(Phase::Layout).Remove(this, &CharacterHUD_2D::Follow);
  m_wasShown = false;
}

void CharacterHUD_2D::Follow() {
  if (!m_targetTrans) return;
  const Vec3 root = m_targetTrans->Position();
  const float share = m_drawnSize ? std::min(m_drawnSize->Share(), 1.f) : 1;
  const float headLift = (m_isSeated ? kSeatedHeadLift : kHeadLift) * share;
  if (m_updateoffsetTrans) m_offset.y = m_updateoffsetTrans->Position().y - root.y + headLift;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vec3 eye = camera->Object()->Position();
  const bool isNear = glm::distance(eye, root) <= m_checkDistance;
  m_worldhudObject->SetActive(isNear);
  const bool comesIntoSight = isNear && !m_wasShown;
  if (comesIntoSight && hudCanvasGroup) {
    m_isFresh = true;
    hudCanvasGroup->SetAlpha(0);
  }
  m_wasShown = isNear;
  if (!isNear) return;
  const Vec3 anchor = Anchor();
  const Quat facing = LookRotation(anchor - eye);
  Object()->SetPosition(anchor + facing * (kUp * m_lift + kRight * m_aside));
  Object()->SetRotation(facing);
  // Out of sight it was left where it last stood, and the late update scaled it for there. So it was for a plate that
  // the stacking moves in a step, as it climbs over a nearer plate or leans aside: where its walker and the camera
  // move it smoothly, the late update's size is a frame behind at most, but across a step it is the size of another
  // place, drawn there for one frame.
  const Vec2 stacked(m_lift, m_aside);
  const float metres = Object()->Rectangle()->Size().y * Object()->WorldScale().y;
  const bool isStepped = glm::distance(stacked, m_placedStack) > kStackStep * metres;
  m_placedStack = stacked;
  if ((comesIntoSight || isStepped) && m_drawnSize) m_drawnSize->Fit();
  PlaceLeader(anchor - Vec3(0, headLift - kLeaderOverBrow * share, 0));
  if (!hudCanvasGroup) return;
  // The screen's own buttons and panels are drawn over the world: a plate that slides under them goes out at once,
  // since half faded it would show over them. One covered by nearer plates fades.
  const float step = kFadeSpeed * Time::Delta();
  hudCanvasGroup->SetAlpha(m_isUnderControls ? 0 : hudCanvasGroup->Alpha() + (m_isCovered ? -step : step));
  hudCanvasGroup->SetBlocksRaycasts(!m_isCovered);
}

void CharacterHUD_2D::PlaceLeader(Vec3 head) {
  if (!m_leader) return;
  const float metresPerUnit = Object()->WorldScale().y;
  const bool wanted = m_isSeated || m_lift > 0 || m_aside != 0;
  if (m_leader->Object()->IsActive() != wanted) m_leader->Object()->SetActive(wanted);
  if (!wanted || metresPerUnit <= 0) return;
  // On the plate, which faces the camera: the head lies below its bottom edge, a little aside when it leans. The line
  // starts behind the plate, which is drawn over it, so that under a rounded end it still meets the plate.
  const Vec3 local = glm::inverse(Object()->Rotation()) * (head - Object()->Position()) / metresPerUnit;
  const float edge = Object()->Rectangle()->Size().x / 2;
  const Vec2 top(std::clamp(local.x, -edge, edge), kLeaderTuck);
  const float length = std::max(0.f, kLeaderTuck - local.y);
  if (glm::distance(m_leader->AnchoredPosition(), top) > kLeaderStep) m_leader->SetAnchoredPosition(top);
  if (std::abs(m_leader->Size().y - length) > kLeaderStep) m_leader->SetHeight(length);
}

Vec3 CharacterHUD_2D::Anchor() const {
  return m_targetTrans ? m_targetTrans->Position() + m_offset : Object()->Position();
}

Routine CharacterHUD_2D::FadeIn() { co_await FadeAlphaTo(hudCanvasGroup, 1, kFadeSpeed); }

Routine CharacterHUD_2D::FadeOut() { co_await FadeAlphaTo(hudCanvasGroup, 0, kFadeSpeed); }

void CharacterHUD_2D::OnClickProfile() { Start(ShowProfile()); }

Task<> CharacterHUD_2D::ShowProfile() {
  co_await Until([] { return static_cast<bool>(GameUIManager::GetInstance()); });
  if (GameUIManager::GetInstance()->IsCurrentUISequence(GAME_UI_MODE::UI_Profile_KX)) co_return;
  GameMaster::Instance()->masterCanvas()->mainMenu->OnClickBtn_ShowProfile(GetName(), ProfileState::Profile);
}

void CharacterHUD::Describe(Fields& fields) {
  REQUIRED_FIELDS(_name, _level);
  OPTIONAL_FIELDS(canvasGroup, _backgroundImage, _playerInfo, _badgeImage, _badgeSprite, _playerWallet, _chipTypeImage,
                  _chipTypeSprite, _coinValue);
}

void CharacterHUD::SetName(std::string name) { _name->SetText(std::move(name)); }
std::string CharacterHUD::GetName() const { return _name->GetText(); }
void CharacterHUD::SetLevel(std::string level) { _level->SetText(std::move(level)); }

void CharacterHUD::SetNameColor(int grade) {
  const auto& colors = IsOwn ? ColorUtil::PLAYER_NAME_UI_COLOR : ColorUtil::OTHER_PLAYER_NAME_UI_COLOR;
  if (grade >= 0 && grade < std::ssize(colors)) _name->SetColor(colors[grade]);
}

void CharacterHUD::SetSymbol(int, int, bool isPlayer) { GameUtil::SafeActive(_badgeSprite, isPlayer); }

void CharacterHUD::SetCoin(int64_t chipValue, GOODS_TYPE type) {
  if (_chipTypeSprite)
    _chipTypeSprite->sprite =
        ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_Icons, GetIconName(type));
  if (_coinValue) _coinValue->SetColor(type == GOODS_TYPE::Comp ? ColorUtil::COMP_COLOR : ColorUtil::CASH_COLOR);
  SetNameColor(MainMenuProfile::GetGradeValue(Decimal(chipValue)));
}

void CharacterHUD::SetScale() { Object()->SetLocalScale(Vec3(0.6f)); }

void CharacterHUD::OnEnable() {
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction().Add(this, &CharacterHUD::OnCameraMoved);
}

void CharacterHUD::OnDisable() {
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction().Remove(this, &CharacterHUD::OnCameraMoved);
}

void CharacterHUD::OnCameraMoved(Vec3 camera) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->isWorldScene()) return;
  Object()->SetRotation(LookRotation(Object()->Position() - camera));
}

}  // namespace quellin
