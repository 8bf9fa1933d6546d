/*
 * Moves a table's top-bar buttons into the lobby's side panel, animates the icon groups registered
 * there, and plays the cover shown during a shuffle. At its start the bar subscribes to the
 * panel's show and hide events, registers its own icon groups with the panel's controller and
 * reparents its buttons; GiveBack and OnDestroy undo this. The controller listens to the menu's go
 * button and passes its open or closed state on to the registered groups. The shuffle cover works
 * apart from both, as a chain of routines that fades in, waits and fades out.
 */
#include "tables/common/hud/table_game_top_ui.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "engine/animation/fade.h"
#include "engine/render/3d/flats.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "scenes/extra_contents.h"
#include "tables/common/cameras/camera_control.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

// The spin lasts as long as the wait, 6 seconds, so the icon comes to rest as the fade-out begins;
// change kShuffleWait and kSpinSeconds together.
constexpr Seconds kFade = 0.25s, kShuffleWait = 6s, kAfterFade = 1s;
constexpr float kSpinSeconds = 6;

}  // namespace

REGISTER_COMPONENT(RightIconElementController);
REGISTER_COMPONENT(TableGameTopUI);
REGISTER_COMPONENT(WaitShuffleUI);
REGISTER_COMPONENT(TableAD);
REGISTER_COMPONENT(ADSetting);

// RightIconElementController

void RightIconElementController::IconElementGroup::Describe(Fields& fields) {
  REQUIRED_FIELDS(iconObject);
  OPTIONAL_FIELDS(iconImage, iconText);
}

void RightIconElementController::OnStart() { Start(Subscribe()); }

Routine RightIconElementController::Subscribe() {
  // Gives a menu created in the same frame time to exist before it is looked up; there is no
  // second try.
  co_await EndOfFrame();
  const Ref<MainMenu> menu = MainMenu::Instance();
  if (menu && menu->goButton)
    menu->goButton->ActiveMenuAction.Add(this, &RightIconElementController::DoAnimationIconGroup);
}

void RightIconElementController::OnDestroy() {
  if (!GameMaster::IsCreateInstance()) return;
  const Ref<MainMenu> menu = MainMenu::Instance();
  if (menu && menu->goButton)
    menu->goButton->ActiveMenuAction.Remove(this, &RightIconElementController::DoAnimationIconGroup);
}

// The list holds plain pointers to groups owned elsewhere, so a group must neither move nor die
// before RemoveIcon. A group added twice is listed twice, and RemoveIcon erases one entry per
// call.
void RightIconElementController::AddIcon(IconElementGroup* icon) { _iconElementGruops.push_back(icon); }

void RightIconElementController::AddIcon(std::vector<IconElementGroup>& icons) {
  for (IconElementGroup& icon : icons) AddIcon(&icon);
}

void RightIconElementController::RemoveIcon(IconElementGroup* icon) {
  const auto found = std::ranges::find(_iconElementGruops, icon);
  if (found != _iconElementGruops.end()) _iconElementGruops.erase(found);
}

void RightIconElementController::RemoveIcon(std::vector<IconElementGroup>& icons) {
  for (IconElementGroup& icon : icons) RemoveIcon(&icon);
}

void RightIconElementController::DoAnimationIconGroup(bool isActive) {
  for (IconElementGroup* group : _iconElementGruops) Animate(*group, isActive);
}

void RightIconElementController::Animate(IconElementGroup& group, bool isActive) {
  // A repeated state must not start the tweens again. A group added while the menu is open stays
  // at rest until the next change.
  if (group._isActiveAnim == isActive) return;
  group._isActiveAnim = isActive;
  // The image slides to fixed heights, 10 when raised and 0 at rest, so its resting position has
  // to be 0.
  if (group.iconImage) SlideYTo(group.iconImage, isActive ? MoveIconImagePosY : 0, Seconds(AnimDoDuration));
  if (group.iconText) FadeTo(group.iconText, isActive ? 1 : 0, Seconds(AnimDoDuration));
}

// TableGameTopUI

void TableGameTopUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(changeCameraButton, m_cameraName, m_observeCount);
  OPTIONAL_FIELDS(changeSitButton, m_observer_camera_button, type, _iconArea, _usingIconGroups);
}

bool TableGameTopUI::IsObserver() {
  return GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
}

void TableGameTopUI::OnStart() {
  // The download indicator keeps the end of the menu's row.
  if (const Ref<MainMenu> menu = MainMenu::Instance(); menu && menu->extraContents) {
    menu->extraContents->SetLastSibling();
  }
  const Ref<SidePanel> side = SidePanel::Instance();
  if (!side) return;
  side->ShowWhitRightTop.Add(this, &TableGameTopUI::IconShow);
  side->HideWhitRightTop.Add(this, &TableGameTopUI::IconHide);
  if (side->rightIconController) side->rightIconController->AddIcon(_usingIconGroups);
  if (const Ref<RectTransform> rightTop = side->GetRightTop()) {
    for (const Ref<Button>& button : {changeCameraButton, changeSitButton, m_observer_camera_button}) {
      if (!button) continue;
      button->Object()->SetParent(rightTop->Object());
      // The scale is set after the move, so that the button has its plain size under the new
      // parent.
      button->Object()->SetLocalScale(1);
    }
    // From here on the buttons no longer go when the bar's own object does; GiveBack reads this
    // flag to destroy them.
    m_lent = true;
  }
}

// An empty callback adds nothing. Callbacks add up, so a second call with the same ones makes a
// press run them twice.
void TableGameTopUI::AddButtonEvent(Callback<> event_changecamera, Callback<> event_changesit) {
  if (event_changecamera) {
    changeCameraButton->Clicked.Add(event_changecamera);
    if (m_observer_camera_button) m_observer_camera_button->Clicked.Add(event_changecamera);
  }
  if (event_changesit && changeSitButton) changeSitButton->Clicked.Add(event_changesit);
}

void TableGameTopUI::ShowChangeSit(bool isShown) {
  GameUtil::SafeActive(changeSitButton, isShown && type != Background::GameType::HolemMulti);
}

// An outside call also hides the bar, which then waits for SetCameraName to show it. IconShow
// passes true, because it runs while the bar is visible and must leave it so.
void TableGameTopUI::ActiveButtons(Background::GameType gameType, bool isInnerCall) {
  type = gameType;
  SetCamerButtonActive(true);
  ShowChangeSit(true);
  if (!isInnerCall) Object()->SetActive(false);
}

void TableGameTopUI::ActiveButton(bool isActive) {
  // Remembered so that IconShow does not bring the buttons back when the side panel reappears.
  _buttonsAtive = isActive;
  SetCamerButtonActive(isActive);
  ShowChangeSit(isActive);
}

void TableGameTopUI::SetCamerButtonActive(bool value) {
  const bool observer = IsObserver();
  GameUtil::SafeActive(m_observer_camera_button, observer);
  // The two camera buttons exclude each other: a player gets this one, an observer the other.
  GameUtil::SafeActive(changeCameraButton, value && !observer);
}

void TableGameTopUI::SetCameraName(int index) {
  m_cameraName->SetText(std::to_string(index));
  // Ends the hiding done by ActiveButtons; being enabled then runs IconShow.
  Object()->SetActive(true);
}

void TableGameTopUI::UpdateObserveCount(int count) { m_observeCount->SetText(std::to_string(count)); }

Ref<SceneObject> TableGameTopUI::ObserveCountArea() const {
  return m_observeCount ? m_observeCount->Object()->Parent() : nullptr;
}

void TableGameTopUI::NotifyChangeCameraAction() { changeCameraButton->Clicked(); }

bool TableGameTopUI::IsFirstCameraSetting() {
  using Key = PlayerPrefs::Key;
  return !PlayerPrefs::HasKey(Key::BaccaraDefaultCamera) && !PlayerPrefs::HasKey(Key::BlackjackDefaultCamera) &&
         !PlayerPrefs::HasKey(Key::HoldemDefaultCamera);
}

void TableGameTopUI::SetSelectCam(Callback<void(int)> action) {
  m_selectCamera = PopupManager::Instance()->ShowPopup<TableGameSelectCamera>(POPUP_TYPE::Popup_Camera);
  if (m_selectCamera) m_selectCamera->SetSelectCam(std::move(action));
}

void TableGameTopUI::ChooseCameraNow() {
  if (m_selectCamera) m_selectCamera->ChooseNow();
}

void TableGameTopUI::IconShow() {
  if (!_buttonsAtive || !Object()->IsActive()) return;
  ActiveButtons(type, true);
  GameUtil::SafeActive(_iconArea, true);
}

void TableGameTopUI::IconHide() {
  // During shutdown the singletons may be gone, and SetCamerButtonActive asks GameData whether the
  // player observes.
  if (!GameMaster::IsCreateInstance()) return;
  SetCamerButtonActive(false);
  GameUtil::SafeActive(changeSitButton, false);
}

void TableGameTopUI::DestoryIconArea() {
  if (GameMaster::isTableGameScene()) return;
  GiveBack();
}

void TableGameTopUI::GiveBack() {
  // Makes a second call harmless: both marks are cleared below, so OnDestroy after DestoryIconArea
  // finds nothing left to do.
  if (!m_lent && !_iconArea) return;
  if (const Ref<SidePanel> side = SidePanel::Instance(); side && side->rightIconController)
    side->rightIconController->RemoveIcon(_usingIconGroups);
  // They live under the side panel, which outlives the table.
  if (m_lent) {
    for (const Ref<Button>& button : {changeCameraButton, changeSitButton, m_observer_camera_button}) {
      if (button) button->Object()->Destroy();
    }
  }
  m_lent = false;
  _iconArea = nullptr;
}

void TableGameTopUI::OnDestroy() {
  GiveBack();
  if (const Ref<SidePanel> side = SidePanel::Instance()) {
    side->ShowWhitRightTop.Remove(this, &TableGameTopUI::IconShow);
    side->HideWhitRightTop.Remove(this, &TableGameTopUI::IconHide);
  }
}

// WaitShuffleUI

void WaitShuffleUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(RotateIcon, WaitPanel);
  OPTIONAL_FIELDS(RatePanel, PlayerWinRateText, BankerWinRateText, TieRateText);
}

void WaitShuffleUI::OnCreate() { m_canvasGroup = Object()->GetOrAddComponent<CanvasGroup>(); }

Routine WaitShuffleUI::CardShuffle() {
  Object()->SetActive(true);
  m_canvasGroup->SetAlpha(0);
  m_shuffle = Start(Shuffle());
  // Also ends when StopCardShuffle stops the routine, so the caller goes on at once while the
  // fade-out still runs. Left alone, the shuffle takes 0.25 + 6 + 0.25 + 1 = 7.5 seconds.
  co_await Until([this] { return !m_shuffle.IsRunning(); });
}

void WaitShuffleUI::DoCardShuffle() {
  Object()->SetActive(true);
  Start(CardShuffle());
}

Routine WaitShuffleUI::Shuffle() {
  co_await FadeTo(m_canvasGroup, 1, kFade);
  WaitPanel->SetActive(true);
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  const bool multi = master && master->background && master->background->gameType == Background::GameType::BaccaraMulti;
  GameUtil::SafeActive(RatePanel, multi);
  if (multi) SetRate();
  m_spin = Start(Spin());
  co_await Delay(kShuffleWait);
  co_await FadeOut();
}

Routine WaitShuffleUI::FadeOut() {
  co_await FadeTo(m_canvasGroup, 0, kFade);
  WaitPanel->SetActive(false);
  co_await Delay(kAfterFade);
  Object()->SetActive(false);
}

Routine WaitShuffleUI::Spin() {
  co_await SteppedWhile([this](float gone) {
    if (gone >= kSpinSeconds || !RotateIcon->IsActive()) return false;
    const Vec3 angles = RotateIcon->LocalEuler();
    // The angle changes per step and not per second: 100 steps turn it by -120, however long they
    // took.
    RotateIcon->SetLocalEuler({angles.x, angles.y, angles.z + ROTATE_SPEED});
    return true;
  });
}

// Copies the texts as they stand now; later changes on the board do not reach the cover. A pair
// with either side missing is skipped.
void WaitShuffleUI::SetRate() {
  const auto copy = [](const Ref<TextMesh>& from, const Ref<Text>& to) {
    if (from && to) to->SetText(from->GetText());
  };
  copy(PlayerRate, PlayerWinRateText);
  copy(BankRate, BankerWinRateText);
  copy(TieRate, TieRateText);
}

void WaitShuffleUI::StopCardShuffle() {
  if (!m_shuffle.IsRunning()) return;
  // Stopped before the fade-out below is started, or the shuffle would later run a second one of
  // its own.
  m_shuffle.Stop();
  m_spin.Stop();
  if (Object()->IsActive()) {
    m_fadeOut = Start(FadeOut());
    RotateIcon->SetActive(false);
  }
}

}  // namespace quellin
