/*
 * Creates the effects shown over cells, symbols and reels as pooled copies, and hands them back
 * when they end or are cleared. The creating methods lead to the first CreateObjectPool, which
 * picks pool and template by name, places the copy and starts DoEvent for its callbacks and
 * lifetime. When an effect stands in for a symbol, HideUnder gives the copy a SymbolFX that hides
 * the symbol and shows it again once the copy is disabled. Kept effects live in a pool of their
 * own, which ClearAll leaves alone, and the cells they were made for are remembered so that
 * ClearDontDestroy can unlink them.
 */
#include "slots/engine/effects/symbol_fx_manager.h"

#include "core/text/string_utility.h"
#include "engine/animation/skeletal_view.h"
#include "engine/base/strings.h"
#include "engine/tasks/bounded_wait.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/slot_memory_pool.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_bet_text.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void SymbolFX::OnCreate() {
  skel = GetComponentInChildren<SkeletalView>(Inactive::Include);
  _uiText = GetComponentInChildren<SlotUI_SymbolWinText>(Inactive::Include);
  _betText = GetComponentInChildren<BaseSymbolBetText>(Inactive::Include);
}

// The animation's rectangle is what its pictures cover, as it is first shown.
void SymbolFX::OnEnable() {
  // A pooled copy is enabled again for later uses, so the flag limits the fitting to the first
  // time.
  if (m_isFitted || !skel) return;
  m_isFitted = true;
  skel->MatchRectToBounds();
}

// Restoring the symbol here covers the different ways an effect can end, since a copy that is
// switched off passes through this method. The link is then dropped, so a later disabling of the
// reused copy does not touch a symbol it no longer covers.
void SymbolFX::OnDisable() {
  if (!m_parent_symbol) return;
  m_parent_symbol->SetActivePivotMain(true);
  m_parent_symbol = nullptr;
}

void SymbolFX::DisableParentSymbol(Ref<SlotMachine> machine, Ref<SlotSymbol> symbol) {
  _machine = machine;
  m_parent_symbol = symbol;
  if (!symbol) return;
  symbol->SetActivePivotMain(false);
  // The effect shows the value and the win text of the symbol it covers.
  if (_betText) {
    _betText->SetData(machine);
    const Ref<BaseSymbolBetText> value = symbol->GetBetText();
    // A missing or zero value falls back to a text chosen by the symbol's name.
    if (value && !value->Value().IsZero()) {
      _betText->SetValue(value->Value());
    } else {
      _betText->UpdateBetText(symbol->m_symbol_name);
    }
  }
  if (const Ref<SlotUI_SymbolWinText> own = symbol->GetUIText(); _uiText && own) _uiText->SetText(own->Text());
}

REGISTER_COMPONENT(SymbolFX);

void SymbolFXManager::Describe(Fields& /*fields*/) {}

void SymbolFXManager::OnCreate() {
  // The pools are the children "Pool0" to "Pool6", the kept effects' first so that they are drawn behind the others.
  for (int i = kPoolCount - 1; i >= 0; --i) {
    const std::string name = fmt::format("Pool{}", i);
    Ref<SceneObject> holder = Object()->Find(name);
    if (!holder) holder = SceneObject::Create(name, Object());
    _pools[i] = holder->GetOrAddComponent<SlotMemoryPool>();
  }
  // The loop orders only the holders it creates. A kept pool that was already in the scene has to
  // be moved to the front here.
  SetAsFirstSiblingDontDestory();
}

// An effect counts as symbol-shaped when the machine has "prefab_" plus its name, the same test
// that TemplateOf uses, so pool and template agree. Without a machine it counts as not
// symbol-shaped.
int SymbolFXManager::PoolIndexOf(std::string_view fxName, bool isDontDestroy) const {
  const Ref<SlotMain> main = m_machine ? m_machine->Main() : nullptr;
  const bool symbolShaped = main && main->Resource()->IsContain(fmt::format("prefab_{}", fxName));
  return PoolIndexFor(fxName, symbolShaped, isDontDestroy);
}

int SymbolFXManager::PoolIndexFor(std::string_view fxName, bool isSymbolShaped, bool isDontDestroy) {
  if (isDontDestroy) return kDontDestroyPool;
  if (isSymbolShaped) {
    // The order of the tests matters, as a name can match several. A symbol-shaped "H_1x2_win"
    // goes to pool 3 because of its "x", while "H_1_win" goes to 1 and "S_1_win" to 2.
    if (Contains(fxName, "x")) return 3;
    if (Contains(fxName, "H_")) return 1;
    if (Contains(fxName, "S_") || Contains(fxName, "W_") || Contains(fxName, "J_")) return 2;
    return 0;
  }
  return Contains(fxName, "winbox") ? 5 : 4;
}

std::string SymbolFXManager::TemplateOf(std::string_view fxName) const {
  const Ref<SlotMain> main = m_machine ? m_machine->Main() : nullptr;
  std::string symbolShaped = fmt::format("prefab_{}", fxName);
  if (main && main->Resource()->IsContain(symbolShaped)) return symbolShaped;
  return std::string(fxName);
}

// The pool is returned even when no copy could be made, so callers test the first member. Position
// is in world space, the angles are local.
SymbolFXManager::Created SymbolFXManager::CreateObjectPool(std::string_view fxName, bool isAutoDestroy, bool isSound,
                                                           bool isDontDestroy, Callback<> onCreate, Callback<> onRemove,
                                                           Vec3 position, Vec3 angles) {
  const Ref<SlotMemoryPool> pool = _pools[PoolIndexOf(fxName, isDontDestroy)];
  const Ref<SlotMain> main = m_machine ? m_machine->Main() : nullptr;
  if (!main) return {nullptr, pool};
  const std::string name = TemplateOf(fxName);
  const Ref<SceneObject> copy =
      main->Resource()->IsContain(name) ? main->Resource()->Instantiate(pool, name, PoolDefine::createCount) : nullptr;
  if (!copy) return {nullptr, pool};
  copy->SetPosition(position);
  copy->SetLocalEuler(angles);
  // A reused copy may still have the scale of its last use, such as the reel size that
  // CreateEffectNearmiss sets.
  copy->SetLocalScale(1);
  copy->SetAsFirstSibling();
  // While this object is inactive no routine starts: neither callback runs and the copy is not
  // returned by itself, even with isAutoDestroy.
  if (Object()->IsActiveInHierarchy()) {
    Start(DoEvent(pool, copy, isAutoDestroy, std::move(onCreate), std::move(onRemove)));
  }
  // The sound goes by the effect's plain name, without the "prefab_" that the template may have.
  if (isSound) main->Resource()->PlaySound(fxName);
  return {copy, pool};
}

SymbolFXManager::Created SymbolFXManager::CreateObjectPool(std::string_view fxName, Ref<Cell> cell,
                                                           Ref<SlotSymbol> parentSymbol, bool isAutoDestroy,
                                                           bool isSound, bool isDontDestroy, Callback<> onCreate,
                                                           Callback<> onRemove) {
  if (!cell) return {nullptr, nullptr};
  const Created made = CreateObjectPool(fxName, isAutoDestroy, isSound, isDontDestroy, std::move(onCreate),
                                        std::move(onRemove), cell->GetWorldPosition(), cell->Object()->LocalEuler());
  // The link and the set belong together: the cell knows its kept effect, and the set lets
  // ClearDontDestroy find the cell.
  if (isDontDestroy) {
    cell->SetChildDontFX(made.first);
    m_dontDestroyCells.insert(cell);
  }
  HideUnder(made.first, made.second, parentSymbol);
  return made;
}

Ref<SceneObject> SymbolFXManager::CreateObject(std::string_view fxName, Ref<Cell> cell, Ref<SlotSymbol> parentSymbol,
                                               bool isAutoDestroy, bool isSound, bool isDontDestroy,
                                               Callback<> onCreate, Callback<> onRemove) {
  return CreateObjectPool(fxName, cell, parentSymbol, isAutoDestroy, isSound, isDontDestroy, std::move(onCreate),
                          std::move(onRemove))
      .first;
}

Ref<SceneObject> SymbolFXManager::CreateObject(std::string_view key, Ref<SceneObject> transform,
                                               Ref<SlotSymbol> parentSymbol, bool isAutoDestroy, bool isSound,
                                               bool isDontDestroy, Callback<> onCreate, Callback<> onRemove) {
  if (!transform || !m_machine) return nullptr;
  const Ref<SlotMain> main = m_machine->Main();
  // The source may lie outside the canvas, so its position is converted through the main camera.
  // Unlike the overload for cells, this one records no cell, so a kept effect made here is not
  // reached by ClearDontDestroy for a single cell.
  const Vec3 position = SlotSceneUtils::WorldToPosition(main->MainCamera(), main->MainCanvas(), transform->Position());
  const Created made = CreateObjectPool(key, isAutoDestroy, isSound, isDontDestroy, std::move(onCreate),
                                        std::move(onRemove), position, transform->Euler());
  HideUnder(made.first, made.second, parentSymbol);
  return made.first;
}

void SymbolFXManager::HideUnder(Ref<SceneObject> go, Ref<SlotMemoryPool> pool, Ref<SlotSymbol> parentSymbol) {
  if (!go || !parentSymbol) return;
  // Entries are keyed by the copy's address and outlive one use, so a reused copy finds its
  // SymbolFX without another lookup. The stored pool is also what DestroyFXObject prefers.
  auto [entry, isNew] = _cacheSymbolFX.try_emplace(go.Get());
  if (isNew || !entry->second.fx) entry->second = {pool, go->GetOrAddComponent<SymbolFX>()};
  entry->second.fx->DisableParentSymbol(m_machine, parentSymbol);
}

bool SymbolFXManager::IsSoundPlaying(std::string_view key) const {
  return m_machine && m_machine->Main()->Resource()->IsPlayingSound(key);
}

void SymbolFXManager::CreateWinBox(Ref<Cell> cell, std::string_view fx_name) {
  // A win box has no automatic end and stays until it is destroyed or cleared. Its sound starts
  // only if it is not already playing, so several winning cells share one.
  CreateObject(fx_name, cell, nullptr, false, !IsSoundPlaying(fx_name), false);
}

void SymbolFXManager::CreateWinSymbol(Ref<Cell> cell, Callback<void(float)> onComplete, bool isSoundDuplication) {
  if (!cell || !cell->IsCreateWinSymbol() || !m_machine) return;
  const Ref<SlotMain> main = m_machine->Main();
  m_machine->ShowBlackWinPanel();
  Ref<SlotSymbol> symbol = cell->ChildSymbol();
  std::string base = symbol->m_template_symbol_name;
  // An overlay on the cell takes the place of the cell's symbol: it names the effect and is what
  // the effect hides. The symbol beneath has to be hidden here, because HideUnder handles only the
  // one symbol it is given.
  if (const Ref<OverlayManager> overlays = m_machine->Overlays()) {
    if (const Ref<SlotSymbol> overlay = overlays->FindOverlaySymbol(cell->Coord())) {
      base = overlay->m_symbol_name;
      symbol->SetActivePivotMain(false);
      overlay->DetachChildObject();
      symbol = overlay;
    }
  }
  const std::string win = base + "_win";
  const Ref<SlotResources> resources = main->Resource();
  // For a base of "H_1", "H_1_win" is tried first and reports its own length; otherwise "H_1"
  // itself is shown and 1 second reported. With neither template onComplete is not called.
  if (resources->IsContain("prefab_" + win)) {
    const Ref<SceneObject> copy =
        CreateObject(win, cell, symbol, false, isSoundDuplication || !IsSoundPlaying(win), false);
    if (onComplete && copy) onComplete(SlotSceneUtils::GetUFXDestroyTimer(main, copy, true));
  } else if (resources->IsContain("prefab_" + base)) {
    CreateObject(base, cell, symbol, false, isSoundDuplication || !IsSoundPlaying(base), false);
    onComplete(1.f);
  }
}

void SymbolFXManager::CreateLandingSymbol(Ref<Reel> reel, Callback<> onCreate, Callback<> onRemove) {
  if (!reel) return;
  // The callbacks are copied for each cell, so both can run several times for one reel.
  for (const Ref<Cell>& cell : reel->Cells()) CreateLandingSymbol(cell, onCreate, onRemove);
}

void SymbolFXManager::CreateLandingSymbol(Ref<Cell> cell, Callback<> onCreate, Callback<> onRemove) {
  if (!cell || !m_machine) return;
  const Ref<OverlayManager> overlays = m_machine->Overlays();
  if ((overlays && overlays->FindOverlaySymbol(cell->Coord())) || !cell->IsCreateLandingSymbol()) return;
  const std::string name = cell->ChildSymbol()->m_template_symbol_name + "_landing";
  const Ref<SlotMain> main = m_machine->Main();
  if (!main->Resource()->IsContain("prefab_" + name)) return;
  // At normal speed each landing sounds, even over another. When the reels are hurried, a sound
  // already playing is not started again.
  const bool hurried = main->IsFast != eSlotFast::Normal || main->IsSkipStop;
  // The effect gets an empty onCreate because the caller's is run right below, without waiting for
  // the animation's event.
  CreateObject(name, cell, cell->ChildSymbol(), true, !hurried || !IsSoundPlaying(name), false, {},
               std::move(onRemove));
  onCreate();
}

// Turns the cell's symbol into an overlay and attaches up to two effects to it: the symbol's own
// "_hold" and the general one. The result is the length of the general one, or 0 without it. The
// early exits return 0 without calling onComplete.
float SymbolFXManager::CreateEffectHold(Ref<Cell> cell, Ref<SlotSymbol> symbol,
                                        Callback<void(Ref<SlotSymbol>)> onComplete) {
  if (!cell || !m_machine || (symbol && !symbol->IsUndefineOverlayCoord())) return 0;
  const Ref<OverlayManager> overlays = m_machine->Overlays();
  if (!overlays || !cell->ChildSymbol()) return 0;
  const std::string name = cell->ChildSymbol()->m_symbol_name;
  const Ref<SlotSymbol> overlay = overlays->AddOverlaySymbol(name, cell, true);
  const Ref<SlotMain> main = m_machine->Main();
  const std::string hold = name + "_hold";
  if (overlay && main->Resource()->IsContain("prefab_" + hold)) {
    const Created made = CreateObjectPool(hold, cell, nullptr, true, !IsSoundPlaying(hold), false);
    if (made.first) overlay->AttachChildObject(made.first, made.second);
  }
  float time = 0;
  if (const Created plain = CreateEffectHold(cell); plain.first) {
    time = SlotSceneUtils::GetUFXDestroyTimer(main, plain.first, false);
    if (overlay) overlay->AttachChildObject(plain.first, plain.second);
  }
  onComplete(overlay);
  return time;
}

SymbolFXManager::Created SymbolFXManager::CreateEffectHold(Ref<Cell> cell) {
  if (!cell || !cell->ChildSymbol() || !m_machine) return {nullptr, nullptr};
  const std::string key = SlotUtils::CommandToBigsymbolKey(cell->ChildSymbol()->m_symbol_name);
  // A symbol with a big-symbol key uses only the template for that key; if it is missing there is
  // no fallback to "ufx_hold".
  const std::string name = key.empty() ? "ufx_hold" : "ufx_hold_" + key;
  if (!m_machine->Main()->Resource()->IsContain(name)) return {nullptr, nullptr};
  return CreateObjectPool(name, cell, nullptr, true, !IsSoundPlaying(name), false);
}

Ref<SceneObject> SymbolFXManager::CreateEffectNearmiss(Ref<Reel> reel, bool isDontDestroy) {
  if (!reel || !m_machine) return nullptr;
  const Ref<SceneObject> copy = CreateObjectPool("ufx_nearmiss", true, true, isDontDestroy, {}, {},
                                                 reel->GetWorldPosition(), reel->Object()->Euler())
                                    .first;
  // This must follow the creation, which sets the scale to 1.
  if (copy) copy->SetLocalScale(reel->Size);
  return copy;
}

void SymbolFXManager::DestroyFXObject(Ref<SceneObject> go, Ref<SlotMemoryPool> pool) {
  if (!go) return;
  // The pool is taken from the cache first, then from the argument, and last from a search by the
  // object's name. The cached pool wins even over a different one passed in.
  if (const auto cached = _cacheSymbolFX.find(go.Get()); cached != _cacheSymbolFX.end() && cached->second.pool) {
    pool = cached->second.pool;
  } else if (!pool) {
    for (const Ref<SlotMemoryPool>& each : _pools) {
      if (each && each->IsContain(go->Name())) {
        pool = each;
        break;
      }
    }
  }
  SlotResources::Destroy(go, pool);
}

Routine SymbolFXManager::DoEvent(Ref<SlotMemoryPool> pool, Ref<SceneObject> go, bool isAutoDestroy, Callback<> onEvent,
                                 Callback<> onDestroy) {
  // The flag is shared with the effect's callback, so it stays valid if the event comes after this
  // routine has ended.
  auto reached = std::make_shared<bool>(false);
  SlotSceneUtils::GetUFXEventCallback(go, {this, [reached] { *reached = true; }});
  const float time = SlotSceneUtils::GetUFXDestroyTimer(m_machine ? m_machine->Main() : nullptr, go, true);
  // With automatic destruction, a time of 0 means no countdown, so the copy stays and onDestroy is
  // not called. Without it, onDestroy still runs after the time, but the copy stays on show.
  if (isAutoDestroy) {
    if (time > 0) OnDestroyFX(pool, go, time, std::move(onDestroy));
  } else {
    OnCheckDestroyFX(time, std::move(onDestroy));
  }
  // The wait also ends when the copy goes inactive, so onEvent still comes for an effect that
  // never raises its event.
  co_await While([&] { return go && go->IsActiveInHierarchy() && !*reached; });
  onEvent();
}

void SymbolFXManager::OnDestroyFX(Ref<SlotMemoryPool> pool, Ref<SceneObject> go, float time, Callback<> onDestroy) {
  if (go) Start(CountDown(pool, go, time, std::move(onDestroy)));
}

Routine SymbolFXManager::CountDown(Ref<SlotMemoryPool> pool, Ref<SceneObject> go, float time, Callback<> onDestroy) {
  co_await UntilOrAfter(Seconds(time), [go] { return !go || !go->IsActiveInHierarchy(); });
  // The callback runs before the copy is handed back.
  onDestroy();
  DestroyFXObject(go, pool);
}

void SymbolFXManager::OnCheckDestroyFX(float time, Callback<> onDestroy) {
  Start(WaitThen(time, std::move(onDestroy)));
}

Routine SymbolFXManager::WaitThen(float time, Callback<> onDestroy) {
  co_await Delay(time);
  onDestroy();
}

void SymbolFXManager::ClearAll() {
  for (int i = 0; i < kDontDestroyPool; ++i) ClearRootChilds(_pools[i]);
}

void SymbolFXManager::ClearRootChilds(Ref<SlotMemoryPool> pool) {
  if (!pool) return;
  // The loop runs over its own list, so copies leaving the pool's object meanwhile cannot disturb
  // it. Inactive children are skipped, as they are not on show.
  const std::vector<Ref<SceneObject>> children = pool->Object()->Children();
  for (const Ref<SceneObject>& child : children) {
    if (child->IsActive()) DestroyFXObject(child, pool);
  }
}

void SymbolFXManager::SetAsFirstSiblingDontDestory() {
  if (_pools[kDontDestroyPool]) _pools[kDontDestroyPool]->Object()->SetAsFirstSibling();
}

void SymbolFXManager::ClearDontDestroy() {
  // Cells are unlinked before the pool is cleared, so none is left pointing at a returned copy.
  for (const Ref<Cell>& cell : m_dontDestroyCells) {
    if (cell) cell->SetChildDontFX(nullptr);
  }
  m_dontDestroyCells.clear();
  ClearRootChilds(_pools[kDontDestroyPool]);
}

void SymbolFXManager::ClearDontDestroy(Ref<Cell> cell) {
  if (!cell || !m_dontDestroyCells.contains(cell)) return;
  // The effect is read from the cell, so it has to be destroyed before the link is reset.
  DestroyFXObject(cell->ChildDontFX(), _pools[kDontDestroyPool]);
  m_dontDestroyCells.erase(cell);
  cell->SetChildDontFX(nullptr);
}

// Reports that the cell is recorded, not that its effect still shows: a kept effect that ended by
// its countdown leaves the cell in the set until ClearDontDestroy.
bool SymbolFXManager::CheckDontDestroyCell(Ref<Cell> cell) const { return cell && m_dontDestroyCells.contains(cell); }

REGISTER_COMPONENT(SymbolFXManager);

}  // namespace quellin
