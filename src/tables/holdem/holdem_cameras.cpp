#include "app/game_master.h"
#include "core/config.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "engine/render/3d/camera.h"
#include "lobby/lobby_screens.h"
#include "lobby/side/side_panel.h"
#include "tables/common/betting/betting_slider.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/hud/table_game_top_ui.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/holdem_receiver.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "world/input/player_raycast.h"

namespace quellin {
namespace {

constexpr Seconds kCameraChangeLock = 4s;

Ref<Camera> CameraOf(const Ref<CameraControl>& rig) { return rig ? rig->MyCamera() : nullptr; }

}  // namespace

// The next view, unless a close-up is showing.
void HoldemMultiHandler::OnClickChangeCamera() {
  if (DealerCamera && DealerCamera->IsActive()) return;
  if (m_holdemCanvas && m_holdemCanvas->isSqueeze) return;
  if (const Ref<HoldemPlayer> mine = GetMyPlayer(); mine && mine->IsActiveWinCamera()) return;
  if (isShowDownCameraActive()) return;
  const HUD_CAMERA_STATE before = CurrentCameraIndex();
  SetCameraIndex(ToInt(before) + 1);
  if (CurrentCameraIndex() == before) return;
  changeCameraCrt = Start(SetCamera(0));
}

void HoldemMultiHandler::OnChangeCamera(int changeIndex) { Start(SetCamera(changeIndex)); }

void HoldemMultiHandler::StopCameraChange() {
  if (!changeCameraCrt.IsRunning()) return;
  changeCameraCrt.Stop();
  changeCameraCrt = {};
  // Stopped in its fade, before the switch: the view stays as it was.
  if (CameraController) {
    SetCameraIndex(ToInt(CameraController == TopViewCameraController ? HUD_CAMERA_STATE::TOP_VIEW
                                                                     : HUD_CAMERA_STATE::SURROUND_VIEW));
  }
}

bool HoldemMultiHandler::isShowDownCameraActive() const {
  return ShowDownCameraController && ShowDownCameraController->Object()->IsActive();
}

// Through a fade to black: the rig of the view, the HUDs that follow it, and the view kept for the next table.
Routine HoldemMultiHandler::SetCamera(int changeIndex) {
  if (changeIndex != 0) SetCameraIndex(changeIndex);
  if (PosIndex < 0 && !IsObserverPlayer()) {
    SetCameraIndex(PlayerPrefs::GetInt(PlayerPrefs::Key::HoldemDefaultCamera, 0));
    co_return;
  }
  for (const Ref<TableGameHUD>& hud : HUDs()) hud->DirectHide();
  // A screen that is black already, or going black, is not faded again.
  if (m_holdemCanvas && m_holdemCanvas->IsFadeMaskClear()) co_await m_holdemCanvas->CoCameraFadeIn(0);
  const HUD_CAMERA_STATE state = CurrentCameraIndex();
  GameUtil::SafeActive(CameraController, false);
  CameraController = state == HUD_CAMERA_STATE::TOP_VIEW ? TopViewCameraController : HoldemCameraController;
  GameUtil::SafeActive(CameraController, true);
  if (m_holdemCanvas) {
    // What the last hand's panels still show on their way out goes with the old view.
    if (const Ref<HoldemShowdownPanel> panel = m_holdemCanvas->ShowdownPanel()) panel->Finish();
    if (const Ref<HoldemResultPanel> panel = m_holdemCanvas->ResultPanel()) panel->Finish();
    Start(m_holdemCanvas->CoCameraFadeOut(0));
    m_holdemCanvas->OnClickBettingCancel();
    if (const Ref<TableGameTopUI> top = m_holdemCanvas->tableGameTopUI()) top->SetCameraName(ToInt(state));
  }
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    if (const Ref<PlayerRaycastController> raycast = master->raycastInputController()) {
      raycast->SetCamera(CameraOf(CameraController));
    }
  }
  PlayerPrefs::SetInt(PlayerPrefs::Key::HoldemDefaultCamera, ToInt(state));
  if (m_holdemCanvas) {
    if (const Ref<MainHUD> main = m_holdemCanvas->HoldemMainHUD()) main->SetCam(CameraController, state);
    m_holdemCanvas->SetHUDActive(state);
    // What the group shows of a hand's end goes with the old view; the own cards of the hand under way stay, as
    // nothing else brings them back before the next street.
    const Ref<HoldemPublicCardPanel> panel = m_holdemCanvas->PublicCardPanel();
    if (panel && !m_holdemCanvas->IsOwnHandInPlay()) panel->ActiveShowdownCard(false);
  }
  co_await Delay(kCameraChangeLock);
  changeCameraCrt = {};
}

// For the pot's chips: each seat's win camera, then each seat's all-in camera.
std::vector<Ref<Camera>> HoldemMultiHandler::GetCameraByType(Chips3DRenderer::Chip_Type type) const {
  std::vector<Ref<Camera>> cameras;
  if (type != Chips3DRenderer::Chip_Type::Stack) return cameras;
  for (const Ref<HoldemPlayer>& seat : player) cameras.push_back(CameraOf(seat->WinCamera));
  for (const Ref<HoldemPlayer>& seat : player) cameras.push_back(CameraOf(seat->AllinCamera));
  return cameras;
}

// The seated players by seat, kept while their number stays. A new list starts a watcher's round of the seats again
// from the seat in the middle.
const std::vector<std::pair<int, User>>& HoldemMultiHandler::User_Info_List() {
  const auto seated = std::ranges::count_if(m_info->userList, [](const auto& user) { return user.has_value(); });
  if (std::ssize(m_user_info_list) == seated) return m_user_info_list;
  m_user_info_list.clear();
  for (int seat = 0; seat < std::ssize(m_info->userList); ++seat) {
    if (m_info->userList[seat]) m_user_info_list.emplace_back(seat, *m_info->userList[seat]);
  }
  if (m_observer_camerapos_index) {
    const auto found = std::ranges::find(m_user_info_list, PosIndex, &std::pair<int, User>::first);
    m_observer_camerapos_index =
        found == m_user_info_list.end() ? -1 : static_cast<int>(found - m_user_info_list.begin());
  }
  return m_user_info_list;
}

// For an observer, each call gives the next occupied seat.
int HoldemMultiHandler::GetCameraIndex_Observer() {
  if (!IsObserverPlayer()) return PosIndex;
  const std::vector<std::pair<int, User>>& seats = User_Info_List();
  if (seats.empty()) return PosIndex;
  int position = 0;
  if (!m_observer_camerapos_index) {
    const auto found = std::ranges::find(seats, PosIndex, &std::pair<int, User>::first);
    position = found == seats.end() ? -1 : static_cast<int>(found - seats.begin());
  } else {
    position = *m_observer_camerapos_index + 1;
  }
  if (position < 0 || position >= std::ssize(seats)) position = 0;
  m_observer_camerapos_index = position;
  return seats[position].first;
}

// The desktop keys of the table, once its canvas and betting bar are there.
void HoldemMultiHandler::SetKeyBind() {
  if (Config::BRINDLE_BUILD()) return;
  bettingUI = m_holdemCanvas ? m_holdemCanvas->tableGameBettingUI() : nullptr;
  bet = m_holdemCanvas ? m_holdemCanvas->tableGameBet() : nullptr;
  sidePanel = SidePanel::Instance();
  inputHandler = Object()->GetOrAddComponent<InputHandler>();
  if (GameMaster::IsTournamentScene()) {
    receiver = std::make_unique<TournamentReceiver>(this, bettingUI, bet,
                                                    m_holdemCanvas ? m_holdemCanvas->tournamentIngameUI() : nullptr);
  } else {
    receiver = std::make_unique<HoldemReceiver>(this, bettingUI, bet);
  }
  uiReceiver = std::make_unique<UIManagerReceiver>(*GameUIManager::Instance());
  popupReceiver = std::make_unique<UIManagerReceiver>(*PopupManager::Instance());
  // The chat key opens the chat of the lobby's side panel, as its button does.
  sideUIReceiver = sidePanel ? std::make_unique<UIManagerReceiver>(*sidePanel) : nullptr;
  // The step keys count in minimums; a slider without one takes no steps.
  betSliderFocus = [chips = bet]() -> std::optional<FocusInfo> {
    const Ref<BettingSlider> slider = chips ? chips->GetBettingSlider() : nullptr;
    if (!slider || slider->GetMinBetValue() <= 0) return std::nullopt;
    const double least = slider->GetMinBetValue().ToDouble();
    return FocusInfo{static_cast<int>(slider->GetCurValue().ToDouble() / least - 1), 0,
                     static_cast<int>(slider->GetMaxBetValue().ToDouble() / least)};
  };
  // The closet opens as the menu opens it, with the player's avatar, and tells the player when it is still to come.
  const auto openCloset = [] {
    PushLobbyScreen(GAME_UI_MODE::UI_ClosetMount, {GameMaster::Instance()->playerParts, GAME_UI_TYPE::MAIN_MENU});
  };
  BindHoldemKeys(*inputHandler, {.table = receiver.get(),
                                 .so = so,
                                 .betSliderFocus = betSliderFocus,
                                 .screens = uiReceiver.get(),
                                 .popups = popupReceiver.get(),
                                 .sidePanel = sideUIReceiver.get(),
                                 .sideButtonToggle = sidePanel ? sidePanel->GetSideButtonToggle() : nullptr,
                                 .openCloset = {this, openCloset}});
}

}  // namespace quellin
