/*
 * Fills a wheel's sectors from the minigame's definition and turns it to the sector of the chosen
 * outcome. WheelMain grows its panel, waits for a tap or a timeout, spins its wheels, then moves
 * the panel away and reports. _state orders this: Start ignores taps, Ready takes one, Play
 * refuses the rest. A Wheel works out its final angle in TurnWheel, and Spining eases towards it
 * frame by frame. The sectors are filled by a task of their own, which the opening does not wait
 * for.
 */
#include "slots/features/minigames/wheel_minigame.h"

#include <algorithm>
#include <cmath>

#include "core/scene/game_util.h"
#include "engine/assets/asset_store.h"
#include "engine/base/format.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/text/text.h"
#include "scenes/resource_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"

namespace quellin {
namespace {

// Sectors of a wheel that has no items, in degrees.
const std::vector<float> kDefaultSectors = {0, 60, 120, 180, 240, 300};

}  // namespace

void WheelItem::Describe(Fields& fields) { OPTIONAL_FIELDS(_size); }

void WheelItem::Init() {
  Bind<Text, Texts>();
  Bind<Image, Images>();
}

void WheelItem::SetData(const SpriteAtlas* atlas, int gameIdx, int count) {
  if (const Ref<Text> text = GetText(Texts::TextValue)) text->SetText(std::to_string(count));
  if (const Ref<Image> icon = GetImage(Images::ImageIcon); icon && atlas) {
    if (auto sprite = atlas->Find(fmt::format("feature_{}", gameIdx))) icon->SetSprite(std::move(sprite));
  }
}

REGISTER_COMPONENT(WheelItem);

void Wheel::Describe(Fields& fields) { OPTIONAL_FIELDS(Speed, maxLerpRotationTime); }

void Wheel::Init() {
  Bind<WheelItem>();
  // Turns back half a sector: a size of 60 gives -30, which is kept below as a start angle of 330.
  if (const Ref<WheelItem> first = Get<WheelItem>(0)) Object()->SetLocalEuler({0, 0, -first->Size() / 2});
  const float z = std::fmod(Object()->LocalEuler().z, 360.f);
  _startAngle = z < 0 ? z + 360 : z;
}

void Wheel::Initialized(const MiniGameList& value, const SpriteAtlas* atlas) {
  // Only the first call fills the sectors; later ones change nothing, whatever definition or atlas
  // they bring.
  if (std::exchange(_isInit, true)) return;
  const std::vector<Ref<WheelItem>> items = GetAll<WheelItem>();
  for (size_t i = 0; i < items.size(); ++i) {
    items[i]->SetData(atlas, i < value.gameIdx.size() ? value.gameIdx[i] : 0,
                      i < value.count.size() ? value.count[i] : 0);
  }
}

void Wheel::SetSize() {
  const std::vector<Ref<WheelItem>> items = GetAll<WheelItem>();
  if (items.empty()) return;
  // Six items of 60 degrees give 30, 90, 150, 210, 270 and 330.
  sectorsAngles.assign(items.size(), 0);
  sectorsAngles[0] = items[0]->Size() * 0.5f;
  for (size_t i = 1; i < items.size(); ++i) sectorsAngles[i] = sectorsAngles[i - 1] + items[i]->Size();
}

void Wheel::SetAddAngle(int index) {
  const Ref<WheelItem> first = Get<WheelItem>(0);
  const float size = first ? first->Size() : 0;
  _addAngle = index == 2 ? -size : index == 1 ? -size * 0.5f : 0;
}

// TurnWheel replaces these angles when the wheel has items, so they count only for a wheel
// without.
void Wheel::SetAngles(int count) {
  sectorsAngles.clear();
  if (count < 1) return;
  for (int i = 0; i < count; ++i) sectorsAngles.push_back(static_cast<float>(360 / count * i));
}

void Wheel::TurnWheel(int WinIndex) {
  if (_isStarted) return;
  SetSize();
  if (sectorsAngles.empty()) sectorsAngles = kDefaultSectors;
  const int index = std::clamp(WinIndex, 0, static_cast<int>(sectorsAngles.size()) - 1);
  _currentLerpRotationTime = 0;
  // Speed adds full turns before the stop. With six sectors of 60, index 2, Speed 5 and no added
  // angle, the target is -(150 + 1800) = -1950 degrees.
  _finalAngle = _addAngle - (sectorsAngles[index] + static_cast<float>(Speed) * 360);
  _isStarted = true;
}

Routine Wheel::Spining(int index, Callback<> onComplete) {
  TurnWheel(std::max(index, 0));
  for (;;) {
    co_await EndOfFrame();
    // The time is tested before it grows, so the last frame drawn lies past the full time; the
    // clamp then holds e at 1, and the wheel rests on _finalAngle. Halfway, p = 0.5 gives e = 0.5.
    if (_currentLerpRotationTime > maxLerpRotationTime) break;
    _currentLerpRotationTime += Time::Delta();
    const float p = _currentLerpRotationTime / maxLerpRotationTime;
    const float e = Clamp01(p * p * p * (p * (6 * p - 15) + 10));
    Object()->SetEuler({0, 0, _startAngle + (_finalAngle - _startAngle) * e});
  }
  _currentLerpRotationTime = maxLerpRotationTime;
  _isStarted = false;
  // Drops the full turns: -1950 becomes -150, the same position. Otherwise the next spin to the
  // same sector would start at its own target and not turn.
  _startAngle = std::fmod(_finalAngle, 360.f);
  WheelEnd();
  onComplete();
}

REGISTER_COMPONENT(Wheel);

void WheelMain::Describe(Fields& fields) {
  OPTIONAL_FIELDS(panel, wheels, waitTime, scaleSpeed, DelayTime, EndDelayTime, MoveSpeed, AfterDelayTime,
                  EndEffectDelayTime, objEff);
  fields.Action("OnClick", &WheelMain::OnClick);
}

void WheelMain::Init() {
  if (wheels.empty()) wheels = GetComponentsInChildren<Wheel>(Inactive::Include);
}

void WheelMain::Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex) {
  BaseMinigame::Initialized(slotMain, gameIndex, resultIndex);
  Start(FillWheels());
}

Task<> WheelMain::FillWheels() {
  const MiniGameList* definition = _slotMain ? _slotMain->virtualServer()->GetMiniGame(_gameIndex) : nullptr;
  const SlotData_Property* row = _slotMain ? _slotMain->slotDataProperty() : nullptr;
  if (!definition) co_return;
  // Copied before the wait for the atlas, so that filling the wheels does not depend on the
  // server's data staying in place.
  const MiniGameList copy = *definition;
  AssetRef<SpriteAtlas> atlas;
  // Sectors keep the icons of their template when the machine has no atlas of feature icons.
  if (row && Assets().Contains(row->atlasPath)) {
    atlas = co_await ResourceManager::Instance()->LoadResourceAtlasAsync(row->atlasPath);
  }
  // The board may be gone when the atlas arrives; its wheels are not touched then.
  if (!IsAlive()) co_return;
  for (const Ref<Wheel>& wheel : wheels) {
    if (wheel) wheel->Initialized(copy, atlas.get());
  }
}

// The panel grows from nothing as the board opens.
void WheelMain::ReadyToDrawWhenOpened(const MiniGameList& definition, Ref<SceneObject> under) const {
  BaseMinigame::ReadyToDrawWhenOpened(definition, std::move(under));
  if (panel) ReadyToDrawScaled(panel, 0, 1);
}

// The sectors' numbers. The icons that a machine's atlas of features may give them are loaded only as the board opens,
// and painted then.
void WheelMain::ShowOutcomes(const MiniGameList& definition) {
  for (const Ref<Wheel>& wheel : wheels) {
    if (wheel) wheel->Initialized(definition, nullptr);
  }
}

Routine WheelMain::StartMinigame(Callback<> onComplete) {
  _onComplete = std::move(onComplete);
  GameUtil::SafeActive(objEff, false);
  co_await OpenAnimation();
  co_await WaitMinigame();
}

Routine WheelMain::OpenAnimation() {
  if (panel) {
    // Read once, before the panel is first set to zero, so each opening grows to the same size.
    if (!std::exchange(m_scaleRead, true)) m_panelScale = panel->LocalScale();
    // EndAnimation moves the panel away, so a reused board has to bring it back.
    panel->SetLocalPosition(Vec3(0));
    panel->SetLocalScale(0);
    co_await SlotTween::TweenScale(panel, m_panelScale, scaleSpeed).SetDelay(DelayTime);
  }
  _state = eMinigameState::Ready;
}

// The wheel spins by itself once the player has not tapped it in `waitTime`.
Routine WheelMain::WaitMinigame() {
  co_await UntilOrAfter(Seconds(waitTime), [this] { return _state != eMinigameState::Ready; });
  // After a tap the state is no longer Ready and this call does nothing; after the timeout it
  // starts the spin.
  OnClick();
}

void WheelMain::OnClick() {
  if (_state != eMinigameState::Ready) return;
  _state = eMinigameState::Play;
  Start(PlayMinigame());
}

Routine WheelMain::PlayMinigame() {
  const Ref<SlotResources> resources = _slotMain ? _slotMain->Resource() : nullptr;
  if (resources) resources->PlaySound("wheel_start");
  // The wheels before the last spin unattended; the result sound and the ending follow the last.
  // Writing i + 1 keeps an empty list from wrapping size() - 1 around.
  for (size_t i = 0; i + 1 < wheels.size(); ++i) {
    if (wheels[i]) Start(wheels[i]->Spining(_resultIndex));
  }
  if (!wheels.empty() && wheels.back()) co_await wheels.back()->Spining(_resultIndex);
  if (resources) {
    resources->StopSound("wheel_start");
    resources->PlaySound("wheel_result");
  }
  if (objEff) {
    co_await Delay(EndEffectDelayTime);
    objEff->SetActive(true);
  }
  co_await Delay(EndDelayTime);
  GameUtil::SafeActive(objEff, false);
  co_await EndAnimation();
}

Routine WheelMain::EndAnimation() {
  if (panel) SlotTween::TweenMoveY(panel, -2000, MoveSpeed);
  // The report follows this delay, not the end of the panel's move.
  co_await Delay(AfterDelayTime);
  _state = eMinigameState::End;
  const Callback<> done = std::exchange(_onComplete, {});
  done();
}

REGISTER_COMPONENT(WheelMain);

}  // namespace quellin
