#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/cache_object.h"
#include "net/models/chips.h"

namespace quellin {

class Camera;
class Renderer;
class Text;
class TextMesh;

// Chips stack 3 mm apart, and every stack here keeps one placeholder child in its scene, removed at start.
inline constexpr float kChipHeight = 0.003f;

// The five chip models of a stack, lowest first. A model index beyond the fourth is the highest.
struct ChipModels {
  Ref<SceneObject> Chips1, Chips10, Chips100, Chips1000, Chips10000;

  void Describe(Fields& fields);
  Ref<SceneObject> Model(int index) const;
};

// A seat's chips: five fixed columns, one for each denomination, each built once with ten chips and raised or lowered
// to show from none to ten of them.
class Chips3D : public CacheObject {
 public:
  static constexpr int kColumnChips = 10;

  void Describe(Fields& fields) override;

  void SetCoin(Decimal coin, bool IsDirect);
  // Shows this very set, not a copy.
  void SetCoin(Chips coin, bool IsDirect);
  // `coin` itself becomes the sum.
  void Add(Chips& coin, bool IsDirect);
  void Sub(const Chips& coin, bool IsDirect);
  void Clear() { SetCoin(Decimal(0), false); }
  // The next change lands on this amount, whatever it is asked to show.
  void SyncCoin(const Chips& coin);
  bool IsSyncCoin() const { return _syncChips.has_value(); }

  const Chips& _Chips() const { return m_chips; }
  Decimal targetCoin;
  bool BuildObject = true;
  bool needCombineMesh = true;
  Callback<void(Decimal)> UpdateDataAction;

  // The local height of a column that shows `count` chips: -0.032 for none, -0.002 for ten.
  static float ColumnHeight(int64_t count);
  // The chips that each column shows, after the floor: all ten when the amount is 1,000 units or more.
  static std::array<int64_t, 5> ColumnCounts(Chips chips);
  std::array<Ref<SceneObject>, 5> Columns() const { return {pos1, pos10, pos100, pos1000, pos10000}; }

 protected:
  virtual void SetColumns();

 private:
  void OnStart() override;
  // Reading it consumes it.
  std::optional<Chips> TakeSync();
  void Apply(bool IsDirect);
  void displayChips(bool IsDirect);
  Routine Build();
  void ShowShadow();
  Routine CoSetCoin(std::array<int64_t, 5> counts);
  // Chips that a column keeps below the felt are switched off, so that neither they nor their merged mesh are drawn.
  void ShowChips(const std::array<int64_t, 5>& counts);
  // While the columns move, a chip shows from when it has risen to where a column's lowest chip rests until it sinks
  // below that again: the felt hides nothing under a stack that lies on the padded rail, whose top falls away.
  void ShowRisenChips();

  Chips m_chips;
  std::optional<Chips> _syncChips;
  Ref<SceneObject> pos1, pos10, pos100, pos1000, pos10000;
  ChipModels m_models;
  Routine m_move;
};

// The chips of a player who watches: no columns, only the amount.
class Chips3D_Observer final : public Chips3D {
 public:
  Chips3D_Observer() { BuildObject = false; }
};

// Hides a pot chip while one of the table's close-up cameras would see it.
class Chips3DRenderer final : public CacheObjectToken {
 public:
  NAMED_ENUM(Chip_Type, None, Stack);
  using CameraFunc = Callback<std::vector<Ref<Camera>>(Chip_Type)>;

  // Adds one when the object has none; the type is reset either way.
  static Ref<Chips3DRenderer> AddRenderer(Ref<SceneObject> obj);

  Chip_Type ChipType = Chip_Type::None;
  CameraFunc GetCameraFunc;

 private:
  void OnLateUpdate() override;

  std::optional<std::vector<Ref<Camera>>> m_mytypeCameraList;
};

// A free stack of up to ten pooled chips, for a bet or a hand, laid at once or dropped in.
class Chips3DOne final : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  void SetCoin(Chips coin, bool showEffect) { Start(SetCoinAsync(std::move(coin), showEffect)); }
  Task<> SetCoinAsync(Chips coin, bool showEffect);
  void Add(Chips coin) { Start(AddSync(std::move(coin))); }
  Task<> AddSync(Chips coin);
  void SetCoinDirect(const Chips& coin);
  // One chip of model `index` on top, at once; `coin` is a unit value.
  void AddDirect(int64_t coin, int index, Chips3DRenderer::CameraFunc func);
  void Clear(bool effect);
  int CurrentChipListMax() const;
  const Chips& _Chips() const { return m_chips; }
  Ref<SceneObject> Pos() const { return pos; }

  int maxCount = 10;
  float HandHeight = 0.055f;

  // Each chip's model, lowest denomination first, and its slot from the bottom (1 is the lowest slot).
  struct Placement {
    int model, slot;
  };
  static std::vector<Placement> Place(const Chips& chips, int maxCount);

 private:
  void OnStart() override;
  void OnDestroy() override { m_cancellation.Cancel(); }
  Ref<SceneObject> TakeChip(int model, Chips3DRenderer::Chip_Type type, Chips3DRenderer::CameraFunc func);
  void ReturnAll(bool effect);
  Task<> Lay();
  Task<> TaskSetCoin(Ref<SceneObject> chip, float start, float end, CancelToken token);
  static void AddDisappearChipEffect(Vec3 position);

  Chips m_chips;
  Ref<SceneObject> pos;
  ChipModels m_models;
  CancelSource m_cancellation;
};

// The pot: its chips scattered over stacks, each taking chips in proportion to its weight.
class Chips3DList final : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  // Only the first `range` stacks take chips.
  void AddStack(const Chips& chip, int range);
  void Clear();
  // Below `range`, in proportion to the weights.
  int RandomIndex(int range) const;
  const std::vector<Ref<Chips3DOne>>& Stacks() const { return ChipsList; }

  Chips3DRenderer::CameraFunc GetCameraFunc;

 private:
  void OnStart() override;

  std::vector<Ref<Chips3DOne>> ChipsList;
  std::vector<int> ChipsRatioList;
  std::vector<int> ratioList;
};

// The amounts on the betting spots of baccarat (3D texts) and blackjack (flat texts).
class BettingChipsOnTable final : public Component {
 public:
  NAMED_ENUM(BACCARA_CHIPS_TYPE, PP, TIE, BP, PLAYER, BANKER);
  NAMED_ENUM(BLACKJACK_CHIPS_TYPE, SIDE, MAIN, INSURANCE, SPLIT);

  void Describe(Fields& fields) override;

  void AllClearChips();
  void SetChipsValueBaccara(int type, Decimal betting);
  void ClearChipsBaccara(int type);
  void AddChipsValueBlackjack(int type, Decimal betting);
  void ClearChipsBlackjack(int type);
  Decimal Value(int type) const { return _bettingValues.at(type); }

 private:
  void OnStart() override { AllClearChips(); }

  std::vector<Ref<TextMesh>> _bettingChips;
  std::vector<Ref<Text>> m_bettingChips;
  std::array<Decimal, 5> _bettingValues{};
};

}  // namespace quellin
