/*
 * Shows the jackpot bands of a slot machine and counts their progressive pots upwards. `UIJackpot`
 * pairs its items by position with the pay rows of "J", so item order must follow row order. A bet
 * change gives the paired items a new base prize, while a looping routine asks the virtual server
 * for the pots and hands them out as amounts to add. An item draws the sum of the two, and both
 * updates restart its one counting routine.
 */
#include "slots/features/widgets/ui_jackpot.h"

#include "core/scene/game_util.h"
#include "data/json/slot_data_table.h"
#include "engine/animation/fade.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/text/text.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

REGISTER_COMPONENT(UIJackpotItem);
REGISTER_COMPONENT(UIJackpot);

void UIJackpotItem::Describe(Fields& fields) { OPTIONAL_FIELDS(_fadeType, isKMB); }

void UIJackpotItem::Init() {
  Bind<Text, Texts>();
  Bind<SceneObject, Objects>();
  Bind<CanvasGroup>();
  ActiveSelectImage(false);
}

Ref<CanvasGroup> UIJackpotItem::GetCanvasGroup() const { return Get<CanvasGroup>(0); }

bool UIJackpotItem::DoStartJackpot(int count) {
  // An item that has no band yet lights for no count.
  const bool lit = isInit && _startCount <= count && count <= _endCount;
  ActiveSelectImage(lit);
  return lit;
}

void UIJackpotItem::ActiveSelectImage(bool isActive) {
  GameUtil::SafeActive(GetObject(Objects::ImageSelect), isActive);
}

// `isInit` turns true once a row exists for the index. A row with index 3 and count 2 gives the
// band 3 to 4; as row 0 it gives 3 to 1003 and the label "3+".
void UIJackpotItem::UpdateDefaultJackpotText(int index, Decimal value, const std::vector<PayTable>& payTable) {
  if (!isInit && index >= 0 && index < std::ssize(payTable)) {
    isInit = true;
    const PayTable& row = payTable[index];
    _startCount = row.index;
    // The top band is open-ended.
    _endCount = index == 0 ? row.index + 1000 : row.index + row.count - 1;
    if (const Ref<Text> label = GetText(Texts::TextCount)) {
      label->SetText(index == 0 ? fmt::format("{}+", _startCount) : fmt::format("{}", _startCount));
    }
    InitItemAnimation();
  }
  _defaultValue = value;
  ShowAmount(value);
  // Restarted so that the new base shows with the part of the pot already counted, not alone.
  OnAddUpdate();
}

// A new amount must lie below both the old target and the amount counted so far to start over.
// With a target of 8,000 and 2,000 counted, a new 5,000 only moves the target, and the count goes
// on from 2,000.
void UIJackpotItem::UpdateJackpotText(Decimal addValue) {
  // A pot that was won starts again from nothing.
  if (_addValue > addValue && _curAddValue > addValue) {
    ShowAmount(_defaultValue);
    _curAddValue = 0;
  }
  _addValue = addValue;
  // The time follows the whole amount, not the part still to count: 45,000 takes 45 s even from
  // 44,000.
  _countTimer = addValue.ToFloat() / 1000;
  OnAddUpdate();
}

void UIJackpotItem::OnAddUpdate() { Restart(coAddCounting, CountingText(_curAddValue, _addValue, _countTimer)); }

Routine UIJackpotItem::CountingText(Decimal start, Decimal end, float duration) {
  const Decimal difference = end - start;
  // The share gone stands for the time, since a count of no time ends at once.
  co_await SteppedAhead(Seconds(duration), [this, start, difference](float done) {
    // `done` is a share of 1, hence the duration of 1: from 1,000 to 5,000, a share of 0.25 gives
    // 4,000 * 0.25 + 1,000 = 2,000.
    _curAddValue = EaseLinear(Decimal(done), start, difference, Decimal(1));
    ShowAmount(_defaultValue + _curAddValue);
  });
  _curAddValue = end;
  ShowAmount(_defaultValue + _curAddValue);
}

void UIJackpotItem::ShowAmount(Decimal value) {
  if (const Ref<Text> amount = GetText(Texts::TextJackpot)) {
    amount->SetText(isKMB ? SlotUtils::ConvertToStringKMB(value) : Format("N0", value));
  }
}

void UIJackpotItem::InitItemAnimation() {
  const Ref<CanvasGroup> group = GetCanvasGroup();
  if (!group) return;
  // For In the cycle rests at alpha 0 and fades to 1 and back; for Out it is the reverse.
  float from = 0, to = 0;
  if (_fadeType == FadeType::In) to = 1;
  if (_fadeType == FadeType::Out) from = 1;
  SlotTween::Sequence(group, false, false)
      .OnRewind(group, [group, from] { group->SetAlpha(from); })
      .AppendInterval(5.0)
      .Append(FadeTo(group, to, 1.0))
      .AppendInterval(5.0)
      .Append(FadeTo(group, from, 1.0))
      .SetLoops(kEndless);
  // The cycle opens with a wait, so without this the group would keep its old alpha until the
  // first fade.
  group->SetAlpha(from);
}

void UIJackpot::Describe(Fields& fields) { OPTIONAL_FIELDS(_isProgressive); }

void UIJackpot::Init() {
  Bind<UIJackpotItem>();
  m_items = GetAll<UIJackpotItem>();
}

void UIJackpot::DoStartJackpot(int count) {
  for (const Ref<UIJackpotItem>& item : m_items) item->DoStartJackpot(count);
}

void UIJackpot::UpdateDefaultJackpotText(Decimal betMoney) {
  if (!_slotMain || !_slotMain->virtualServer()) return;
  const SlotConfiguration& configuration = _slotMain->virtualServer()->Configuration();
  // While the configuration gives no rows the table stays empty, and the next bet change asks
  // again.
  if (_payTable.empty()) {
    if (auto bands = configuration.GetDuplicateSymbolPaytable("J")) _payTable = std::move(*bands);
  }
  // Items beyond the bands keep what they show.
  for (int i = 0; i < std::min(_count(), static_cast<int>(_payTable.size())); ++i) {
    m_items[i]->UpdateDefaultJackpotText(i, SlotConfiguration::GetJackpotPrize(betMoney, _payTable[i].value),
                                         _payTable);
  }
}

void UIJackpot::UpdateJackpot() {
  if (!_isProgressive || !_slotMain) return;
  Restart(coUpdateJackpot, CoUpdateJackpot());
}

Routine UIJackpot::CoUpdateJackpot() {
  for (;;) {
    const SlotData_Property* row = _slotMain->slotDataProperty();
    const int slotIndex = row ? row->slotIndex : _slotMain->SlotIndex();
    _slotMain->virtualServer()->RecvJackpotData(
        slotIndex, _slotMain->BetLevel,
        {this, [this](std::optional<SlotJackpotData> reply) {
           // An empty list counts as no pots. The pointer leads into this callback's own reply, so
           // the receiver must not keep it.
           UpdateProgressiveJackpotText(reply && !reply->jackpot.empty() ? &reply->jackpot : nullptr);
         }});
    co_await RealDelay(kRefreshSeconds);
  }
}

void UIJackpot::UpdateProgressiveJackpotText(const std::vector<Decimal>* addPrize) {
  if (!addPrize) {
    // A real slot server that sends no pots keeps the last ones on screen; only a scene on its own makes some up.
    if (!_slotMain || !_slotMain->virtualServer() || !_slotMain->virtualServer()->TestCoin()) return;
    for (const Ref<UIJackpotItem>& item : m_items) item->UpdateJackpotText(kStandAlonePot);
    return;
  }
  const int pots = static_cast<int>(addPrize->size());
  // With three items and pots {10, 20, 30}, item 0 gets 30 and item 2 gets 10.
  for (int i = 0; i < std::min(_count(), pots); ++i) m_items[i]->UpdateJackpotText((*addPrize)[pots - 1 - i]);
}

}  // namespace quellin
