/*
 * Lists the coins that the chosen hold'em format can be played with, and offers to return to a
 * game left while it ran. Picking a tab goes through SetSelectedGameType to ChangeSelectGame,
 * which fetches the coin list, sets the title, moves the marker and fills the scroll view; a tap
 * on a row then opens the matching lobby panel for its house. The continue buttons follow a set of
 * bits taken from the replay entries in GameData. They ask first: a yes stores what the game needs
 * and loads its scene, a no drops the entry and its bit.
 */
#include "lobby/panels/support_game_panel.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/csv/bet_rule_scripts.h"
#include "data/csv/coin_script.h"
#include "data/csv/script_data_loader.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "net/http/routes/room.h"
#include "net/http/routes/tournament.h"
#include "net/http/web_executer.h"
#include "scenes/scene_manager.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

Ref<GameMaster> Master() { return GameMaster::Instance(); }

std::string UpperName(SupportGameType type) { return ToUpper(EnumName(type)); }

void LeaveTheLobby() {
  const Ref<GoButton> go = MainMenu::Instance()->goButton;
  go->CloseMenu();
}

}  // namespace

REGISTER_COMPONENT(SupportGameCoinItem);
REGISTER_COMPONENT(SupportGameCoinScrollView);
REGISTER_COMPONENT(SupportGamePanel);

// A row

void SupportGameCoinItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_coinNames, m_onClickBtn);
  OPTIONAL_FIELDS(m_gameIcons, m_blockchainName, m_blockchainIcon, m_supportReadiness, m_line, m_activeCG);
}

void SupportGameCoinItem::OnCreate() {
  m_onClickBtn->Clicked.actions.clear();
  m_onClickBtn->Clicked.Clear();
  m_onClickBtn->Clicked.Add(this, &SupportGameCoinItem::OnClickCoinItem);
}

void SupportGameCoinItem::UpdateContent(const CoinMultipleScriptData& itemData, int index,
                                        const SupportGameCoinContext& context) {
  // The row keeps a pointer and not a copy, so the script data has to outlive it or be replaced by
  // another UpdateContent.
  m_data = &itemData;
  m_type = context.selectGameType;
  const bool apple = Config::APPLE_PLATFORM_KX();
  for (const Ref<Text>& name : m_coinNames) name->SetText(apple ? "Gold" : itemData.coin);
  if (m_blockchainName) m_blockchainName->SetText(apple ? "Gold" : itemData.blockchain);
  // The icons are in the order tournament, cash, sit-and-go, which differs from the order of the
  // panel's tabs; the last index also serves for None.
  const int shown = m_type == SupportGameType::Holdem ? 1 : m_type == SupportGameType::Tournament ? 0 : 2;
  for (size_t i = 0; i < m_gameIcons.size(); ++i) m_gameIcons[i]->SetActive(static_cast<int>(i) == shown);
  if (m_blockchainIcon) m_blockchainIcon->SetSprite(itemData.Icon());
  GameUtil::SafeActive(m_supportReadiness, !itemData.active);
  if (m_activeCG) m_activeCG->SetAlpha(itemData.active ? 1.0f : 0.1f);
  // A divider under each row but the last: of 3 rows, index 2 gives 3 == 3 and has none.
  GameUtil::SafeActive(m_line, context.totalCount != index + 1);
}

void SupportGameCoinItem::OnClickCoinItem() {
  // m_data is null until the first UpdateContent, and a coin that is not active is dimmed there
  // and takes no taps here.
  if (!m_data || !m_data->active) return;
  const Ref<MainMenu> menu = MainMenu::Instance();
  switch (m_type) {
    case SupportGameType::Holdem:
      GameData::Instance()->SelectGameType = GAMETYPE::TEXASHOLDEM;
      return menu->ShowHoldemPanel({m_data->houseSeq});
    case SupportGameType::SitAndGo:
      return menu->ShowSitAndGoPanel({m_data->houseSeq});
    case SupportGameType::Tournament:
      return menu->ShowTournamentPanel({m_data->houseSeq});
    default:
      return;
  }
}

// The list

void SupportGameCoinScrollView::UpdateData(const std::vector<const CoinMultipleScriptData*>& items,
                                           SupportGameType type) {
  m_context = {.selectGameType = type, .totalCount = static_cast<int>(items.size())};
  // The template is just a pattern for copies and stays hidden; the pool grows when the list is
  // longer than before.
  m_cellTemplate->SetActive(false);
  while (m_cells.size() < items.size()) m_cells.push_back(Instantiate(m_cellTemplate, m_content));
  // Rows are reused and kept: after 5 coins, a list of 3 refills rows 0 to 2 and hides rows 3 and
  // 4.
  for (size_t i = 0; i < m_cells.size(); ++i) {
    m_cells[i]->SetActive(i < items.size());
    if (i < items.size()) m_cells[i]->UpdateContent(*items[i], static_cast<int>(i), m_context);
  }
}

// The panel

void SupportGamePanel::Describe(Fields& fields) {
  SidePanelObject::Describe(fields);
  REQUIRED_FIELDS(m_title, m_supportGameTabs, m_selected, m_supportGameCoinScrollView);
  OPTIONAL_FIELDS(m_listBackground, m_closeBtn, m_gameOpenObj, m_continueHoldemGame, m_continueTournamentGame,
                  m_continueSitAndGoGame);
  fields.Action("OnClickSupportGame", &SupportGamePanel::OnClickSupportGame);
  fields.Action("OnClickContinueTableGame", &SupportGamePanel::OnClickContinueTableGame);
  fields.Action("OnClickContinueTournament", &SupportGamePanel::OnClickContinueTournament);
  fields.Action("OnClickContinueSitAndGo", &SupportGamePanel::OnClickContinueSitAndGo);
}

void SupportGamePanel::Init() {
  const bool home = SceneManager::Instance()->CurrentSceneType() == SceneType::Home;
  IsSelfDestory = home;
  // Has to be set before GetReplayGameState below, which offers nothing to continue inside a table
  // scene.
  m_isIngame = GameMaster::isTableGameScene();
  GameUtil::SafeActive(m_closeBtn, !home);
  if (m_listBackground) {
    m_listBackground->SetColor(home ? ColorUtil::KX_BLACK_ALPHA_178 : ColorUtil::KX_BLACK_ALPHA_240);
  }
  SidePanelObject::Init();
  for (size_t i = 0; i < m_supportGameTabs.size(); ++i) {
    const Ref<Button> tab = m_supportGameTabs[i];
    tab->Clicked.actions.clear();
    tab->Clicked.Clear();
    // The tab's index becomes the enum's bit: 0 gives 1 (Tournament), 1 gives 2 (SitAndGo), 2
    // gives 4 (Holdem). The button list has to keep that order.
    const auto type = SupportGameType(1 << i);
    tab->Clicked.Add(this, [this, type] { SetSelectedGameType(type); });
  }
  // Shown until sit-and-go has been picked once; SetSelectedGameType then stores 1 and hides it.
  GameUtil::SafeActive(m_gameOpenObj, PlayerPrefs::GetInt(PlayerPrefs::Key::SitAndGoFirstOpen, 0) == 0);
  // MoveMarker takes a hidden marker as one not yet placed and sets it without sliding.
  m_selected->SetActive(false);
  SetReplayGameType(GetReplayGameState());
  SetSelectedGameType(SupportGameType::Tournament);
  ExternalAction();
}

void SupportGamePanel::OnDestroy() {
  // The master can be gone while the application quits, and its webExecuter is checked as well
  // before the listener is taken off.
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->webExecuter) {
    master->webExecuter->RemoveNetworkResponse<GameServerDataRoomInfoResponse>(
        {this, &SupportGamePanel::Receive_WebRoom});
  }
  SidePanelObject::OnDestroy();
}

// The first room list after each opening may name a table to go back to, whoever asked for it.
void SupportGamePanel::ExternalAction() {
  Master()->webExecuter->AddNetworkResponse<GameServerDataRoomInfoResponse>({this, &SupportGamePanel::Receive_WebRoom});
}

// The response is not read: the bits come from what GameData holds at this moment. The listener
// then removes itself, so it answers once per ExternalAction.
void SupportGamePanel::Receive_WebRoom(const GameServerDataRoomInfoResponse&) {
  SetReplayGameType(GetReplayGameState());
  Master()->webExecuter->RemoveNetworkResponse<GameServerDataRoomInfoResponse>(
      {this, &SupportGamePanel::Receive_WebRoom});
}

// The number is the enum's value and not a tab index, so cash hold'em is 4.
void SupportGamePanel::OnClickSupportGame(int game) { SetSelectedGameType(SupportGameType(game)); }

void SupportGamePanel::SetSelectedGameType(SupportGameType type) {
  // Picking the current format again does nothing, so the coin list is not fetched anew and the
  // marker stays.
  if (type == m_selectedGameType) return;
  m_selectedGameType = type;
  ChangeSelectGame();
  if (type == SupportGameType::SitAndGo && m_gameOpenObj && m_gameOpenObj->IsActive()) {
    PlayerPrefs::SetInt(PlayerPrefs::Key::SitAndGoFirstOpen, 1);
    m_gameOpenObj->SetActive(false);
  }
}

void SupportGamePanel::ChangeSelectGame() {
  const CoinMultipleScript& coins = *GetScript<CoinMultipleScript>();
  size_t tab = 0;
  switch (m_selectedGameType) {
    case SupportGameType::Tournament:
      m_supportCoinList = coins.GET_TOURNAMENT_COIN_LIST();
      break;
    case SupportGameType::SitAndGo:
      tab = 1;
      m_supportCoinList = coins.GET_SITANDGO_COIN_LIST();
      break;
    case SupportGameType::Holdem:
      tab = 2;
      m_supportCoinList = coins.GET_HOLDEM_COIN_LIST();
      break;
    default:
      break;
  }
  if (m_selectedGameType != SupportGameType::None) {
    // For Tournament the text key is SUPPORTGAMEPANEL_TITLE_TOURNAMENT; a new format needs a text
    // under its own key.
    m_title->SetText(Lang::GET_UI(FormatText(TITLE_FORMAT, UpperName(m_selectedGameType))));
  }
  if (tab < m_supportGameTabs.size()) MoveMarker(m_supportGameTabs[tab]->Rectangle());
  m_supportGameCoinScrollView->UpdateData(m_supportCoinList, m_selectedGameType);
}

// Over the tab, wherever the tabs' row has put it; the first time without a slide.
void SupportGamePanel::MoveMarker(Ref<RectTransform> tab) {
  // The layout must be current before the positions are read, or the marker would go by the tabs'
  // old places.
  Layout::RebuildNow(tab->Object()->Parent());
  const Rect area = tab->LocalRect();
  const Rect row = tab->Object()->Parent()->Rectangle()->LocalRect();
  // A tab at x 200 whose rect starts at -100, in a row whose rect starts at -300, gives 200 - 100
  // + 300 = 400.
  const float x = tab->Object()->LocalPosition().x + area.min.x - row.min.x;  // from the row's left edge
  m_selected->SetSize(area.size);
  if (m_selected->IsActive()) {
    SlideXTo(m_selected, x, 0.2s);
    return;
  }
  m_selected->SetAnchoredPosition({x, m_selected->AnchoredPosition().y});
  m_selected->SetActive(true);
}

void SupportGamePanel::SetReplayGameType(int bits) {
  m_replayGameType = bits;
  UpdateReplayGame();
}

int SupportGamePanel::GetReplayGameState() const {
  if (m_isIngame) return 0;
  const Ref<GameData> join = GameData::Instance();
  // With a tournament and a cash table left, the result is 1 | 4 = 5.
  int bits = 0;
  if (join->replayTournamentData) bits |= ToInt(SupportGameType::Tournament);
  if (join->replaySitAndGoData) bits |= ToInt(SupportGameType::SitAndGo);
  if (join->replayRoomData) bits |= ToInt(SupportGameType::Holdem);
  return bits;
}

void SupportGamePanel::UpdateReplayGame() {
  const auto shown = [this](SupportGameType type) { return (m_replayGameType & ToInt(type)) != 0; };
  GameUtil::SafeActive(m_continueTournamentGame, shown(SupportGameType::Tournament));
  GameUtil::SafeActive(m_continueSitAndGoGame, shown(SupportGameType::SitAndGo));
  GameUtil::SafeActive(m_continueHoldemGame, shown(SupportGameType::Holdem));
}

void SupportGamePanel::OnChangeResolution(const ResolutionInfo&) {
  Debug::Log("Resoolution Refursh");
  // The refill reuses m_supportCoinList, so a new resolution does not fetch the coins again.
  if (const Ref<MasterCanvas> canvas = MasterCanvas::Instance()) {
    canvas->Rebuilding(
        m_supportGameCoinScrollView->Rectangle(),
        {this, [this] { m_supportGameCoinScrollView->UpdateData(m_supportCoinList, m_selectedGameType); }});
  }
}

// Going back to a game

void SupportGamePanel::OnClickContinueTableGame() {
  if (!GameData::Instance()->replayRoomData) return;
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::MatchRoomContinueQ, {this, &SupportGamePanel::ApplyContinue},
                                      {this, &SupportGamePanel::CancelReplay});
}

void SupportGamePanel::ApplyContinue(const Parameters&) {
  const Ref<GameData> join = GameData::Instance();
  // The entry may have been dropped while the question stood open, so it is looked up again.
  if (!join->replayRoomData) return;
  const GameServerData::RoomInfo room = *join->replayRoomData;
  // The seat plays with the coin of its rule, which after a start is not the one chosen: the bar turns to it, as for
  // any other join.
  const std::optional<BetRule2ScriptData> rule = join->BetRuleScript.GET(room.SID);
  if (rule) HoldemBuyIn::ShowPayingCoin(rule->type);
  // When the data is refused the player stays in the lobby: closing the menu and changing the
  // scene come after this.
  if (!join->SetReplayGameData(room)) return;
  LeaveTheLobby();
  Master()->SceneToGameHoldemMulti();
}

void SupportGamePanel::CancelReplay(const Parameters&) {
  GameData::Instance()->replayRoomData.reset();
  // Clears one bit and keeps the rest: 5 & ~4 leaves 1, the tournament.
  SetReplayGameType(m_replayGameType & ~ToInt(SupportGameType::Holdem));
}

void SupportGamePanel::OnClickContinueTournament() {
  const auto& tournament = GameData::Instance()->replayTournamentData;
  if (tournament) ReplayTournament(tournament->seq, SupportGameType::Tournament);
}

void SupportGamePanel::OnClickContinueSitAndGo() {
  const auto& tournament = GameData::Instance()->replaySitAndGoData;
  if (tournament) ReplayTournament(tournament->seq, SupportGameType::SitAndGo);
}

// The question carries seq by value, so the answer does not depend on the entry still being in
// GameData. The type decides which entry and bit a refusal clears.
void SupportGamePanel::ReplayTournament(int seq, SupportGameType type) {
  const auto decline = [this, type](const Parameters&) {
    const Ref<GameData> join = GameData::Instance();
    if (type == SupportGameType::Tournament) join->replayTournamentData.reset();
    if (type == SupportGameType::SitAndGo) join->replaySitAndGoData.reset();
    SetReplayGameType(m_replayGameType & ~ToInt(type));
  };
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::MatchRoomContinueQ,
                                      {this, [this, seq](const Parameters&) { Start(ApplyTournament(seq)); }},
                                      {this, decline});
}

Task<> SupportGamePanel::ApplyTournament(int seq) {
  const Ref<GameMaster> master = Master();
  if (master->IsAgentUnavailableContent()) co_return;
  const auto reply = co_await master->webExecuter->Call(TournamentGetInfo{.seq = seq}, {.wating = true});
  // The panel may be destroyed or hidden while the request runs, so this is checked before a
  // member or the scene is touched.
  if (!reply || !IsAlive() || !IsActiveInHierarchy()) co_return;
  if (!reply->IsDone()) {
    PopupManager::Instance()->ShowPopupError("Tournament/GetInfo", reply->error);
    co_return;
  }
  // Someone who is no longer playing in it, or has no player entry, stays where they are without a
  // message.
  if (!reply->player || reply->player->state != TournamentPlayer::State::Playing) co_return;
  const Ref<GameData> join = GameData::Instance();
  const TournamentData& t = reply->t;
  join->tournamentData = t;
  master->SetTournamentInfo(t.GetMainPrizeSeq(), t.IsSitAndGo(), t);
  join->tournamentReentryCount = reply->GetBuyCount();
  join->isTournamentReentry = reply->IsEntranceReentry();
  LeaveTheLobby();
  // The hold'em kind is tested first and names its own entrance scene; a sit-and-go of another
  // kind uses a fixed one.
  if (t.kind == TournamentData::Kind::Holdem) {
    master->SceneToGameHoldemTournament({}, t.GetEntranceScene());
    co_return;
  }
  if (t.IsSitAndGo()) master->SceneToGameHoldemTournament({}, SceneType::Game_Holdem_T3);
}

}  // namespace quellin
