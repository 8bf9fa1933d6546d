/*
 * Runs the squeeze gesture and keeps avatar, cards and camera on one shared drag ratio. Markers in
 * the gesture's clip switch the driver: local for the player's own seat, remote for the others.
 * While a driver is set, each frame moves the ratio, either by the pointer or towards the last
 * value received, and ShowDrag passes it on. The local side also reports its ratio to the table at
 * intervals.
 */
#include <algorithm>

#include "avatar/animation/character_action.h"
#include "core/debug.h"
#include "engine/animation/animator.h"
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/timers.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"

// The squeeze: the player peels the hole cards open by dragging upwards, and the other seats follow the ratio that
// the table sends them.

namespace quellin {
namespace {

using Kind = EmotionScriptData::Kind;
using State = HOLDEM_CARD_STATE;

constexpr float kMaxDragStep = 1.0f / 120;  // of the screen's height, a frame
constexpr float kRemoteDragSpeed = 0.5f;    // of the range, a second

}  // namespace

void HoldemPlayer::StartActionSqueeze() { Start(CoStartActionSqueeze()); }

Routine HoldemPlayer::CoStartActionSqueeze() {
  if (!m_actionObject) co_return;
  IsSqueeze = true;
  Debug::Log("player : {} user : {}", m_actionObject->Object()->Name(), user ? user->userInfo->nickname : "");
  const int index = Emotion(Kind::Squeeze, false);
  // The emote's markers fire on the avatar's own animator: the seat follows them to open and close the drag.
  if (const Ref<Animator> animator = m_actionObject->MyAnimator())
    animator->EventReached.AddOnce(this, &HoldemPlayer::OnSqueezeMarker);
  PlayerStartAction(GamePlayerAnimType::Squeeze, index, true);
  // The card states for squeezing must follow one another in the order of the emotion index: index
  // 2 gives SQUEEZE + 2, and a negative index falls back to SQUEEZE.
  const State state{ToInt(State::SQUEEZE) + std::max(index, 0)};
  for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
    if (card) card->SetCurrentCardState(state);
  }
  co_await IsFinishedLastAnimation(-1);
  IsSqueeze = false;
}

void HoldemPlayer::OnSqueezeMarker(const ClipEvent& marker) {
  if (marker.name == "DragOn") DragOn();
  if (marker.name == "DragStop") DragStop();
  if (marker.name == "DragOff") DragOff();
}

void HoldemPlayer::DragOn() {
  dragRatio = 0;
  PlayerStartActionTime(0);
  for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
    if (card) card->StartActionTime(0);
  }
  // The seat's owner alone gets pointer input; OpenType records this so that DragOff knows whether
  // to switch the input off again.
  if (holdemMultiHandler && holdemMultiHandler->IsMyPosIndex(PosIndex)) {
    OpenType = OPENTYPE::MASTER;
    if (mouseDown) mouseDown->SetEnabled(true);
    m_driver = Driver::Local;
  } else {
    OpenType = OPENTYPE::SLAVE;
    m_driver = Driver::Remote;
  }
}

// A remote seat keeps its driver until DragOff, since its ratio may still be catching up with the
// last target.
void HoldemPlayer::DragStop() {
  if (m_driver == Driver::Local) m_driver = Driver::None;
}

void HoldemPlayer::DragOff() {
  if (OpenType == OPENTYPE::MASTER && mouseDown) mouseDown->SetEnabled(false);
  m_driver = Driver::None;
  CallLater(this, "ActivateCamera", 1s, [this] { ActivateCamera(); });
  if (SqueezeCamera && SqueezeCamera->IsZoom()) SqueezeCamera->IsZoomActive(false);
}

void HoldemPlayer::OnUpdate() {
  if (m_driver == Driver::Local) UpdatePointer(Time::Delta());
  if (m_driver == Driver::Remote) UpdatePointerAuto(Time::Delta());
}

void HoldemPlayer::UpdatePointer(float time) {
  IsDrag = mouseDown && mouseDown->IsEnabled() && mouseDown->Value().x > 0;
  if (IsDrag) {
    if (SqueezeCamera) SqueezeCamera->IsZoomActive(true);
    const Vec2 p = Input::PointerPosition();
    // The lower bound of 1 prevents a division by zero when the screen reports no height.
    const float height = static_cast<float>(std::max(1, Screen::Height()));
    // Upwards on the screen (screen pixels count from the bottom) opens the cards, however fast the pointer goes.
    const float d = std::clamp((p.y - ori.y) / height, -kMaxDragStep, kMaxDragStep);
    // At the limit a frame adds 4/120, so opening fully takes at least 30 frames. On a screen 1080
    // pixels high that limit is 9 pixels a frame; 3 pixels add 1/90. Moving down closes the cards
    // at the same rate.
    dragRatio = Clamp01(dragRatio + 4 * d);
    ori = p;
  } else {
    // Following the idle pointer keeps the next drag from starting with a jump.
    ori = Input::PointerPosition();
    dragRatio = Clamp01(dragRatio);
  }
  ShowDrag();
  LastTIme += time;
  // The timer runs on while the ratio is unchanged, so the first change after more than half a
  // second of rest is sent at once; during a steady drag the sends are over half a second apart.
  if (LastTIme > 0.5f && dragRatio != LastDragRatio) {
    if (holdemMultiHandler) holdemMultiHandler->SendProcess(dragRatio);
    LastTIme = 0;
    LastDragRatio = dragRatio;
  }
}

void HoldemPlayer::UpdatePointerAuto(float time) {
  const float step = kRemoteDragSpeed * time;
  if (dragRatio + step < targetDrag) {
    dragRatio += step;
  } else if (targetDrag < dragRatio - step) {
    dragRatio -= step;
  } else {
    // Within one step of the target the ratio lands on it exactly, so it neither overshoots nor
    // trembles around it. At 60 frames a second a step is about 0.0083.
    dragRatio = targetDrag;
  }
  if (SqueezeCamera) SqueezeCamera->IsZoomActive(true);
  // UpdateProcess stores the received value unchecked, so the range is enforced here.
  dragRatio = Clamp01(dragRatio);
  ShowDrag();
}

void HoldemPlayer::ShowDrag() {
  // The camera runs ahead of the cards: its process reaches 1 at a ratio of 0.3666 and is passed
  // on unclamped, up to about 2.73. A fixed camera gets 1 throughout.
  if (SqueezeCamera) SqueezeCamera->SetProcess(IsFixedCamera ? 1 : dragRatio / 0.3666f);
  PlayerStartActionTime(dragRatio);
  for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
    if (card) card->StartActionTime(dragRatio);
  }
}

void HoldemPlayer::MousePressed(Vec2) {
  IsDrag = true;
  // The drag is measured from the point of the press.
  ori = Input::PointerPosition();
}

void HoldemPlayer::MouseUp(Vec2) { IsDrag = false; }

void HoldemPlayer::ActivateCamera() {
  if (SqueezeCamera) SqueezeCamera->IsActive(true);
}

void HoldemPlayer::OnEnable() {
  // The action is created once and survives disabling; only the listeners come and go, in pairs
  // with OnDisable, so enabling again does not double them.
  if (!mouseDown) mouseDown = std::make_unique<InputAction>(InputSource::Press);
  mouseDown->Started.Add(this, &HoldemPlayer::MousePressed);
  mouseDown->Cancelled.Add(this, &HoldemPlayer::MouseUp);
}

void HoldemPlayer::OnDisable() {
  if (!mouseDown) return;
  mouseDown->Started.Remove(this, &HoldemPlayer::MousePressed);
  mouseDown->Cancelled.Remove(this, &HoldemPlayer::MouseUp);
}

}  // namespace quellin
