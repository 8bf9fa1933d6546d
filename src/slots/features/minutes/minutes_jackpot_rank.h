#pragma once

#include <functional>

#include "engine/base/event.h"
#include "slots/features/ui/ui_base.h"
#include "slots/flow/states/slot_state.h"
#include "slots/rules/slot_routes.h"

namespace quellin {

class Sprite;

NAMED_ENUM(ePivot, Top, Bottom, Center);

// One row of the ranking around the player.
class MinutesJackpotRankItem final : public UI_Base {
 public:
  NAMED_ENUM(Texts, RankText, ScoreText);
  NAMED_ENUM(Images, Background, BackgroundMe, ProfileImage);

  void Init() override;
  // Shows the entry, or hides the row without one; true when the row is the player's.
  bool Active(bool isActive, const MinutesArroundMe* info);
  // The player, not ranked yet: asked to spin.
  void ReadyAroundMe();
  void SetUserSymbol(int id);
  // Anchors and pivot at (0.5, `value`), the row placed `y` below the top.
  void SetAnchor(float value, float y);

  bool IsMe = false;
};

// The compact ranking around the player, which opens to show every row and is closed while the machine plays a
// ticket.
class MinutesJackpotRank final : public UI_Base {
 public:
  NAMED_ENUM(Objects, ArrowImage, Rank_Root, Arrow, TicketPanel);
  static constexpr std::string_view ANIMATION_NAME = "ani_show_MinutesJackpotRank";
  // Rows are this far apart.
  static constexpr float kRowHeight = 114;

  void Describe(Fields& fields) override { fields.Action("CheckMe", &MinutesJackpotRank::CheckMe); }
  void Init() override;
  void SetData(Ref<SlotMain> slotMain);
  void SetStateCheck(Callback<eState()> state) { _state = std::move(state); }
  void UpdateMinutesJackpot(const SlotMinutesJackpotData& res);
  void OnClickShow();
  void SetPivot(ePivot type);
  void SetArrow(int rot);
  // An animation event per row step while the list opens or closes.
  void CheckMe();
  void UpdateSymbolMe(int symbol);
  void UpdateFreeEvent(int index);
  void ClearRankItems();

  const std::vector<Ref<MinutesJackpotRankItem>>& Rows() const { return m_rows; }
  int MeIndex() const { return _meIndex; }
  bool IsActive = false;

 private:
  void OnDestroy() override;
  void WireButtons(bool wire);

  Ref<SlotMain> _slotMain;
  int _count = 0;
  int _meIndex = 0;
  Callback<eState()> _state;
  bool _isSetButton = false;
  std::vector<Ref<MinutesJackpotRankItem>> m_rows;
  int m_ticketIndex = -1;
  bool m_isBound = false;
};

class MinutesJackpotDetailPayout final : public UI_Base {
 public:
  NAMED_ENUM(Texts, PayoutText);
  void Init() override;
  void UpdateData(Decimal payout);
};

class MinutesJackpotDetailRank final : public UI_Base {
 public:
  NAMED_ENUM(Texts, ScoreText);
  NAMED_ENUM(Images, ProfileImage, Profileback);

  void Init() override;
  void UpdateData(const MinutesJackpotTop& info);
  void NoneData();
  void SetUserSymbol(int id);

  bool IsMe = false;
};

// The top three of the round and what each rank wins, opened from the bar while the machine rests.
class MinutesJackpotDetail final : public UI_Base {
 public:
  NAMED_ENUM(Objects, ArrowImage);
  static constexpr std::string_view _animationName = "ani_show_MinutesJackpotDetail";

  void Init() override;
  void SetData(Ref<SlotMain> slotMain) { _slotMain = slotMain; }
  void SetStateCheck(Callback<eState()> state) { _state = std::move(state); }
  void UpdateData(const SlotMinutesJackpotData& res);
  void OnClickDetail();
  void OnCloseDetail();
  void UpdateSymbolMe(int symbol);

  bool IsActive = false;

 private:
  Ref<SlotMain> _slotMain;
  Callback<eState()> _state;
};

// Whether the nickname is the signed-in player's; never without the game master.
bool IsMinutesJackpotMe(std::string_view nickname);
// The profile symbol's picture; id 0 is the first symbol.
void SetMinutesJackpotSymbol(const Ref<Image>& image, int id);

}  // namespace quellin
