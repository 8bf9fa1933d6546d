#pragma once

#include "data/json/slot_data_table.h"
#include "slots/features/ui/ui_base.h"

namespace quellin {

class Canvas;
class SlotMemoryPool;
struct MiniGameList;

// A bonus board. It only stages the outcome that the spin's reply chose: `_resultIndex` indexes the minigame
// definition of the machine's start-up data.
class BaseMinigame : public UI_Base {
 public:
  NAMED_ENUM(eMinigameState, Start, Ready, Play, End);

  virtual void Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex);
  // Opens the board; the board calls `onComplete` once, when it has finished, which may be after this ends.
  virtual Routine StartMinigame(Callback<> onComplete) = 0;
  eMinigameState State() const { return _state; }
  // Has the machine's ready step paint what this board, a template, shows from its opening to its outcome, below
  // `under`, where its copies show: a copy showing what `definition` lets it show, at each size that its clips and
  // its opening scale it to.
  virtual void ReadyToDrawWhenOpened(const MiniGameList& definition, Ref<SceneObject> under) const;

 protected:
  // What a copy made to be readied shows of `definition`'s outcomes.
  virtual void ShowOutcomes(const MiniGameList& /*definition*/) {}
  virtual Routine OpenAnimation() = 0;
  virtual Routine EndAnimation() = 0;
  virtual Routine PlayMinigame() = 0;

  Ref<SlotMain> _slotMain;
  Callback<> _onComplete;
  int _gameIndex = 0;
  int _resultIndex = 0;
  eMinigameState _state = eMinigameState::Start;
};

// Loads a machine's bonus boards, "prefab_minigame_<index>" of its own resources, and runs them.
class MinigameManager final : public UI_Base, public ISlotMiniMoveObject {
 public:
  void Init() override;
  void SetData(Ref<SlotMain> slotMain);

  // Runs the board to its start; `onComplete` follows once it has finished and has been put away. A machine without
  // that board, or without its definition, completes at once.
  Routine LoadMinigame(int gameIndex, int resultIndex, Callback<> onComplete);
  template <class T>
  Ref<T> LoadMinigame(int gameIndex) {
    const Ref<SceneObject> board = LoadBoard(gameIndex);
    return board ? board->GetComponent<T>() : nullptr;
  }
  void UnloadMinigame(Ref<BaseMinigame> go);
  // Readies the board of each minigame that the machine's start-up data defines (`ReadyToDrawWhenOpened`): a board
  // opens over the reels with no loading screen before it.
  void ReadyToDrawBoards() const;

  int SortingOrder() const override { return m_sortingOrder; }
  void MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) override;

 private:
  void OnLateUpdate() override;
  void OnDestroy() override;
  Ref<SceneObject> LoadBoard(int gameIndex);

  Ref<SlotMain> _slotMain;
  Ref<SlotMemoryPool> _pool;
  Ref<Canvas> m_canvas;
  int m_sortingOrder = 0;
};

}  // namespace quellin
