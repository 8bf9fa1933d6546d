/*
 * Shows a club's betting rules together with what the server says about them, and keeps that list
 * fresh. Opening the screen loads the rules from the script table and then sends the request;
 * `Merge` joins the two into rows for the scroll view. The refresh button sends the same request
 * again, held back by a cooldown that reports to `CoolTime`. The observer toggle only changes the
 * player state in `GameData` and redraws the rows.
 */
#include "lobby/rooms/ui_house_rule_game_list.h"

#include <map>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "engine/render/image.h"
#include "engine/widgets/toggle.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/room.h"
#include "net/http/web_executer.h"
#include "scenes/scene_manager.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using Kind = CoolDownUI::CoolDownKind;
using PlayerState = GameData::InGamePlayerState;

GameData& JoinData() { return *GameData::Instance(); }

}  // namespace

REGISTER_COMPONENT(UI_HouseRuleGameList);

void UI_HouseRuleGameList::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_refreshFillIcon, m_observer_mode_toggle, m_ruleListScrollview);
  fields.Action("OnClickRefresh", &UI_HouseRuleGameList::OnClickRefresh);
}

// The rules must be loaded before the request goes out, because the reply is merged into
// `m_betDatas`.
void UI_HouseRuleGameList::StartGameSequence(const Parameters& parameters) {
  FadeInStartGameSequence();
  // The list covers the lobby, so the panel beside it goes.
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->sidePanel->CloseCurrentPanel();
  ResetObserver();
  // Opened without a parameter, the screen keeps the type it had before, which is hold'em at
  // first.
  m_type = ParameterAt<LobbyGameType>(parameters).value_or(m_type);
  m_betDatas = JoinData().BetRuleScript.GetTypeList(ToInt(WalletKind::Club));
  // Without the shared cooldown the list still works: `m_isEndCoolTime` starts as true and only
  // `CoolTime` changes it.
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) {
    coolDown->AddCoolDown(Kind::HouseRuleGameRefresh, this, REFRESH_RULELIST_COOLDOWN);
  }
  InitObserverMode();
  SendGetRuleList();
}

// Takes back the registration made at the start, so that the shared cooldown does not keep
// reporting to a list that has ended.
void UI_HouseRuleGameList::EndGameSequence(Ref<GameUISequence>) {
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) coolDown->RemoveCoolDown(Kind::HouseRuleGameRefresh, this);
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->goButton->DeactiveAllSelectedIcon(false);
}

void UI_HouseRuleGameList::Close() {
  GameUISequence::Close();
  const Ref<MainMenu> menu = MainMenu::Instance();
  // The menu is tested first because the branch uses it.
  if (menu && SceneManager::Instance()->CurrentSceneType() == SceneType::Home && !Config::BRINDLE_BUILD()) {
    menu->sidePanel->OnClickSideMenu(SidePanelType::SupportGamePanel);
  }
}

void UI_HouseRuleGameList::ResetObserver() {
  if (JoinData().IsInGamePlayerState(PlayerState::Observer_TestAdmin)) {
    JoinData().ResetInGamePlayerState(PlayerState::Observer_TestAdmin);
  }
}

void UI_HouseRuleGameList::SendGetRuleList() { Start(RequestRuleList()); }

Task<> UI_HouseRuleGameList::RequestRuleList() {
  using Request = GameServerDataRoleInfoTableCntByLvRequest;
  const Ref<GameMaster> master = GameMaster::Instance();
  // A request that yields no reply at all leaves the rows as they are; a reply that carries an
  // error closes the list, on a refresh as well as on opening.
  const auto reply = co_await master->webExecuter->Call(Request{.houseSeq = master->GetWalletKind()}, {.wating = true});
  // The player may have left the list meanwhile.
  if (!reply || !IsAlive()) co_return;
  if (!reply->IsDone()) {
    PopupManager::Instance()->ShowPopupError(Request::GetRoute(), reply->error);
    Close();
    co_return;
  }
  m_ruleListScrollview->UpdateData(Merge(m_betDatas, *reply));
}

// Three passes: a row for each rule, then table counts matched by rule id, then settings matched
// by level. Take rules 11 (level 1) and 12 (level 2), a count of 3 for id 12 and a setting for
// level 1 alone. Row 11 gets the setting and 0 tables; row 12 gets 3 tables and keeps its default
// setting.
std::vector<RuleGameData> UI_HouseRuleGameList::Merge(const std::vector<BetRule2ScriptData>& rules,
                                                      const GameServerDataRoleInfoTableCntByLvResponse& reply) {
  std::vector<RuleGameData> rows;
  for (const BetRule2ScriptData& rule : rules) {
    // Of rules with the same id the first stays, which also keeps the table's order.
    if (std::ranges::any_of(rows, [&](const RuleGameData& row) { return row.ruleData.id == rule.id; })) continue;
    // The level is filled in already because the last pass looks the setting up by it.
    rows.push_back({.ruleData = rule, .ruleInfo = {.bettingLevel = rule.level}});
  }
  std::map<int, RuleInfo> byLevel;
  // `try_emplace` leaves an existing entry alone, so the first setting of a level wins; an
  // assignment would let the last one win.
  for (const RuleInfo& info : reply.ruleList) byLevel.try_emplace(info.bettingLevel, info);
  // The server names each rule of its table counts by id.
  for (size_t index = 0; index < reply.tableLv.size() && index < reply.tableCnt.size(); ++index) {
    for (RuleGameData& row : rows) {
      if (row.ruleData.id == reply.tableLv[index]) row.tableCount = reply.tableCnt[index];
    }
  }
  // The setting is replaced as a whole, and rules that share a level all receive the same one.
  for (RuleGameData& row : rows) {
    if (const auto filed = byLevel.find(row.ruleInfo.bettingLevel); filed != byLevel.end())
      row.ruleInfo = filed->second;
  }
  return rows;
}

void UI_HouseRuleGameList::OnClickRefresh() {
  if (!m_isEndCoolTime) return;
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) coolDown->CoolTime(Kind::HouseRuleGameRefresh);
  SendGetRuleList();
}

// `value` is the elapsed share of the cooldown. At 0.25 the icon is filled to 0.75 and the button
// stays locked; at 1 or beyond the fill is 0 and true is returned.
bool UI_HouseRuleGameList::CoolTime(float value) {
  m_isEndCoolTime = 1 - value <= 0;
  m_refreshFillIcon->SetFillAmount(m_isEndCoolTime ? 0 : 1 - value);
  return m_isEndCoolTime;
}

void UI_HouseRuleGameList::InitObserverMode() {
  const bool shown = JoinData().IsInGamePlayerState(PlayerState::Observer_TestAdmin) && m_type == LobbyGameType::Holdem;
  m_observer_mode_toggle->Object()->SetActive(shown);
  // Clearing first keeps one handler when the screen is opened again.
  m_observer_mode_toggle->ValueChanged.Clear();
  m_observer_mode_toggle->ValueChanged.Add(this, &UI_HouseRuleGameList::OnObserverChanged);
  // Set silently, as `OnObserverChanged` would otherwise run and take `Observer_Start` from the
  // player state.
  m_observer_mode_toggle->SetOnSilently(false);
}

// No request is sent: the rows stay the same and are only drawn again under the new state.
void UI_HouseRuleGameList::OnObserverChanged(bool isOn) {
  if (isOn) {
    JoinData().SetInGamePlayerState(PlayerState::Observer_Start);
  } else {
    JoinData().RemoveInGamePlayerState(PlayerState::Observer_Start);
  }
  m_ruleListScrollview->RefreshList();
}

}  // namespace quellin
