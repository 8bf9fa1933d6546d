/*
 * Plays a slot machine in a small movable window over the other screens. The machine draws into a
 * texture that the window shows, and its root objects are moved under `_otherRoot`, a holder that
 * outlives scene changes. A machine comes in running through `SetSlot`, or by scene path through
 * `LoadSlot`, which unloads the one before it. It leaves through `CoClose`, which destroys it, or
 * through `MaximumSlotWindow`, which gives it to the active scene first. `m_loadCount` tells a
 * load that is still waiting that a later load or a close has overtaken it.
 */
#include "slots/features/mini/popup_mini_slot.h"

#include "core/debug.h"
#include "core/player_prefs.h"
#include "engine/animation/tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/widgets/toggle.h"
#include "lobby/side/side_main_menu_panel.h"
#include "scenes/resource_manager.h"
#include "scenes/scene_manager.h"
#include "slots/engine/orientation/slot_orientation.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/slot_audio.h"
#include "slots/popups/win_popup_manager.h"
#include "ui/controls/buttons.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {
namespace {

// The screens over which the window stands; under all others it keeps below them.
bool IsOverScreen(GAME_UI_MODE mode) {
  switch (mode) {
    case GAME_UI_MODE::UI_Main:
    case GAME_UI_MODE::UI_Ranking_V3:
    case GAME_UI_MODE::UI_LeaderBoard:
    case GAME_UI_MODE::UI_StreetCanvas:
    case GAME_UI_MODE::UI_RankingReward:
    case GAME_UI_MODE::UI_TPHistory:
      return true;
    // The closet of the lounge; the one of a world scene stands over the window.
    case GAME_UI_MODE::UI_ClosetMount:
      return SceneManager::IsCreateInstance() && SceneManager::Instance()->CurrentSceneType() == SceneType::Home;
    default:
      return false;
  }
}

// Without an orientation controller the window counts as landscape.
bool IsLandscape() {
  const Ref<SlotOrientationController> orientation = SlotOrientationController::Existing();
  return !orientation || orientation->IsLandscape();
}

// The window keeps the orientation that its texture was made for, until the machine leaves it.
void AllowRotation(bool isAble) {
  if (const Ref<SlotOrientationController> orientation = SlotOrientationController::Existing()) {
    orientation->SetRotateEnabled(isAble);
  }
}

}  // namespace

REGISTER_COMPONENT(PopupMiniSlot);

Task<Ref<IMiniSlot>> PopupMiniSlot::Open() {
  if (!PopupManager::IsCreateInstance()) co_return nullptr;
  co_return PopupManager::Instance()->ShowPopup<PopupMiniSlot>(POPUP_TYPE::MiniSlot, {}, {}, {}, false, false);
}

void PopupMiniSlot::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(_canvas, _canvasGroup, _root, _slotView, _dragObject, _sliderSize, _topBackground, _toggleSound);
  OPTIONAL_FIELDS(_topChildObjects);
}

void PopupMiniSlot::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  if (GameUIManager::IsCreateInstance()) {
    GameUIManager::Instance()->AddGameUIActionObject(this);
    GameUIManager::Instance()->AddReactChangeSequence({this, &PopupMiniSlot::ObserveChangeScene});
    // Noted so that `OnDestroy` takes back only what was registered here.
    m_registered = true;
  }
  _slotView->SetEnabled(false);
  // Before `InitSizeSlider`, which places the frame by the size that is set here.
  ChangeResolution();
  _dragObject->OnActionPointerDown.Add(this, &PopupMiniSlot::OnPointerDownWinPopupClose);
  InitSizeSlider();
  _otherRoot = SceneObject::Create("SlotRoot");
  Scenes::KeepAcrossLoads(_otherRoot);
}

void PopupMiniSlot::OnDestroy() {
  // The window can be destroyed in the middle of a load, and the waiting cover would otherwise
  // stay up.
  EndCover();
  if (m_registered && GameUIManager::IsCreateInstance()) {
    GameUIManager::Instance()->RemoveGameUIActionObject(this);
    GameUIManager::Instance()->RemoveReactChangeSequence({this, &PopupMiniSlot::ObserveChangeScene});
  }
  if (_otherRoot) _otherRoot->Destroy();
  _renderTexture.reset();
}

void PopupMiniSlot::ChangeResolution() {
  const bool landscape = IsLandscape();
  const Vec2i size = landscape ? Vec2i(1920, 1080) : Vec2i(1080, 1920);
  // A texture of the right size is kept, so calling this again for a machine of the same
  // orientation costs nothing.
  if (!_renderTexture || _renderTexture->Size() != size) _renderTexture = std::make_shared<RenderTexture>(size);
  if (const Ref<RectTransform> frame = _dragObject->Rectangle()) frame->SetSizeDelta(Vec2(size));
  if (const Ref<RectTransform> bar = _topBackground->Rectangle()) {
    bar->SetAnchoredPosition({bar->AnchoredPosition().x, landscape ? 1100.f : 1940.f});
    bar->SetWidth(landscape ? 1960.f : 1110.f);
  }
  AllowRotation(false);
}

void PopupMiniSlot::SetRenderTexture() {
  if (!_slotMain) return;
  _slotMain->SetView({Vec2(0), Vec2(1)}, _renderTexture);
  _slotView->SetTexture(_renderTexture);
  _slotView->SetEnabled(true);
  // Taken from the canvas's present order, since the screen may have changed before this machine
  // arrived.
  _slotMain->SetCoveredByScreen(_canvas->SortingOrder() == kUnderScreens);
}

void PopupMiniSlot::MoveMachineRoots() {
  if (!_slotMain || !_otherRoot) return;
  const Ref<Scene> scene = _slotMain->Object()->GetScene();
  // Once moved, the machine is in the holder's scene, so a second call does nothing.
  if (!scene || scene == _otherRoot->GetScene()) return;
  for (const Ref<SceneObject>& root : scene->Roots()) root->SetParent(_otherRoot, Keep::Local);
}

void PopupMiniSlot::SetSlot(Ref<SlotMain> slotMain, Callback<> onUnload) {
  // The window stays invisible until `FadeAnimation` brings it up.
  _canvasGroup->SetAlpha(0);
  _slotMain = slotMain;
  _dragObject->SetCamera(slotMain->MainCamera());
  SetRenderTexture();
  MoveMachineRoots();
  const SlotData_Property* row = slotMain->slotDataProperty();
  // Kept so that `LoadSlot` refuses to load the machine that is already here. No `_sceneInstance`
  // is set on this path, so unloading only destroys the objects.
  _scenePath = row ? row->scenePath : std::string();
  _onUnload = std::move(onUnload);
}

void PopupMiniSlot::FadeAnimation() { FadeTo(_canvasGroup, 1, 0.25s); }

Task<bool> PopupMiniSlot::LoadSlot(std::string scenePath, Callback<> onUnload) {
  // False means that this machine is already in the window or on its way, and the given `onUnload`
  // is dropped.
  if (scenePath == _scenePath) co_return false;
  _scenePath = std::move(scenePath);
  _onUnload = std::move(onUnload);
  Start(CoLoadSlot());
  co_return true;
}

// Each load takes its own number: if this one is 1 and a close or another load raises the count to
// 2, it gives up after its next wait. It then touches nothing more, as the window's state belongs
// to whoever came later.
Routine PopupMiniSlot::CoLoadSlot() {
  UIGameWaitPacket_Download::StartWaitPakcet();
  m_loading = true;
  // Whoever ends this load, closing the window or loading another machine, also sees to the cover.
  const auto ended = [this, count = ++m_loadCount] { return count != m_loadCount; };
  co_await CoUnLoadSlot({});
  co_await NextFrame();
  if (ended()) co_return;
  _sceneInstance.emplace(_scenePath, LoadMode::Additive, Activation::Deferred);
  // A copy, as an unload empties `_sceneInstance` while this routine still waits on the load.
  const SceneLoad load = *_sceneInstance;
  co_await Until([load] { return load.IsDone(); });
  if (ended()) co_return;
  if (load.Succeeded()) co_await load.Activate();
  // A failed load gives no scene, so no machine is found and the window closes below.
  const Ref<Scene> scene = load.Succeeded() ? co_await load.Finished() : nullptr;
  if (ended()) co_return;
  for (const Ref<SceneObject>& root : scene ? scene->Roots() : std::vector<Ref<SceneObject>>{}) {
    if (const Ref<SlotMain> found = root->GetComponentInChildren<SlotMain>(Inactive::Include)) _slotMain = found;
  }
  if (!_slotMain) {
    // A machine that cannot be had leaves nothing up: the overlay goes, and so does the window.
    Debug::LogError("the mini slot could not load {}", _scenePath);
    Start(CoClose());
    co_return;
  }
  // The new machine may stand in the other orientation, so the texture is settled before it is
  // given to the machine.
  ChangeResolution();
  _dragObject->SetCamera(_slotMain->MainCamera());
  SetRenderTexture();
  EndCover();
  const Ref<SlotMain> machine = _slotMain;
  // Waits on its own reference and not on `_slotMain`, which may name another machine by then. A
  // machine destroyed meanwhile ends the wait too.
  co_await Until([machine] { return !machine || machine->IsConnect(); });
  if (!machine) co_return;
  // The machine has set up its orientation by now, rotation allowed as its scene says.
  AllowRotation(false);
  SetSound();
  MoveMachineRoots();
  // The machine's HUD, popups and boards are pressed in the window, over the picture of its reels.
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->ActionMoveObject(_root, false);
}

Task<> PopupMiniSlot::CoUnLoadSlot(Callback<> onComplete) {
  for (const Ref<SceneObject>& holder : {_root, _otherRoot}) {
    if (!holder) continue;
    // A copy of the list, since destroying the children may change the original.
    const std::vector<Ref<SceneObject>> children = holder->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
  }
  _slotMain = nullptr;
  if (_sceneInstance) {
    // Taken out before the wait, so that a second unload during it does not unload the same scene
    // again.
    const SceneLoad loaded = *std::exchange(_sceneInstance, std::nullopt);
    co_await loaded.Unload();
  }
  Debug::Log("CoUnLoadSlot:{}", Object()->Name());
  if (ResourceManager::Instance()) ResourceManager::Instance()->ClearCache();
  if (onComplete) onComplete();
  AllowRotation(true);
}

void PopupMiniSlot::ActionClose() {
  // Only this way of closing respects the click block; `Close` goes ahead regardless.
  if (!isBlockedClick) Close();
}

void PopupMiniSlot::Close() { Start(CoClose()); }

void PopupMiniSlot::EndCover() {
  // The flag is cleared as it is read, so the cover ends once however many paths come through
  // here.
  if (std::exchange(m_loading, false)) UIGameWaitPacket_Download::EndWaitPacket();
}

Task<> PopupMiniSlot::CoClose() {
  // Raised first, so that a load still waiting gives up instead of filling a closing window.
  ++m_loadCount;
  EndCover();
  // Emptied before it is called, so that a callback that closes the window again does not run
  // twice.
  if (_onUnload) std::exchange(_onUnload, {})();
  co_await CoUnLoadSlot({});
  _scenePath.clear();
  // The time scale holds for the whole game and must not outlast the machine.
  Time::SetScale(1);
  if (_otherRoot) {
    _otherRoot->Destroy();
    _otherRoot = nullptr;
  }
  // The popup may have been closed during the unload.
  if (!IsClosed() && PopupManager::IsCreateInstance()) ClosePopup();
}

void PopupMiniSlot::MaximumSlotWindow() {
  if (!_slotMain) return;
  _slotMain->SetFullView();
  // What the load moved under `_root` goes back to the machine before the close, because
  // `CoUnLoadSlot` destroys everything left there.
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->ActionMoveObject(_slotMain->Object(), true);
  // Into the scene that was loaded for it, which takes it away again when the player leaves.
  if (const Ref<Scene> scene = Scenes::Active(); _otherRoot && scene) {
    const std::vector<Ref<SceneObject>> children = _otherRoot->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      (*child)->SetParent(scene->Holder(), Keep::Local);
    }
  }
  // The machine now belongs to the scene it stands in; the window lets it be.
  _slotMain->SetCoveredByScreen(false);
  _slotMain = nullptr;
  // With the machine and its load both let go, `CoClose` finds nothing of it to destroy or unload.
  // It still calls `_onUnload`.
  _sceneInstance.reset();
  Start(CoClose());
}

void PopupMiniSlot::SetSound() {
  _toggleSound->SetOnSilently(!IsMute());
  SetMute(IsMute());
  // `SetSound` runs for each loaded machine, and without this the handlers would pile up on the
  // one toggle.
  _toggleSound->ValueChanged.Clear();
  _toggleSound->ValueChanged.Add(this, [this](bool isOn) {
    PlayerPrefs::SetInt(PlayerPrefs::Key::SLOT_MINI_MUTE, isOn ? 0 : 1);
    SetMute(!isOn);
  });
}

bool PopupMiniSlot::IsMute() const { return PlayerPrefs::GetInt(PlayerPrefs::Key::SLOT_MINI_MUTE, 0) == 1; }

// Without a machine or its audio nothing happens; the stored choice is applied when `SetSound`
// next runs.
void PopupMiniSlot::SetMute(bool isMute) {
  const Ref<SlotResources> resources = _slotMain ? _slotMain->Resource() : nullptr;
  if (const Ref<iAudio> audio = resources ? resources->Audio() : nullptr) audio->SetDivisionMute(isMute, isMute);
}

void PopupMiniSlot::InitSizeSlider() {
  const float most = _sliderSize->MaxValue();
  const float size = PlayerPrefs::GetFloat(PlayerPrefs::Key::SLOT_MINI_SIZE, most);
  _sliderSize->SetValueSilently(size);
  const Ref<SceneObject> frame = _dragObject->Object();
  frame->SetLocalScale(size);
  SetTitleBarScale(size);
  if (const Ref<RectTransform> rect = frame->Rectangle()) {
    const Vec2 extent = rect->Size(), pivot = rect->Pivot();
    // With a largest size of 1, this puts the top right corner on the parent's origin at any size.
    // At size 0.5, a 1920 by 1080 frame with a centred pivot goes to (-480, -270), half its scaled
    // extent from there.
    frame->SetLocalPosition({size * extent.x * (pivot.x - most), size * extent.y * (pivot.y - most), 0});
  }
  _sliderSize->ValueChanged.Add(this, &PopupMiniSlot::OnSizeChanged);
  _sliderSize->OnPointer.Add(this, &PopupMiniSlot::OnSizePointer);
}

// The window and the size go to the routine as arguments, since a lambda's captures would be gone
// once it is resumed.
void PopupMiniSlot::OnSizeChanged(float size) {
  // At the next frame, as the slider settles its value first.
  Start([](Ref<PopupMiniSlot> self, float at) -> Routine {
    co_await NextFrame();
    self->_dragObject->Object()->SetLocalScale(at);
    self->SetTitleBarScale(at);
  }(this, size));
}

void PopupMiniSlot::OnSizePointer(bool isDown) {
  // Saved on release only, so that a drag does not write the setting at each step.
  if (!isDown) PlayerPrefs::SetFloat(PlayerPrefs::Key::SLOT_MINI_SIZE, _sliderSize->Value());
}

void PopupMiniSlot::SetTitleBarScale(float size) {
  // The bar and its buttons keep their size on screen while the window scales.
  const float most = _sliderSize->MaxValue();
  // The scales below divide by the size.
  if (size <= 0) return;
  // The bar keeps its height but follows the window's width, so its children need the opposite
  // stretch. At size 0.5 of 1 the bar is scaled (1, 2) and a child (2, 1), which leaves the child
  // at 1 both ways on screen.
  _topBackground->SetLocalScale(Vec3(1, most / size, 1));
  for (const Ref<SceneObject>& child : _topChildObjects) {
    if (child) child->SetLocalScale(Vec3(most / size, 1, 1));
  }
}

int PopupMiniSlot::SortingOrder() const { return _canvas->SortingOrder(); }

void PopupMiniSlot::ObserveChangeScene(Ref<GameUISequence> sequence) {
  if (!sequence) return;
  StandOverScreens(IsOverScreen(sequence->MyGameUIMode));
}

void PopupMiniSlot::StandOverScreens(bool over) const {
  _canvas->SetSortingOrder(over ? kOverScreens : kUnderScreens);
  // The machine is told along with every change of order, so that its covered state matches where
  // the window stands.
  if (_slotMain) _slotMain->SetCoveredByScreen(!over);
}

GAME_UI_STATE PopupMiniSlot::GetBlockUIState() const {
  // The question is used as a moment to restack: the window goes below while the side menu is
  // open, and the answer never blocks anything.
  StandOverScreens(!SideMainMenuPanel::Opened());
  return GAME_UI_STATE::None;
}

void PopupMiniSlot::OnPointerDownWinPopupClose() {
  // A press on the window also closes the machine's win popup, as its close button would.
  if (const Ref<WinPopupManager> popups = _slotMain ? _slotMain->WinPopup() : nullptr) popups->ActionCloseButton();
}

}  // namespace quellin
