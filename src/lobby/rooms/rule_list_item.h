#pragma once

#include <array>
#include <vector>

#include "data/csv/bet_rule_scripts.h"
#include "engine/widgets/virtual_list.h"
#include "net/models/house.h"
#include "net/socket/packets/client.h"
#include "ui/parameters.h"

namespace quellin {

class Button;
class Text;

// A club's hold'em rule, as its rule list shows it.
struct RuleGameData {
  BetRule2ScriptData ruleData;
  RuleInfo ruleInfo;
  int tableCount = 0;
};

struct RuleListContext {};

// A cell of a club's rule list: the rule's level, buy-in, blind, rake, rake-back and tables, and behind its button a
// new table or a seat at one of that rule. Every flow works on the join that the click took, never on the cell as it
// is later, when it may show another rule.
class RuleListItem final : public ListCell<RuleGameData, RuleListContext> {
 public:
  // The looks of levels below 6, and of the higher ones.
  struct RuleListItemBackground {
    Ref<SceneObject> background, tableCountBackground;
    void SetActive(bool active) const;
    RECORD_FIELDS(background, tableCountBackground)
  };

  // What one click joins.
  struct Join {
    RuleGameData row;
    GAMETYPE gameType = GAMETYPE::TEXASHOLDEM;
    bool isCreate = false;
    int dealer = -1;
    Decimal buyIn;
    int autoReBuyIn = 0;  // 1 where the buy-in asked to top up automatically
  };

  void Describe(Fields& fields) override;
  void UpdateContent(const RuleGameData& row) override;

  void OnClickRuleItem();
  // Nothing unless the profile's coin holds the rule's least buy-in; the popup `CanNotJoin` says so.
  bool CheckRule(GAMETYPE type, int ruleId) const;
  static int RandomDealerIndex();

 private:
  void OnCreate() override;

  Task<> OpenBuyIn(Join join);
  void Open(Join join);
  Task<> JoinHoldemProcess(Join join);
  Task<> SendMatchServerInfo(Join join);

  std::vector<RuleListItemBackground> m_backgrounds;
  Ref<Text> m_bettingLevel, m_buyIn, m_bigBlind, m_rake, m_rakeBack, m_tableCount;
  Ref<SceneObject> m_blockPanel;
  Ref<Button> m_button;
  RuleGameData m_data;
  // A setting of the cell's template; hold'em when unset.
  GAMETYPE m_selectedGameType = GAMETYPE::TEXASHOLDEM;
};

// The grid of a club's rules.
class RuleListScrollView final : public VirtualList<RuleGameData, RuleListContext> {
 public:
  void UpdateData(std::vector<RuleGameData> rows) { UpdateContents(std::move(rows)); }
  void RefreshList() { Refresh(); }
};

}  // namespace quellin
