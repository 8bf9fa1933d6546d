/*
 * Floats a line's prize over one of its cells. Show starts a task that picks the cell, places a
 * pooled coin there and hands the amount to the item on it; when the item's tween ends, the caller
 * is told and the coin goes back. Coins on show are kept in _cacheObjects, so that Hide can return
 * them early without telling the caller. The template is loaded by whichever of
 * ReadyToDrawItsGlyphs and CreateObject needs it first, and kept.
 */
#include "slots/engine/lines/display_win_line_coins.h"

#include <algorithm>
#include <set>

#include "core/scene/game_util.h"
#include "core/text/amounts.h"
#include "engine/base/strings.h"
#include "engine/render/frame.h"
#include "engine/text/text.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void DisplayWinLineCoinItem::Describe(Fields& fields) { OPTIONAL_FIELDS(_text, _textMultiplier); }

// Runs on creation and again from SetText, where a live prize tween makes it do nothing, so the
// tweens are normally built once and then restarted and rewound.
void DisplayWinLineCoinItem::MakeAnimation() {
  if (_tweenPrize.IsAlive() || !_text) return;
  const Ref<SceneObject> label = _text->Object();
  m_startY = label->LocalPosition().y;
  _tweenPrize = SlotTween::Sequence(this, false, true)
                    .OnRewind(this, [label] { label->SetLocalPosition(Vec3(0)); })
                    .Append(SlotTween::TweenLocalMoveY(label, m_startY + 50, 1.6s))
                    .OnComplete(this, &DisplayWinLineCoinItem::End);
  // The steps follow one another: 1s of rise, 0.1s of shrinking and 0.5s of rest make 1.6s, as
  // long as the plain rise.
  Tween multiplied = SlotTween::Sequence(this, false, true)
                         .OnRewind(this, [label] { label->SetLocalPosition(Vec3(0)); })
                         .Append(SlotTween::TweenLocalMoveY(label, m_startY + 50, 1s));
  if (_textMultiplier) {
    const Ref<SceneObject> tag = _textMultiplier->Object();
    multiplied = multiplied
                     .AppendCallback(this,
                                     [tag] {
                                       tag->SetLocalScale(kMultiplierPop);
                                       tag->SetActive(true);
                                     })
                     .Append(SlotTween::TweenScale(tag, 1, 0.1s));
  }
  _tweenMultiplier = multiplied.AppendInterval(0.5s).OnComplete(this, &DisplayWinLineCoinItem::End);
}

void DisplayWinLineCoinItem::End() {
  _tweenPrize.Rewind();
  _tweenMultiplier.Rewind();
  // The callback is emptied before it runs, since it may put this coin back in the pool, where a
  // new SetText could store another.
  const Callback<> done = std::exchange(_onDestroy, {});
  done();
}

void DisplayWinLineCoinItem::Stop() {
  _onDestroy = {};
  _tweenPrize.Pause();
  _tweenPrize.Rewind();
  _tweenMultiplier.Pause();
  _tweenMultiplier.Rewind();
}

void DisplayWinLineCoinItem::SetText(Decimal prize, int multiplier, Callback<> onDestroy) {
  MakeAnimation();
  _onDestroy = std::move(onDestroy);
  // A pooled copy may still show the multiplier of its last use; the tween turns it on again once
  // the rise is over.
  GameUtil::SafeActive(_textMultiplier, false);
  if (multiplier < 2) {
    if (_text) _text->SetText(CalculateLongChips::ConvertChipsToString(prize, true));
    _tweenPrize.Restart();
    return;
  }
  // The amount shown is the one before multiplying: a prize of 3000 with multiplier 3 shows the
  // text for 1000 beside x3.
  if (_text) _text->SetText(CalculateLongChips::ConvertChipsToString(prize / Decimal(multiplier), true));
  if (_textMultiplier) _textMultiplier->SetText(fmt::format("x{}", multiplier));
  _tweenMultiplier.Restart();
}

REGISTER_COMPONENT(DisplayWinLineCoinItem);

std::optional<GridPos> DisplayWinLineCoins::CoinCell(const HitLines& hitline) const {
  if (hitline.hitPos.empty() || !m_machine) return std::nullopt;
  std::vector<CellCoord> kept;
  const Ref<OverlayManager> overlays = m_machine->Overlays();
  // A cell is left out when the name of its symbol, or of the overlay on it, contains a W
  // anywhere; a position without symbol or overlay is kept.
  for (const CellCoord& position : SlotUtils::BitToPosSymbol(hitline.hitPos)) {
    const Ref<Cell> cell = m_machine->getCell(position);
    if (cell && cell->ChildSymbol() && Contains(cell->ChildSymbol()->m_symbol_name, "W")) continue;
    if (overlays) {
      const Ref<SlotSymbol> overlay = overlays->FindOverlaySymbol(position);
      if (overlay && Contains(overlay->m_symbol_name, "W")) continue;
    }
    kept.push_back(position);
  }
  return MiddleOf(kept);
}

std::optional<GridPos> DisplayWinLineCoins::MiddleOf(const std::vector<GridPos>& kept) {
  if (kept.empty()) return std::nullopt;
  const auto middle = [](const std::set<int>& values) {
    // A set is sorted and free of duplicates: reels 0 to 3 give index (4 - 1) / 2 = 1, so reel 1.
    // It must not be empty.
    return *std::next(values.begin(), static_cast<long>((values.size() - 1) / 2));
  };
  std::set<int> reels, rows;
  for (const GridPos& position : kept) {
    reels.insert(position.x);
    rows.insert(position.y);
  }
  GridPos chosen;
  // Cells (2,0), (2,1), (2,2) have one reel and three rows, so row 1 is chosen first, then reel 2.
  // The second middle is taken only among cells on the first, which makes the result one of the
  // given cells. Equal counts go by reels.
  if (reels.size() < rows.size()) {
    chosen.y = middle(rows);
    std::set<int> onRow;
    for (const GridPos& position : kept) {
      if (position.y == chosen.y) onRow.insert(position.x);
    }
    chosen.x = middle(onRow);
  } else {
    chosen.x = middle(reels);
    std::set<int> onReel;
    for (const GridPos& position : kept) {
      if (position.x == chosen.x) onReel.insert(position.y);
    }
    chosen.y = middle(onReel);
  }
  return chosen;
}

void DisplayWinLineCoins::Show(HitLines hitline, int multiplier, Callback<> onDestroy) {
  Start(ShowTask(std::move(hitline), multiplier, std::move(onDestroy)));
}

// Ends without calling onDestroy when there is no cell or no coin to show.
Task<> DisplayWinLineCoins::ShowTask(HitLines hitline, int multiplier, Callback<> onDestroy) {
  const std::optional<GridPos> at = CoinCell(hitline);
  if (!at) co_return;
  const Ref<Cell> cell = m_machine->getCell(*at);
  if (!cell) co_return;
  const Ref<SceneObject> coin = co_await CreateObject(cell->GetWorldPosition(), cell->Object()->LocalEuler());
  if (!coin || !IsAlive()) co_return;
  _cacheObjects.push_back(coin);
  if (const Ref<DisplayWinLineCoinItem> item = coin->GetComponent<DisplayWinLineCoinItem>()) {
    item->SetText(hitline.linePrize, multiplier, {this, [this, coin, onDestroy] {
                                                    onDestroy();
                                                    Remove(coin);
                                                  }});
  }
}

void DisplayWinLineCoins::Remove(Ref<SceneObject> coin) {
  std::erase(_cacheObjects, coin);
  SlotResources::Destroy(coin, Pool());
}

void DisplayWinLineCoins::Hide() {
  for (const Ref<SceneObject>& coin : _cacheObjects) {
    if (!coin) continue;
    // Stop also drops the callback that would call Remove, which erases from the list being walked
    // here.
    if (const Ref<DisplayWinLineCoinItem> item = coin->GetComponent<DisplayWinLineCoinItem>()) item->Stop();
    SlotResources::Destroy(coin, Pool());
  }
  _cacheObjects.clear();
}

Task<> DisplayWinLineCoins::ReadyToDrawItsGlyphs() {
  if (!m_template) {
    m_template = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::ufx_linecoin);
  }
  if (!m_template || !IsAlive()) co_return;
  Pool()->CreatePool(m_template, 5);
  const Ref<SceneObject> copies = Pool()->Root(m_template->Name());
  // The copies are alike: the glyphs painted for one serve them all.
  const Ref<DisplayWinLineCoinItem> coin =
      copies ? copies->GetComponentInChildren<DisplayWinLineCoinItem>(Inactive::Include) : nullptr;
  if (!coin) co_return;
  // An amount in thousands, millions or billions, and a multiplier.
  if (coin->Amount()) ReadyToDrawGlyphsOf(coin->Amount(), "0123456789.,KMB");
  // The tag pops up at kMultiplierPop times its size, so its glyphs are asked for with that scale.
  if (coin->Multiplier())
    ReadyToDrawGlyphsOf(coin->Multiplier(), "x0123456789", 1, DisplayWinLineCoinItem::kMultiplierPop);
}

Task<Ref<SceneObject>> DisplayWinLineCoins::CreateObject(Vec3 position, Vec3 angle) {
  if (!m_template) {
    m_template = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::ufx_linecoin);
  }
  if (!m_template) co_return nullptr;
  const Ref<SceneObject> coin = Pool()->Spawner(m_template, 5);
  if (!coin) co_return nullptr;
  // A reused copy may keep the pose of its last cell, so position, angle and scale are all set
  // anew.
  coin->SetPosition(position);
  coin->SetLocalEuler(angle);
  coin->SetLocalScale(1);
  co_return coin;
}

REGISTER_COMPONENT(DisplayWinLineCoins);

}  // namespace quellin
