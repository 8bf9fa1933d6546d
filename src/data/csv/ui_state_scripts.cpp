/*
 * Decides which interface parts and buttons are shown, from table rows keyed by mode or type. A
 * row is fetched through FindOrWarn and may be null, so callers must test it. The row then maps a
 * part or button to one of its columns, and for side buttons facts about the player can turn the
 * state off but not on.
 */
#include "data/csv/ui_state_scripts.h"

#include "core/config.h"
#include "core/debug.h"

namespace quellin {
namespace {

template <class Table, class Key>
auto* FindOrWarn(const Table& table, Key key) {
  // Find and not GET, which would log an error of its own. An empty table gives null without a
  // warning.
  const auto* row = table.Find(key);
  if (!row && !table.GetList().empty()) Debug::LogWarning("{}에 대한 액션이 구현되어 있지 않음.", EnumName(key));
  return row;
}

}  // namespace

UIStateTableScript::GAME_UI_STATE UIStateTableScript::AllGetState(GAME_UI_MODE key, EXECUTE_STATE findTarget) const {
  const auto states = AllGetState(key);
  if (states.empty()) return GAME_UI_STATE::Disable;
  int parts = 0;
  // Joins the flags of the parts in the wanted state: if those with the values 1 and 4 match, the
  // result is 5. With no match it is 0.
  for (const auto& [part, state] : states) parts |= state == findTarget ? ToInt(part) : 0;
  return GAME_UI_STATE{parts};
}

std::map<UIStateTableScript::GAME_UI_STATE, UIStateTableScript::EXECUTE_STATE> UIStateTableScript::AllGetState(
    GAME_UI_MODE key) const {
  const UIStateTableScriptData* row = FindOrWarn(*this, key);
  // A row that is switched off gives the same empty answer as a missing one, which the other
  // overload turns into Disable.
  if (!row || !row->OnOff) return {};
  std::map<GAME_UI_STATE, EXECUTE_STATE> states;
  // Column n belongs to the flag 1 << n, so the third column is the part with the value 4. The row
  // must list its states in the order of the flags.
  for (int column = 0; const EXECUTE_STATE state : row->AllGetState()) states[GAME_UI_STATE{1 << column++}] = state;
  return states;
}

UIGoButtonStateTableScriptData::STATE UIGoButtonStateTableScriptData::GetState(GoButtonMenuType button) const {
  // In the order of `GoButtonMenuType`.
  const STATE states[] = {STATE::Deactive, tournament, holdem, blackjack, baccara, slot, world, exit, home,
                          wheel,           lotto,      ticket, club};
  // The button's number is the index, so the enum must run from 0 to 12 without gaps, and a new
  // button needs its entry at the same position.
  return IsDefined(button) ? states[ToInt(button)] : STATE::Deactive;
}

const UIGoButtonStateTableScriptData* UIGoButtonStateTableScript::GET(UIGoButtonStateTableScriptData::TYPE type) const {
  return FindOrWarn(*this, type);
}

UISideButtonStateTableScriptData::STATE UISideButtonStateTableScriptData::GetState(
    SidePanelType button, const SideButtonFacts& player) const {
  // Gives the row's own state or Deactive, so a button that the table turns off stays off whatever
  // the player's facts are.
  const auto onlyIf = [](bool shown, STATE state) { return shown ? state : STATE::Deactive; };
  // Shared by deposit and withdrawal: any one of the five conditions failing hides both.
  const bool mayMoveCoins = !player.korean && !player.blockedAddress && !player.withdrawalRestricted &&
                            !Config::APPLE_PLATFORM_KX() && player.agentStateNormal;
  switch (button) {
    using enum SidePanelType;
    case ChatPanel:
    case ChatPanel_KX:
      return chat;
    case EmotionPanel:
      return onlyIf(!player.observing, emotion);
    case ChannelPanel:
      return channel;
    case SideMainMenuPanel:
      return sideMenu;
    case TimeEvent:
      return timeEvent;
    case Item:
      return onlyIf(!player.observing, item);
    case CoinWalletManageDeposit:
      return onlyIf(mayMoveCoins, deposit);
    case Agent:
      return onlyIf(player.isAgent, agent);
    case SupportGamePanel:
      return supportGame;
    case CoinWalletManageWithdraw:
      return onlyIf(mayMoveCoins, withdraw);
    case Home:
      return home;
    case Exit:
      return exit;
    case FreeTicket:
      return freeTicket;
    case GoIndoor:
      return onlyIf(!player.korean, goIndoor);
    case GoIndoorTournament:
      return onlyIf(!player.korean, goIndoorTournament);
    case ToggleSideButton:
      return toggleSideButton;
    case SlotButton:
      // A player without an agent gets the table's state; one with an agent needs agentSlot as
      // well.
      return onlyIf(!player.hasAgent || player.agentSlot, slotButton);
    case Ranking:
      return ranking;
    case ObserveButton:
      return onlyIf(player.observing && player.inTournament, observeButton);
    // A panel type without a case stays hidden until one is added above.
    default:
      return STATE::Deactive;
  }
}

const UISideButtonStateTableScriptData* UISideButtonStateTableScript::GET(
    UISideButtonStateTableScriptData::TYPE type) const {
  return FindOrWarn(*this, type);
}

}  // namespace quellin
