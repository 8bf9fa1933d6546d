/*
 * Keeps name plates beside the seats on screen, with balances, bets and timers, and runs the
 * table's main timer. The main HUD holds the list of plates and hands them a new camera; a plate
 * then follows its target every frame, or in top view is placed once and kept there. Plates read
 * cameraState from the main HUD, and the player's own plate writes its target into it. A seat
 * counts as taken while its collider is enabled: filling the plate enables it, clearing the plate
 * disables it, and Show depends on it.
 */
#include "tables/common/hud/player_hud.h"

#include <algorithm>
#include <cmath>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "data/csv/emotion_scripts.h"
#include "engine/animation/fade.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "social/chat/chat_sticker.h"
#include "tables/common/cameras/camera_control.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

constexpr float kUnder3Seconds = 3;

// Behind the camera, or in front of it.
bool IsBehind(const Camera& camera, Vec3 point) {
  return glm::dot(point - camera.Object()->Position(), camera.Object()->Forward()) < 0;
}

}  // namespace

// PlayerHUD

void PlayerHUD::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_canvasGroup, m_playerName, m_walletValue);
  OPTIONAL_FIELDS(m_playerSymbol, m_playerFrame, m_betState, m_betValue, m_subBetState, m_subBetValue, m_timer,
                  m_selected, m_hud, m_winObject, m_emptyPlayer, m_slideHUD);
}

// A big blind of zero or less falls back to coins, which also keeps the division valid. An amount
// of 1500 with a blind of 100 is passed on as 15.
std::string PlayerHUD::CoinText(Decimal amount, bool isBB, Decimal bbValue) const {
  if (isBB && bbValue > 0) return ClientCoinManager::ConvertCoinToBBString(amount / bbValue, 2, false);
  return ClientCoinManager::ConvertCoinToString(amount, GameData::Instance()->PlayTournament());
}

void PlayerHUD::SetTarget(Ref<SceneObject> newTarget, Ref<SceneObject> topTarget, Ref<SceneObject> emptyTarget,
                          Ref<Collider> playerCollider) {
  m_hudTarget = newTarget;
  m_hudTopTarget = topTarget;
  m_hudEmptyTarget = emptyTarget;
  target = newTarget;
  m_playerCollider = playerCollider;
  if (m_playerCollider) m_playerCollider->SetEnabled(false);
}

// The camera is stored before ChangeTarget, which in top view places the plate through it straight
// away. OnLateUpdate does not project the target again in that view, so the placing has to happen
// here.
void PlayerHUD::SetCamera(Ref<Camera> cam) {
  m_cam = cam;
  if (!m_mainHUD) return;
  if (m_mainHUD->cameraState == HUD_CAMERA_STATE::TOP_VIEW) ChangeTarget(true);
  if (m_mainHUD->cameraState == HUD_CAMERA_STATE::SURROUND_VIEW) ChangeTarget(false);
}

void PlayerHUD::ChangeTarget(bool isTop) {
  if (isTop) {
    target = m_hudTopTarget;
    UpdateScreenPos();
  } else {
    target = state() == HUD_STATE::EMPTY ? m_hudEmptyTarget : m_hudTarget;
  }
  if (isMyHUD && m_mainHUD) m_mainHUD->target = target;
}

void PlayerHUD::SetWalletKind(Background::GameType type) {
  GameUtil::SafeActive(m_subBetValue, type == Background::GameType::HolemMulti);
}

void PlayerHUD::SetNameBoxData(const std::string& nickname, const Chips& chips, int, int symbol, int frame, bool isBB,
                               Decimal bbValue) {
  // Enabling the collider marks the seat as taken. A plate without a collider has its object
  // switched off instead.
  if (m_playerCollider) m_playerCollider->SetEnabled(true);
  Object()->SetActive(static_cast<bool>(m_playerCollider));
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  isMyHUD = master && master->playerParts && nickname == master->playerParts->nickname;
  if (isMyHUD && m_mainHUD) m_mainHUD->target = target;
  m_currentChip = chips.GetCoin();
  m_playerName->SetText(nickname);
  UpdateChip(chips, isBB, bbValue);
  UpdateSymbol(symbol, frame);
}

void PlayerHUD::UpdateName(const std::string& name) { m_playerName->SetText(name); }

// The stack is kept whichever way it reads, so that a switch between coins and big blinds rewrites it true.
void PlayerHUD::UpdateChip(const Chips& chips, bool isBB, Decimal bbValue) {
  m_currentChip = chips.GetCoin();
  WriteBalance(isBB, bbValue);
}

void PlayerHUD::WriteBalance(bool isBB, Decimal bbValue) {
  isBBState = isBB;
  if (isBB && bbValue > 0) return UpdateBBWalletValue(CoinText(m_currentChip, true, bbValue));
  m_walletValue->SetText(CoinText(m_currentChip, false, bbValue));
}

void PlayerHUD::UpdateBBWalletValue(const std::string& text) { m_walletValue->SetText(text); }

void PlayerHUD::UpdateSymbol(int id, int frame) {
  m_playerSymbolValue = id;
  m_playerFrameValue = frame;
  if (m_playerSymbol) {
    if (const SymbolScript* symbols = GetScript<SymbolScript>())
      m_playerSymbol->SetSprite(symbols->GET_SYMBOL_ICON(id));
  }
  if (m_playerFrame) {
    if (const FrameScript* frames = GetScript<FrameScript>()) m_playerFrame->SetSprite(frames->GET_FRAME_ICON(frame));
  }
}

void PlayerHUD::UpdateBBWBetValue(const std::string& text) { GameUtil::SafeText(m_betValue, text); }

// Rewrites the texts from the stored amounts, never from what they show. An empty wallet text, as
// InitNameBoxData leaves it, stays empty while the bets are still converted. With a balance shown
// and the unit unchanged, nothing is touched, bets included.
void PlayerHUD::ChangeToeBB(Decimal BB, bool isBb) {
  if (!m_walletValue->GetText().empty()) {
    if (isBb == isBBState) return;
    WriteBalance(isBb, BB);
  }
  if (m_betValue && !m_betValue->GetText().empty()) m_betValue->SetText(CoinText(m_totalBet, isBb, BB));
  // The pill beside the seat follows too, or a bet made before the switch reads in coins among big blinds.
  if (m_subBetValue && !m_subBetValue->GetText().empty()) m_subBetValue->SetText(CoinText(m_pillBet, isBb, BB));
}

bool PlayerHUD::IsTaken() const { return m_playerCollider && m_playerCollider->IsEnabled(); }
float PlayerHUD::Alpha() const { return m_canvasGroup->Alpha(); }
float PlayerHUD::TimerValue() const { return m_timer ? m_timer->Value() : 0; }
std::string PlayerHUD::Nickname() const { return m_playerName->GetText(); }
std::string PlayerHUD::WalletText() const { return m_walletValue->GetText(); }

// From where the alpha stands, so that a fade turned back midway takes only the way back; the frame that it starts in
// already takes its step.
Routine PlayerHUD::Fade(float to) {
  const float from = m_canvasGroup->Alpha();
  co_await FadeAlphaAhead(m_canvasGroup, from, to, Seconds(std::abs(to - from) / kFadeSpeed));
}

void PlayerHUD::Show() {
  if (!IsTaken() || !IsActiveInHierarchy()) return;
  Restart(m_coFade, Fade(1));
}

void PlayerHUD::Hide() {
  if (!IsActiveInHierarchy()) return;
  Restart(m_coFade, Fade(0));
}

void PlayerHUD::DirectHide() {
  if (!IsActiveInHierarchy()) return;
  m_coFade.Stop();
  m_canvasGroup->SetAlpha(0);
}

// Only max is used: the countdown starts full, with the slider's value as the seconds left. On an
// inactive object the slider is filled but does not run.
void PlayerHUD::TimerActive(float, float max, bool) {
  if (!m_timer) return;
  m_timer->SetRange(0, max);
  m_timer->SetValueSilently(max);
  if (IsActiveInHierarchy()) Restart(m_coTimer, RunTimer());
}

Routine PlayerHUD::RunTimer() {
  Debug::LogWarning("[TIMER_LOG] other m_maxTime {} m_currentTimer {}", m_timer->MaxValue(), m_timer->Value());
  while (m_timer->Value() > 0) {
    co_await NextFrame();
    m_timer->SetValueSilently(m_timer->Value() - Time::RealDelta());
  }
  m_timer->SetValueSilently(0);
  TimerDeactive();
}

void PlayerHUD::TimerDeactive() {
  m_coTimer.Stop();
  if (m_timer) m_timer->SetValueSilently(0);
}

void PlayerHUD::Deactive() {
  m_coTimer.Stop();
  InitNameBoxData();
}

// Frees the seat. Disabling the collider makes IsTaken false, which blocks Show, and the emptied
// wallet text keeps ChangeToeBB from writing a balance.
void PlayerHUD::InitNameBoxData() {
  if (m_playerCollider) m_playerCollider->SetEnabled(false);
  GameUtil::SafeActive(m_selected, false);
  m_playerName->SetText("");
  m_walletValue->SetText("");
  InitData();
}

void PlayerHUD::ActiveWin() { GameUtil::SafeActive(m_winObject, true); }

void PlayerHUD::DeactiveWin() { GameUtil::SafeActive(m_winObject, false); }

void PlayerHUD::ChangeHUDState() {
  const bool empty = state() == HUD_STATE::EMPTY;
  GameUtil::SafeActive(m_emptyPlayer, empty);
  GameUtil::SafeActive(m_slideHUD, !empty);
  // Only the surround view switches between the seat's target and the empty one; a plate in top
  // view keeps m_hudTopTarget.
  if (m_mainHUD && m_mainHUD->cameraState == HUD_CAMERA_STATE::SURROUND_VIEW) {
    target = empty ? m_hudEmptyTarget : m_hudTarget;
  }
}

// Keeps the whole rectangle inside a parent measured from its centre. For a parent of 1000 by 600,
// a plate of 200 by 100 and a pivot of 0.5, x runs from -400 to 400 and y from -250 to 250. Behind
// the camera x becomes -400 - 200 = -600, which puts the plate's right edge at -500, on the
// parent's left border, and so out of view.
Vec2 PlayerHUD::Clamped(Vec2 local, const Placement& p, bool behind, bool rightOfCamera) {
  const float minX = p.size.x * p.pivot.x - p.parent.x / 2, maxX = p.parent.x / 2 - (p.size.x - p.size.x * p.pivot.x);
  const float minY = p.size.y * p.pivot.y - p.parent.y / 2, maxY = p.parent.y / 2 - (p.size.y - p.size.y * p.pivot.y);
  float x;
  if (behind) {
    x = minX - 2 * p.size.x * p.pivot.x;
  } else {
    x = std::clamp(local.x, minX, maxX);
    // The projection can land on the wrong side. A seat to the right whose x was clamped to -400
    // moves to 400, and the other way round.
    if (x == minX && rightOfCamera)
      x = maxX;
    else if (x == maxX && !rightOfCamera)
      x = minX;
  }
  return {x, std::clamp(local.y, minY, maxY)};
}

void PlayerHUD::PlaceAtTarget(bool clampInside) {
  const Vec3 world = target->Position();
  const Vec3 screen = m_cam->WorldToScreen(world);
  // The world position is set first and the local one read back below, which turns screen
  // coordinates into the parent's space, where the limits are expressed. z is kept.
  Object()->SetPosition({screen.x, screen.y, Object()->Position().z});
  const Ref<RectTransform> rect = MyRT();
  const Ref<RectTransform> parentRect = ParentsRT();
  if (!rect || !parentRect) return;
  const bool behind = IsBehind(*m_cam, world);
  const Placement placement{parentRect->Size(), rect->Size(), rect->Pivot()};
  Vec3 local = Object()->LocalPosition();
  if (clampInside) {
    const bool right = glm::dot(world - m_cam->Object()->Position(), m_cam->Object()->Right()) > 0;
    const Vec2 inside = Clamped({local.x, local.y}, placement, behind, right);
    local.x = inside.x;
    local.y = inside.y;
  } else if (behind) {
    // A target behind the camera still projects to a point, so even without clamping it is moved
    // off the left border, to the same x as in Clamped.
    local.x = placement.size.x * placement.pivot.x - placement.parent.x / 2 - 2 * placement.size.x * placement.pivot.x;
  }
  Object()->SetLocalPosition(local);
  Placed({local.x, local.y}, placement.parent);
}

Ref<RectTransform> PlayerHUD::ParentsRT() {
  if (!m_parentsRT) {
    const Ref<SceneObject> parent = Object()->Parent();
    m_parentsRT = parent ? parent->Rectangle() : nullptr;
  }
  return m_parentsRT;
}

void PlayerHUD::UpdateScreenPos() {
  if (target && m_cam) PlaceAtTarget(true);
}

void PlayerHUD::OnLateUpdate() {
  if (!target || !m_cam) return;
  // UpdateScreenPos has already placed and clamped the plate for top view; in other views it
  // follows the target unclamped.
  if (m_mainHUD && m_mainHUD->cameraState == HUD_CAMERA_STATE::TOP_VIEW) return StayPlaced();
  PlaceAtTarget(false);
}

// MainHUD

REGISTER_COMPONENT(MainHUD);

void MainHUD::Describe(Fields& fields) { OPTIONAL_FIELDS(m_timerObject, m_timeGauge); }

// Comes before AddHUD: the game type stored here decides there whether a plate shows
// m_subBetValue, and later whether the main timer may run.
void MainHUD::BeginHUDs(ResourceType type, Background::GameType game) {
  m_gameType = game;
  m_hudList.clear();
  Debug::Log(EnumName(type));
}

Ref<PlayerHUD> MainHUD::MakeHUD(ResourceType type, Ref<SceneObject> hudParent) {
  const Ref<SceneObject> made =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(type, hudParent ? hudParent : Object());
  return made ? made->GetComponent<PlayerHUD>() : nullptr;
}

void MainHUD::AddHUD(Ref<PlayerHUD> hud) {
  if (!hud) return;
  hud->SetWalletKind(m_gameType);
  hud->SetMainHUD(this);
  m_hudList.push_back(hud);
  hud->Hide();
}

void MainHUD::SetChatSticker(int count, Ref<SceneObject> hudParent) {
  m_chatStickerList.clear();
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject> sticker = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(
        ResourceType::ChatSticker, hudParent ? hudParent : Object());
    if (!sticker) continue;
    // Only its picture hides: the sticker stays active, to follow its seat and to take its next picture.
    if (const Ref<ChatSticker> chat = sticker->GetComponent<ChatSticker>()) {
      chat->SetMainHUD(this);
      chat->Hide();
    }
    m_chatStickerList.push_back(sticker);
  }
}

// cameraState is set before the loop because each plate's SetCamera reads it to choose a target. A
// new state takes effect only together with a different camera. After a null camera the plates
// keep the one they had.
void MainHUD::SetCam(Ref<CameraControl> newCam, HUD_CAMERA_STATE state) {
  if (newCam == m_cam) return;
  m_cam = newCam;
  cameraState = state;
  if (!m_cam) return;
  for (const Ref<PlayerHUD>& hud : m_hudList) hud->SetCamera(m_cam->MyCamera());
}

void MainHUD::SetAllHide(bool isAllHide) {
  m_isAllHide = isAllHide;
  if (!isAllHide) return;
  TimerDeactive();
  for (const Ref<SceneObject>& sticker : m_chatStickerList) {
    if (const Ref<ChatSticker> chat = sticker ? sticker->GetComponent<ChatSticker>() : nullptr) chat->Hide();
  }
}

float MainHUD::Gauge() const { return m_timeGauge ? m_timeGauge->Value() : 0; }

void MainHUD::Run(const std::vector<Callback<>>& actions) {
  // Iterates over a copy, so an action may add or clear actions while the list runs.
  for (const Callback<>& action : std::vector(actions)) {
    if (action) action();
  }
}

// A time chip may restart a running timer and start one while the HUD is hidden; an ordinary call
// is refused in both cases. A current of 0 stands for a full timer. With current 12 and max 20 the
// gauge starts at 0.6.
void MainHUD::TimerActive(float current, float max, bool isTimeChip) {
  if (m_gameType != Background::GameType::HolemMulti) return;
  if (!isTimeChip && (m_isActiveTimer || m_isAllHide || m_hudState == ALL_HUD_STATE::ALL_HIDE)) return;
  if (IsActiveInHierarchy()) Restart(m_coFade, FadeTimer(true));
  m_maxTime = max;
  m_currentTimer = current == 0 ? max : current;
  m_isActiveTimer = true;
  if (m_timeGauge) m_timeGauge->SetValueSilently(m_maxTime > 0 ? m_currentTimer / m_maxTime : 0);
  Run(m_timerStartAction);
  if (IsActiveInHierarchy()) Restart(m_coTimer, RunTimer());
}

Routine MainHUD::RunTimer() {
  Debug::Log("[TIMER_LOG] m_currentTimer : {} m_maxTime : {}", m_currentTimer, m_maxTime);
  while (m_currentTimer > 0) {
    co_await NextFrame();
    m_currentTimer -= Time::RealDelta();
    if (m_timeGauge) m_timeGauge->SetValueSilently(m_maxTime > 0 ? std::max(m_currentTimer, 0.f) / m_maxTime : 0);
    // Called on each frame from three seconds down to the end, not once, so the action must bear
    // being repeated.
    if (m_currentTimer <= kUnder3Seconds && timerUnder3SecondsAction) timerUnder3SecondsAction();
  }
  if (timerEndAction) timerEndAction();
  m_currentTimer = 0;
  ResetHUD();
}

// Starts from 0 or 1, not from the present alpha as PlayerHUD::Fade does. The object is switched
// on before a fade in and off after a fade out, and tested again after the wait because it may be
// gone by then.
Routine MainHUD::FadeTimer(bool isIn) {
  if (!m_timerObject) co_return;
  if (isIn) m_timerObject->Object()->SetActive(true);
  m_timerObject->SetAlpha(isIn ? 0 : 1);
  co_await FadeAlphaTo(m_timerObject, isIn ? 1 : 0, PlayerHUD::kFadeSpeed);
  if (!isIn && m_timerObject) m_timerObject->Object()->SetActive(false);
}

// Runs the end actions whether or not a countdown was going, so they must allow for that. A
// countdown that expires calls timerEndAction and ResetHUD instead.
void MainHUD::TimerDeactive() {
  if (!IsActiveInHierarchy()) return;
  m_isActiveTimer = false;
  Restart(m_coFade, FadeTimer(false));
  Run(m_timerEndAction);
  if (m_coTimer.IsRunning()) {
    m_coTimer.Stop();
    m_currentTimer = 0;
  }
}

void MainHUD::ResetHUD() {
  m_coFade.Stop();
  m_coTimer.Stop();
  m_isActiveTimer = false;
  GameUtil::SafeActive(m_timerObject, false);
}

void MainHUD::AddTimerStartAction(Callback<> action) {
  // An equal action is removed first, so one added twice runs once, in the later position.
  std::erase(m_timerStartAction, action);
  m_timerStartAction.push_back(std::move(action));
}

void MainHUD::AddTimerEndAction(Callback<> action) {
  std::erase(m_timerEndAction, action);
  m_timerEndAction.push_back(std::move(action));
}

void MainHUD::ClearTimerAction() {
  m_timerStartAction.clear();
  m_timerEndAction.clear();
  m_hudHideAction.clear();
}

}  // namespace quellin
