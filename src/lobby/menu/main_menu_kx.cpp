/*
 * Switches the lobby's menu between its layouts for home, street, tables, slots, closet and
 * ranking, mostly by turning optional scene objects on or off. Home also requests a one-hour
 * window of tournaments, and the reply goes through EarliestNotice to a royal and a special card,
 * each made once and refilled. OnChangeResolution stores in m_lobbyCharacterShowCheck whether the
 * avatar's picture fits, and the home, closet and ranking layouts read it. A panel that gave way
 * to another screen comes back through ShowHomePanel, which acts in the home scene only. Brindle
 * builds take the same paths with a banner column in place of that panel.
 */
#include "lobby/menu/main_menu_kx.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "core/time/switching_date_time_manager.h"
#include "core/time/time_manager.h"
#include "data/assets/resource_table.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/render/3d/camera_view.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "lobby/lobby_kinds.h"
#include "lobby/lobby_screens.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/special_tournament_notice.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/profile_bar/bottom_notice_area.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/tournament.h"
#include "net/http/web_executer.h"
#include "profile/settings/setting_panel.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_type.h"
#include "tournament/tournament_event_banner.h"
#include "ui/boards/message_boards.h"
#include "ui/boards/message_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/views/package_banner_scroll.h"
#include "wallet/wallet.h"
#include "world/cameras/home_camera.h"
#include "world/cameras/player_cameras.h"

namespace quellin {
namespace {

using TOURNAMENT_TYPE = TournamentData::TOURNAMENT_TYPE;
using SideType = UISideButtonStateTableScriptData::TYPE;

// Width-to-height limits for the avatar's picture, rising from SHOW through SCALE to MOVE;
// PlaceLobbyCharacter relies on that order. A 4:3 screen (1.33) is below them all, 16:10 (1.6)
// lies between SHOW and SCALE, and 16:9 (1.78) between SCALE and MOVE.
constexpr float MOVE_LOBBY_CHARACTER_RATIO = 1.84f;
constexpr float SHOW_LOBBY_CHARACTER_RATIO = 1.55f;
constexpr float SCALE_LOBBY_CHARACTER_RATIO = 1.61f;

Ref<GameMaster> Master() { return GameMaster::Instance(); }
bool AtHome() { return SceneManager::Instance()->CurrentSceneType() == SceneType::Home; }

}  // namespace

REGISTER_COMPONENT(MainMenu_KX);

// The earliest of that type that is still open to entry, paid in the default coin; ties keep the reply's order.
const TournamentData* MainMenu_KX::EarliestNotice(const std::vector<TournamentData>& list, TOURNAMENT_TYPE type,
                                                  int defaultCoin, DateTime now) {
  // Points into the caller's list, so the result is good only as long as that list is alive.
  const TournamentData* earliest = nullptr;
  for (const TournamentData& tournament : list) {
    if (tournament.GetMainPrizeSeq() != defaultCoin || tournament.Type() != type) continue;
    // Entry closes at enterTime itself: a tournament whose enterTime equals now is already
    // skipped.
    if (!(tournament.enterTime > now) || tournament.IsSitAndGo()) continue;
    if (!earliest || tournament.startTime < earliest->startTime) earliest = &tournament;
  }
  return earliest;
}

// Too narrow a screen leaves offset and scale at their defaults, since no picture is placed.
// Otherwise 16:9 (1.78) gives offset -400 and scale 1, 16:10 (1.6) gives -310 and 1.15, and a
// ratio of 2.0 gives -480 and 1.
MainMenu_KX::LobbyCharacterPlace MainMenu_KX::PlaceLobbyCharacter(float ratio) {
  if (ratio < SHOW_LOBBY_CHARACTER_RATIO) return {.shown = false, .schedulerScale = 0.7f};
  LobbyCharacterPlace place{.shown = true, .schedulerScale = 0.8f};
  // Tested from the widest limit down, so the first match wins; -360 is left for a ratio of
  // exactly 1.55, because anything smaller has already returned.
  place.offset = ratio >= MOVE_LOBBY_CHARACTER_RATIO    ? -480
                 : ratio >= SCALE_LOBBY_CHARACTER_RATIO ? -400
                 : ratio > SHOW_LOBBY_CHARACTER_RATIO   ? -310
                                                        : -360;
  place.scale = ratio < SCALE_LOBBY_CHARACTER_RATIO ? 1.15f : 1.0f;
  return place;
}

void MainMenu_KX::Describe(Fields& fields) {
  MainMenu::Describe(fields);
  // Any of these may be missing from the scene, so code that uses one directly tests it for null
  // first, and the plain on and off switches go through SafeActive.
  OPTIONAL_FIELDS(backgroundImage_KX, m_tournamentSchedulerButton, m_bottomNoticeArea, m_tournamentNoticeParent,
                  m_tableGameOpenNotice, gameMenu, TimerText, m_tournametGraphic_IOS, m_tournametGraphic,
                  m_lobbyPlayerCameraImage, m_baccaratTestButton, m_lobbySlotButton, m_bannerBRINDLE, m_lobbyClockPlace,
                  m_tableClockPlace, m_tournamentEventBanner, m_tournametTimerText, m_tableCountText,
                  m_tablegamePeopleCountText, m_packageBanner);
  fields.Action("OnClickTournamentScheduler", &MainMenu_KX::OnClickTournamentScheduler);
  fields.Action("OnClickTableGamePanel", &MainMenu_KX::OnClickTableGamePanel);
  fields.Action("OnClickHouseRuleGameList", &MainMenu_KX::OnClickHouseRuleGameList);
  fields.Action("OnClickKXPBanner", &MainMenu_KX::OnClickKXPBanner);
}

void MainMenu_KX::OnStarted() {
  MainMenu::OnStarted();
  GameUIManager::GetInstance()->AddDeviceActionObject(this, false);
  GameUtil::SafeActive(m_tournametGraphic_IOS, Config::APPLE_PLATFORM_KX());
  GameUtil::SafeActive(m_tournametGraphic, !Config::APPLE_PLATFORM_KX());
  if (Config::BRINDLE_BUILD()) GameUtil::SafeActive(m_bannerBRINDLE, true);
  RequestRoom();
  FirstJoinGame();
  // Registered for the reply's type instead of being passed along with a request, as
  // ReceiveHomeTournaments is.
  Master()->webExecuter->AddNetworkResponse<TournamentGetListResponse>({this, &MainMenu_KX::Receive_GetTournamentList});
  if (m_lobbyPlayerCameraImage) {
    const Ref<CharacterParts> player = Master()->playerParts;
    // The picture shows what the avatar's lobby camera sees; FitLobbyCamera turns and zooms that
    // same camera. With no avatar at this point the view keeps the camera it has.
    if (const Ref<CameraView> view = m_lobbyPlayerCameraImage->GetComponent<CameraView>();
        view && player && player->playerCameras) {
      view->SetCamera(player->playerCameras->lobbyCamera);
    }
  }
}

// A player who has just registered sees the settings first.
void MainMenu_KX::FirstJoinGame() {
  // A missing key reads as 0, so only an explicit 1 opens the settings. The flag is cleared before
  // the screen is pushed, so a refused push is not tried again on the next start.
  if (PlayerPrefs::GetInt(PlayerPrefs::Key::FIRST_REGISTER, 0) != 1) return;
  PlayerPrefs::SetInt(PlayerPrefs::Key::FIRST_REGISTER, 0);
  Start(CoOpenSettings({SettingPanel::WindowKind::Other, 0.0f}));
}

// At home. Home's panel at the right, which stays through the screens pushed over home, would stand over the
// settings; it makes way until home is back on top.
Routine MainMenu_KX::CoOpenSettings(Parameters parameters) {
  const auto current = [](GAME_UI_MODE mode) { return GameUIManager::GetInstance()->IsCurrentUISequence(mode); };
  if (!PushLobbyScreen(GAME_UI_MODE::SettingPanel, parameters)) co_return;
  // The pushed screen may not be on top yet. Without this wait the next one could end at once,
  // with home still current, and bring the panel back over the settings.
  co_await Until([current] { return !current(GAME_UI_MODE::UI_Main); });
  sidePanel->CloseCurrentPanel();
  co_await Until([current] { return current(GAME_UI_MODE::UI_Main); });
  // Does nothing if the player has left the home scene in the meantime.
  ShowHomePanel();
}

void MainMenu_KX::OnEnable() {
  // Paired with the removal in OnDisable, so a disabled menu gets no ticks.
  TimeManager::Instance()->ActionSafeAdd(TimeActionType::Every_Seconds, {this, &MainMenu_KX::TimerShow});
  // The shared tick may be most of a second away: until then the clock would show its placeholder.
  TimerShow(0);
}

void MainMenu_KX::OnDisable() {
  // Checked first because the menu can be disabled when no time manager exists, as at shutdown,
  // and none should be called up just to remove a handler.
  if (TimeManager::IsCreateInstance()) {
    TimeManager::Instance()->ActionRemove(TimeActionType::Every_Seconds, {this, &MainMenu_KX::TimerShow});
  }
}

// The tick's argument is not used; the text comes from the clock manager, which is why OnEnable
// can pass 0.
void MainMenu_KX::TimerShow(int) {
  if (TimerText) TimerText->SetText(SwitchingDateTimeManager::Instance()->GetCurrentTimeToString());
}

// Moves the one clock to another parent instead of keeping two. Keep::Local holds its local
// placement, so it lands where the new parent stands; without a place it stays put.
void MainMenu_KX::PlaceClock(bool atTable) {
  const Ref<SceneObject> place = atTable ? m_tableClockPlace : m_lobbyClockPlace;
  if (TimerText && place) TimerText->Object()->SetParent(place, Keep::Local);
}

// Layouts

void MainMenu_KX::SetForHome() {
  PlaceClock(false);
  GameUtil::SafeActive(m_baccaratTestButton, false);
  GameUtil::SafeActive(backgroundImage_KX, true);
  // Uses the result of the last OnChangeResolution; until the first one the picture stays off.
  GameUtil::SafeActive(m_lobbyPlayerCameraImage, m_lobbyCharacterShowCheck);
  MainMenu::SetForHome();
  sidePanel->InitSideMenu(SideType::Home);
  // Comes after InitSideMenu, so the panel opens within home's own side menu. A Brindle build
  // opens none here and shows its column instead.
  if (!Config::BRINDLE_BUILD()) sidePanel->OnClickSideMenu(SidePanelType::SupportGamePanel);
  SetHome_WN();
  GameUtil::SafeActive(m_tournamentSchedulerButton, !Config::BRINDLE_BUILD());
  GameUtil::SafeActive(m_tableGameOpenNotice, true);
  // The tournaments' cards are home's, as the game tiles are: the other places hide them, where their own buttons
  // stand (the floor's below the wallet on a wide screen), and a card set there waits for home.
  GameUtil::SafeActive(m_tournamentNoticeParent, true);
  SetLobbySlotButton(!Config::BRINDLE_BUILD());
  if (m_bottomNoticeArea) {
    m_bottomNoticeArea->SetActive(!Config::BRINDLE_BUILD());
    m_bottomNoticeArea->Init();
  }
  GameUtil::SafeActive(gameMenu, false);
  // Reset here and on the street; the table and slot layouts do not touch the flag themselves.
  GameData::Instance()->isBBState = false;
  const DateTime now = DateTime::UtcNow();
  // Asks for one hour from now: at 12:00 the window is 12:00 to 13:00. The cards keep their
  // earlier state until ReceiveHomeTournaments gets the reply.
  Master()->webExecuter->Request(
      TournamentGetListByTime{
          .startTime = RouteTime(now), .endTime = RouteTime(now + TimeSpan::FromHours(1)), .page = 0, .count = 0},
      {this, &MainMenu_KX::ReceiveHomeTournaments}, {.wating = true});
  BannerInit_BRINDLE();
}

void MainMenu_KX::SetForStreet() {
  PlaceClock(false);
  GameUtil::SafeActive(backgroundImage_KX, false);
  GameUtil::SafeActive(m_lobbyPlayerCameraImage, false);
  GameUtil::SafeActive(m_baccaratTestButton, false);
  MainMenu::SetForStreet();
  const SceneType scene = SceneManager::Instance()->CurrentSceneType();
  // The third floor has a side menu of its own; the other street scenes share one.
  sidePanel->InitSideMenu(scene == SceneType::Indoor_KX_3F ? SideType::Street_T : SideType::Street);
  // On these three indoor floors the message board takes the rectangle used at home; for other
  // scenes nothing is set here.
  if (IsOneOf(scene, {SceneType::Indoor_KX_1F, SceneType::Indoor_KX_2F, SceneType::Indoor_KX_3F})) {
    MessageManager::Instance()->SetMessageBoardRect(MessageBoardBase::SceneType::HOME);
  }
  GameUtil::SafeActive(m_tournamentSchedulerButton, false);
  GameUtil::SafeActive(m_bottomNoticeArea, false);
  GameUtil::SafeActive(gameMenu, false);
  GameUtil::SafeActive(m_tableGameOpenNotice, false);
  GameUtil::SafeActive(m_tournamentNoticeParent, false);
  SetLobbySlotButton(false);
  SetStreet_WN();
  GameData::Instance()->isBBState = false;
}

void MainMenu_KX::SetForTableGame(Background::GameType type) {
  // Of the layouts, this is the one that moves the clock to its table place and turns gameMenu on.
  PlaceClock(true);
  GameUtil::SafeActive(backgroundImage_KX, false);
  GameUtil::SafeActive(m_lobbyPlayerCameraImage, false);
  GameUtil::SafeActive(m_baccaratTestButton, false);
  MainMenu::SetForTableGame(type);
  sidePanel->InitSideMenu(SideType::TableGame);
  GameUtil::SafeActive(m_tournamentSchedulerButton, false);
  GameUtil::SafeActive(m_bottomNoticeArea, false);
  GameUtil::SafeActive(gameMenu, true);
  GameUtil::SafeActive(m_tableGameOpenNotice, false);
  GameUtil::SafeActive(m_tournamentNoticeParent, false);
  SetLobbySlotButton(false);
  SetTableGame_WN();
}

void MainMenu_KX::SetForSlot() {
  PlaceClock(false);
  MainMenu::SetForSlot();
  sidePanel->InitSideMenu(SideType::Slot);
  GameUtil::SafeActive(backgroundImage_KX, false);
  GameUtil::SafeActive(m_lobbyPlayerCameraImage, false);
  GameUtil::SafeActive(m_tournamentSchedulerButton, false);
  GameUtil::SafeActive(m_bottomNoticeArea, false);
  GameUtil::SafeActive(m_baccaratTestButton, false);
  // Only the tables keep the game menu, and no layout but home's keeps the game tiles over the scene.
  GameUtil::SafeActive(gameMenu, false);
  GameUtil::SafeActive(m_tableGameOpenNotice, false);
  GameUtil::SafeActive(m_tournamentNoticeParent, false);
  SetLobbySlotButton(false);
  SetSlot_WN();
}

// isClose is true when the closet closes, so home's objects follow it directly. The base switch
// runs in any scene, but the rest is for home, since the other layouts keep these objects off.
void MainMenu_KX::SetForClosetMount(bool isClose) {
  MainMenu::SetForClosetMount(isClose);
  if (!AtHome()) return;
  GameUtil::SafeActive(backgroundImage_KX, isClose);
  GameUtil::SafeActive(m_lobbyPlayerCameraImage, isClose && m_lobbyCharacterShowCheck);
  GameUtil::SafeActive(m_baccaratTestButton, false);
  if (const Ref<CharacterParts> player = Master()->playerParts) {
    if (isClose) {
      player->HideFittingRoom();
    } else {
      player->ShowFittingRoom();
    }
  }
  GameUtil::SafeActive(m_tournamentSchedulerButton, isClose && !Config::BRINDLE_BUILD());
  GameUtil::SafeActive(m_bottomNoticeArea, isClose);
  SetLobbySlotButton(isClose && !Config::BRINDLE_BUILD());
  SetClosetMount_WN(isClose);
}

void MainMenu_KX::SetForRanking(bool isClose) {
  // In a world scene the stick stays on whichever way the ranking goes. Elsewhere the go menu and
  // the stick are opposites: closing the ranking activates the menu and hides the stick.
  if (Master()->isWorldScene()) {
    GameUtil::SafeActive(sightStick, true);
  } else {
    goButton->ActiveMenu(isClose);
    GameUtil::SafeActive(sightStick, !isClose);
  }
  if (!AtHome()) return;
  GameUtil::SafeActive(backgroundImage_KX, isClose);
  GameUtil::SafeActive(m_lobbyPlayerCameraImage, isClose && m_lobbyCharacterShowCheck);
  GameUtil::SafeActive(m_baccaratTestButton, false);
  GameUtil::SafeActive(m_tournamentSchedulerButton, isClose && !Config::BRINDLE_BUILD());
  GameUtil::SafeActive(m_bottomNoticeArea, isClose);
  SetLobbySlotButton(isClose && !Config::BRINDLE_BUILD());
  // Hides the Brindle column on closing too; it is ShowHomePanel that turns it on again.
  SetRanking_WN();
}

void MainMenu_KX::SetLobbySlotButton(bool isActive) {
  const Ref<GameMaster> master = Master();
  // An agent without slots hides the button even when the layout wants it. agentSlot counts only
  // if hasAgent is set: with both false the button shows, with hasAgent true and agentSlot false
  // it does not.
  GameUtil::SafeActive(m_lobbySlotButton, isActive && !(master->hasAgent && !master->agentSlot));
}

Routine MainMenu_KX::CoOpenClosetMount() {
  // Closed before the closet is asked for, so the case where the closet does not open has to
  // restore the panel below.
  if (AtHome()) sidePanel->CloseCurrentPanel();
  co_await MainMenu::CoOpenClosetMount();
  // The closet's closing brings the panel back; a closet that did not open (one that is coming soon, or a click too
  // soon after another) never closes. The panel comes back once its note is read, and only on this visit home.
  if (GameUIManager::GetInstance()->IsHaveGameSequence(GAME_UI_MODE::UI_ClosetMount)) co_return;
  // Leaving home ends the wait as well, so the routine does not linger behind a popup in another
  // scene; ShowHomePanel then does nothing.
  co_await Until([] { return !AtHome() || !PopupManager::Instance()->IsPopupVisible(); });
  ShowHomePanel();
}

// The base's open routine, as the closet expects: it toggles the closet's screen shut.
Routine MainMenu_KX::CoCloseClosetMount(GAME_UI_TYPE) {
  co_await MainMenu::CoOpenClosetMount();
  ShowHomePanel();
}

Routine MainMenu_KX::CoCloseRanking() {
  // As with the closet, the routine that opens the ranking also serves to close it, and the panel
  // returns only after it has finished.
  co_await MainMenu::CoOpenRanking();
  ShowHomePanel();
}

// What home shows at the right once another screen has gone: the Brindle edition's column, or the continue panel.
void MainMenu_KX::ShowHomePanel() {
  // Callers may have waited across frames, so the scene can have changed since they began.
  if (!AtHome()) return;
  if (Config::BRINDLE_BUILD()) return GameUtil::SafeActive(m_bannerBRINDLE, true);
  sidePanel->OnClickSideMenu(SidePanelType::SupportGamePanel);
}

void MainMenu_KX::OnChangeResolution(const ResolutionInfo& device) {
  // A height of 0 gives ratio 0, which counts as too narrow, instead of a division by zero.
  const float ratio = device.resolution.y > 0 ? device.resolution.x / device.resolution.y : 0;
  const LobbyCharacterPlace place = PlaceLobbyCharacter(ratio);
  // Stored even away from home, so that SetForHome and the closing of the closet or ranking can
  // decide later without a new resolution event.
  m_lobbyCharacterShowCheck = place.shown;
  if (m_tournamentSchedulerButton) m_tournamentSchedulerButton->SetLocalScale(Vec3(place.schedulerScale));
  if (!m_lobbyPlayerCameraImage) return;
  const bool home = AtHome();
  m_lobbyPlayerCameraImage->SetActive(place.shown && home);
  if (!place.shown) return;
  const Ref<RectTransform> picture = m_lobbyPlayerCameraImage->Rectangle();
  const Ref<RectTransform> scheduler = m_tournamentSchedulerButton ? m_tournamentSchedulerButton->Rectangle() : nullptr;
  if (picture && scheduler) {
    // The x is derived from the scheduler button and the y is kept. With the button at x 900, a
    // 16:9 screen puts the picture at 900 - 400 = 500.
    picture->SetAnchoredPosition({scheduler->AnchoredPosition().x + place.offset, picture->AnchoredPosition().y});
  }
  m_lobbyPlayerCameraImage->SetLocalScale(Vec3(place.scale));
}

// The picture shows the avatar as home's view of the lounge would show a body standing on the floor where the
// avatar's feet are shown: the lobby camera stands from the avatar as high as home's view stands over the floor, and
// sees from the picture's top to its bottom what home's view sees between those rows of the screen. Where the
// picture stands on the screen, and how much of the room home's view shows, both follow the screen's shape, so this
// is done again each frame.
void MainMenu_KX::FitLobbyCamera() {
  // Called from OnLateUpdate, so a hidden picture ends the work here, before any geometry is
  // computed.
  if (!m_lobbyPlayerCameraImage || !m_lobbyPlayerCameraImage->IsActiveInHierarchy() || !homeCamera) return;
  const Ref<Camera> home = homeCamera->homeCameraBase;
  const Ref<Viewpoint> view = (*homeCamera)[HomeCamera::CameraType::Home];
  const Ref<CharacterParts> player = Master()->playerParts;
  if (!home || !view || !player || !player->playerCameras || !player->playerCameras->lobbyCamera) return;
  const Ref<Camera> lobby = player->playerCameras->lobbyCamera;
  const Ref<RectTransform> picture = m_lobbyPlayerCameraImage->Rectangle();
  const Rect shown = picture ? Pointer::ScreenRect(*picture) : Rect{};
  const Rect screen = home->PixelRect();
  if (shown.size.y <= 0 || screen.size.y <= 0) return;
  // Home's view as it is when its own viewpoint is live, also while the rig blends towards another.
  const float widening =
      std::tan(glm::radians(home->VerticalFieldOfView() / 2)) / std::tan(glm::radians(home->fieldOfView / 2));
  const float halfHeight = std::tan(glm::radians(view->fieldOfView / 2)) * widening;
  // Rows run from -1 at the bottom through 0 at the centre to 1 at the top. With halfHeight 0.5, a
  // row three quarters up gives (1.5 - 1) * 0.5 = 0.25, about 14 degrees above the axis.
  const auto above = [&](float row) {  // the angle above home's axis at which it sees that row
    return std::atan((2 * (row - screen.min.y) / screen.size.y - 1) * halfHeight);
  };
  const float top = above(shown.Max().y), bottom = above(shown.min.y);
  // Home's own downward tilt, less the middle of the two angles, which count upwards. A tilt of 10
  // degrees with a picture from 15 above to 20 below gives 10 + 2.5 = 12.5 degrees down. The clamp
  // keeps rounding from handing asin a value outside -1 to 1, which would yield NaN.
  const float down = std::asin(std::clamp(-view->Object()->Forward().y, -1.f, 1.f)) - (top + bottom) / 2;
  // Only the heading of the lobby camera is kept, flattened to the floor. A camera pointing
  // straight up or down has none, and normalizing it would divide by nearly zero, so it is then
  // left as it was.
  Vec3 ahead = lobby->Object()->Forward();
  ahead.y = 0;
  if (glm::length(ahead) < 1e-4f) return;
  // The cosine and sine of one angle on two perpendicular unit vectors give a unit vector, tilted
  // down by exactly that angle.
  ahead = glm::normalize(ahead) * std::cos(down) - kUp * std::sin(down);
  // The whole span between the two rows: 15 above to 20 below makes 35 degrees.
  lobby->fieldOfView = glm::degrees(top - bottom);
  lobby->Object()->SetRotation(LookRotation(ahead));
}

// The back key goes to the first taker in this order: an open go menu, the base menu when no game
// is running, the exit button, or a popup in its place while a game's result is playing.
void MainMenu_KX::ActionAndroidBackkey() {
  // Null while the program quits, when the key is ignored.
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  if (goButton->IsShowMenu()) return goButton->OnClickGoButton();
  const Ref<Background> background = master->background;
  if (!background || !background->IsInGame()) return MainMenu::ActionAndroidBackkey();
  if (!GameData::Instance()->isGameResultPlaying) return goButton->OnClickExitButton(false);
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::DisableReserveCancel);
}

// Tournament notices

void MainMenu_KX::ReceiveHomeTournaments(const TournamentGetListByTimeResponse& response) {
  // A failed request reports its error and leaves the cards as they are.
  if (!response.IsDone()) {
    PopupManager::Instance()->ShowPopupError("Tournament/GetListByTime", response.error);
    return;
  }
  // Both cards are hidden first because ShowEarliestNotices leaves a type without a candidate
  // alone; otherwise the card of a tournament no longer in the reply would stay up.
  SetTournamentNotice(TOURNAMENT_TYPE::Royal, nullptr);
  SetTournamentNotice(TOURNAMENT_TYPE::Special, nullptr);
  ShowEarliestNotices(response.s_l);
  if (!response.s_l.empty()) {
    const int coin = Master()->wallet->GetDefaultCoin().coinSeq;
    const DateTime now = DateTime::UtcNow();
    // The first argument is the head of l, while the other two are picked from s_l. All point into
    // the response and are used only within this call.
    TournamentDataInit_BRINDLE(response.l.empty() ? nullptr : &response.l.front(),
                               EarliestNotice(response.s_l, TOURNAMENT_TYPE::Royal, coin, now),
                               EarliestNotice(response.s_l, TOURNAMENT_TYPE::Special, coin, now));
  }
  KeepOpeningNoticeOnTop();
}

void MainMenu_KX::TournamentDataInit_BRINDLE(const TournamentData* tournamentData, const TournamentData*,
                                             const TournamentData*) {
  if (!Config::BRINDLE_BUILD()) return;
  GameUtil::SafeActive(m_tournamentNoticeParent, false);
  if (m_tournametTimerText) {
    std::string left = "--:--";
    if (tournamentData) {
      const TimeSpan span = tournamentData->enterTime - DateTime::UtcNow();
      // TotalHours does not wrap at a day, and minutes take two digits: 26 hours 5 minutes shows
      // as 26:05. Without a tournament the dashes stay.
      left = fmt::format("{}:{:02}", static_cast<int>(span.TotalHours()), span.Minutes());
    }
    m_tournametTimerText->SetText(left);
  }
  if (m_tournamentEventBanner) m_tournamentEventBanner->UpdateBannerItem({});
}

void MainMenu_KX::BannerInit_BRINDLE() {
  if (!Config::BRINDLE_BUILD()) return;
  m_roomInfos.clear();
  // The counts need the bet rules, so ShowTableCounts_BRINDLE writes them once this request calls
  // back; the packages are filled in without waiting for it.
  GameData::Instance()->RequsetBettingRule2({this, &MainMenu_KX::ShowTableCounts_BRINDLE});
  PackageBannerInit_BRINDLE();
}

void MainMenu_KX::PackageBannerInit_BRINDLE() {
  if (Config::BRINDLE_BUILD() && m_packageBanner)
    m_packageBanner->UpdateBannerItem(PackageBannerScroll::PackagesOnSale());
}

void MainMenu_KX::ShowTableCounts_BRINDLE() {
  const GameData& join = *GameData::Instance();
  // Cleared again so that a repeated callback does not append the levels twice.
  m_roomInfos.clear();
  int tables = 0, people = 0;
  for (BetRule2ScriptData& rule : join.BetRuleScript.GetRoomList(mainMenuProfile->houseKind)) {
    // A level missing from a dictionary adds nothing: counts of 3, none and 2 make 5 tables. find
    // also leaves the dictionary unchanged, as the const reference demands.
    if (const auto count = join.BetRuleTableCountDict.find(rule.id); count != join.BetRuleTableCountDict.end())
      tables += count->second;
    if (const auto count = join.BetRulePeopleCountDict.find(rule.id); count != join.BetRulePeopleCountDict.end())
      people += count->second;
    // Has to come last in the loop, since the rule is moved from and its id is read above.
    m_roomInfos.emplace_back(std::move(rule));
  }
  if (m_tableCountText) m_tableCountText->SetText(std::to_string(tables));
  if (m_tablegamePeopleCountText) m_tablegamePeopleCountText->SetText(std::to_string(people));
}

void MainMenu_KX::SetHome_WN() {
  if (Config::BRINDLE_BUILD()) GameUtil::SafeActive(m_bannerBRINDLE, true);
}

void MainMenu_KX::HideBanner_WN() {
  if (Config::BRINDLE_BUILD()) GameUtil::SafeActive(m_bannerBRINDLE, false);
}

void MainMenu_KX::SetClosetMount_WN(bool isClose) {
  if (!Config::BRINDLE_BUILD()) return;
  // Off both when the closet opens and when it closes; ShowHomePanel turns the column on again.
  GameUtil::SafeActive(m_bannerBRINDLE, false);
  GameUtil::SafeActive(Master()->playerParts, isClose);
}

void MainMenu_KX::Receive_GetTournamentList(const TournamentGetListResponse& response) {
  // Unlike in ReceiveHomeTournaments, a failed or empty reply is dropped in silence and the cards
  // stay.
  if (!response.IsDone() || response.s_l.empty()) return;
  ShowEarliestNotices(response.s_l);
}

// A type without a candidate keeps its notice.
void MainMenu_KX::ShowEarliestNotices(const std::vector<TournamentData>& specials) {
  const int coin = Master()->wallet->GetDefaultCoin().coinSeq;
  // Taken once, so both types are judged against the same moment.
  const DateTime now = DateTime::UtcNow();
  for (const TOURNAMENT_TYPE type : {TOURNAMENT_TYPE::Royal, TOURNAMENT_TYPE::Special}) {
    if (const TournamentData* earliest = EarliestNotice(specials, type, coin, now)) SetTournamentNotice(type, earliest);
  }
}

Ref<SpecialTournamentNotice> MainMenu_KX::GetSpecialTournamentNotice() {
  // The result is kept, so later calls refill one card. If the parent is missing nothing is kept,
  // and the next call tries again.
  if (!m_specialTournamentNotice) m_specialTournamentNotice = MakeTournamentNotice();
  return m_specialTournamentNotice;
}

Ref<SpecialTournamentNotice> MainMenu_KX::GetRoyalTournamentNotice() {
  if (!m_royalTournamentNotice) m_royalTournamentNotice = MakeTournamentNotice();
  return m_royalTournamentNotice;
}

Ref<SpecialTournamentNotice> MainMenu_KX::MakeTournamentNotice() const {
  if (!m_tournamentNoticeParent) return nullptr;
  return ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<SpecialTournamentNotice>(
      ResourceType::OpenTournamentNotice, m_tournamentNoticeParent);
}

void MainMenu_KX::SetTournamentNotice(TOURNAMENT_TYPE type, const TournamentData* data) {
  // Even hiding with null makes the card if it does not exist yet.
  const Ref<SpecialTournamentNotice> notice =
      type == TOURNAMENT_TYPE::Special ? GetSpecialTournamentNotice() : GetRoyalTournamentNotice();
  if (notice) {
    // Off first, which is all that null data needs; Init turns the card on again itself.
    notice->Object()->SetActive(false);
    if (data) notice->Init(*data);
  }
  KeepOpeningNoticeOnTop();
}

void MainMenu_KX::KeepOpeningNoticeOnTop() {
  // The order matters when the two share a parent: the slot button is moved last and so ends above
  // the open notice.
  if (m_tableGameOpenNotice) m_tableGameOpenNotice->SetAsLastSibling();
  if (m_lobbySlotButton) m_lobbySlotButton->SetAsLastSibling();
}

// Buttons

void MainMenu_KX::OnClickTournamentScheduler() { PushLobbyScreen(GAME_UI_MODE::UI_TournamentScheduler); }

void MainMenu_KX::OnClickHouseRuleGameList() {
  PushLobbyScreen(GAME_UI_MODE::UI_HouseRuleGameList, {LobbyGameType::Holdem});
}

void MainMenu_KX::OnClickTableGamePanel() { ShowHoldemPanel({mainMenuProfile->houseKind}); }

void MainMenu_KX::OnClickKXPBanner() { PushLobbyScreen(GAME_UI_MODE::NoticePanel, {0, 112}); }

void MainMenu_KX::OnClickTournamentBanner_BRINDLE() {
  if (Config::BRINDLE_BUILD()) ShowTournamentPanel({mainMenuProfile->houseKind});
}

// Picks the overload inherited through the header's using declaration, not the override above, so
// this call does not itself run the panel handling there.
void MainMenu_KX::OnClickPakcage_BRINDLE() { Start(CoOpenClosetMount(ClosetMountTab::Package)); }

}  // namespace quellin
