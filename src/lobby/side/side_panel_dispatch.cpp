/*
 * Turns a click on a side button into an opened or closed panel, popup, screen or move to another
 * place, and undoes it on closing. A click passes a short lock, closes a panel of another type,
 * prepares the home view and goes to Act; types that own a panel then reach TogglePanel or
 * ToggleSideMainMenu, which load, push, initialise and slide it in, in that order. The panel keeps
 * a copy of its button record, and closing reads the side from there. GameUIManager holds the open
 * panel, while GameData carries a reserved exit or move.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "engine/base/format.h"
#include "engine/base/not_yet.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "lobby/lobby_screens.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile_bar/bottom_banners.h"
#include "lobby/profile_bar/channel_button.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "social/chat_manager.h"
#include "ui/keys/ui_command.h"
#include "ui/object_base.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "world/cameras/home_camera.h"

namespace quellin {
namespace {

using enum SidePanelType;
using STATE = UISideButtonStateTableScriptData::STATE;

Ref<GameUIManager> Screens() { return GameUIManager::GetInstance(); }
Ref<MainMenu> Menu() { return MainMenu::Instance(); }

// Does nothing without a lobby menu or its home camera, so callers needn't check.
void HomeView() {
  if (const Ref<MainMenu> menu = Menu(); menu && menu->homeCamera) menu->homeCamera->ShowHomeCamera();
}

// Shows that popup, or closes it when it is the one showing.
void TogglePopup(POPUP_TYPE type) {
  const Ref<PopupManager> popups = PopupManager::Instance();
  const Ref<PopupBase> current = popups->GetCurrentPopup();
  if (current && current->IsCurrentType(type)) return popups->ClosePopup(current);
  popups->ShowPopup(type);
}

}  // namespace

// Clears the selected icons of the go button when a panel starts; the overrides in PopupSns and
// SideMainMenuPanel call this before their own setup.
void SidePanelObject::Init() {
  if (const Ref<MainMenu> menu = Menu()) menu->goButton->DeactiveAllSelectedIcon(false);
}

// When the layout has no such button, a record with just the type goes on, so a key or the guide
// action can still reach its target.
Ref<SidePanelObject> SidePanel::OnClickSideMenu(PANEL_TYPE type) {
  if (const SidePanelButton* button = GetButton(type)) return OnClickSideMenu(*button);
  return OnClickSideMenu(SidePanelButton{.type = type});
}

void SidePanel::OnClickGuide() { OnClickSideMenu(SidePanelType::GuidePanel); }

// Looks the button up at the click, since each layout moves it to another side.
void SidePanel::AddPanelButton(const SidePanelButton& panelButton) {
  // The captured copy is the fallback for a type that GetButton doesn't know; otherwise the placed
  // record supplies the current side.
  panelButton.AddListener({this, [this, panelButton] {
                             const SidePanelButton* placed = GetButton(panelButton.type);
                             OnClickSideMenu(placed ? *placed : panelButton);
                           }});
}

// Two guards with different reach: after a click is taken at 0 s, one at 0.2 s is dropped whatever
// its type, while one at 0.5 s passes unless it is for Item, which waits out the full second. A
// dropped click returns null, just as one that closes a panel does.
Ref<SidePanelObject> SidePanel::OnClickSideMenu(const SidePanelButton& button) {
  if (m_isWaitClicked) return nullptr;
  if (m_onClick && button.type == Item) return nullptr;
  m_onClick = true;
  CallLater(this, "SideMenuCoolDown", 1s, [this] { m_onClick = false; });
  m_isWaitClicked = true;
  CallLater(this, "SideMenuLock", 0.25s, [this] { m_isWaitClicked = false; });

  const Ref<SidePanelObject> open = Screens()->GetCurrentSidePanel().As<SidePanelObject>();
  // A panel of the same type is left open here, so that its toggle can find it and close it. One
  // with IsSelfDestory set also stays, beneath the new one.
  if (open && open->button && open->button->type != button.type && !open->IsSelfDestory) ResetPanel();

  // Chat, piggy bank and purchase leave the camera and banners as they are; the guide resets the
  // camera; the default also puts the bottom banners away.
  switch (button.type) {
    case SidePanelType::ChatPanel:
    case UI_PigBank:
    case PurchasePanel:
    case ChatPanel_KX:
      break;
    case GuidePanel:
      HomeView();
      break;
    case ChangeNameGenderPanel:
      Screens()->PopSequence(GAME_UI_MODE::UI_Main);
      PushLobbyScreen(GAME_UI_MODE::UI_Profile_KX, {GameMaster::Instance()->GetPlayerName(), 4});
      // Returns before Act, which has no case for this type and would log it as an error.
      return Screens()->GetCurrentSidePanel().As<SidePanelObject>();
    default:
      HomeView();
      if (const Ref<MainMenu> menu = Menu()) menu->bottomBanners->ActiveBanners(false);
      break;
  }
  Debug::Log("PANEL_TYPE : {}", EnumName(button.type));
  const std::optional<Ref<SidePanelObject>> opened = Act(button);
  // An empty optional means that the button opens no panel of its own, so the open one is the
  // answer. An optional holding null means that a panel was closed or could not be loaded, and
  // null is passed on.
  if (opened) return *opened;
  return Screens()->GetCurrentSidePanel().As<SidePanelObject>();
}

// Panel types return the result of their toggle; all others do their work and fall through to the
// empty optional at the end.
std::optional<Ref<SidePanelObject>> SidePanel::Act(const SidePanelButton& button) {
  const Ref<MainMenu> menu = Menu();
  switch (button.type) {
    case SidePanelType::ChatPanel:
    case EmotionPanel:
    case HistoryPanel:
    case SNSPanel:
    case NoticePanel:
    case SettingPanel:
    case AutoMovePanel:
    case ChannelPanel:
    case SupportGamePanel:
    case ChatPanel_KX:
      return TogglePanel(button);
    case GuidePanel:
      Screens()->PopSequence(GAME_UI_MODE::None);
      TogglePopup(POPUP_TYPE::Guide);
      break;
    case UI_PigBank:
      TogglePopup(POPUP_TYPE::UI_PigBank);
      break;
    case QuestPanel:
      PushLobbyScreen(GAME_UI_MODE::UI_Quest);
      break;
    case LottoPanel:
      PushLobbyScreen(GAME_UI_MODE::UI_Ticket);
      break;
    case SupportPanel:
      PushLobbyScreen(GAME_UI_MODE::UI_Support);
      break;
    case PurchasePanel:
      TogglePopup(POPUP_TYPE::UI_Purchase);
      break;
    case SideMainMenuPanel:
      return ToggleSideMainMenu(button);
    case ExtraContentsPanel:
      PushLobbyScreen(GAME_UI_MODE::ExtraContentsPanel);
      break;
    case BigWheelMachinePanel:
      PushLobbyScreen(GAME_UI_MODE::UI_Machine, {0});
      break;
    case LottoMachinePanel:
      PushLobbyScreen(GAME_UI_MODE::UI_Machine, {1});
      break;
    case Item:
      menu->OnClickCloset();
      break;
    case DashBoard:
      PushLobbyScreen(GAME_UI_MODE::UI_Profile_KX, {GameMaster::Instance()->GetPlayerName(), 0});
      break;
    case CoinWalletManageDeposit:
      PushLobbyScreen(GAME_UI_MODE::UI_CoinWalletManage, {0});
      break;
    case Agent:
      PushLobbyScreen(GAME_UI_MODE::UI_Agent);
      break;
    case CoinWalletManageWithdraw:
      PushLobbyScreen(GAME_UI_MODE::UI_CoinWalletManage, {1});
      break;
    case Home:
      menu->goButton->OnClickHomeButton();
      break;
    case SidePanelType::Exit:
      Exit();
      break;
    case GoIndoor: {
      const Ref<GameMaster> master = GameMaster::Instance();
      // The move is handed over as a callback, and the wallet kind is read when that runs, not at
      // the click.
      master->TryMoveWorldMap(SceneType::Indoor_KX_1F,
                              {master, [master] { master->SceneToKX_1F(master->GetWalletKind()); }});
      break;
    }
    case GoIndoorTournament: {
      const Ref<GameMaster> master = GameMaster::Instance();
      master->TryMoveWorldMap(SceneType::Indoor_KX_3F, {master, [master] { master->SceneToKX_3F(-1, -1); }});
      break;
    }
    case SlotButton:
      PushLobbyScreen(GAME_UI_MODE::UI_Slot, {LobbyGameType::Slot});
      break;
    case Ranking:
      menu->OnClickRanking();
      break;
    case ObserveButton:
      // Without tournament data the click opens nothing, since the popup would have no rooms to
      // list.
      if (const auto& tournament = GameData::Instance()->tournamentData) {
        const auto popup = PopupManager::Instance()->ShowPopup<PopupObserveRoomList>(POPUP_TYPE::ObserveRoomList);
        if (popup) popup->InitRoomList(*tournament);
      }
      break;
    case TimeEvent:  // its own button claims the reward
      break;
    // Named here so that they don't reach the error log below.
    case WatchAd:
    case FreeTicket:
      break;
    default:
      Debug::LogError("SidePanel: the button {} names no screen", EnumName(button.type));
      break;
  }
  return std::nullopt;
}

// A second click on a panel's own button closes it.
Ref<SidePanelObject> SidePanel::TogglePanel(const SidePanelButton& button) {
  // The button type, the screen mode and, in LoadPanel, the resource are matched by name:
  // NoticePanel becomes GAME_UI_MODE::NoticePanel. Renaming a value in one enum breaks the link
  // without a compile error; an unmatched mode becomes None.
  const GAME_UI_MODE mode = ParseEnum<GAME_UI_MODE>(EnumName(button.type)).value_or(GAME_UI_MODE::None);
  const Ref<SidePanelObject> open = Screens()->GetCurrentSidePanel().As<SidePanelObject>();
  if (open && open->MyGameUIMode == mode) {
    open->OnClickClose();
    return nullptr;
  }
  const bool left = button.state == STATE::Left;
  // Every state but Left loads into the right container, but the slide below happens just for
  // Left, Right and RightTop.
  const Ref<RectTransform> container = left ? m_leftPanelRect : m_rightPanelRect;
  const Ref<SidePanelObject> panel = LoadPanel(button, container);
  if (!panel) return nullptr;
  // Has to come before MoveToAreaLayer, which replaces m_movedPanel: afterwards it would switch
  // off the panel that was just opened.
  CoverMovedPanel(container);
  if (button.type == EmotionPanel || button.type == SupportGamePanel) MoveToAreaLayer(panel, container);
  Debug::Log(EnumName(mode));
  // Pushed before Init, so that code run by Init already finds this panel as the current one.
  Screens()->PushSidePanel(panel, mode);
  panel->Init();
  if (button.state == STATE::Right || button.state == STATE::RightTop) {
    ShowRightPanel();
    PutBackgroundBehind(m_rightPanelRect);
  } else if (left) {
    ShowLeftPanel();
    PutBackgroundBehind(m_leftPanelRect);
  }
  return panel;
}

// Uses the right container whatever the button's state, and puts the left icons away; OnClickClose
// asks the screen stack about them again.
Ref<SidePanelObject> SidePanel::ToggleSideMainMenu(const SidePanelButton& button) {
  const Ref<SidePanelObject> open = Screens()->GetCurrentSidePanel().As<SidePanelObject>();
  if (open && open->MyGameUIMode == GAME_UI_MODE::SideMainMenuPanel) {
    open->OnClickClose();
    return nullptr;
  }
  // Keeps the first button that opened the menu, for CloseMyMenu to wire again; later openings
  // don't replace it.
  if (!MyMeunPanelButton) MyMeunPanelButton = button;
  const Ref<SidePanelObject> panel = LoadPanel(button, m_rightPanelRect);
  if (!panel) return nullptr;
  CoverMovedPanel(m_rightPanelRect);
  Screens()->PushSidePanel(panel, GAME_UI_MODE::SideMainMenuPanel);
  panel->Init();
  // The menu switches the background on itself; TogglePanel merely places it.
  GameUtil::SafeActive(m_background, true);
  ShowRightPanel();
  HideLeftIcon();
  PutBackgroundBehind(m_rightPanelRect);
  return panel;
}

Ref<SidePanelObject> SidePanel::LoadPanel(const SidePanelButton& button, Ref<RectTransform> container) {
  const std::optional<ResourceType> resource = ParseEnum<ResourceType>(EnumName(button.type));
  // A type without a resource name or without data for it is reported through NotYet, and the
  // caller gets null before anything is pushed.
  if (!resource || !PersistentObjectManager::Instance()->GetResourceData(*resource)) {
    NotYet(EnumName(button.type), Unbuilt::Screen);
    return nullptr;
  }
  const Ref<SidePanelObject> panel =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<SidePanelObject>(*resource, container->Object());
  if (!panel) return nullptr;
  // Lets the panel's closing come back to this class, which slides the container out and destroys
  // the object.
  panel->onClosePanel.Add(this, &SidePanel::OnClickClose);
  // Must be set before the panel is used: OnClickClose takes the side from it, and OnClickSideMenu
  // compares its type with the next click.
  panel->button = button;
  return panel;
}

// Its template fills the layer and places its content where the container would hold it. It starts where the
// container stands, so that the slide below brings it in.
void SidePanel::MoveToAreaLayer(Ref<SidePanelObject> panel, Ref<RectTransform> container) {
  const Ref<SceneObject> object = panel->Object();
  FillParent(object, Screens()->GetParentByUIStyle(panel->GetUIStyle(), object));
  m_movedPanel = object->Rectangle();
  m_movedPanelContainer = container;
  // With the container put away at x = 2200, the panel also starts at 2200, and SlideArea then
  // brings both to 0 together.
  m_movedPanel->SetAnchoredPosition({container->AnchoredPosition().x, 0});
}

// The screens' layer lies over the side panel, so an object moved there would cover one opened later into its
// container: it is put away until that one closes.
void SidePanel::CoverMovedPanel(Ref<RectTransform> container) {
  if (m_movedPanel && m_movedPanelContainer == container) m_movedPanel->Object()->SetActive(false);
}

void SidePanel::PutBackgroundBehind(Ref<RectTransform> container) {
  if (!m_background) return;
  // Goes under the container's parent as first sibling, so it lies behind the container and
  // doesn't slide with it.
  m_background->SetParent(container->Object()->Parent(), Keep::Local);
  m_background->SetAsFirstSibling();
}

void SidePanel::Exit() {
  const Ref<GameData> join = GameData::Instance();
  // While a game result plays, neither a new exit nor the cancelling of a reserved one is
  // accepted; the popup says so instead.
  if (join->isGameResultPlaying) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::DisableReserveCancel);
    return;
  }
  // At a table, a second press while the exit is reserved takes it back: the reserved move, the
  // flag and the marker are all cleared together.
  if (GameMaster::isTableGameScene() && m_reserveExitObj && m_reserveExitObj->IsActive()) {
    join->ReserveMoveGameAction = {};
    join->ReserveExitGame = false;
    m_reserveExitObj->SetActive(false);
    return;
  }
  const Ref<GoButton> go = Menu()->goButton;
  // A move reserved by ReserveMoveFromTable goes straight to the leave action and skips the exit
  // button's own handling.
  if (join->ReserveMoveGameAction) return go->LeaveGameAction(SceneType::Home);
  go->OnClickExitButton(false);
}

Task<> SidePanel::ReserveMoveFromTable(Callback<> move) {
  const Ref<PopupBase> popup = PopupManager::Instance()->ShowPopup(POPUP_TYPE::PopupReserveMoveRoom);
  // A popup that could not be shown counts as closed, so the wait can't hang on it.
  co_await Until([popup] { return !popup || popup->IsClosed(); });
  // The client may have shut down during the wait, so the game master is checked again before any
  // game data is touched.
  if (!GameMaster::IsCreateInstance()) co_return;
  // Stored before the exit is asked for, since Exit looks at it to choose how to leave.
  GameData::Instance()->ReserveMoveGameAction = std::move(move);
  // The table was left while the notice was up, which the leave's scene change took away: the move is made once the
  // player is where the leave went.
  if (!GameMaster::isTableGameScene()) co_return;
  const Ref<SidePanel> sidePanel = Instance();
  // With an exit already reserved, another Exit click would cancel it and clear the move stored
  // above, so none is sent.
  if (sidePanel && !sidePanel->isReserveExitState()) sidePanel->OnClickSideMenu(SidePanelType::Exit);
}

// Closing

void SidePanel::OnClickClose() {
  const Ref<SidePanelObject> open = Screens()->GetCurrentSidePanel().As<SidePanelObject>();
  if (!open) {
    Debug::Log("There are already close panel");
    return;
  }
  if (ChatManager::IsCreateInstance()) {
    // The home camera and the banners come back when the main screen, or no screen at all, is on
    // top; another screen keeps its own view.
    const Ref<GameUISequence> top = Screens()->GetCurrentUISequence();
    if (!top || top->MyGameUIMode == GAME_UI_MODE::UI_Main) {
      HomeView();
      if (const Ref<MainMenu> menu = Menu()) menu->bottomBanners->ActiveBanners(true);
    }
    UpdateReadChatCount();
  }
  // A panel without a button record counts as Deactive, so neither container is moved for it.
  const STATE state = open->button ? open->button->state : STATE::Deactive;
  // The panel put away beneath this one comes back where their container stands, and slides with it: the container
  // stays in sight for it.
  const bool revealsMoved = m_movedPanel && m_movedPanel->Object() != open->Object();
  const auto keepsMoved = [&](Ref<RectTransform> container) {
    return revealsMoved && m_movedPanelContainer == container;
  };
  if ((state == STATE::Right || state == STATE::RightTop) && !keepsMoved(m_rightPanelRect)) HideRightPanel();
  if (state == STATE::Left && !keepsMoved(m_leftPanelRect)) HideLeftPanel();
  GameUtil::SafeActive(m_background, false);
  // The side menu put the icons at the left away; the screen below says whether they come back.
  if (open->MyGameUIMode == GAME_UI_MODE::SideMainMenuPanel) Screens()->ExecuteActionForState(GAME_UI_STATE::LeftIcon);
  Debug::Log("Destroy:{}", open->Object()->Name());
  open->Object()->Destroy();
  // Shown again after the upper panel's destruction is asked for, which reverses what
  // CoverMovedPanel did.
  if (revealsMoved) m_movedPanel->Object()->SetActive(true);
}

void SidePanel::ResetPanel() {
  // Goes through the panel's own OnClickClose, so whatever the panel does on closing is not
  // bypassed.
  if (const Ref<SidePanelBase> open = Screens()->GetCurrentSidePanel()) return open->OnClickClose();
  HideRightPanel();
}

void SidePanel::CloseCurrentPanel() {
  if (const Ref<SidePanelBase> open = Screens()->GetCurrentSidePanel()) open->OnClickClose();
}

void SidePanel::Close() {
  const Ref<SidePanelBase> open = Screens()->GetCurrentSidePanel();
  if (!open) return ShowRightPanel();
  open->OnClickClose();
  // Has to follow the close, which may start sliding the right container out; this later slide
  // brings it back to 0.
  ShowRightPanel();
}

void SidePanel::CloseMyMenu() {
  if (MyMeunPanelButton) {
    // Cleared before it is added again, so that the button doesn't open the menu twice on one
    // press.
    MyMeunPanelButton->RemoveAllListeners();
    AddPanelButton(*MyMeunPanelButton);
  }
  if (const Ref<MainMenu> menu = Menu()) menu->bottomBanners->ActiveBanners(true);
  OnClickClose();
}

void SidePanel::ActiveEmotion(bool isActive) {
  if (!isActive) CloseCurrentPanel();
}

// Does nothing unless the auto-move panel is the open one, so it may be called whenever a move
// ends.
void SidePanel::FinishAutoMove() {
  const Ref<SidePanelObject> open = Screens()->GetCurrentSidePanel().As<SidePanelObject>();
  if (open && open->button && open->button->type == SidePanelType::AutoMovePanel) open->ExternalAction();
}

void SidePanel::ChangeChannel() {
  const Ref<SidePanelObject> open = Screens()->GetCurrentSidePanel().As<SidePanelObject>();
  if (open && open->button && open->button->type == SidePanelType::ChannelPanel) open->ExternalAction();
}

// Sets the title on the channel button, and unlike the overload without an argument doesn't touch
// the open panel.
void SidePanel::ChangeChannel(const std::string& ch) {
  if (m_channel) m_channel->ChangedTitle(ch);
}

namespace {

// The desktop keys' way to the side panels: opens one by the kind of its button, and closes the one it opened.
class SideUI final : public IUIManagerReceiver {
 public:
  explicit SideUI(SidePanel& sidePanel) : sidePanel(&sidePanel) {}

 private:
  void Open(int id) override {
    // The result replaces the earlier panel even when it is null, as after a dropped click; Close
    // then has nothing to act on.
    if (sidePanel) sidepanelObj = sidePanel->OnClickSideMenu(SidePanelType{id});
  }
  void Close() override {
    if (sidepanelObj) sidepanelObj->OnClickClose();
  }
  int GetCurId() const override {
    // -1 stands for no panel, or for one without a button record.
    return sidepanelObj && sidepanelObj->button ? ToInt(sidepanelObj->button->type) : -1;
  }

  Ref<SidePanel> sidePanel;
  Ref<SidePanelObject> sidepanelObj;
};

}  // namespace

// The receiver owns the SideUI, which in turn refers to the side panel without owning it.
UIManagerReceiver::UIManagerReceiver(SidePanel& sidePanel) : receiver(std::make_unique<SideUI>(sidePanel)) {}

}  // namespace quellin
