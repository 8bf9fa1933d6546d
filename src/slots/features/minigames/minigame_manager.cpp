/*
 * Loads a machine's bonus boards through a pool, runs one for a spin and puts it away again.
 * LoadMinigame checks the outcome index, hands the board its data through Initialized and starts
 * it; the board's callback unloads it before the caller's onComplete runs. ReadyToDrawBoards walks
 * the machine's definitions beforehand and works on the boards' templates. SetData must come
 * first, since the boards and their definitions are both reached through the machine it stores.
 */
#include "slots/features/minigames/minigame_manager.h"

#include "core/debug.h"
#include "engine/animation/animation_player.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/scene/rect_transform.h"
#include "lobby/side/side_main_menu_panel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/slot_memory_pool.h"

namespace quellin {

namespace {

std::string BoardKey(int gameIndex) { return fmt::format("prefab_minigame_{}", gameIndex); }

}  // namespace

// Runs before StartMinigame. Setting the state back to Start clears the End that a reused board
// may carry from its last run.
void BaseMinigame::Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex) {
  _slotMain = slotMain;
  _gameIndex = gameIndex;
  _resultIndex = resultIndex;
  _state = eMinigameState::Start;
}

void BaseMinigame::ReadyToDrawWhenOpened(const MiniGameList& definition, Ref<SceneObject> under) const {
  const Ref<SceneObject> board = Object();
  // Takes the definition by value: ReadyToDrawBoards loops over a temporary vector, so a reference
  // kept past the call would dangle. The outcomes go onto the copy's own component, not onto this
  // template.
  const auto shown = [definition](Ref<SceneObject> copy) {
    if (const Ref<BaseMinigame> each = copy->GetComponent<BaseMinigame>()) each->ShowOutcomes(definition);
  };
  ReadyToDrawCopiesOf(board, {board, shown}, std::move(under));
  ReadyToDrawAsTheyScale(*board);
}

void MinigameManager::Init() {
  Bind<SlotMemoryPool>();
  Bind<Canvas>();
  _pool = Get<SlotMemoryPool>(0);
  if (!_pool) _pool = Object()->AddComponent<SlotMemoryPool>();
  m_canvas = Get<Canvas>(0);
  m_sortingOrder = m_canvas ? m_canvas->SortingOrder() : 0;
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->AddMoveObject(this);
}

// A board that comes up while the side Menu is open stands behind it, as the win popups do.
void MinigameManager::OnLateUpdate() {
  // Starts from the order read in Init, not from the canvas's current one, so repeated frames
  // cannot add up.
  if (m_canvas) m_canvas->SetSortingOrder(SideMainMenuPanel::OrderBehindAnOpenMenu(m_sortingOrder));
}

void MinigameManager::OnDestroy() {
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->RemoveMoveObject(this);
}

void MinigameManager::SetData(Ref<SlotMain> slotMain) {
  _slotMain = slotMain;
  Object()->SetActive(true);
}

void MinigameManager::ReadyToDrawBoards() const {
  if (!_slotMain || !_pool) return;
  const std::optional<std::vector<MiniGameList>>& definitions =
      _slotMain->virtualServer()->Configuration().Data().miniGame;
  for (const MiniGameList& definition : definitions.value_or(std::vector<MiniGameList>())) {
    const Ref<SceneObject> original = _slotMain->Resource()->FindTemplateObject(BoardKey(definition.idx));
    if (const Ref<BaseMinigame> board = original ? original->GetComponent<BaseMinigame>() : nullptr) {
      board->ReadyToDrawWhenOpened(definition, _pool->Object());
    }
  }
}

Ref<SceneObject> MinigameManager::LoadBoard(int gameIndex) {
  const std::string key = BoardKey(gameIndex);
  if (!_slotMain || !_slotMain->Resource()->IsContain(key)) {
    Debug::LogError("the machine has no board for minigame {}", gameIndex);
    return nullptr;
  }
  const Ref<SceneObject> board = _slotMain->Resource()->Instantiate(_pool, key, 1);
  if (!board) return nullptr;
  if (rectTransform) rectTransform->SetAnchoredPosition(Vec2(0));
  board->SetLocalScale(1);
  return board;
}

Routine MinigameManager::LoadMinigame(int gameIndex, int resultIndex, Callback<> onComplete) {
  const Ref<BaseMinigame> board = LoadMinigame<BaseMinigame>(gameIndex);
  const MiniGameList* definition = _slotMain ? _slotMain->virtualServer()->GetMiniGame(gameIndex) : nullptr;
  // A board that cannot stage the reply's outcome is skipped: the spin goes on and pays as it would after it.
  if (!board) {
    onComplete();
    co_return;
  }
  // With three entries in gameIdx, indexes 0 to 2 pass. The board is already loaded here, so a
  // refusal has to unload it too.
  if (!definition || resultIndex < 0 || resultIndex >= std::ssize(definition->gameIdx)) {
    Debug::LogError("minigame {} has no outcome {}", gameIndex, resultIndex);
    UnloadMinigame(board);
    onComplete();
    co_return;
  }
  board->Initialized(_slotMain, gameIndex, resultIndex);
  // This wait may end while the board is still being played, so the callback itself holds the
  // board and onComplete.
  co_await board->StartMinigame({this, [this, board, onComplete] {
                                   UnloadMinigame(board);
                                   onComplete();
                                 }});
}

void MinigameManager::UnloadMinigame(Ref<BaseMinigame> go) {
  if (go) SlotResources::Destroy(go->Object(), _pool);
}

void MinigameManager::MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) {
  if (m_canvas) m_canvas->SetOverrideSorting(isOverrideSorting);
  // Keep::Local carries the old local values over to the new parent, so scale, position and
  // offsets are reset after it.
  Object()->SetParent(tr, Keep::Local);
  Object()->SetLocalScale(1);
  if (rectTransform) {
    rectTransform->SetAnchoredPosition(Vec2(0));
    rectTransform->SetOffsets(Vec2(0), Vec2(0));
  }
}

REGISTER_COMPONENT(MinigameManager);

}  // namespace quellin
