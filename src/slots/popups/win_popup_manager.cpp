/*
 * Makes the win popups once for a machine and then shows them one at a time. SetData builds a
 * hidden copy of each effect and window; Open picks a pair by type and starts a routine that shows
 * it and counts down its stay. A press of the close button first skips to the end of the effect
 * and then closes. IsOpenPopup spans the whole of this, while _isComplete and _isClose tell a
 * press which of the two steps is due. ClosePopup puts everything back for the next one.
 */
#include "slots/popups/win_popup_manager.h"

#include <set>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/views/animation_ctrl.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeletal_view.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/widgets/button.h"
#include "lobby/side/side_main_menu_panel.h"
#include "slots/engine/events/slot_event_action.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/slot_audio.h"

namespace quellin {

const WinpopupData_Property* WinpopupData_Table::GetRow(eWinPopupType type) const {
  return First([type](const WinpopupData_Property& row) { return row.type == type; });
}

Task<> WinpopupData_Table::Instantiate(Ref<SlotMain> slotMain, std::vector<Ref<SceneObject>> parents) {
  // Rows may share an effect or a window; each name is made once, and FindFx and FindPopup give
  // the same copy to all of those rows.
  std::set<std::string> made;
  const auto create = [&](std::string_view path, const std::string& name, const Ref<SceneObject>& parent) {
    if (name.empty() || !made.insert(name).second || !parent) return;
    // The machine's own template of that name comes first.
    Ref<SceneObject> original =
        slotMain && slotMain->Resource() ? slotMain->Resource()->FindTemplateObject(name) : nullptr;
    if (!original) original = LoadTemplate(FormatText(path, name));
    if (!original) return;
    // A popup opens on a win with no loading screen before it; its programs are made behind the machine's, and its
    // pictures painted, with what it shows only once its opening has played: the free spins' extra picture.
    const auto shownOnceOpened = [](Ref<SceneObject> copy) {
      if (const Ref<WinPopupEvent_Freespin> burst = copy->GetComponent<WinPopupEvent_Freespin>()) {
        GameUtil::SafeActive(burst->_imageFreespin, true);
      }
    };
    ReadyToDrawCopiesOf(original, {original, shownOnceOpened});
    // Its title bursts in at twice its size.
    ReadyToDrawAsTheyScale(*original);
    const Ref<SceneObject> copy = quellin::Instantiate(original, parent);
    copy->SetLocalPosition(original->LocalPosition());
    copy->SetLocalScale(original->LocalScale());
    // The lookups by type go through this name, so it must be the one in the row.
    copy->SetName(name);
    copy->SetActive(false);
    if (const Ref<WinPopupWindow> window = copy->GetComponent<WinPopupWindow>()) window->ReadyToDrawItsCaptions();
  };
  for (const WinpopupData_Property& row : TableList()) {
    create(FX_PATH, row.fxName, parents[1]);
    // Effects stand in the middle root, background windows behind them and the other windows in
    // front.
    const bool back = Contains(row.popupName, "popup_Background");
    create(POPUP_PATH, row.popupName, back ? parents[0] : parents[2]);
  }
  co_return;
}

void WinPopupManager::Init() {
  Bind<SceneObject, Objects>();
  GameUtil::SafeActive(GetObject(Objects::BlackPanel), false);
  if (const Ref<SceneObject> root = GetObject(Objects::Root)) {
    _animationCtrl = root->GetComponent<AnimationCtrl>();
    if (_animationCtrl) _animationCtrl->ResetAnimationAll();
    _canvasGroup = root->GetComponent<CanvasGroup>();
  }
  m_canvas = GetComponent<Canvas>();
  // Kept before any shift, as the order to return to and to reckon from.
  if (m_canvas) m_ownOrder = m_canvas->SortingOrder();
  Bind<Button>();
  if (const Ref<Button> close = Get<Button>(0)) close->Clicked.Add(this, &WinPopupManager::ClosePopupAll);
  DoBurstCoinFX(eWinPopupType::None);
  _curType = eWinPopupType::None;
  _isClose = true;
}

// Asked anew each frame, since the menu can open or close while a popup stands. The order is
// worked out from m_ownOrder, not from the current one, so it does not drift.
void WinPopupManager::OnLateUpdate() {
  if (IsOpenPopup) StandUnderAnOpenMenu();
}

void WinPopupManager::StandUnderAnOpenMenu() {
  if (m_canvas) m_canvas->SetSortingOrder(SideMainMenuPanel::OrderBehindAnOpenMenu(m_ownOrder));
}

Task<> WinPopupManager::SetData(Ref<SlotMain> slotMain) {
  _slotMain = slotMain;
  std::vector<Ref<SceneObject>> parents;
  // Instantiate takes these by position: back, middle, front.
  for (const Objects each : {Objects::Ufx_Root_Back, Objects::Ufx_Root, Objects::Ufx_Root_Front}) {
    parents.push_back(GetObject(each));
  }
  const Ref<WinpopupData_Table> table = co_await WinpopupData_Table::GetInstance();
  // The manager may have gone while the table loaded.
  if (!IsAlive()) co_return;
  co_await table->Instantiate(slotMain, parents);
  // Bound after the copies are made, so that they can be found by name.
  Bind<WinPopupEvent>();
  Bind<WinPopupWindow>();
  // The coin bursts as well as what was made under the three roots.
  slotMain->SetSlotParticleLayer(Object());
  SetActive(true);
  m_ready = true;
}

// Does not wait: while the table is not loaded there is no effect. Open needs such an answer at
// once, whereas GetFx waits for the table first.
Ref<WinPopupEvent> WinPopupManager::FindFx(eWinPopupType type) const {
  const WinpopupData_Property* row =
      WinpopupData_Table::IsLoaded() ? WinpopupData_Table::Instance()->GetRow(type) : nullptr;
  return row ? Get<WinPopupEvent>(row->fxName) : nullptr;
}

Ref<WinPopupWindow> WinPopupManager::FindPopup(eWinPopupType type) const {
  const WinpopupData_Property* row =
      WinpopupData_Table::IsLoaded() ? WinpopupData_Table::Instance()->GetRow(type) : nullptr;
  return row ? Get<WinPopupWindow>(row->popupName) : nullptr;
}

Task<Ref<WinPopupEvent>> WinPopupManager::GetFx(eWinPopupType type) {
  co_await WinpopupData_Table::GetInstance();
  co_return FindFx(type);
}

Task<Ref<WinPopupWindow>> WinPopupManager::GetPopup(eWinPopupType type) {
  co_await WinpopupData_Table::GetInstance();
  co_return FindPopup(type);
}

void WinPopupManager::Open(eWinPopupType type, bool bAutoClose, float delay,
                           Callback<void(Ref<WinPopupWindow>)> attach) {
  // A request that comes while a popup is open is dropped, not queued.
  if (type == _curType || IsOpenPopup) return;
  // A type whose row names an effect or a window that was not made opens nothing, as a type without a row.
  if (!FindFx(type) || !FindPopup(type)) return;
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
  GameUtil::SafeActive(GetObject(Objects::BlackPanel), true);
  DoBurstCoinFX(eWinPopupType::None);
  ActionWinPopup(type);
  _isAuto = bAutoClose;
  // Marked at once, so that a caller that waits for the popup does not see it idle before its routine runs.
  IsOpenPopup = true;
  _curType = type;
  StandUnderAnOpenMenu();
  Restart(coOpenPopup, _OpenPopup(type, delay, std::move(attach)));
}

Routine WinPopupManager::_OpenPopup(eWinPopupType type, float delay, Callback<void(Ref<WinPopupWindow>)> attach) {
  IsOpenPopup = true;
  _isComplete = false;
  _isClose = false;
  _curType = type;
  SetBGM(false);
  const Ref<WinPopupWindow> window = co_await GetPopup(type);
  if (window) {
    _goPopup = window;
    window->SetActive(true);
  }
  DoBurstCoinFX(type);
  // The callback runs as soon as the effect is active, but the wait lasts until the timer has run
  // out. The window moves under the effect, and an attach takes over the setting of its value;
  // without one the window gets an empty value.
  co_await MakeUFXObject(type, delay, {this, [this, attach](Ref<WinPopupEvent> effect) {
                                         if (!effect) return;
                                         if (_goPopup) _goPopup->SetParentObject(effect->Object());
                                         _goFX = effect;
                                         if (attach) return attach(_goPopup);
                                         if (_goPopup) _goPopup->SetValue({});
                                       }});
  // A popup that does not close by itself stays until the close button is pressed.
  if (_isAuto && !_isClose) Restart(coClosePopup, ClosePopup());
}

Routine WinPopupManager::MakeUFXObject(eWinPopupType type, float delay, Callback<void(Ref<WinPopupEvent>)> callback) {
  if (_slotMain && _slotMain->Resource()) _slotMain->Resource()->PlaySound(EnumName(type));
  const Ref<WinPopupEvent> effect = co_await GetFx(type);
  if (effect) {
    effect->Initialized(type);
    effect->SetActive(true);
  }
  // Called even without an effect, and before the length is measured, so that the value is already
  // set by then.
  callback(effect);
  // An effect of 3 seconds with a delay of 1 stays for 4. Both timers are members because
  // SkipPopup shortens the stay from outside this loop.
  _ufxDestroyTimer = _ufxDestroyMaxTimer = (effect ? effect->GetDestroyTime(_slotMain) : 0) + delay;
  while (_ufxDestroyTimer > 0) {
    co_await NextFrame();
    _ufxDestroyTimer -= Time::Delta();
  }
  // From here on a press closes instead of skipping.
  _isComplete = true;
}

Routine WinPopupManager::ShowPopup(eWinPopupType type, float delay, std::optional<WinPopupEventValue> value) {
  if (IsOpenPopup) co_return;
  if (value) {
    OpenPopup<WinPopupWindow>(type, true, delay, {this, [shown = *value](Ref<WinPopupWindow> window) {
                                                    if (window) window->SetValue(shown);
                                                  }});
  } else {
    OpenPopup<WinPopupWindow>(type, true, delay);
  }
  // Ends when ClosePopup lowers the flag as its last step, so the caller goes on after the popup
  // has been put away.
  co_await While([&] { return IsOpenPopup; });
}

// While the effect still runs, a press skips; once it is complete, a press closes; while it is
// closing, a press does nothing.
void WinPopupManager::ClosePopupAll() {
  if (IsOpenPopup && !_isComplete) return Restart(coSkipPopup, SkipPopup());
  if (_isClose) return;
  Restart(coClosePopup, ClosePopup());
}

// Goes through the button, so that everything bound to its click runs, ClosePopupAll included.
void WinPopupManager::ActionCloseButton() {
  if (const Ref<Button> close = Get<Button>(0)) close->Clicked();
}

Routine WinPopupManager::SkipPopup() {
  // Before the effect is there, nothing can be skipped and the press is lost.
  if (!_goFX) co_return;
  if (const Ref<Animator> animator = _goFX->GetAnimator()) {
    const AnimatorState state = animator->CurrentState();
    const std::vector<AssetRef<AnimationClip>> clips = animator->Clips();
    // With the first of two or more clips playing, jumps 70% into the second and leaves 30% of the
    // stay: 1.2 of 4 seconds.
    if (clips.size() >= 2 && clips.front() && state.clip == clips.front()) {
      animator->Play(clips[1]->name, 0.7f);
      _ufxDestroyTimer = _ufxDestroyMaxTimer * 0.3f;
    } else {
      // Otherwise jumps ahead in the same state, but not back. Of a 4-second stay, a press at 0.5
      // goes to 0.7 and leaves 1.2 seconds; at 0.9 it stays there and leaves 0.4.
      const float t = std::max(0.7f, state.normalizedTime);
      animator->Play(state.name, t);
      _ufxDestroyTimer = (1 - t) * _ufxDestroyMaxTimer;
    }
    _goFX->ShowValue(1);
    _isComplete = true;
    // Gives the final amount a second on screen before a popup without auto-close goes.
    co_await Delay(1s);
  } else if (const Ref<SkeletalView> skeleton = _goFX->GetSkeleton()) {
    // To the end of the clip playing, so that an opening hands over to its idle at the next frame.
    const float end = skeleton->Length(skeleton->CurrentClip());
    skeleton->Seek(end);
    _goFX->ShowValue(1);
    _isComplete = true;
    // What is left is the idle's share and the delay: a stay of 5 seconds with an opening of 2
    // leaves 3.
    _ufxDestroyTimer = _ufxDestroyMaxTimer - end;
  }
  // An auto-closing popup is left to _OpenPopup, whose timer was shortened above. A second press
  // during the delay may have started the closing already, hence the check of _isClose.
  if (_isComplete && !_isAuto && !_isClose) Restart(coClosePopup, ClosePopup());
}

Routine WinPopupManager::ClosePopup() {
  _isClose = true;
  // The sound is found by the type, so it is stopped before _curType is reset.
  if (_slotMain && _slotMain->Resource()) _slotMain->Resource()->StopSound(EnumName(_curType));
  SetBGM(true);
  _curType = eWinPopupType::None;
  // Ends the countdown too, when the popup is closed before its time.
  coOpenPopup.Stop();
  int fading = 0;
  for (const Ref<WinPopupCloseFade>& fade :
       {_goFX ? _goFX->CloseFade() : nullptr, _goPopup ? _goPopup->CloseFade() : nullptr}) {
    if (!fade) continue;
    // Raised before Play, which completes at once when there is no canvas group.
    ++fading;
    fade->Play({this, [&fading] { --fading; }});
  }
  co_await While([&] { return fading > 0; });
  GameUtil::SafeActive(GetObject(Objects::BlackPanel), false);
  if (_goPopup) _goPopup->SetParticles(false);
  co_await OnDestroyFX();
  if (_goPopup) {
    _goPopup->CloseWindow();
    _goPopup->SetActive(false);
  }
  _goPopup = nullptr;
  DoBurstCoinFX(eWinPopupType::None);
  // Lowered last: Open refuses while it is set, so no new popup can start while this one is still
  // being put away.
  IsOpenPopup = false;
}

Routine WinPopupManager::OnDestroyFX() {
  if (!_goFX) co_return;
  // The fade-out is for effects with an animator, and needs the clip on the root; without either
  // the effect is hidden at once.
  if (!_goFX->GetAnimator() || !_animationCtrl || !_animationCtrl->IsContains(kFadeOut)) {
    _goFX->SetActive(false);
    _goFX = nullptr;
    co_return;
  }
  _animationCtrl->PlayAnimation(kFadeOut, false, true);
  co_await While([&] { return _animationCtrl->IsPlaying(); });
  _goFX->SetActive(false);
  _goFX = nullptr;
}

void WinPopupManager::SetBGM(bool isActive) {
  const Ref<iAudio> audio = _slotMain && _slotMain->Resource() ? _slotMain->Resource()->Audio() : nullptr;
  if (!audio) return;
  if (isActive) {
    audio->RePlayMusic();
  } else {
    audio->StopMusic();
  }
}

void WinPopupManager::DoBurstCoinFX(eWinPopupType type) {
  // Bigwin is 4 in the enum, so the three types give levels 1, 2 and 3; they must stay in a row
  // there. Any other type gives 0, which turns all three bursts off.
  const int level = type == eWinPopupType::Bigwin || type == eWinPopupType::Megawin || type == eWinPopupType::Ultrawin
                        ? ToInt(type) - 3
                        : 0;
  for (int i = 1; i <= 3; ++i) {
    GameUtil::SafeActive(GetObject(i), i == level);
  }
}

void WinPopupManager::ActionWinPopup(eWinPopupType type) {
  switch (type) {
    case eWinPopupType::Bigwin:
    case eWinPopupType::Megawin:
    case eWinPopupType::Ultrawin:
    case eWinPopupType::Jackpot:
    case eWinPopupType::JackpotMini:
    case eWinPopupType::JackpotMinor:
    case eWinPopupType::JackpotMajor:
    case eWinPopupType::JackpotGrand:
      // Big wins and jackpots are reported as events; free spins, respins and the other types are
      // not.
      SlotEventAction::Instance()->ExecuteEventAction(SlotEventAction_Mark::Of(SlotEventAction_Mark::eType::WinPopup));
      break;
    default:
      break;
  }
}

// The skin is read each time a clip starts, so it must be set before the popup opens to show from
// the first frame.
Task<> WinPopupManager::SetFxSkeletonSkin(eWinPopupType type, std::string name) {
  if (const Ref<WinPopupEvent> effect = co_await GetFx(type)) effect->SkeletonSkinName = std::move(name);
}

// The names also decide the length of the stay, so they too belong before the opening.
Task<> WinPopupManager::SetFxSkeletonAnimation(eWinPopupType type, std::string open, std::string idle) {
  if (const Ref<WinPopupEvent> effect = co_await GetFx(type))
    effect->SkeletonAnimationName(std::move(open), std::move(idle));
}

REGISTER_COMPONENT(WinPopupManager);

}  // namespace quellin
