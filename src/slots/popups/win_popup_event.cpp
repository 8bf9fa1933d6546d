/*
 * Drives the effect of a win popup and tells the popup when to show its amount. SetValue stores
 * the value and the callback and starts the opening clip; an event in that clip, or its end,
 * passes the value back through ShowValue. The same value can therefore be delivered more than
 * once, and a skip delivers it again with its mark set. The jackpot variant also loads the picture
 * of its tier while the popup is already opening.
 */
#include "slots/popups/win_popup_event.h"

#include "core/scene/game_util.h"
#include "data/json/slot_data_table.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeletal_view.h"
#include "engine/animation/tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "scenes/resource_manager.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/root/slot_tween.h"

namespace quellin {

void WinPopupCloseFade::Init() { Bind<CanvasGroup>(); }

// Play leaves the group at alpha 0, so an object used again must be made visible first.
void WinPopupCloseFade::OnEnable() {
  if (const Ref<CanvasGroup> group = Get<CanvasGroup>(0)) group->SetAlpha(1);
}

void WinPopupCloseFade::Play(Callback<> onComplete) {
  const Ref<CanvasGroup> group = Get<CanvasGroup>(0);
  // Completes even with nothing to fade, since the closing popup waits for this call.
  if (!group) return onComplete();
  SlotTween::SetTweenProtectedID(FadeTo(group, 0, 0.5s).SetEase(Ease::Linear)).OnComplete(this, [group, onComplete] {
    group->SetAlpha(0);
    onComplete();
  });
}

void WinPopupEvent::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_openAnimationName, _idleAnimationName);
  // For the clip of an effect that an animator plays, whose events no handler in code hears.
  fields.Action("ShowValue", &WinPopupEvent::ShowValue);
}

void WinPopupEvent::OnCreate() {
  _animator = GetComponent<Animator>();
  _skeleton = GetComponentInChildren<SkeletalView>(Inactive::Include);
  m_closeFade = GetComponent<WinPopupCloseFade>();
}

void WinPopupEvent::Initialized(eWinPopupType) {}

// Both are stored before the clip starts, as its events read them. Without a skeleton no clip
// starts here, and the value waits for a call to ShowValue.
void WinPopupEvent::SetValue(WinPopupEventValue value, Callback<void(WinPopupEventValue)> callback) {
  _value = value;
  _callback = std::move(callback);
  SetSkeletonAnimation();
}

void WinPopupEvent::SetSkeletonAnimation() {
  if (!_skeleton) return;
  _skeleton->SetSkin(SkeletonSkinName);
  _skeleton->Clear();
  _skeleton->Play(
      _openAnimationName, false,
      {.onEvent = {this, &WinPopupEvent::OnClipEvent}, .onComplete = {this, &WinPopupEvent::OnClipComplete}});
}

// Every event of the opening counts as the cue, whatever its name.
void WinPopupEvent::OnClipEvent(const ClipEvent&) { ShowValue(0); }

// Delivers the value for a clip that carries no event, then hands over to the looping idle if one
// is named.
void WinPopupEvent::OnClipComplete() {
  ShowValue(0);
  if (_idleAnimationName.empty() || !_skeleton) return;
  _skeleton->SetSkin(SkeletonSkinName);
  _skeleton->Clear();
  _skeleton->Play(_idleAnimationName, true);
}

void WinPopupEvent::ShowValue(int skip) {
  _value.skip = skip;
  _callback(_value);
}

// An animator takes precedence over a skeleton. An opening of 2 seconds and an idle of 3 give 5;
// an idle with the opening's name is counted once. With neither, 0 leaves just the opener's delay.
float WinPopupEvent::GetDestroyTime(Ref<SlotMain> slotMain) {
  if (_animator) return SlotSceneUtils::GetUFXDestroyTimer(slotMain, Object(), true);
  if (!_skeleton) return 0;
  float time = _skeleton->Length(_openAnimationName);
  if (!_idleAnimationName.empty() && _idleAnimationName != _openAnimationName) {
    time += _skeleton->Length(_idleAnimationName);
  }
  return time;
}

void WinPopupEvent::SkeletonAnimationName(std::string open, std::string idle) {
  _openAnimationName = std::move(open);
  _idleAnimationName = std::move(idle);
}

void WinPopupEvent_Freespin::Describe(Fields& fields) {
  WinPopupEvent::Describe(fields);
  OPTIONAL_FIELDS(_imageFreespin);
}

void WinPopupEvent_Freespin::SetValue(WinPopupEventValue value, Callback<void(WinPopupEventValue)> callback) {
  // Hidden again at each use, because the end of the last opening left it showing.
  GameUtil::SafeActive(_imageFreespin, false);
  WinPopupEvent::SetValue(value, std::move(callback));
}

void WinPopupEvent_Freespin::OnClipComplete() {
  WinPopupEvent::OnClipComplete();
  GameUtil::SafeActive(_imageFreespin, true);
}

void WinPopupEvent_Jackpot::Describe(Fields& fields) {
  WinPopupEvent::Describe(fields);
  OPTIONAL_FIELDS(_images);
}

std::string_view WinPopupEvent_Jackpot::SpriteKey(eWinPopupType type) {
  switch (type) {
    case eWinPopupType::JackpotMini:
      return "B-MINI";
    case eWinPopupType::JackpotMinor:
      return "B-MINOR";
    case eWinPopupType::JackpotMajor:
      return "B-MAJOR";
    case eWinPopupType::JackpotGrand:
      return "B-GRAND";
    default:
      return {};
  }
}

void WinPopupEvent_Jackpot::Initialized(eWinPopupType type) {
  // The object and the key are parameters, not captures: the routine keeps its parameters across
  // the wait, while the lambda itself is gone at the end of this statement. That is also why the
  // key is a string of its own.
  Start([](Ref<WinPopupEvent_Jackpot> self, std::string key) -> Task<> {
    std::shared_ptr<Sprite> sprite;
    const SlotData_Property* common =
        SlotData_Table::IsLoaded() ? SlotData_Table::Instance()->CommonProperty() : nullptr;
    if (!key.empty() && common && !common->atlasPath.empty()) {
      const AssetRef<SpriteAtlas> atlas =
          co_await ResourceManager::Instance()->LoadResourceAtlasAsync(common->atlasPath);
      if (atlas) sprite = atlas->Find(key);
    }
    // The popup may have been destroyed while the atlas loaded.
    if (!self) co_return;
    // With no tier, table or atlas the sprite is null and is still set, so that no picture keeps
    // the tier of an earlier popup.
    for (const Ref<Image>& image : self->_images) {
      if (image) image->SetSprite(sprite);
    }
  }(this, std::string(SpriteKey(type))));
}

REGISTER_COMPONENT(WinPopupCloseFade);
REGISTER_COMPONENT(WinPopupEvent);
REGISTER_COMPONENT(WinPopupEvent_None);
REGISTER_COMPONENT(WinPopupEvent_Win);
REGISTER_COMPONENT(WinPopupEvent_FreespinResult);
REGISTER_COMPONENT(WinPopupEvent_Freespin);
REGISTER_COMPONENT(WinPopupEvent_Jackpot);

}  // namespace quellin
