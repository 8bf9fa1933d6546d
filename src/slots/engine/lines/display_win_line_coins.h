#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "slots/engine/symbols/slot_memory_pool.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

class SlotMachine;
class Text;

// A coin over one cell of a winning line: the line's amount rises and fades, with the multiplier beside it when the
// line was multiplied.
class DisplayWinLineCoinItem final : public Component {
 public:
  // The multiplier shows this many times its size and shrinks to it.
  static constexpr float kMultiplierPop = 1.2f;

  void Describe(Fields& fields) override;

  void MakeAnimation();
  // `onDestroy` runs when the rise has ended.
  void SetText(Decimal prize, int multiplier, Callback<> onDestroy);
  // Back to its start, and the pending end forgotten: for a coin put away early.
  void Stop();
  Ref<Text> Amount() const { return _text; }
  Ref<Text> Multiplier() const { return _textMultiplier; }

 private:
  void OnCreate() override { MakeAnimation(); }
  void End();

  Tween _tweenPrize;
  Tween _tweenMultiplier;
  Callback<> _onDestroy;
  Ref<Text> _text;
  Ref<Text> _textMultiplier;
  float m_startY = 0;
};

// The coins of a reel window: one per hit line, on the middle of the line's cells that hold no wild.
class DisplayWinLineCoins final : public MemoryPoolObject {
 public:
  void Init(Ref<SlotMachine> machine) { m_machine = machine; }

  // The cell that the coin of the hit line sits on; none when every winning cell holds a wild.
  std::optional<GridPos> CoinCell(const HitLines& hitline) const;
  // The middle of the cells that hold no wild: of their reels, unless the line runs more up and down than across,
  // then of their rows; a middle of an even count is the lower of the two.
  static std::optional<GridPos> MiddleOf(const std::vector<GridPos>& kept);
  void Show(HitLines hitline, int multiplier, Callback<> onDestroy);
  void Hide();
  Task<Ref<SceneObject>> CreateObject(Vec3 position, Vec3 angle);
  // Loads the coin and makes its pool, and has the machine's ready step paint the glyphs of its amount and multiplier,
  // every character that they may show, which are set only as a line pays.
  Task<> ReadyToDrawItsGlyphs();
  int ShownCount() const { return static_cast<int>(_cacheObjects.size()); }

 private:
  Task<> ShowTask(HitLines hitline, int multiplier, Callback<> onDestroy);
  void Remove(Ref<SceneObject> coin);

  Ref<SlotMachine> m_machine;
  Ref<SceneObject> m_template;
  std::vector<Ref<SceneObject>> _cacheObjects;
};

}  // namespace quellin
