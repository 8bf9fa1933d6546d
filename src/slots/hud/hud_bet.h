#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "data/json/slot_event_list.h"
#include "engine/base/decimal.h"
#include "slots/features/ui/ui_base.h"
#include "slots/flow/states/slot_state.h"
#include "slots/hud/hud_spin.h"

namespace quellin {

class ClipPlayer;
class ColumnLayout;
class ScrollView;

// A row of the bet list. Its index is a bet level, or -(p + 1) for the ticket at position p.
class HudBaseSelectItem : public UI_Base {
 public:
  virtual void SetData(Ref<SlotMain> slotMain, int index, int etcIndex, Callback<void(int)> onSelect);
  // Marks the row when it is the selection; gives whether it is.
  virtual bool UpdateData(int index) = 0;
  int Index() const { return m_index; }

 protected:
  Ref<SlotMain> _slotMain;
  int m_index = 0;
  Callback<void(int)> _onSelect;
};

// A bet level, on the colour of its section.
class HudSelectBetItem final : public HudBaseSelectItem {
 public:
  NAMED_ENUM(Objects, TextBet, ButtonBet, ImageSelect, ImageBackground);
  static constexpr std::string_view BackgroundKey[] = {"Yellow_box", "Red_box", "Violet-box", "Blue-box", "Green_box"};

  void Init() override;
  void SetData(Ref<SlotMain> slotMain, int index, int etcIndex, Callback<void(int)> onSelect) override;
  bool UpdateData(int index) override;
};

// A free-spin ticket: what it bets and how many spins it holds.
class HudSelectTicketItem final : public HudBaseSelectItem {
 public:
  NAMED_ENUM(Objects, TextTicket, ButtonTicket, ImageSelect, ImageTicket);

  void Init() override;
  void SetData(Ref<SlotMain> slotMain, int index, int etcIndex, Callback<void(int)> onSelect) override;
  bool UpdateData(int index) override;
  int Position() const { return m_position; }

 private:
  void OnDestroy() override;
  void SetText(const std::optional<SlotEventListData>& data);
  void OnClick();

  std::optional<SlotEventListData> _data;
  int m_position = 0;
};

// The title over a section of bet levels, or over the tickets.
class HudSelectBetTitle final : public UI_Base {
 public:
  NAMED_ENUM(Objects, ImageBackground, TextTitle);
  static constexpr std::string_view TitleKey[] = {"SLOT_LEVEL_LABEL_5", "SLOT_LEVEL_LABEL_4",
                                                  "SLOT_LEVEL_LABEL_3", "SLOT_LEVEL_LABEL_2",
                                                  "SLOT_LEVEL_LABEL_1", "SLOT_LEVEL_LABEL_TICKET"};

  void Init() override;
  // -1 is the tickets' title.
  void SetData(int index);
};

// A scrolling list that opens and closes with a clip; one selection for the whole list.
class HudBaseSelect : public UI_Base {
 public:
  NAMED_ENUM(Objects, ScrollView);

  void Init() override;
  virtual void SetUI(Ref<SlotMain> slotMain, Callback<void(bool)> action);
  virtual void ShowSelect(bool rewind) = 0;
  bool IsPlayingSelectBet() const;
  // Marks the selected row; with `isSort` the list scrolls to centre it.
  void UpdateSelectItem(bool isSort);
  const std::vector<Ref<HudBaseSelectItem>>& Rows() const { return _cacheObject; }

  int Index = -100;
  bool IsShow = false;

 protected:
  virtual Task<> SetList() = 0;
  void CenterOnChild(Ref<SceneObject> target);

  Ref<SlotMain> _slotMain;
  std::vector<Ref<HudBaseSelectItem>> _cacheObject;
  Ref<HudSelectBetTitle> _ticketTitleObject;
  Ref<ScrollView> _scrollRect;
  Ref<RectTransform> _rtContent;
  Ref<ColumnLayout> _group;
  Ref<ClipPlayer> m_clip;
  Callback<void(bool)> _action;
};

// The bet levels of the machine, by section, and below them the tickets the player holds for it.
class HudSelectBet final : public HudBaseSelect {
 public:
  static constexpr std::string_view kClip = "ani_show_panelSelectBet";

  void SetUI(Ref<SlotMain> slotMain, Callback<void(bool)> action) override;
  void ShowSelect(bool rewind) override;
  // Picks the ticket that the list makes current: the automatic bonus ticket first, else the one in use.
  void UpdateTicketIndex(Ref<SlotMain> slotMain);
  void SaveBet();
  void SetMaxBet();
  void UpdateBetLevel();
  void UpdateBetLevel(int index);
  // (previous, current).
  std::pair<int, int> GetBetLevel() const { return {_prevBetLevel, Index}; }
  void UpdateBetLevel(std::pair<int, int> levels);
  int BetLevelCount() const { return static_cast<int>(_betList.size()); }

 private:
  Task<> SetList() override;
  void OnDestroy() override;
  void OnSelectBet(int level);
  void OnSelectTicket(int index);
  void UpdateTicketListUI(bool isRefresh);
  Ref<SceneObject> MakeRow(const Ref<SceneObject>& original);

  float _betListTotalSize = 0;
  std::vector<Decimal> _betList;
  std::string Bet_Index_Key;
  int _prevBetLevel = 0;
  Ref<SceneObject> m_titleTemplate, m_betTemplate, m_ticketTemplate;
  bool m_listening = false;
};

// The bet area of one layout: the stake, the list, bet max, fast spin and the paytable. It also keeps the total that a
// feature has won so far.
class HudBet final : public UI_Base {
 public:
  NAMED_ENUM(Buttons, ButtonBetList, ButtonBetMax, ButtonFast, ButtonSelectBet, ButtonSelectTicket, ButtonPaytable);
  NAMED_ENUM(Images, ImgFastOn, ImgFastOff, ImageTicket);
  NAMED_ENUM(AnimationTexts, TextBetCoin);
  NAMED_ENUM(Texts, TextTicket);

  using BetUpdate = Callback<void(bool isBet, int level, Decimal value)>;

  void Init() override;
  void SetBet(Ref<SlotMain> slotMain, BetUpdate onUpdate, Callback<> onPaytable);
  void SetUI(eHudState hudType, Callback<void(Decimal, eHudState)> onClearFeature);
  void SetStateCheck(Callback<eState()> state) { _stateCheck = std::move(state); }
  void UpdateBet(int betLevel, bool isBetLevel);
  std::pair<int, Decimal> UpdateBetText(int betLevel, bool isBetLevel);
  void UpdateSelectBet(bool isUpdate);
  void OnClickBetMax();
  void OnClickFast();
  void OnClickPaytable();
  void OnClickSelectList();
  void SetSelectListUI(bool isActive);
  void SetButtonActive(bool isActive);
  bool UpdateWin(eHudState hudType, Decimal money, float duration);
  void UpdateFeatureTotalWin(Decimal money, float duration = 0);
  void SaveBet();
  Decimal TotalWin() const { return _totalWin; }
  Ref<HudSelectBet> GetHudSelect() const { return m_select; }

 private:
  void OnLateUpdate() override;
  void OnDestroy() override;
  void OnOffFastButton();
  void UpdateTicket();
  void UpdateFreeEvent(const std::optional<SlotEventListData>& list);

  Ref<SlotMain> _slotMain;
  Callback<eState()> _stateCheck;
  BetUpdate _onUpdateBet;
  Callback<> _paytableAction;
  Decimal _totalWin;
  std::string Bet_Fast_Key;
  bool _isFeature = false;
  bool m_buttonsActive = true;
  Ref<HudSelectBet> m_select;
};

}  // namespace quellin
