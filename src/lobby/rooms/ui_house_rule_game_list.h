#pragma once

#include <vector>

#include "lobby/lobby_kinds.h"
#include "lobby/rooms/rule_list_item.h"
#include "ui/controls/cool_down_ui.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Image;
class Toggle;
struct GameServerDataRoleInfoTableCntByLvResponse;

// A club's hold'em rules with what the game server applies to each: rake, rake-back, whether it is open and how many
// tables run at it. Its parameter is a `LobbyGameType`.
class UI_HouseRuleGameList final : public GameUISequence, public ICoolDown {
 public:
  using RuleGameData = quellin::RuleGameData;

  static constexpr float REFRESH_RULELIST_COOLDOWN = 5;

  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence> next) override;
  bool CoolTime(float value) override;
  // Home shows its first panel again, as the list found it.
  void Close() override;

  void SendGetRuleList();
  void OnClickRefresh();
  void InitObserverMode();
  static void ResetObserver();

  // The rows of a reply: every club rule once, in the table's order, with the first setting filed for its level and
  // its tables. A rule the server leaves out stays closed.
  static std::vector<RuleGameData> Merge(const std::vector<BetRule2ScriptData>& rules,
                                         const GameServerDataRoleInfoTableCntByLvResponse& reply);

 private:
  Task<> RequestRuleList();
  void OnObserverChanged(bool isOn);

  Ref<Image> m_refreshFillIcon;
  Ref<Toggle> m_observer_mode_toggle;
  Ref<RuleListScrollView> m_ruleListScrollview;

  bool m_isEndCoolTime = true;
  LobbyGameType m_type = LobbyGameType::Holdem;
  std::vector<BetRule2ScriptData> m_betDatas;
};

}  // namespace quellin
