#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/scene/component.h"

namespace quellin {

class BaseSymbolBetText;
class Cell;
class Reel;
class SkeletalView;
class SlotMachine;
class SlotMemoryPool;
class SlotSymbol;
class SlotUI_SymbolWinText;

// An effect drawn in a symbol's place: the symbol is hidden while it shows and comes back when it goes.
class SymbolFX final : public Component {
 public:
  // Hides the symbol, and shows its win text on the effect.
  void DisableParentSymbol(Ref<SlotMachine> machine, Ref<SlotSymbol> symbol);
  Ref<SlotUI_SymbolWinText> GetUIText() const { return _uiText; }
  Ref<BaseSymbolBetText> GetBetText() const { return _betText; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<SlotMachine> _machine;
  Ref<SlotSymbol> m_parent_symbol;
  Ref<SkeletalView> skel;
  Ref<BaseSymbolBetText> _betText;
  Ref<SlotUI_SymbolWinText> _uiText;
  bool m_isFitted = false;
};

// The effects of one reel window that play on its cells: win animations, landing animations, hold effects, win
// boxes, the near miss over a reel, and effects kept on a cell until they are cleared. Each comes from one of seven
// pools, chosen by its name; a symbol-shaped effect is the template "prefab_" + its name.
class SymbolFXManager final : public Component {
 public:
  static constexpr int kPoolCount = 7;
  // The pool of kept effects.
  static constexpr int kDontDestroyPool = 6;

  using Created = std::pair<Ref<SceneObject>, Ref<SlotMemoryPool>>;

  void Describe(Fields& fields) override;
  void Init(Ref<SlotMachine> sm) { m_machine = sm; }

  // The pool that an effect of that name comes from, and the template it is made of.
  int PoolIndexOf(std::string_view fxName, bool isDontDestroy) const;
  // The same for a name that is, or is not, symbol-shaped: one whose template is "prefab_" + the name.
  static int PoolIndexFor(std::string_view fxName, bool isSymbolShaped, bool isDontDestroy);
  std::string TemplateOf(std::string_view fxName) const;

  // At a world position on the slot's canvas.
  Created CreateObjectPool(std::string_view fxName, bool isAutoDestroy, bool isSound, bool isDontDestroy,
                           Callback<> onCreate, Callback<> onRemove, Vec3 position, Vec3 angles);
  // At a cell; none without one. A kept effect is recorded on the cell, and `parentSymbol` is hidden under it.
  Created CreateObjectPool(std::string_view fxName, Ref<Cell> cell, Ref<SlotSymbol> parentSymbol, bool isAutoDestroy,
                           bool isSound, bool isDontDestroy, Callback<> onCreate = {}, Callback<> onRemove = {});
  Ref<SceneObject> CreateObject(std::string_view fxName, Ref<Cell> cell, Ref<SlotSymbol> parentSymbol,
                                bool isAutoDestroy, bool isSound, bool isDontDestroy, Callback<> onCreate = {},
                                Callback<> onRemove = {});
  // At any object, brought onto the plane of the slot's canvas.
  Ref<SceneObject> CreateObject(std::string_view key, Ref<SceneObject> transform, Ref<SlotSymbol> parentSymbol,
                                bool isAutoDestroy, bool isSound, bool isDontDestroy, Callback<> onCreate = {},
                                Callback<> onRemove = {});

  void CreateWinBox(Ref<Cell> cell, std::string_view fx_name);
  // Reports the animation's seconds; not at all when the symbol has neither a win animation nor a template.
  void CreateWinSymbol(Ref<Cell> cell, Callback<void(float)> onComplete, bool isSoundDuplication);
  void CreateLandingSymbol(Ref<Reel> reel, Callback<> onCreate, Callback<> onRemove);
  void CreateLandingSymbol(Ref<Cell> cell, Callback<> onCreate, Callback<> onRemove);
  // The symbol drawn again over the cell, with its hold effects; the seconds of the plain hold effect.
  float CreateEffectHold(Ref<Cell> cell, Ref<SlotSymbol> symbol, Callback<void(Ref<SlotSymbol>)> onComplete);
  Created CreateEffectHold(Ref<Cell> cell);
  Ref<SceneObject> CreateEffectNearmiss(Ref<Reel> reel, bool isDontDestroy);

  void DestroyFXObject(Ref<SceneObject> go, Ref<SlotMemoryPool> pool);
  void OnDestroyFX(Ref<SlotMemoryPool> pool, Ref<SceneObject> go, float time, Callback<> onDestroy);
  void OnCheckDestroyFX(float time, Callback<> onDestroy);

  // Every effect but the kept ones goes back.
  void ClearAll();
  void ClearRootChilds(Ref<SlotMemoryPool> pool);
  void SetAsFirstSiblingDontDestory();
  void ClearDontDestroy();
  void ClearDontDestroy(Ref<Cell> cell);
  bool CheckDontDestroyCell(Ref<Cell> cell) const;

  Ref<SlotMemoryPool> PoolAt(int index) const { return _pools.at(index); }

 private:
  struct CacheSymbolFX {
    Ref<SlotMemoryPool> pool;
    Ref<SymbolFX> fx;
  };

  void OnCreate() override;
  Routine DoEvent(Ref<SlotMemoryPool> pool, Ref<SceneObject> go, bool isAutoDestroy, Callback<> onEvent,
                  Callback<> onDestroy);
  Routine CountDown(Ref<SlotMemoryPool> pool, Ref<SceneObject> go, float time, Callback<> onDestroy);
  Routine WaitThen(float time, Callback<> onDestroy);
  void HideUnder(Ref<SceneObject> go, Ref<SlotMemoryPool> pool, Ref<SlotSymbol> parentSymbol);
  bool IsSoundPlaying(std::string_view key) const;

  Ref<SlotMachine> m_machine;
  std::array<Ref<SlotMemoryPool>, kPoolCount> _pools;
  std::set<Ref<Cell>> m_dontDestroyCells;
  std::map<const SceneObject*, CacheSymbolFX> _cacheSymbolFX;
};

}  // namespace quellin
