#include "tables/holdem/canvas/holdem_canvas.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_maintenance.h"
#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "engine/base/finally.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/menu/main_menu_kx.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "wallet/limits/player_gold_status_info.h"

namespace quellin {

using HUD_STATE = PlayerHUD::HUD_STATE;
using ALL_HUD_STATE = MainHUD::ALL_HUD_STATE;

const std::array<std::string_view, 11> HoldemCanvas::HAND_NAMES{
    "Royal Straight Flush", "Straight Flush", "Four of a kind", "Full house", "Flush", "Straight", "Straight",
    "Three of a kind",      "Two pair",       "One pair",       "High card"};

HoldemCanvas::HoldemCanvas()
    : FIXED_DESC("<Color=#" + ColorUtil::KX_RED.ToHex() + ">[HandlerError]</Color>"),
      ratioManager(std::make_unique<RatioManager>()) {}
HoldemCanvas::~HoldemCanvas() = default;

void HoldemCanvas::Describe(Fields& fields) {
  OPTIONAL_FIELDS(FadeMask, WaitGameUI, EffectCanvas, SqueezeCameraUIObject, ShowdownViewButton);
  fields.Action("OnClickChangeShowdownView", &HoldemCanvas::OnClickChangeShowdownView);
  fields.Action("OnClickShowHandRanking", &HoldemCanvas::OnClickShowHandRanking);
  OPTIONAL_FIELDS(m_handNameText, m_cardRatioText, m_squeezePicture);
  REQUIRED_FIELDS(safeAreaTrs);
  OPTIONAL_FIELDS(hudGroupTrs, tableFrameTrs, m_showdownViewDelay, m_closeUpTextureSize, m_highlightTextureSize);
}

// The targets take memory on the device only once a camera draws into them.
void HoldemCanvas::OnCreate() {
  m_squeezeRenderTexture = std::make_shared<RenderTexture>(Vec2i(16, 9));
  if (m_squeezePicture) {
    m_squeezePicture->SetTexture(m_squeezeRenderTexture);
    m_squeezeFoot = m_squeezePicture->Object()->Parent()->Rectangle()->OffsetMin().y;
  }
  m_winnerRenderTexture = std::make_shared<RenderTexture>(m_closeUpTextureSize);
  m_highlightDealerRenderTexture = std::make_shared<RenderTexture>(m_closeUpTextureSize);
  for (std::shared_ptr<RenderTexture>& target : m_highlightRenderTextures) {
    target = std::make_shared<RenderTexture>(m_highlightTextureSize);
  }
}

void HoldemCanvas::LoadInit(Ref<HoldemMultiHandler> holdemMultiHandler) {
  CurrentInGameHandler = holdemMultiHandler;
  GameUtil::SafeActive(FadeMask, true);
  const Ref<ResourceData_ScriptableTable> resources = ResourceData_ScriptableTable::Instance();
  InitPublicCardPanelAsync();
  m_tableGameBettingUI =
      resources->LoadResourcesAsync<TableGameBettingUI>(ResourceType::TableGameBettingUI, safeAreaTrs);
  // At cash tables too; it shows nothing until a tournament sets it up. Under the panels of a hand's end, which
  // stand over the table's corners for the few seconds that they are up.
  m_tournamentIngameUI =
      resources->LoadResourcesAsync<TournamentIngameUI>(ResourceType::TournamentIngameUI, safeAreaTrs);
  // Under the showdown panel, so that the board stays in sight over the all-in overlay.
  m_highlightShowdown =
      resources->LoadResourcesAsync<HighlightShowdown>(ResourceType::HoldemHighlightShowdown, safeAreaTrs);
  m_showdownPanel = resources->LoadResourcesAsync<HoldemShowdownPanel>(ResourceType::HoldemShowdownPanel, safeAreaTrs);
  m_holdemResultPanel = resources->LoadResourcesAsync<HoldemResultPanel>(ResourceType::HoldemResultPanel, safeAreaTrs);
  SetTableGameTopUI(resources->LoadResourcesAsync<TableGameTopUI>(ResourceType::TableGameTopUI, safeAreaTrs));
  KeepClearOfTheControls();
  // Over the end-of-hand panels, which are drawn in the order loaded.
  if (ShowdownViewButton) ShowdownViewButton->SetAsLastSibling();
  m_initDone = true;

  // After the controller's own handlers, so that the packets reach this screen with their seats turned.
  const Ref<InGameSocketHandler> socket = holdemMultiHandler->socketHandler;
  socket->AddHandler(this, &HoldemCanvas::Receive_RELAYADD);
  socket->AddHandler(this, &HoldemCanvas::Receive_HOLDEM_INFO);
  socket->AddHandler(this, &HoldemCanvas::Receive_RESULT);
  socket->AddHandler(this, &HoldemCanvas::Receive_SHOWDOWNRESULT);
  socket->AddHandler(this, &HoldemCanvas::Receive_INFO);
  socket->AddHandler(this, &HoldemCanvas::Receive_TIMEMSG);
  socket->AddHandler(this, &HoldemCanvas::Receive_HOLDEM_BETTING);
  socket->AddHandler(this, &HoldemCanvas::Receive_OBSERVERCOUNT);
  socket->AddHandler(this, &HoldemCanvas::Receive_TIMECHIP);
}

// The board panel lies in the table's frame, under the tournament's panel where the two share a parent. The load
// is immediate, so the panel is there when this returns.
Ref<HoldemPublicCardPanel> HoldemCanvas::InitPublicCardPanelAsync() {
  if (!m_publicCardPanel) {
    m_publicCardPanel = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<HoldemPublicCardPanel>(
        ResourceType::PublicCardPanel, tableFrameTrs ? tableFrameTrs : safeAreaTrs);
    const Ref<SceneObject> tournament = m_tournamentIngameUI ? m_tournamentIngameUI->Object() : nullptr;
    if (m_publicCardPanel && tournament && tournament->Parent() == m_publicCardPanel->Object()->Parent()) {
      m_publicCardPanel->Object()->SetSiblingIndex(tournament->SiblingIndex());
    }
  }
  if (m_publicCardPanel && !m_publicCardPanel->OnClickChangeBBAction) {
    m_publicCardPanel->OnClickChangeBBAction = {this, &HoldemCanvas::OnClickChnageBBFunc};
  }
  return m_publicCardPanel;
}

void HoldemCanvas::OnStart() { Start(StartUp()); }

Task<> HoldemCanvas::StartUp() {
  co_await Until([this] { return m_initDone; }, DestroyToken());
  InitCanvasUI();
  const Ref<TableGameBettingUI> bar = tableGameBettingUI();
  if (!bar) co_return;
  bar->tableGameBet()->FindMaxBetValue = {this, &HoldemCanvas::GetMaxBetValue};
  bar->Init(GAMETYPE::TEXASHOLDEM);
  bar->Object()->SetSiblingIndex(1);
  BindBettingControls();
  bar->ShowUI(false);
  bar->BlockSqueezeButton(true);
  m_isBBState = false;
  SetBBInTableGame();
  const Ref<SidePanel> side = SidePanel::Instance();
  if (SqueezeCameraUIObject && side) side->SetSqueezeCameraUI(SqueezeCameraUIObject);
}

// The panels of a hand's end get a second chance to load: without them the table could not tell how a hand ended.
// One made now takes the place among the others that the first try would have given it.
void HoldemCanvas::InitCanvasUI() {
  if (m_showdownPanel && m_highlightShowdown && m_holdemResultPanel) return;
  const Ref<ResourceData_ScriptableTable> resources = ResourceData_ScriptableTable::Instance();
  const auto retry = [&]<class T>(Ref<T>& panel, ResourceType type) -> Ref<SceneObject> {
    if (!panel) panel = resources->LoadResourcesAsync<T>(type, safeAreaTrs);
    return panel ? panel->Object() : nullptr;
  };
  const std::vector<Ref<SceneObject>> inOrder{m_tournamentIngameUI ? m_tournamentIngameUI->Object() : nullptr,
                                              retry(m_highlightShowdown, ResourceType::HoldemHighlightShowdown),
                                              retry(m_showdownPanel, ResourceType::HoldemShowdownPanel),
                                              retry(m_holdemResultPanel, ResourceType::HoldemResultPanel),
                                              tableGameTopUI() ? tableGameTopUI()->Object() : nullptr,
                                              ShowdownViewButton};
  // From the last back, each before the one that follows it.
  for (int i = static_cast<int>(inOrder.size()) - 2; i >= 0; --i) {
    const auto next = std::find_if(inOrder.begin() + i + 1, inOrder.end(), std::identity());
    if (inOrder[i] && next != inOrder.end() && inOrder[i]->SiblingIndex() > (*next)->SiblingIndex()) {
      inOrder[i]->SetSiblingIndex((*next)->SiblingIndex());
    }
  }
  KeepClearOfTheControls();
}

// The top bar stays up through an all-in showdown, so its count of watchers is kept out from under the overlay's hands.
// The seats' boxes keep off the buttons round the table: the hands' list here, the lobby's emotes and chat beside it.
// The count stands clear of the far seats' boxes at every shape of the window, and a far box that stepped inwards off
// it would run into the club's text that passes between the far seats.
void HoldemCanvas::KeepClearOfTheControls() {
  const Ref<TableGameTopUI> top = tableGameTopUI();
  if (top && m_highlightShowdown) m_highlightShowdown->KeepClearOf({top->ObserveCountArea()});
  const Ref<MainHUD> seats = HoldemMainHUD();
  if (!seats) return;
  std::vector<Ref<SceneObject>> controls{safeAreaTrs->Find("HandRanking")};
  if (const Ref<MasterCanvas> master = MasterCanvas::Instance(); master && master->mainMenu) {
    if (const Ref<MainMenu_KX> menu = master->mainMenu.As<MainMenu_KX>()) controls.push_back(menu->gameMenu);
  }
  std::erase(controls, nullptr);
  seats->KeepClearOfControls(std::move(controls));
}

void HoldemCanvas::BindBettingControls() {
  const Ref<TableGameBettingUI> bar = m_tableGameBettingUI;
  const Ref<TableGameBet> chips = bar->tableGameBet();
  chips->OnClickMaxAction = {this, &HoldemCanvas::OnClickMax};
  // The press is the player's action already: the table's own fold must not come while the question is open.
  chips->OnPressMaxAction = {this, &HoldemCanvas::CheckAutoFoldState};
  // The boxes of the seats beside the player's keep off the bar: its bet buttons, its row of actions, and the squeeze
  // and the time chip beside them while they show.
  if (const Ref<MainHUD> seats = HoldemMainHUD()) {
    std::vector<Ref<SceneObject>> parts{chips->HoldemButtonGroup(), bar->Object()->Find("Group/Actions"),
                                        bar->Object()->Find("Group/SqueezeSlot/Squeeze"),
                                        bar->Object()->Find("Group/TimeChipSlot/TimeChip")};
    std::erase(parts, nullptr);
    seats->KeepClearOfBar(std::move(parts));
  }
  bar->FoldAction = {this, [this] { OnClickDie(false); }};
  bar->CallCheckAction = {this, [this](bool isCheck) { isCheck ? OnClickCheck(false) : OnClickCall(false); }};
  bar->BetAction = {this, [this](bool isReserved) {
                      betting.currentBet = m_tableGameBettingUI->isCheckBet ? BETSTATE::BET : BETSTATE::RAISE;
                      ChipBetting(isReserved);
                    }};
  bar->MinBetAction = {this, &HoldemCanvas::OnClickMinBet};
  bar->PotBetAction = {this, &HoldemCanvas::OnClickPot};
  bar->BBBetAction = {this, &HoldemCanvas::OnClickBBBet};
  bar->SqueezeAction = {this, &HoldemCanvas::OnClickSqueeze};
  bar->AllInAction = {this, [chips] { chips->OnClickMax(); }};
  bar->TimeChipAction = {this, &HoldemCanvas::OnClickTimeChip};
  if (const Ref<TableGameTopUI> top = tableGameTopUI()) {
    top->AddButtonEvent({this, &HoldemCanvas::OnClickChangeCamera}, {});
  }
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    Event<>& limit = master->playerGoldStatusInfo->GoldLimitOverAction;
    limit.Remove(this, &HoldemCanvas::LeaveGameToGoldStatusLimit);
    limit.Add(this, &HoldemCanvas::LeaveGameToGoldStatusLimit);
  }
  if (const Ref<MainHUD> main = HoldemMainHUD()) {
    main->timerUnder3SecondsAction = {this, [this] { m_tableGameBettingUI->InteractableTimeChip(false); }};
    main->timerEndAction = {this, &HoldemCanvas::TimeOutBetting};
  }
}

void HoldemCanvas::OnDisable() {
  if (!GameMaster::IsCreateInstance()) return;
  if (const Ref<MainMenuProfile> bar = profile()) {
    bar->UpdateBBState(false);
    bar->UpdateBBValue(1);
  }
}

void HoldemCanvas::OnDestroy() {
  InGameTableCanvas::OnDestroy();
  if (SqueezeCameraUIObject) SqueezeCameraUIObject->Destroy();
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    master->playerGoldStatusInfo->GoldLimitOverAction.Remove(this, &HoldemCanvas::LeaveGameToGoldStatusLimit);
  }
  StopAllRoutines();
}

// Panels

Ref<HoldemPublicCardPanel> HoldemCanvas::PublicCardPanel() const {
  if (!m_publicCardPanel) Debug::LogError("null:LoadInit 에서 초기화해야함");
  return m_publicCardPanel;
}

Ref<MainHUD> HoldemCanvas::HoldemMainHUD() const { return m_publicCardPanel ? m_publicCardPanel->MyHUD() : nullptr; }

Ref<HoldemShowdownPanel> HoldemCanvas::ShowdownPanel() const {
  if (!m_showdownPanel) Debug::LogError("null:LoadInit 에서 초기화해야함");
  return m_showdownPanel;
}

Ref<HoldemResultPanel> HoldemCanvas::ResultPanel() const {
  if (!m_holdemResultPanel) Debug::LogError("null:LoadInit 에서 초기화해야함");
  return m_holdemResultPanel;
}

Ref<TournamentIngameUI> HoldemCanvas::tournamentIngameUI() const {
  if (!m_tournamentIngameUI) Debug::LogError("null:LoadInit 에서 초기화해야함");
  return m_tournamentIngameUI;
}

Ref<TableGameBettingUI> HoldemCanvas::tableGameBettingUI() const {
  if (!m_tableGameBettingUI) Debug::LogError("null:LoadInit 에서 초기화해야함");
  return m_tableGameBettingUI;
}

Ref<TableGameBet> HoldemCanvas::tableGameBet() const {
  return m_tableGameBettingUI ? m_tableGameBettingUI->tableGameBet() : nullptr;
}

Ref<MainMenuProfile> HoldemCanvas::profile() const { return MainMenuProfile::Instance(); }

Decimal HoldemCanvas::wallet() const {
  const Ref<MainMenuProfile> bar = profile();
  return bar ? bar->buyINchips() : MyChips();
}

Ref<TableGameHUD> HoldemCanvas::HUD(int index) const {
  return index >= 0 && index < std::ssize(PlayerHUDs) ? PlayerHUDs[index] : nullptr;
}

bool HoldemCanvas::IsMyIndex(int index) const {
  return CurrentInGameHandler && index >= 0 && CurrentInGameHandler->IsMyPosIndex(index);
}

User* HoldemCanvas::MyUser() const { return CurrentInGameHandler ? CurrentInGameHandler->GetMyUser() : nullptr; }

// The stack as the server last told it, which the seat's chips show.
Decimal HoldemCanvas::MyChips() const {
  const User* mine = MyUser();
  return mine ? mine->coin.GetCoin() : Decimal();
}

Decimal HoldemCanvas::AvailableChips() const {
  const User* mine = MyUser();
  return mine ? mine->coin.GetAvailableCoin() : Decimal();
}

bool HoldemCanvas::IsObserver() const { return HoldemMultiHandler::IsObserverPlayer(); }

void HoldemCanvas::UpdateCoin(Decimal coin) {
  if (const Ref<MainMenuProfile> bar = profile()) bar->UpdateBuyINvalue(coin);
}

void HoldemCanvas::FloatingSilver(Decimal getCoin, Decimal getPayback) {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) master->SlideIngameCoin(getCoin, getPayback);
}

void HoldemCanvas::SetActiveBettingBar(bool isActive) {
  if (m_tableGameBettingUI) m_tableGameBettingUI->Object()->SetLocalScale(isActive ? Vec3(1) : Vec3(0));
}

bool HoldemCanvas::IsBettingBarOnScreen() const {
  return m_tableGameBettingUI && m_tableGameBettingUI->Object()->LocalScale() != Vec3(0);
}

// The table's commands

void HoldemCanvas::Receive_RELAYADD(const RELAYADD&) {
  if (const Ref<TableGameTopUI> top = tableGameTopUI()) top->UpdateObserveCount(1);
}

void HoldemCanvas::Receive_OBSERVERCOUNT(const OBSERVERCOUNT& cmd) {
  if (const Ref<TableGameTopUI> top = tableGameTopUI()) top->UpdateObserveCount(cmd.Count);
}

// The controller has copied the street into the table's record already.
void HoldemCanvas::Receive_HOLDEM_INFO(const HOLDEM_INFO&) { Debug::Log("HOLDEM_INFO"); }

void HoldemCanvas::Receive_TIMEMSG(const TIMEMSG&) {}

void HoldemCanvas::Receive_RESULT(const RESULT&) {
  CurrentInGameHandler->info().state = INFO::STATE::RESULT;
  BetValueClear();
  // A turn keeps the slider where it is when that is above its least raise; the next hand starts from its least, not
  // from where this one left it, perhaps at the whole stack.
  if (const Ref<TableGameBet> panel = tableGameBet()) panel->ForgetBettingValue(CurrentInGameHandler->minBetValue);
  if (!IsShowdown()) SetCardPanelType(CARD_PANEL::RESULT);
  GameUtil::SafeActive(ShowdownViewButton, false);
  if (const Ref<HoldemPublicCardPanel> panel = PublicCardPanel()) panel->InitCard();
  if (const Ref<MainHUD> main = HoldemMainHUD()) main->SetHudState(ALL_HUD_STATE::RESULT);
  betting.Result();
  if (m_tableGameBettingUI && m_tableGameBettingUI->foldCards) m_tableGameBettingUI->foldCards->DeactiveFoldCards();
  SqueezeButtonHide();
  ResetHUDsState();
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateCallValue(0);
  m_currentWinnerForHighlightShowdown.clear();
}

void HoldemCanvas::Receive_SHOWDOWNRESULT(const SHOWDOWNRESULT& cmd) {
  showdownUserCardDic.clear();
  for (const CARD& hand : cmd.cardList) {
    if (hand.index < 0 || hand.index >= MAX_USER) continue;
    showdownUserCardDic.emplace_back(hand.index, hand.list);
  }
  // Every hand is face up: nobody acts any more, the player neither.
  if (const Ref<MainHUD> main = HoldemMainHUD()) {
    main->SetHudState(ALL_HUD_STATE::ALL_IN);
    main->Hide();
  }
  BettingGroupHide(false);
  SqueezeButtonHide();
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateCallValue(0);
  betting.potBettingChips = 0;
}

void HoldemCanvas::Receive_INFO(const INFO&) { Restart(m_infoRoutine, CoUpdateInfo()); }

Routine HoldemCanvas::CoUpdateInfo() {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  // stays valid: a new table state restarts this routine in the same delivery that replaces the record
  INFO& info = table->info();
  if (info.state == INFO::STATE::READY) {
    m_myHandCards.clear();
    m_dealerCards.clear();
    if (m_publicCardPanel) m_publicCardPanel->ActiveShowdownCard(false);
    PopupCleaningRoom::CloseIfShown();
    if (GameMaintenance::IsCreateInstance() && !GameMaintenance::Instance()->Check()) co_return;
    SetBBInTableGame();
  } else if (!table->isJoinReplay && table->GetPosIndex() >= 0) {
    // A seat taken in mid-hand is dealt in from the next hand; the table it waits at is known now, and playable.
    PopupCleaningRoom::CloseIfShown();
  }
  Debug::Log("{} End INFO.STATE.READY", FIXED_DESC);
  if (m_currentBBValue <= 0) SetBBInTableGame();
  if (const Ref<HoldemPublicCardPanel> panel = PublicCardPanel(); panel && info.stake.GetCoin() > 0) {
    panel->ResetTotalBet();
    panel->ActiveTotalBetting(info.stake.GetCoin(), true);
  }
  table->StakeChips = info.stake;
  if (table->StakeChipList) {
    table->StakeChipList->Object()->SetActive(true);
    table->StakeChipList->AddStack(table->StakeChips, 19);
  }
  ShowSeats(info);
  ShowRoles(info);

  bool isTurnRestored = false;
  if (table->isJoinReplay) {
    betting.Rejoin(info);
    if (info.state == INFO::STATE::FLOP || info.state == INFO::STATE::TURN || info.state == INFO::STATE::RIVER) {
      if (m_publicCardPanel) m_publicCardPanel->SetCurrentTurn("");
    }
    if (info.state == INFO::STATE::RESULT) SetCardPanelType(CARD_PANEL::RESULT);
    if (info.state == INFO::STATE::READY || info.state == INFO::STATE::PREFLOP || info.state == INFO::STATE::RESULT) {
      BetValueClear();
    }
    const User* mine = MyUser();
    if (IsShowdown() || !mine || mine->state != User::STATE::GAME || table->PosIndex < 0) co_return;
    co_await CoRestoreTurn();
    isTurnRestored = table->GetMyUser() != nullptr;
    if (const BETSTATE reserved = m_tableGameBettingUI ? m_tableGameBettingUI->State() : BETSTATE::NO;
        reserved != BETSTATE::NO) {
      // A reserved bet or raise is played at the turn only, in every game: a return leaves it on the bar.
      if (reserved != BETSTATE::BET && reserved != BETSTATE::RAISE) PlayReserved(reserved);
      co_return;
    }
  }

  const User* mine = MyUser();
  Debug::Log("{} my_user is null {}", FIXED_DESC, mine == nullptr);
  Debug::Log("{} WaitGameUI is null {}", FIXED_DESC, !WaitGameUI);
  if (WaitGameUI) {
    WaitGameUI->SetActive(!(info.state == INFO::STATE::NONE || (mine && mine->state == User::STATE::GAME)));
    if (IsObserver()) WaitGameUI->SetActive(false);
  }
  if (info.state == INFO::STATE::FLOP || info.state == INFO::STATE::TURN || info.state == INFO::STATE::RIVER) {
    SetSqueezeButton();
  } else if (info.state != INFO::STATE::PREFLOP) {
    BettingGroupHide(false);
    SqueezeButtonHide();
  }
  if (isJoin) co_return;
  isJoin = true;
  TakeFirstBetStep(info);
  if (m_tableGameBettingUI) {
    // Back in a running hand, the return has set the turn's figure and the slider's least from this same state: the
    // first state's starting figures, the bet step and the bet to match, would stand for the turn in their place.
    if (!isTurnRestored) m_tableGameBettingUI->UpdateMyBetValue(betting.currentBetValue, false, false);
    m_tableGameBettingUI->UpdateBBValue(info.BigBlind - info.Ante);
    if (!isTurnRestored) m_tableGameBettingUI->tableGameBet()->SetDefaultBettingValue(info.nowBetting.GetCoin(), false);
  }
}

void HoldemCanvas::TakeFirstBetStep(const INFO& info) {
  CurrentInGameHandler->SetMinBetValue(info.BigBlind - info.Ante);
  const User* mine = MyUser();
  const Decimal myTurnBet = mine ? mine->nowTurnBet.GetCoin() - info.Ante : -info.Ante;
  betting.currentBetValue = (info.BigBlind - info.Ante) + (info.nowBetting.GetCoin() - info.Ante) - myTurnBet;
}

// Stacks, bets, whose turn it is and the chip leader's crown.
void HoldemCanvas::ShowSeats(const INFO& info) {
  Decimal leader;
  if (info.PlayingUserCnt > 1) {
    bool first = true;
    for (const std::optional<User>& user : info.userList) {
      if (!user || user->state != User::STATE::GAME) continue;
      // The stack with what is in front of the seat, as the crown below compares it.
      const Decimal stack = user->coin.GetCoin() + user->nowTurnBet.GetCoin();
      leader = first ? stack : std::max(leader, stack);
      first = false;
    }
  }
  const auto ties = std::ranges::count_if(info.userList, [&](const std::optional<User>& user) {
    return user && user->state == User::STATE::GAME && user->coin.GetCoin() + user->nowTurnBet.GetCoin() == leader;
  });
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  const std::string myName = master ? master->GetPlayerName() : "";
  for (int i = 0; i < std::ssize(info.userList) && i < MAX_USER; ++i) {
    const Ref<TableGameHUD> hud = HUD(i);
    if (!hud) continue;
    const std::optional<User>& user = info.userList[i];
    if (!user) {
      hud->HideTopViewHUD();
      continue;
    }
    if (i == info.nextIndex) {
      hud->TimerActive(0, 20, false);
    } else {
      hud->UpdateBettingState(user->betState);
    }
    hud->UpdateBettingValue(user->nowTurnLastBet, Chips(user->totalBet.GetCoin() + user->nowTurnBet.GetCoin()),
                            CurrentBBValue(), m_isBBState);
    hud->ChangeBetStateToNickname();
    const bool crown = user->state == User::STATE::GAME &&
                       user->coin.GetCoin() + user->nowTurnBet.GetCoin() == leader && ties != info.PlayingUserCnt &&
                       info.PlayingUserCnt > 1;
    hud->ActiveCrown(crown);
    if (user->userInfo && user->userInfo->nickname == myName && m_publicCardPanel) m_publicCardPanel->SetCrown(crown);
  }
}

// Counted from the button, among those dealt in; the player's own role is on the board panel.
void HoldemCanvas::ShowRoles(const INFO& info) {
  if (m_publicCardPanel) m_publicCardPanel->DeactiveRoleName();
  int counter = 0;
  for (int step = 0; step < MAX_USER; ++step) {
    const int seat = ((info.dealerIndex + step) % MAX_USER + MAX_USER) % MAX_USER;
    if (seat >= std::ssize(info.userList)) continue;
    const std::optional<User>& user = info.userList[seat];
    if (!user || user->state != User::STATE::GAME) continue;
    if (IsMyIndex(seat)) {
      if (m_publicCardPanel) m_publicCardPanel->UpdateRoleName(info.PlayingUserCnt, counter);
    } else if (const Ref<TableGameHUD> hud = HUD(seat)) {
      hud->UpdateRoleName(info.PlayingUserCnt, counter);
    } else {
      Debug::Log("{} PlayerHUDs index {}", FIXED_DESC, seat);
    }
    ++counter;
  }
}

// Back in a running hand, once the cards are in hand: the turn's amounts as the table stands.
Routine HoldemCanvas::CoRestoreTurn() {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const User* mine = MyUser();
  if (mine->betState != BETSTATE::DIE && mine->betState != BETSTATE::ALLIN) {
    co_await Until([table] { return table->myCard0 != 0 || !table->GetMyUser(); });
  }
  const User* me = table->GetMyUser();
  if (!me) co_return;
  // The clearing of the table before the return put the bar away, and a hand under way is played from it.
  if (m_tableGameBettingUI) m_tableGameBettingUI->ShowUI(true);
  SetSqueezeButton();
  // Back at a table first seen now, the bet step is the one that the table's first state gives, which the next
  // action goes on from: the raise offered here is the one that the next seat's call leaves standing.
  if (!isJoin) TakeFirstBetStep(table->info());
  betting.RestoreAmounts(table->info(), table->PosIndex, MyChips());
  // The bar's bet buttons follow the least raise, as at every action: those below it are greyed.
  SetStartRaiseChips(betting.startRaiseChips());
  Debug::Log("Server Coin {}  Client Coin {}", me->coin.GetCoin().ToString(), MyChips().ToString());
  if (m_tableGameBettingUI) {
    AddBettingValue(betting.startRaiseChips());
    m_tableGameBettingUI->UpdateCallValue(betting.callBettingChips);
    m_tableGameBettingUI->UpdateCallCheck(betting.callBettingChips <= 0);
    // A call that takes the whole stack is the all-in, with nothing left to raise with.
    m_tableGameBettingUI->SetCanRaiseOrBet(betting.StackPassesTheCall(MyChips()) &&
                                           betting.startRaiseChips() <= MyChips());
    m_tableGameBettingUI->SetReplayMyBettingStatus(me->betState);
    // The bar's mark of a round already acted in is the last table's, not this hand's: the player back in the hand
    // reserves from the next seat's turn on, a raise over what there is to call.
    m_tableGameBettingUI->amITurnEnd = false;
    m_tableGameBettingUI->isRaise = betting.callBettingChips > 0;
  }
  table->EndJoinWait();
  table->SetMyHoldemState(betting.IsMyTurn(table->PosIndex) ? HoldemState::MyTurn : HoldemState::OtherTurn);
}

REGISTER_COMPONENT(HoldemCanvas);

}  // namespace quellin
