/*
 * Turns the lobby's button presses into screens on the UI stack, popups and requests. Many screens
 * go through OnClickMenuButton, which drops clicks that come too soon, or through ToggleScreen,
 * which at home first waits for the open screen to close; both pop back to UI_Main and then push
 * the new screen, or stop there if it was already showing. At home the closet opens behind a fade
 * mask. A buy-in waits while isKeptRoomAsked is set, and the answer to RequestRoom refreshes the
 * entered rooms kept in GameData. Chat lines from the message bus pass on to the ChatManager.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/csv/bet_rule_scripts.h"
#include "engine/base/finally.h"
#include "engine/base/not_yet.h"
#include "engine/scene/scene.h"
#include "lobby/lobby_screens.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/room.h"
#include "net/nats/nats_events.h"
#include "scenes/scene_manager.h"
#include "social/chat_manager.h"
#include "tables/common/popups/popup_buy_in.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "world/cameras/home_camera.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

// These helpers fetch the instance at each call, so a routine that resumes after a wait does not
// work with one it has held since before.
Ref<GameMaster> Master() { return GameMaster::Instance(); }
Ref<GameUIManager> Screens() { return GameUIManager::GetInstance(); }
bool AtHome() { return SceneManager::Instance()->CurrentSceneType() == SceneType::Home; }

constexpr int kProfileLayer = 0;  // the profile screen's first layer

}  // namespace

// The guarded opener

bool MainMenu::OnClickMenuButton(GAME_UI_MODE mode, const Parameters& parameters) {
  if (isClicked) return false;
  // Started before the stack is touched, so a click that only closes a screen uses up the quarter
  // second too.
  Start(CoClickCoolDown());
  // Read before the pop, which takes the screen off the stack. With quests open, a click on quests
  // gives true and ends at the deselect; a click on friends gives false, so quests are popped and
  // friends pushed.
  const bool showing = Screens()->IsCurrentUISequence(mode);
  Screens()->PopSequence(GAME_UI_MODE::UI_Main);
  if (showing) {
    goButton->DeactiveAllSelectedIcon(false);
    return true;
  }
  PushLobbyScreen(mode, parameters);
  return true;
}

Routine MainMenu::CoClickCoolDown() {
  isClicked = true;
  co_await Delay(0.25s);
  isClicked = false;
}

void MainMenu::ShowGameList(GAME_UI_MODE mode, const Parameters& parameters) {
  OnClickMenuButton(mode, parameters);
  OnClickGame();
}

void MainMenu::OnClickGame() { goButton->ActiveMenu(true); }

void MainMenu::ShowTournamentPanel(const Parameters& datas) { ShowGameList(GAME_UI_MODE::UI_Tournament, datas); }
void MainMenu::ShowSitAndGoPanel(const Parameters& datas) { ShowGameList(GAME_UI_MODE::UI_MatchSitAndGo, datas); }
void MainMenu::ShowSlotPanel() { ShowGameList(GAME_UI_MODE::UI_Slot, {LobbyGameType::Slot}); }
// Baccara and blackjack share one list screen; the LobbyGameType parameter tells it which game to
// list.
void MainMenu::ShowBaccaraPanel() { ShowGameList(GAME_UI_MODE::UI_TableGameList_NEW, {LobbyGameType::Baccara}); }
void MainMenu::ShowBlackjackPanel() { ShowGameList(GAME_UI_MODE::UI_TableGameList_NEW, {LobbyGameType::BlackJack}); }
void MainMenu::ShowHoldemPanel(const Parameters& parameter) {
  ShowGameList(GAME_UI_MODE::UI_MatchHoldem_KX, parameter);
}

void MainMenu::ShowTicketPanel(bool isStreet) {
  // playerParts may be empty, so it is checked before its action is reached. The ticket screen is
  // opened either way and gets the same reference, empty or not.
  if (isStreet && Master()->playerParts) Master()->playerParts->action->ClearMoveParameter();
  ShowGameList(GAME_UI_MODE::UI_Ticket, {Master()->playerParts});
}

void MainMenu::OnClickTicket() { ShowGameList(GAME_UI_MODE::UI_Ticket, {Master()->playerParts}); }

// Opens the closet's screen with true as its third parameter, where the tab overload of
// CoOpenClosetMount passes false. It skips OpenCloset, so no mask is faded in here.
void MainMenu::OnClickEmotion() {
  OnClickMenuButton(GAME_UI_MODE::UI_ClosetMount, {Master()->playerParts, GAME_UI_TYPE::MAIN_MENU, true});
}

void MainMenu::OnClickQuest() { OnClickMenuButton(GAME_UI_MODE::UI_Quest); }
void MainMenu::Click_FriendsUI(int index) { OnClickMenuButton(GAME_UI_MODE::UI_Friends, {index}); }
void MainMenu::ShowMachinePanel(int index) { OnClickMenuButton(GAME_UI_MODE::UI_Machine, {index}); }

void MainMenu::ShowUIClub(const Parameters& parameters) {
  // A player without a club gets the club screen, a member the admin screen. OnClickClub makes the
  // same test but takes a member to the pub scene instead.
  OnClickMenuButton(Master()->myClubName.empty() ? GAME_UI_MODE::UI_Club : GAME_UI_MODE::UI_Admin, parameters);
}

void MainMenu::OnClickClub() {
  if (!Master()->myClubName.empty()) return Master()->SceneToPub(2, {}, 0, nullptr);
  OnClickMenuButton(GAME_UI_MODE::UI_Club);
}

// The closet and the ranking

void MainMenu::OnClickCloset() { Start(CoOpenClosetMount()); }
void MainMenu::OnClickCloset(ClosetMountTab val) { Start(CoOpenClosetMount(val)); }
void MainMenu::OnClickRanking() { Start(CoOpenRanking()); }

Routine MainMenu::CoOpenClosetMount() { return OpenCloset({Master()->playerParts, GAME_UI_TYPE::MAIN_MENU}); }

Routine MainMenu::CoOpenClosetMount(ClosetMountTab val) {
  return OpenCloset({Master()->playerParts, GAME_UI_TYPE::MAIN_MENU, false, val});
}

// Parameters come by value because the routine suspends: a reference to the caller's temporary
// list would dangle by the time the screen is opened.
Routine MainMenu::OpenCloset(Parameters parameters) {
  const bool home = AtHome();
  if (home) {
    Screens()->FadeInMask(0.2s, 0s);
    co_await Screens()->IsFinishFadeAsync();
    // Done only when the mask has finished fading in, so the avatar does not appear in plain view.
    GameUtil::SafeActive(Master()->playerParts, true);
  }
  // Tells a closet that failed to open from one that this click closed. Both leave no closet on
  // the stack, but only the first, where wasOpen is false, must have its mask lifted here.
  const bool wasOpen = Screens()->IsHaveGameSequence(GAME_UI_MODE::UI_ClosetMount);
  OnClickMenuButton(GAME_UI_MODE::UI_ClosetMount, parameters);
  // Only the closet's camera lifts the mask: a closet that did not open (a second click too soon, or a closet that
  // says it is coming soon) would leave home dark for good.
  if (home && !wasOpen && !Screens()->IsHaveGameSequence(GAME_UI_MODE::UI_ClosetMount)) Screens()->FadeOutMask(0.2s);
}

Routine MainMenu::CoCloseClosetMount(GAME_UI_TYPE openType) {
  co_await Delay(0.15s);
  // A closet opened from the profile keeps the go-button bar's selection; other origins clear it.
  co_await FinishClosing(openType != GAME_UI_TYPE::PROFILE);
}

// Common end of closing the closet and the ranking. At home it completes only once the mask is
// fully in, so whoever awaits it carries on behind the mask; in other scenes it completes without
// a fade.
Routine MainMenu::FinishClosing(bool deselect) {
  if (deselect) goButton->DeactiveAllSelectedIcon(false);
  if (!AtHome()) co_return;
  Screens()->FadeInMask(0.2s, 0s);
  co_await Screens()->IsFinishFadeAsync();
}

// Home's ranking board is still to come: the player who asks for it is told so.
Routine MainMenu::CoOpenRanking() {
  if (!AtHome()) co_return;
  Debug::Log("Ranking Log");
  Debug::Log("Request Ranking Data");
  NotYet("RankingLogic::RequestRankingInit", Unbuilt::Screen);
}

Routine MainMenu::CoCloseRanking() {
  co_await Delay(0.15s);
  co_await FinishClosing(true);
}

// Mail, friends and the profile

void MainMenu::OnClickBtn_ShowFriends() { PushLobbyScreen(GAME_UI_MODE::UI_Friends, {0}); }
// Pushed straight onto the stack, with neither the click guard nor a pop to UI_Main, so the screen
// below stays. Click_FriendsUI opens the same screen through the guard.
void MainMenu::OnClickBtn_ShowFriendsRequest() { PushLobbyScreen(GAME_UI_MODE::UI_Friends, {2}); }
void MainMenu::OnClickBtn_ShowMail() { Start(ToggleScreen(GAME_UI_MODE::UI_Mail, {})); }

void MainMenu::OnClickBtn_ShowProfile(const std::string& nickName, ProfileState state) {
  // A BuyIn press never opens the profile: it asks for the top-up popup, or does nothing during a
  // tournament. States other than BuyIn and Profile are ignored.
  if (state == ProfileState::BuyIn) {
    if (!GameData::Instance()->PlayTournament()) OnClickBuyIn();
    return;
  }
  if (state == ProfileState::Profile) {
    Start(ToggleScreen(GAME_UI_MODE::UI_Profile_KX,
                       {nickName.empty() ? Master()->GetPlayerName() : nickName, kProfileLayer}));
  }
}

void MainMenu::OnClickBtn_ShowProfileMainMenu() {
  Start(ToggleScreen(GAME_UI_MODE::UI_Profile_KX, {Master()->GetPlayerName(), kProfileLayer}));
}

void MainMenu::ShowProfileUI(const Parameters& parameters) {
  Start(ToggleScreen(GAME_UI_MODE::UI_Profile_KX, parameters));
}

Routine MainMenu::ToggleScreen(GAME_UI_MODE mode, Parameters parameters) {
  // Must be read before the wait below, after which UI_Main is the current screen. With mail open
  // at home, a click on mail gives true, mail closes itself, and the routine ends at the deselect
  // instead of opening mail again.
  const bool showing = Screens()->IsCurrentUISequence(mode);
  if (AtHome() && !Screens()->IsCurrentUISequence(GAME_UI_MODE::UI_Main)) {
    // At home the top screen is closed through its own Close, and the pop waits until the menu is
    // current again. Elsewhere the pop alone removes it.
    if (const Ref<GameUISequence> top = Screens()->GetCurrentUISequence()) top->Close();
    co_await Until([] { return Screens()->IsCurrentUISequence(GAME_UI_MODE::UI_Main); });
  }
  Screens()->PopSequence(GAME_UI_MODE::UI_Main);
  if (showing) {
    goButton->DeactiveAllSelectedIcon(false);
    co_return;
  }
  PushLobbyScreen(mode, parameters);
}

// Popups

// A click while an earlier one waits opens no second popup.
void MainMenu::OnClickBuyIn() {
  if (!m_isBuyInWaiting) Start(OpenBuyIn());
}

// At a seat given back at another table than the one asked for, the rule and the coins to buy in with are that table's,
// which the servers may still be telling.
Task<> MainMenu::OpenBuyIn() {
  // A copy, since JoinGameChannel can change during the wait and is compared with this value
  // afterwards.
  const std::string table = GameData::Instance()->JoinGameChannel;
  {
    m_isBuyInWaiting = true;
    // Lowers the flag when the inner block ends, and also if the routine is destroyed while it
    // waits, so that later clicks are not shut out.
    const Finally waited([this] { m_isBuyInWaiting = false; });
    co_await Until([] { return !GameData::Instance()->isKeptRoomAsked; });
  }
  const GameData& join = *GameData::Instance();
  // The player was moved to another table during the wait, so the popup asked for no longer
  // applies. The rule is looked up only after this check, from the room's current rule ID; an
  // unknown ID opens nothing.
  if (join.JoinGameChannel != table) co_return;
  const auto rule = join.BetRuleScript.GET(join.JoinRoomBetRuleID);
  if (!rule) co_return;
  const BetRule2ScriptData row = *rule;
  const auto popup = PopupManager::Instance()->ShowPopup<PopupBuyIn>(POPUP_TYPE::BuyIn);
  // A friends' table is played with the main coin alone.
  if (popup) popup->InitBetRule(row, !join.IsFriendRoom, PopupBuyIn::BUTTON_TYPE::SetBuyIn);
}

void MainMenu::OnClickSetting() {
  const auto home = [this](const Parameters&) {
    // Tested when the callback runs, not when the popup opens: homeCamera is set only while that
    // camera is enabled.
    if (homeCamera) homeCamera->ShowHomeCamera();
  };
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::OptionExtension, {this, home}, {this, home},
                                      {this, [this](const Parameters&) {
                                         if (homeCamera) homeCamera->ShowBodyCamera();
                                       }});
}

void MainMenu::OnClickBtnDownload() {
  sidePanel->OnClickSideMenu(SidePanelButton{.type = SidePanelType::ExtraContentsPanel,
                                             .state = UISideButtonStateTableScriptData::STATE::RightTop});
}

// The hold'em rooms that the player may return to

void MainMenu::RequestRoom() {
  Master()->SendWebPacket(KeptRoomsRequest(), {this, &MainMenu::Receive_WebRoom}, {}, false);
}

GameServerDataRoomInfoRequest MainMenu::KeptRoomsRequest() {
  const Ref<GameMaster> master = GameMaster::Instance();
  return {.gameType = GAMETYPE::TEXASHOLDEM,
          .nickname = master->GetPlayerName(),
          .houseSeq = master->GetWalletKind(),
          .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
          .SID = 0,
          .currentRoomNameList = GameData::Instance()->GetEnteredRoomList()};
}

// `isNicknameDummy` marks the rooms that the player can continue.
void MainMenu::Receive_WebRoom(const GameServerDataRoomInfoResponse& response) {
  // A failed answer leaves the cached rooms as they were.
  if (!response.IsDone()) return;
  std::vector<GameServerData::RoomInfo> rooms = response.replayRoomList;
  // Works on a copy, as the response is const. If A and C are marked but B is not, the cache gets
  // A and C, and C, the last, becomes replayRoomData.
  std::erase_if(rooms, [](const GameServerData::RoomInfo& room) { return !room.isNicknameDummy; });
  std::vector<std::string> names;
  for (const auto& room : rooms) names.push_back(room.roomName);
  // Called with an empty list too, whereas replayRoomData keeps its earlier value when no room
  // remains.
  GameData::Instance()->RefreshCacheEnteredRoom(names);
  if (!rooms.empty()) GameData::Instance()->replayRoomData = rooms.back();
}

void MainMenu::OnCreate() { NatsEvents::Get().ChatReceived.Add(this, &MainMenu::UpdateChatText); }

void MainMenu::UpdateChatText(const PlayerChat& chat) {
  // Without a ChatManager the line is dropped, not kept for later.
  if (const Ref<ChatManager> chats = ChatManager::Instance()) chats->UpdateChatText(chat);
}

void MainMenu::RemoveChats(PlayerChat::TOPIC_KIND channel) {
  if (const Ref<ChatManager> chats = ChatManager::Instance()) chats->RemoveChannelChats(channel);
}

}  // namespace quellin
