#pragma once

#include <vector>

#include "engine/base/decimal.h"
#include "slots/features/ui/ui_base.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

class CanvasGroup;

// One band of the jackpot panel: the counts of jackpot symbols it pays for, its prize at the current bet with a
// progressive amount counting up on top, and a highlight while the reels land that many.
class UIJackpotItem : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextJackpot, TextCount);
  NAMED_ENUM(Objects, ImageSelect);
  NAMED_ENUM(FadeType, None, In, Out);

  void Describe(Fields& fields) override;
  void Init() override;

  // Lights the item when `count` lies in its band; true then.
  bool DoStartJackpot(int count);
  virtual void ActiveSelectImage(bool isActive);
  // The band's bounds and label are taken from its row the first time only; the prize every time.
  void UpdateDefaultJackpotText(int index, Decimal value, const std::vector<PayTable>& payTable);
  // The progressive amount to count up to: a second for every 1,000 of it.
  void UpdateJackpotText(Decimal addValue);
  // A 12 s cycle of the item's canvas group, five seconds on each side of a one-second fade.
  virtual void InitItemAnimation();
  Ref<CanvasGroup> GetCanvasGroup() const;

  static Decimal EaseLinear(Decimal t, Decimal b, Decimal c, Decimal d) { return c * t / d + b; }

  int StartCount() const { return _startCount; }
  int EndCount() const { return _endCount; }
  Decimal CurAddValue() const { return _curAddValue; }
  float CountTimer() const { return _countTimer; }

  FadeType _fadeType = FadeType::None;
  bool isKMB = false;

 protected:
  void OnAddUpdate();
  Routine CountingText(Decimal start, Decimal end, float duration);
  void ShowAmount(Decimal value);

  float _countTimer = 0;
  Routine coAddCounting;
  Decimal _curAddValue;
  Decimal _defaultValue;
  Decimal _addValue;
  bool isInit = false;
  int _startCount = 0;
  int _endCount = 0;
};

// The jackpot items above the reels, one per band of jackpot-symbol counts from the highest, with the prizes of the
// current bet and, on a progressive machine, the pots the slot server reports every 30 s.
class UIJackpot : public UI_Base {
 public:
  // How often the pots are asked for, in real time.
  static constexpr float kRefreshSeconds = 30;
  // What a scene that plays on its own shows as each pot.
  static constexpr int kStandAlonePot = 123'456'789;

  void Describe(Fields& fields) override;
  void Init() override;

  void SetData(Ref<SlotMain> slotMain) { _slotMain = slotMain; }
  virtual void DoStartJackpot(int count);
  // The prizes of the bands at this bet; the bands are read once from the pays of "J".
  virtual void UpdateDefaultJackpotText(Decimal betMoney);
  // (Re)starts the refresh of the pots on a progressive machine; nothing otherwise.
  void UpdateJackpot();
  // The last pot goes to the first item. Without pots, only a scene that plays on its own shows its placeholder;
  // otherwise the items keep the amounts they have.
  virtual void UpdateProgressiveJackpotText(const std::vector<Decimal>* addPrize);

  const std::vector<Ref<UIJackpotItem>>& Items() const { return m_items; }

  bool _isProgressive = false;

 protected:
  Routine CoUpdateJackpot();
  int _count() const { return static_cast<int>(m_items.size()); }

  Ref<SlotMain> _slotMain;
  std::vector<PayTable> _payTable;
  Routine coUpdateJackpot;

 private:
  std::vector<Ref<UIJackpotItem>> m_items;
};

}  // namespace quellin
