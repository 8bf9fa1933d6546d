/*
 * Plays the effects of a slot machine and of the whole screen: pooled effect copies, animated
 * labels, shakes, zooms and the widening of the machine's window. An effect is found by name in
 * the scene's resources, and its sound has the same name; a name they do not contain plays
 * nothing. Each copy is taken from a pool and goes back after the time read from the effect
 * itself, or when its owner ends it. Lasting effects keep their copy or tween in a member, so a
 * repeated call does not start a second one.
 */
#include "slots/engine/effects/machine_fx_manager.h"

#include "core/scene/game_util.h"
#include "engine/base/format.h"
#include "engine/scene/rect_transform.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/text/text.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/window/slot_machine.h"
#include "ui/animation_text.h"

namespace quellin {

void MachineFX_Text::Init() {
  Bind<Text, Texts>();
  Bind<BaseAnimationText, AnimationTexts>();
}

// The front text changes at once, while the value is animated to its new amount. If there is no
// value label, only the front text is set.
void MachineFX_Text::SetData(std::string frontText, Decimal valueText, std::string valueFormat) {
  GameUtil::SafeText(GetText(Texts::TextFront), frontText);
  if (const Ref<BaseAnimationText> value = GetAnimationText(AnimationTexts::TextValue)) {
    value->Init();
    value->OnUpdate(valueText, {.duration = Decimal(0.5), .format = std::move(valueFormat)});
  }
}

REGISTER_COMPONENT(MachineFX_Text);

void HoldCellFX::Init() {
  Bind<Text, Texts>();
  SetAnimation();
  _value = 1;
  SetText();
}

void HoldCellFX::SetAnimation() {
  AnimationTime = 1.1f;
  const Ref<Text> text = GetText(Texts::TextHold);
  if (!text) return;
  const Ref<SceneObject> label = text->Object();
  _animation = SlotTween::Sequence(this, false, true)
                   .OnStart(this,
                            [this, label] {
                              label->SetLocalScale(0);
                              // A count of 1 shows an empty label, so on reaching 2 the text must
                              // be set before the label grows, or nothing would be seen growing.
                              // Other counts keep the old text during the pop: from 3 to 4, "x3"
                              // grows and turns into "x4" at the end.
                              if (_value == 2) SetText();
                            })
                   .Append(SlotTween::TweenScale(label, 1.2f, 0.5s))
                   .Append(SlotTween::TweenScale(label, 1, 0.1s))
                   .AppendCallback(this, [this] {
                     if (_value != 2) SetText();
                   });
}

void HoldCellFX::SetFx(int count) {
  _value = count;
  SetText();
}

// Returns whether the count changed; an equal count does not replay the pop. The new value is
// stored before the restart because the sequence's callbacks read it.
bool HoldCellFX::UpdateFx(int count) {
  if (count == _value) return false;
  _value = count;
  _animation.Restart();
  return true;
}

void HoldCellFX::SetText() {
  if (const Ref<Text> text = GetText(Texts::TextHold)) text->SetText(_value == 1 ? "" : fmt::format("x{}", _value));
}

REGISTER_COMPONENT(HoldCellFX);

void MachineFXManager::Describe(Fields& fields) { OPTIONAL_FIELDS(_isShowZoomMachineFX); }

Ref<SlotMain> MachineFXManager::Main() const { return _machine ? _machine->Main() : nullptr; }

// Returns null when the resources lack the effect, which callers must allow for. The place and
// scale are set anew because a pooled copy may still have those of its last use.
Ref<SceneObject> MachineFXManager::CreateFXObject(std::string fxName, Callback<> onEvent) {
  const Ref<SlotMain> main = Main();
  if (!main || !main->Resource()->IsContain(fxName)) return nullptr;
  const Ref<SceneObject> copy = main->Resource()->Instantiate(Pool(), fxName, 1);
  if (!copy) return nullptr;
  copy->SetLocalPosition(Vec3(0));
  copy->SetLocalScale(1);
  Start(DoEvent(copy, std::move(onEvent)));
  main->Resource()->PlaySound(fxName);
  return copy;
}

// Calls onEvent when the effect reports its event, or when the copy is destroyed or hidden before
// that. A caller that waits for onEvent is therefore not held up by an effect that is taken away
// early.
Routine MachineFXManager::DoEvent(Ref<SceneObject> go, Callback<> onEvent) {
  // Shared with the event callback, which may outlive this routine, so the flag cannot be a plain
  // local.
  auto reached = std::make_shared<bool>(false);
  SlotSceneUtils::GetUFXEventCallback(go, {this, [reached] { *reached = true; }});
  const float time = SlotSceneUtils::GetUFXDestroyTimer(Main(), go, true);
  // Without a positive time the copy is not returned by a timer and stays until its owner passes
  // it to DestroyFXObject.
  if (time > 0) OnDestroyFX(go, time);
  co_await While([&] { return go && go->IsActiveInHierarchy() && !*reached; });
  onEvent();
}

void MachineFXManager::OnDestroyFX(Ref<SceneObject> go, float time) {
  if (go) Start(ReturnLater(go, time));
}

Routine MachineFXManager::ReturnLater(Ref<SceneObject> go, float time) {
  co_await Delay(time);
  DestroyFXObject(go);
}

// Both a timer and an owner may end the same copy. Whichever comes second finds it inactive and
// does nothing.
void MachineFXManager::DestroyFXObject(Ref<SceneObject> go) {
  if (go && go->IsActive()) SlotResources::Destroy(go, Pool());
}

void MachineFXManager::ClearAll() {
  ClearRoot();
  // These must be dropped with the copies, as ActionWinMachine and ActionSpinMachine start nothing
  // while they still hold one.
  _winMahcine = nullptr;
  _spinMachine = nullptr;
}

void MachineFXManager::ClearRoot() {
  for (const Ref<SceneObject>& child : Object()->Children()) DestroyFXObject(child);
}

void MachineFXManager::ShakeMachineFX(float /*delay*/) {
  if (_machine) SlotTween::TweenPunchPosition(_machine->Object(), {6, 6, 0}, 0.5s);
  if (const Ref<SlotMain> main = Main(); main && main->SlotUI()) {
    SlotTween::TweenPunchPosition(main->SlotUI(), {6, 6, 0}, 0.5s);
  }
}

// One tween is built at the first zoom and then run forwards to zoom in and backwards to zoom out.
// Its target is 1.1 times the scale found when it is built, so building a new one while zoomed in
// would go on to 1.21.
void MachineFXManager::PlayZoomMachineFX(bool isPlay) {
  if (!_isShowZoomMachineFX || !_machine) return;
  if (isPlay) {
    if (!_zoomMachine.IsAlive()) {
      Tween zoom = SlotTween::Sequence(this, false, true)
                       .Append(SlotTween::TweenScale(_machine->Object(), _machine->Object()->LocalScale() * 1.1f, 0.7s)
                                   .SetEase(Ease::InQuad));
      if (const Ref<SlotMain> main = Main(); main && main->SlotUI()) {
        zoom = zoom.Join(
            SlotTween::TweenScale(main->SlotUI(), main->SlotUI()->LocalScale() * 1.1f, 0.7s).SetEase(Ease::InQuad));
      }
      _zoomMachine = zoom;
    }
    _zoomMachine.PlayForward();
    return;
  }
  // Nothing is zoomed in, or it is already on its way back.
  if (!_zoomMachine.IsAlive() || _zoomMachine.IsBackward()) return;
  _zoomMachine.PlayBackward();
}

void MachineFXManager::ActionWinMachine(bool isShow) {
  if (isShow) {
    if (!_winMahcine) _winMahcine = CreateFXObject("ufx_winMachine", {});
    return;
  }
  DestroyFXObject(_winMahcine);
  _winMahcine = nullptr;
}

void MachineFXManager::ActionSpinMachine(bool isShow, bool isFree) {
  if (isShow) {
    if (_spinMachine) return;
    // The name is kept because the call that hides the effect must stop the sound that was
    // started, whatever isFree it is given.
    _spinKey = isFree ? "ufx_spinMachineFree" : "ufx_spinMachine";
    _spinMachine = CreateFXObject(_spinKey, {});
    return;
  }
  if (const Ref<SlotMain> main = Main(); main && !_spinKey.empty()) main->Resource()->StopSound(_spinKey);
  DestroyFXObject(_spinMachine);
  _spinMachine = nullptr;
}

// Widens the window and its frame to the given sizes, or takes them back. Both tweens are built at
// the first call that finds a window, and while they live the sizes of later calls are not used. A
// call during a run, or for the state already reached, is dropped and its onComplete is not
// called.
void MachineFXManager::ExtensionReel(bool isPlay, Vec2 extensionMachineSize, Vec2 extensionFrameSize,
                                     Callback<> onComplete) {
  const Ref<SlotMain> main = Main();
  const Ref<SceneObject> window = _machine ? _machine->TrWindow() : nullptr;
  const Ref<SceneObject> frame = main && main->SlotUI() ? main->SlotUI()->Find("Back/Transform_Frame") : nullptr;
  if (!_extensionReelOn.IsAlive() && window && window->Rectangle()) {
    const Ref<RectTransform> machineRect = window->Rectangle();
    const Ref<RectTransform> frameRect = frame ? frame->Rectangle() : nullptr;
    const Vec2 machineNormal = machineRect->Size();
    const Vec2 frameNormal = frameRect ? frameRect->Size() : Vec2(0);
    const auto build = [&](Vec2 machineFrom, Vec2 machineTo, Vec2 frameFrom, Vec2 frameTo) {
      // Everything is captured by value, since these functions run after ExtensionReel has
      // returned.
      Tween sequence = SlotTween::Sequence(this, false, true).OnStart(this, [=] {
        machineRect->SetSize(machineFrom);
        if (frameRect) frameRect->SetSize(frameFrom);
      });
      // The sizes are read when each run starts, from the sizes just set.
      sequence = sequence.Append(SlotTween::To(
                                     this, [] { return 0.f; },
                                     [=](float t) {
                                       // With t at 0.5, a width going from 800 to 1200 stands at
                                       // 1000.
                                       machineRect->SetSize(machineFrom + (machineTo - machineFrom) * t);
                                       if (frameRect) frameRect->SetSize(frameFrom + (frameTo - frameFrom) * t);
                                     },
                                     1, 0.7s)
                                     .SetEase(Ease::InQuad));
      return sequence.OnComplete(this, [this] {
        // The flag is cleared and the callback taken out before it is called, so that it may
        // itself start the next run. Clearing them afterwards would wipe out what that run has
        // just stored.
        _isExtensionPlay = false;
        const Callback<> done = std::exchange(_onExtensionComplete, {});
        done();
      });
    };
    _extensionReelOn = build(machineNormal, extensionMachineSize, frameNormal, extensionFrameSize);
    _extensionReelOff = build(extensionMachineSize, machineNormal, extensionFrameSize, frameNormal);
  }
  if (_isExtensionPlay || isPlay == _isExtensionReel || !_extensionReelOn.IsAlive()) return;
  _isExtensionReel = isPlay;
  _isExtensionPlay = true;
  _onExtensionComplete = std::move(onComplete);
  (isPlay ? _extensionReelOn : _extensionReelOff).Restart();
}

float MachineFXManager::OpenMachineText(std::string frontText, Decimal valueText, std::string valueFormat) {
  const Ref<SceneObject> copy = CreateFXObject("ufx_textMachine", {});
  if (!_textMachine && copy) {
    _textMachine = copy->GetComponentInChildren<MachineFX_Text>(Inactive::Include);
    _textDelay = SlotSceneUtils::GetUFXDestroyTimer(Main(), copy, true);
  }
  _textObject = copy;
  if (_textMachine) _textMachine->SetData(std::move(frontText), valueText, std::move(valueFormat));
  return _textDelay;
}

void MachineFXManager::CloseMachineText() { DestroyFXObject(_textObject); }

REGISTER_COMPONENT(MachineFXManager);

void ScreenFXManager::Describe(Fields& fields) { OPTIONAL_FIELDS(m_sfxObjects, UsingSkip); }

void ScreenFXManager::OnCreate() {
  // If a type is listed twice, the first entry is kept.
  for (const SfxObject& each : m_sfxObjects) m_dicSfx.try_emplace(each.fxType, each);
  _pool = GetComponent<SlotMemoryPool>();
  SlotEventAction::Instance()->AddEventAction<SlotEventAction_Window>({this, &ScreenFXManager::OnSlotEventActionWindow},
                                                                      true);
}

void ScreenFXManager::OnDestroy() {
  // Asked first, so that the event object is not created during teardown just to unsubscribe from
  // it.
  if (SlotEventAction::IsCreateInstance()) {
    SlotEventAction::Instance()->RemoveEventAction<SlotEventAction_Window>(
        {this, &ScreenFXManager::OnSlotEventActionWindow});
  }
}

// Found at the first use and kept; as long as nothing is found, each call searches again.
Ref<SlotResources> ScreenFXManager::Resources() {
  if (!_resources) _resources = SlotSceneUtils::GetSceneRootObject<SlotResources>(*this, true);
  return _resources;
}

void ScreenFXManager::ShowMenuIcon(bool isShow) {
  if (!_slotMain) _slotMain = SlotSceneUtils::GetSceneRootObject<SlotMain>(*this, true);
  if (_slotMain) _slotMain->ShowMenuIcon(isShow);
}

// An effect's enum name is also its resource name. Callers can ask here first, because DoEvent
// calls none of its callbacks for an effect that is missing.
bool ScreenFXManager::IsEvent(eFXType type) {
  const Ref<SlotResources> resources = Resources();
  return resources && resources->IsContain(EnumName(type));
}

Routine ScreenFXManager::DoEvent(eFXType type, bool isMenuIcon, Callback<> onEvent, Callback<void(float)> onDestroy,
                                 Callback<> onComplete) {
  const Ref<SlotResources> resources = Resources();
  const std::string name = EnumName(type);
  const Ref<SceneObject> copy =
      resources && resources->IsContain(name) ? resources->Instantiate(_pool, name, 1, Object()) : nullptr;
  if (!copy) co_return;
  if (isMenuIcon) ShowMenuIcon(false);
  // A skipped effect still reaches onComplete, but neither onEvent nor onDestroy is called for it.
  if (!UsingSkip) {
    co_await MakeSFXObject(copy, type, std::move(onEvent), std::move(onDestroy));
  } else {
    // Skipped: nothing to watch, so the copy goes back at once.
    SlotResources::Destroy(copy, _pool);
  }
  // The name may have changed while the effect ran, as its events can start sounds of their own;
  // this stops the latest one.
  resources->StopSound(_fxSoundName);
  onComplete();
  if (isMenuIcon) ShowMenuIcon(true);
}

Routine ScreenFXManager::MakeSFXObject(Ref<SceneObject> sfx, eFXType type, Callback<> onEvent,
                                       Callback<void(float)> onDestroy) {
  const std::string name = EnumName(type);
  const Ref<SlotResources> resources = Resources();
  _fxSoundName = name;
  resources->PlaySound(_fxSoundName);
  sfx->SetPosition(Vec3(0));
  const auto placed = m_dicSfx.find(type);
  // A type without an entry in the list starts at the parent's origin.
  const Vec2 start = placed == m_dicSfx.end() ? Vec2(0) : placed->second.startPos;
  sfx->SetLocalPosition({start.x, start.y, 0});
  sfx->SetLocalScale(1);
  SlotSceneUtils::GetUFXEventCallback(sfx, {this, [this, name, resources, onEvent](std::string_view sound) {
                                              if (!sound.empty()) {
                                                // An event may name a further sound, which is joined
                                                // to the effect's name: effect "A" with event "B"
                                                // plays "A_B". An event without a name only calls
                                                // onEvent.
                                                _fxSoundName = fmt::format("{}_{}", name, sound);
                                                resources->PlaySound(_fxSoundName);
                                              }
                                              onEvent();
                                            }});
  const float seconds = SlotSceneUtils::GetUFXDestroyTimer(nullptr, sfx, true);
  // The length is reported before the wait, so the caller can time its own work to the end of the
  // effect.
  onDestroy(seconds);
  co_await Delay(seconds);
  // Once the copy is back in its pool its event can no longer come: the effect is over.
  SlotResources::Destroy(sfx, _pool);
}

Task<> ScreenFXManager::OnSlotEventActionWindow(SlotEventAction_Window event, CancelToken token) {
  const Ref<SlotResources> resources = Resources();
  const std::string name = event.name;
  if (!resources || !resources->IsContain(name)) co_return;
  const Ref<SceneObject> copy = resources->Instantiate(_pool, name, 1, Object());
  if (!copy) co_return;
  const float seconds = SlotSceneUtils::GetUFXDestroyTimer(nullptr, copy, true);
  // Cancelling only cuts the wait short; the copy still goes back to the pool below.
  co_await UntilOrAfter(Seconds(seconds), [token] { return token.IsCancelled(); });
  SlotResources::Destroy(copy, _pool);
}

REGISTER_COMPONENT(ScreenFXManager);

}  // namespace quellin
