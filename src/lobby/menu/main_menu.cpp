/*
 * Fits the main screen to the place the player has arrived in, then runs the checks that go with
 * an arrival. SetUIByGameType is the way in: it picks one layout, and the layouts that show the
 * menu also switch off what they do not want, since parts left on by the previous place would
 * otherwise stay. StartWhenReady and InitWebGl put the menu on the screen stack as UI_Main, and
 * the stack then calls it back as a screen. The mini-map is loaded on first need and shared
 * through `m_minimap`, which is null until then.
 */
#include "lobby/menu/main_menu.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "avatar/mounts/mount_button.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/time/time_manager.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "data/stored_options.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/markup.h"
#include "events/event_scheduler.h"
#include "fx/sound_manager.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/profile_bar/bottom_banners.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/limit.h"
#include "net/http/routes/player.h"
#include "scenes/extra_contents.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_type.h"
#include "tournament/tournament_regist_guid.h"
#include "ui/boards/message_boards.h"
#include "ui/boards/message_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/special_popups.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "world/cameras/home_camera.h"
#include "world/cameras/player_cameras.h"
#include "world/panels/minimap_ui.h"

namespace quellin {
namespace {

using GameType = Background::GameType;
using GoType = UIGoButtonStateTableScriptData::TYPE;

SceneType CurrentScene() { return SceneManager::Instance()->CurrentSceneType(); }

Ref<GameMaster> Master() { return GameMaster::Instance(); }

// The player's answer to the play-time reminder; the reply is not read.
void SendRealityCheck(int hour, RealityCheckClickRequest::ClickKind clickKind) {
  const Ref<GameMaster> master = Master();
  master->SendWebPacket(RealityCheckClickRequest{.playHour = hour, .clickKind = clickKind},
                        {master, [](const auto&) {}}, {}, true);
}

}  // namespace

MainMenu::MainMenu() {
  IsProtected = true;
  IsRootUI = true;
}

// Null as long as there is no canvas, so code that may run early has to test the result.
Ref<MainMenu> MainMenu::Instance() {
  const Ref<MasterCanvas> canvas = MasterCanvas::Instance();
  return canvas ? canvas->mainMenu : nullptr;
}

void MainMenu::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  // The layouts use these four without a null test. The optional parts below go through SafeActive
  // or are tested first, and new code should keep to that split.
  REQUIRED_FIELDS(goButton, mainMenuProfile, sidePanel, bottomBanners);
  OPTIONAL_FIELDS(sightStick, moveStick, menuButtons, registTournament, extraContents, mountButton, m_contentBackground,
                  eventScheduler);
  fields.Action("OnClickSetting", &MainMenu::OnClickSetting);
  fields.Action("OnClickQuest", &MainMenu::OnClickQuest);
  fields.Action("OnClickTicket", &MainMenu::OnClickTicket);
  fields.Action("OnClickClub", &MainMenu::OnClickClub);
  fields.Action("OnClickEmotion", &MainMenu::OnClickEmotion);
  fields.Action("OnClickRanking", &MainMenu::OnClickRanking);
  // The cast fixes the signature to the one without arguments, which is what a button can call.
  fields.Action("OnClickCloset", static_cast<void (MainMenu::*)()>(&MainMenu::OnClickCloset));
  fields.Action("OnClickBtn_ShowFriends", &MainMenu::OnClickBtn_ShowFriends);
  fields.Action("OnClickBtn_ShowMail", &MainMenu::OnClickBtn_ShowMail);
  fields.Action("OnClickBtn_ShowProfileMainMenu", &MainMenu::OnClickBtn_ShowProfileMainMenu);
  fields.Action("OnClickBuyIn", &MainMenu::OnClickBuyIn);
  fields.Action("OnClickBtnDownload", &MainMenu::OnClickBtnDownload);
  fields.Action("ShowSlotPanel", &MainMenu::ShowSlotPanel);
  fields.Action("ShowBaccaraPanel", &MainMenu::ShowBaccaraPanel);
  fields.Action("ShowBlackjackPanel", &MainMenu::ShowBlackjackPanel);
  fields.Action("ShowMachinePanel", &MainMenu::ShowMachinePanel);
  fields.Action("Click_FriendsUI", &MainMenu::Click_FriendsUI);
}

// Start-up

void MainMenu::OnStart() { Start(StartWhenReady()); }

Routine MainMenu::StartWhenReady() {
  // The wait goes on while the master is absent as well as while it is not initialised; the steps
  // below use the game's shared data and must not run sooner.
  co_await Until([] {
    const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
    return master && master->InitGameMaster();
  });
  const Ref<GameUIManager> screens = GameUIManager::GetInstance();
  screens->PushSequence(Object(), GAME_UI_MODE::UI_Main, true);
  Object()->SetAsFirstSibling();
  GameData::Instance()->RequsetBettingRule2();
  Start(ReddotManager::Instance()->RequestReddotData());
  InitExtraContents();
  OnStarted();
}

void MainMenu::OnStarted() {}

void MainMenu::InitExtraContents() {
  // Remembers where the stick's first child rests, for ResetMoveStickPos to put it back there.
  // This has to happen before the player drags it, or the dragged position would become the rest
  // position.
  if (moveStick && moveStick->ChildCount() > 0) {
    if (const Ref<RectTransform> knob = moveStick->Children()[0]->Rectangle()) {
      _moveStickPosOrigin = knob->AnchoredPosition();
    }
  }
  if (!extraContents) return;
  extraContents->Init();
  extraContents->OnClickBtnDownload({this, &MainMenu::OnClickBtnDownload});
}

void MainMenu::OnDestroy() {
  GameUISequence::OnDestroy();
  if (extraContents) extraContents->Clear();
}

// Layouts

void MainMenu::SetUIByGameType(GameType type) {
  // The layout comes first and the checks after it, for they switch single offers on or off within
  // the parts that the layout has shown. An unlisted type hides the menu, but the checks still
  // run.
  Debug::Log("SetUIByGameType = {}", EnumName(type));
  switch (type) {
    case GameType::Home:
      PlayMainMenuBGM();
      SetForHome();
      break;
    case GameType::Street:
      SetForStreet();
      break;
    case GameType::Baccara:
    case GameType::BaccaraMulti:
    case GameType::BlackjackMulti:
    case GameType::HolemMulti:
      SetForTableGame(type);
      break;
    case GameType::Slot:
      SetForSlot();
      break;
    default:
      SetForHide();
      break;
  }
  // Called for every type, not just home: the false case is what takes the rakeback offers off the
  // screen after leaving home. CheckContinueGame works the same way for the street.
  CheckReceiveBuyinRakeback(type == GameType::Home);
  CheckContinueGame(type == GameType::Street);
  if (Config::BUILD() == Config::Build::DEBUG || Config::DOZODUR_BUILD()) CheckPlayTime(type);
  if (const Ref<CharacterParts> player = Master()->playerParts; player && player->playerCameras) {
    player->playerCameras->CheckCameraControl(type == GameType::Street);
  }
}

void MainMenu::HideWorldControls() {
  GameUtil::SafeActive(sightStick, false);
  GameUtil::SafeActive(moveStick, false);
}

void MainMenu::SetMountButton(bool shown) {
  if (!mountButton) return;
  mountButton->SetActive(shown);
  // The button is put back to its off state whether it is shown or hidden, so no state is carried
  // over from the last place.
  mountButton->ChangeButtonState(false);
}

void MainMenu::SetForHome() {
  SetActive(true);
  GameUtil::SafeActive(sightStick, false);
  // The pub scene uses the home layout but can be walked in, so it alone gets the move stick here,
  // and not on desktop.
  GameUtil::SafeActive(moveStick, !Config::IsDesktop() && CurrentScene() == SceneType::Indoor_Holdem_Pub_1);
  GameUtil::SafeActive(menuButtons, true);
  goButton->isShowMainMenu = true;
  // Opens the bars and the backdrop; InitButtons then fills the bars and settles the go button's
  // size.
  goButton->ActiveMenu(true);
  goButton->InitButtons(GoType::Home);
  GameUtil::SafeActive(m_contentBackground, false);
  // Made here for the floors, but home itself has no map: that of the last floor must not stay on the screen.
  GetMiniMap();
  HideMiniMap();
  SetMountButton(false);
  sidePanel->SetActive(true);
  // Skipped until the menu is on the screen stack, because a layout can be asked for before
  // StartWhenReady has pushed it.
  if (GameUIManager::GetInstance()->IsHaveGameSequence(GAME_UI_MODE::UI_Main)) CheckEventDate();
  bottomBanners->ActiveBanners(CurrentScene() != SceneType::Indoor_Holdem_Pub_1);
  MessageManager::Instance()->SetMessageBoardRect(MessageBoardBase::SceneType::HOME);
}

void MainMenu::SetForStreet() {
  SetActive(true);
  if (const Ref<CharacterParts> player = Master()->playerParts; player && player->playerCameras) {
    player->playerCameras->ShowFreeLookCamera();
  }
  // With no current screen the mode counts as None, and no backdrop is shown.
  const GAME_UI_MODE top = GameUIManager::GetInstance()->GetCurrentUISequence()
                               ? GameUIManager::GetInstance()->GetCurrentUISequence()->MyGameUIMode
                               : GAME_UI_MODE::None;
  // A ticket or machine screen may still be open on arrival in the street. The backdrop then stays
  // behind it and the move stick is held back, while the sight stick is shown in either case.
  const bool backdrop = top == GAME_UI_MODE::UI_Ticket || top == GAME_UI_MODE::UI_Machine;
  GameUtil::SafeActive(m_contentBackground, backdrop);
  GameUtil::SafeActive(sightStick, true);
  GameUtil::SafeActive(moveStick, !Config::IsDesktop() && !backdrop);
  // Returns the knob to its rest position, since a drag cut off by a change of scene could leave
  // it off centre.
  ResetMoveStickPos();
  goButton->ActiveBlankMenu(false);
  goButton->InitButtons(GoType::Street);
  // Only a background with a canvas for the map gets one. The other branch matters too: it removes
  // the map of the place before.
  if (Master()->background && Master()->background->minimapCanvas) {
    ShowMiniMap();
  } else {
    HideMiniMap();
  }
  const SceneType scene = CurrentScene();
  // The street layout is also used away from the two streets, where the mount button must not
  // appear.
  SetMountButton(IsOneOf(scene, {SceneType::Street_Main, SceneType::Street_Holdem_Pub}));
  sidePanel->SetActive(true);
  bottomBanners->ActiveBanners(false);
  MessageManager::Instance()->SetMessageBoardRect(MessageBoardBase::SceneType::WORLD);
}

void MainMenu::HideMiniMap() {
  // Uses the field and not GetMiniMap, so hiding a map that was never made does not load it.
  if (m_minimap) m_minimap->ActiveMinimap(false);
}

// The four table types share one layout, so the type is not used. The message board keeps the
// rectangle that the layout before it set.
void MainMenu::SetForTableGame(GameType) {
  SetActive(true);
  HideWorldControls();
  HideMiniMap();
  goButton->InitButtons(GoType::TableGame);
  GameUtil::SafeActive(m_contentBackground, false);
  sidePanel->SetActive(true);
  SetMountButton(false);
  bottomBanners->ActiveBanners(false);
}

void MainMenu::SetForSlot() {
  SetActive(true);
  HideWorldControls();
  HideMiniMap();
  goButton->isShowMainMenu = false;
  goButton->InitButtons(GoType::Slot);
  // Closed after InitButtons and not before: a row that hides the go button opens the menu through
  // SetGoButtonIcon, and this call has the last word.
  goButton->ActiveMenu(false);
  GameUtil::SafeActive(m_contentBackground, false);
  sidePanel->SetActive(true);
  SetMountButton(false);
  bottomBanners->ActiveBanners(false);
  MessageManager::Instance()->SetMessageBoardRect(MessageBoardBase::SceneType::SLOT);
}

void MainMenu::SetForHide() {
  sidePanel->Close();
  SetActive(false);
}

// In a world scene the sight stick simply comes back, whatever `isClose` says. Elsewhere closing
// opens the bars and hides the stick, and opening does the reverse.
void MainMenu::SetForClosetMount(bool isClose) {
  if (Master()->isWorldScene()) {
    GameUtil::SafeActive(sightStick, true);
    return;
  }
  if (const Ref<CharacterParts> player = Master()->playerParts) {
    // The character shows only while the closet is open outside a table scene: with `isClose` true
    // it is hidden, and with false at a table it is hidden as well.
    player->SetActive(!isClose && !GameMaster::isTableGameScene());
  }
  goButton->ActiveMenu(isClose);
  GameUtil::SafeActive(sightStick, !isClose);
}

void MainMenu::ClearPanel(bool isFast) {
  // The fast way resets the panel and is the one the go button takes; otherwise the panel closes
  // by its own Close.
  if (isFast) return sidePanel->ResetPanel();
  sidePanel->Close();
}

void MainMenu::ResetMoveStickPos() {
  if (!moveStick || moveStick->ChildCount() == 0) return;
  if (const Ref<RectTransform> knob = moveStick->Children()[0]->Rectangle())
    knob->SetAnchoredPosition(_moveStickPosOrigin);
}

void MainMenu::SetPlayerCamera() {
  if (homeCamera) homeCamera->ShowHomeCamera();
}

void MainMenu::PlayMainMenuBGM() {
  const Ref<Background> background = Master()->background;
  // The home music is not started over a running game, nor before there is a background to ask.
  if (!background || background->IsInGame()) return;
  const SOUND_TYPE type = Config::BRINDLE_BUILD() ? SOUND_TYPE::BGM_Home_Brindle : SOUND_TYPE::BGM_Home;
  // A build without data for this sound keeps whatever is playing. The clip is played from the
  // callback, once it has been loaded, and that callback is bound to the master instead of this
  // menu.
  if (const SoundData* sound = PersistentObjectManager::Instance()->GetSoundData(type)) {
    sound->GetAudioClipCallback<AudioClip>(
        {Master(), [](AssetRef<AudioClip> clip) { SoundManager::GetInstance()->PlayBGM(clip, true); }});
  }
}

Ref<MinimapUI> MainMenu::miniMap() const {
  // Does not load anything: a call before the first layout is logged and gets null. GetMiniMap is
  // the one that makes the map.
  if (!m_minimap) Debug::LogError("MainMenu: the mini-map is made by the menu's first layout");
  return m_minimap;
}

Ref<MinimapUI> MainMenu::GetMiniMap() {
  // A load that gave null leaves the field empty, so the next call tries again.
  if (!m_minimap)
    m_minimap =
        ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<MinimapUI>(ResourceType::MiniMapPanel, Object());
  return m_minimap;
}

void MainMenu::ShowMiniMap() {
  if (!GetMiniMap()) return;
  m_minimap->ActiveMinimap(true);
  m_minimap->ActiveChannel(true);
}

// Checks of each arrival

void MainMenu::CheckEventDate() {
  // Under KX any open events are closed, and the schedule is not looked at.
  if (Master()->MainMenuType == GameMaster::MAIN_MENU_TYPE::KX) {
    if (eventScheduler) eventScheduler->CloseEvents();
    return;
  }
  const DateTime today = DateTime::UtcNow();
  const DateTime last = Master()->eventReceiveDate;
  // Compares calendar days in UTC, not elapsed time: a last date of 23:59 is already another day
  // two minutes later, while one of 00:01 still counts as today at 23:00.
  if (last.Year() == today.Year() && last.Month() == today.Month() && last.Day() == today.Day()) return;
  if (eventScheduler) eventScheduler->CheckEventSchedule();
}

void MainMenu::CheckReceiveBuyinRakeback(bool isCheck) {
  if (isCheck) {
    // The reply is ignored here, so asking does not by itself show the offers; the lines below
    // hide them everywhere but at home.
    Master()->SendWebPacket(PlayerCheckReceiveBuyinRakeback{}, {this, [](const auto&) {}}, {}, true);
    return;
  }
  mainMenuProfile->ActiveReceiveRakeBack(false);
  sidePanel->ActiveReceiveBuyIn(false);
}

void MainMenu::CheckContinueGame(bool isCheck) {
  const Ref<GameData> join = GameData::Instance();
  // Any one of the three kinds of stored game is enough for the offer. With `isCheck` false the
  // offer is hidden even if one is stored.
  sidePanel->ActiveContinueGame(isCheck &&
                                (join->replayRoomData || join->replayTournamentData || join->replaySitAndGoData));
}

void MainMenu::CheckPlayTime(GameType type) {
  const Ref<GameMaster> master = Master();
  master->WarningTimeHour = StoredOptions::CallCheckPlayTime(ToInt(type));
  const Ref<TimeManager> timers = TimeManager::Instance();
  // One action serves both branches, so the removal names the same object and method as the
  // addition did.
  const TimeManager::Action warn{this, &MainMenu::WarnOfPlayTime};
  // An interval of -1 means that no reminder is wanted, and the hourly timer is stopped.
  if (master->WarningTimeHour != -1) {
    timers->ActionSafeAdd(TimeActionType::Every_Hour_ForTableGame, warn);
    timers->StartTimer(TimeActionType::Every_Hour_ForTableGame);
    return;
  }
  timers->ActionRemove(TimeActionType::Every_Hour_ForTableGame, warn);
  timers->StopTimer(TimeActionType::Every_Hour_ForTableGame);
}

void MainMenu::WarnOfPlayTime(int hours) {
  const float every = Master()->WarningTimeHour;
  // Warns at whole multiples of the interval: with 2, hour 1 is too early, 2 warns, 3 leaves a
  // remainder of 1 and 4 warns again. The second test also keeps out hour 0, whose remainder would
  // be 0. An interval of -1 ends at the first test.
  if (every <= 0 || every > static_cast<float>(hours) || hours % static_cast<int>(every) != 0) return;
  const auto popup =
      PopupManager::Instance()->ShowOnlyOnePopup(POPUP_TYPE::PopupRealityCheck).As<PopupHoldButtonBase>();
  // Without a popup of the expected kind no reminder appears and no answer is sent.
  if (!popup) return;
  GameUIManager::GetInstance()->PushTopArae(popup->Object());
  // The top area lies under the popups, and the reminder is not to wait behind one that is already open.
  const Ref<Canvas> front = popup->Object()->GetOrAddComponent<Canvas>();
  // The canvas needs its own sorting switched on for the order below to count. With the popups at
  // 100, the reminder goes to 101.
  front->SetOverrideSorting(true);
  if (const Ref<Canvas> popups = PopupManager::Instance()->Object()->GetComponent<Canvas>()) {
    front->SetSortingOrder(popups->SortingOrder() + 1);
  }
  // The name is escaped so that markup characters in it are shown as typed and cannot restyle the
  // message.
  popup->SetMsgText(FormatText(Lang::GET_UI("POPUP_PLAYTIME_WARNING"), EscapeMarkup(Master()->GetPlayerName()), hours));
  // Both answers close the popup and then report the hour the reminder was raised for, captured
  // here, not the hour at which the player answers.
  popup->OkFunc = {this, [popup, hours](const Parameters&) {
                     PopupManager::Instance()->ClosePopup(popup);
                     SendRealityCheck(hours, RealityCheckClickRequest::ClickKind::Confirm);
                   }};
  // Home as the table's own leave goes there: the seat is given up and its chips are the wallet's again, where a
  // plain move would take the player home still seated.
  popup->NoFunc = {this, [this, popup, hours](const Parameters&) {
                     PopupManager::Instance()->ClosePopup(popup);
                     SendRealityCheck(hours, RealityCheckClickRequest::ClickKind::Cancel);
                     goButton->TryMoveScene(SceneType::Home);
                   }};
  popup->SetHold(0, 2);
}

// As a screen

void MainMenu::StartGameSequence(const Parameters&) {
  bottomBanners->ActiveBanners(true);
  Master()->CheckOpenTournament(Houses::kDefault);
  SetPlayerCamera();
}

void MainMenu::EndGameSequenceForRoot(Ref<GameUISequence>) {
  bottomBanners->ActiveBanners(false);
  SetPlayerCamera();
  if (registTournament) registTournament->EndTime();
}

void MainMenu::Close() { GameUIManager::GetInstance()->PopSequence(GAME_UI_MODE::UI_Main); }

std::vector<Ref<SceneObject>> MainMenu::GetTopAreaTrans() const {
  // The go button's object is an optional field, so the component's own object stands in when it
  // is not set.
  return {goButton->GoButtonTrans() ? goButton->GoButtonTrans() : goButton->Object(), sidePanel->Object()};
}

void MainMenu::ReturnTopAreaTrans() {
  // Asks for the same list that was handed out, so the parts that went to the top area are the
  // ones that come back under this menu.
  for (const Ref<SceneObject>& part : GetTopAreaTrans()) part->SetParent(Object(), Keep::Local);
}

// The browser build's menu: on the stack at once, but hidden with its bars until the browser's own flow shows a place.
void MainMenu::InitWebGl() {
  Debug::Log("Init MainMenu WebGL");
  GameUIManager::GetInstance()->PushSequence(Object(), GAME_UI_MODE::UI_Main, true);
  sidePanel->ShowRightPanel(false);
  sidePanel->ShowLeftPanel(false);
  HideWorldControls();
  // The flag is cleared and the bars closed after InitButtons, as for a slot, so that the layout
  // cannot leave them open.
  goButton->isShowMainMenu = false;
  goButton->InitButtons(GoType::HomeKX);
  goButton->ActiveMenu(false);
  goButton->ActiveGoPanel(false);
  GameUtil::SafeActive(m_contentBackground, false);
  sidePanel->SetActive(true);
  SetMountButton(false);
  bottomBanners->ActiveBanners(false);
  InitExtraContents();
  Debug::Log("LoadMiniMapAsync");
  const Ref<SceneObject> rightPanel = sidePanel->GetPanel(SidePanel::PanelKind::RightPanel);
  // The map goes under the right panel's first child, or under the panel itself when it has no
  // children; without a panel the holder is null.
  const Ref<SceneObject> holder = rightPanel && rightPanel->ChildCount() > 0 ? rightPanel->Children()[0] : rightPanel;
  ResourceData_ScriptableTable::Instance()->LoadResourcesCallBack<MinimapUI>(
      {this,
       [this](Ref<MinimapUI> minimap) {
         // Arrives later than the rest of this method, so until then `m_minimap` may be null. A
         // failed load leaves it null, and GetMiniMap can still make one.
         m_minimap = minimap;
         if (!m_minimap) return;
         m_minimap->Object()->SetAsFirstSibling();
         // Kept hidden on arrival; ShowMiniMap turns it on when a street layout wants it.
         m_minimap->ActiveMinimap(false);
       }},
      ResourceType::MiniMapPanel, holder);
  GameUtil::SafeActive(registTournament, false);
  // Hidden last, after the parts are set up; the next layout that shows the menu activates it
  // again.
  SetActive(false);
}

}  // namespace quellin
