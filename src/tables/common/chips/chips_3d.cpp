/*
 * Turns chip amounts into stacks of pooled chip models and into texts on the betting spots. A
 * seat's stack keeps its models once built: each change of amount goes through Apply, which
 * reports the total and then shifts the columns, at once or over several frames. A free stack
 * instead returns its chips to the pool before it lays a new set, and a cancel token ends the
 * drops left from the old one. The pot spreads its chips over several free stacks by weighted
 * draw. Where meshes are merged, that comes last, with the chips in place.
 */
#include "tables/common/chips/chips_3d.h"

#include <algorithm>

#include "app/game_data.h"
#include "core/scene/object_pool.h"
#include "data/assets/resource_table.h"
#include "engine/animation/fade.h"
#include "engine/base/random.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/render/3d/renderer.h"
#include "engine/text/text.h"
#include "fx/meshes/combined_mesh.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

// Equal to ColumnHeight(0), 11 * -0.003 + 0.001. Build sets it directly, so a change to
// kChipHeight or kColumnChips has to be carried over here.
constexpr float kEmptyColumn = -0.032f;
constexpr float kColumnSpeed = 2;  // of the move, a second
constexpr float kGravity = 0.05f;
constexpr float kDropDelayPerMetre = 3;  // 9 ms for each slot: the bottom chip falls first
constexpr float kStackScatter = 0.003f, kPotScatter = 0.01f;
constexpr Seconds kVanishLife = 2s;

Vec3 Scatter(float radius) {
  const Vec3 point = Random::Shared().InsideUnitSphere();
  return {point.x * radius, 0, point.z * radius};
}

// The placeholder goes at once, because chips are later addressed by their order among the
// holder's children and one left over would take the first slot.
void DestroyPlaceholder(Ref<SceneObject> holder) {
  if (holder && holder->ChildCount() > 0) holder->Children().front()->DestroyNow();
}

}  // namespace

REGISTER_COMPONENT(Chips3D);
REGISTER_COMPONENT(Chips3D_Observer);
REGISTER_COMPONENT(Chips3DRenderer);
REGISTER_COMPONENT(Chips3DOne);
REGISTER_COMPONENT(Chips3DList);
REGISTER_COMPONENT(BettingChipsOnTable);

void ChipModels::Describe(Fields& fields) { OPTIONAL_FIELDS(Chips1, Chips10, Chips100, Chips1000, Chips10000); }

Ref<SceneObject> ChipModels::Model(int index) const {
  switch (index) {
    case 0:
      return Chips1;
    case 1:
      return Chips10;
    case 2:
      return Chips100;
    case 3:
      return Chips1000;
    default:
      return Chips10000;
  }
}

// Chips3D

void Chips3D::Describe(Fields& fields) {
  OPTIONAL_FIELDS(pos1, pos10, pos100, pos1000, pos10000, needCombineMesh);
  m_models.Describe(fields);
}

// Each chip raises the column by 0.003. For 4 chips the height is (11 - 4) * -0.003 + 0.001 =
// -0.020, which puts the seventh chip, 0.018 higher, at -0.002, where the lowest chip of a full
// column rests too.
float Chips3D::ColumnHeight(int64_t count) {
  const int64_t shown = std::clamp<int64_t>(count, 0, kColumnChips);
  return static_cast<float>(kColumnChips + 1 - shown) * -kChipHeight + 0.001f;
}

std::array<int64_t, 5> Chips3D::ColumnCounts(Chips chips) {
  chips.SetFloor();
  std::array<int64_t, 5> counts{};
  const bool full = chips.Total >= Chips::GetMaxUnitChips();
  for (int k = 0; k < 5; ++k) counts[k] = full ? kColumnChips : chips.list[k];
  return counts;
}

void Chips3D::OnStart() {
  m_chips = Chips();
  ShowShadow();
  SetColumns();
}

// An empty stack casts no shadow on the felt.
void Chips3D::ShowShadow() {
  if (const Ref<ContactShadow> shadow = GetComponent<ContactShadow>()) shadow->SetEnabled(m_chips.Total > 0);
}

void Chips3D::SetColumns() {
  if (!BuildObject) return;
  for (const Ref<SceneObject>& column : Columns()) DestroyPlaceholder(column);
  Start(Build());
}

// Fills the columns level by level, so a chip's index among its column's children is also its
// level; ShowChips and ShowRisenChips rely on that order. The chips are placed before the columns
// sink, and go down with them as children.
Routine Chips3D::Build() {
  const auto columns = Columns();
  for (int i = 0; i < kColumnChips; ++i) {
    for (int k = 0; k < 5; ++k) {
      if (!columns[k]) continue;
      const Ref<SceneObject> chip = ObjectPool::Instance()->doInstantiate(m_models.Model(k), columns[k]);
      if (!chip) continue;
      chip->SetPosition(columns[k]->Position() + kUp * (kChipHeight * static_cast<float>(i)));
      chip->SetLocalEuler({0, Random::Shared().Range(0.f, 360.f), 0});
    }
  }
  for (const Ref<SceneObject>& column : columns) {
    if (column) column->SetLocalPosition({column->LocalPosition().x, kEmptyColumn, column->LocalPosition().z});
  }
  ShowChips({});
  co_await NextFrame();
  if (needCombineMesh) CombinedMesh::OnCombinedMesh(MyTrans(), true);
}

std::optional<Chips> Chips3D::TakeSync() { return std::exchange(_syncChips, std::nullopt); }

// A pending sync amount is used up here even when the total turns out equal. The comparison is
// with targetCoin, the last amount set, so a repeated call does not restart a move under way.
void Chips3D::SetCoin(Decimal coin, bool IsDirect) {
  if (const std::optional<Chips> sync = TakeSync()) coin = sync->Total;
  if (coin == targetCoin) return;
  targetCoin = coin;
  m_chips = Chips(coin);
  Apply(IsDirect);
}

void Chips3D::SetCoin(Chips coin, bool IsDirect) {
  const Chips shown = TakeSync().value_or(std::move(coin));
  if (shown.Total == targetCoin) return;
  m_chips = shown;
  targetCoin = shown.Total;
  Apply(IsDirect);
}

void Chips3D::Add(Chips& coin, bool IsDirect) {
  coin.Add(m_chips);
  m_chips = TakeSync().value_or(coin);
  targetCoin = m_chips.Total;
  Apply(IsDirect);
}

void Chips3D::Sub(const Chips& coin, bool IsDirect) {
  m_chips.Sub(coin);
  if (std::optional<Chips> sync = TakeSync()) m_chips = *sync;
  targetCoin = m_chips.Total;
  Apply(IsDirect);
}

void Chips3D::SyncCoin(const Chips& coin) {
  if (coin.Total != m_chips.Total) {
    _syncChips = coin;
  } else {
    _syncChips.reset();
  }
}

// The callback comes first because displayChips returns early when no column is set, and the
// amount is reported then too.
void Chips3D::Apply(bool IsDirect) {
  if (UpdateDataAction) UpdateDataAction(m_chips.Total);
  displayChips(IsDirect);
}

void Chips3D::displayChips(bool IsDirect) {
  ShowShadow();
  const auto columns = Columns();
  if (std::ranges::none_of(columns, [](const Ref<SceneObject>& column) { return static_cast<bool>(column); })) return;
  const auto counts = ColumnCounts(m_chips);
  const bool full = m_chips.Total >= Chips::GetMaxUnitChips();
  if (IsDirect || full || !IsActiveInHierarchy()) {
    // A move still running would pull the columns off the heights set here with its next step.
    m_move.Stop();
    for (int k = 0; k < 5; ++k) {
      if (!columns[k]) continue;
      const Vec3 at = columns[k]->LocalPosition();
      columns[k]->SetLocalPosition({at.x, ColumnHeight(counts[k]), at.z});
    }
    ShowChips(counts);
    if (needCombineMesh) CombinedMesh::OnCombinedMesh(MyTrans(), true);
    return;
  }
  Restart(m_move, CoSetCoin(counts));
}

// The lowest children are the ones switched off, since a column sinks into the felt. With a count
// of 4, hidden is 6: slots 0 to 5 go off and 6 to 9 stay on.
void Chips3D::ShowChips(const std::array<int64_t, 5>& counts) {
  const auto columns = Columns();
  for (int k = 0; k < 5; ++k) {
    if (!columns[k]) continue;
    const int64_t hidden = kColumnChips - std::clamp<int64_t>(counts[k], 0, kColumnChips);
    int64_t slot = 0;
    for (const Ref<SceneObject>& chip : columns[k]->Children()) chip->SetActive(slot++ >= hidden);
  }
}

void Chips3D::ShowRisenChips() {
  // Half a chip below the resting height of -0.002, so -0.0035. A chip at rest passes despite
  // rounding, while the next one down, at -0.005, does not.
  const float foot = ColumnHeight(kColumnChips) - kChipHeight / 2;
  for (const Ref<SceneObject>& column : Columns()) {
    if (!column) continue;
    float height = column->LocalPosition().y;
    for (const Ref<SceneObject>& chip : column->Children()) {
      chip->SetActive(height >= foot);
      height += kChipHeight;
    }
  }
}

// The counts come by value because the routine outlives the local array in displayChips. Each step
// starts from the height a column has at that moment, so a move restarted halfway goes on from
// there.
Routine Chips3D::CoSetCoin(std::array<int64_t, 5> counts) {
  CombinedMesh::RemoveCombine(MyTrans());
  std::array<float, 5> targets{};
  for (int k = 0; k < 5; ++k) targets[k] = ColumnHeight(counts[k]);
  co_await Stepped(Seconds(1 / kColumnSpeed), [this, targets, columns = Columns()](float step) {
    for (int k = 0; k < 5; ++k) {
      if (!columns[k]) continue;
      Vec3 at = columns[k]->LocalPosition();
      at.y += step * (targets[k] - at.y);
      columns[k]->SetLocalPosition(at);
    }
    ShowRisenChips();
  });
  ShowChips(counts);
  if (needCombineMesh) CombinedMesh::OnCombinedMesh(MyTrans(), true);
}

// Chips3DRenderer

Ref<Chips3DRenderer> Chips3DRenderer::AddRenderer(Ref<SceneObject> obj) {
  const Ref<Chips3DRenderer> renderer = obj->GetOrAddComponent<Chips3DRenderer>();
  renderer->ChipType = Chip_Type::None;
  return renderer;
}

void Chips3DRenderer::OnLateUpdate() {
  if (!GetCameraFunc) return;
  if (!m_mytypeCameraList) m_mytypeCameraList = GetCameraFunc(ChipType);
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer) return;
  const Bounds bounds = renderer->WorldBounds();
  const bool seen = std::ranges::any_of(*m_mytypeCameraList, [&](const Ref<Camera>& camera) {
    return camera && camera->IsEnabled() && camera->IsActiveInHierarchy() && camera->ViewFrustum().Sees(bounds);
  });
  renderer->SetEnabled(!seen);
}

// Chips3DOne

void Chips3DOne::Describe(Fields& fields) {
  REQUIRED_FIELDS(pos);
  OPTIONAL_FIELDS(maxCount, HandHeight);
  m_models.Describe(fields);
}

void Chips3DOne::OnStart() {
  m_chips = Chips();
  DestroyPlaceholder(pos);
}

int Chips3DOne::CurrentChipListMax() const {
  return static_cast<int>(std::min<Decimal>(maxCount, m_chips.GetChipsSum()).ToInt());
}

// Hands out slots from the top down, lowest denomination first, so the cut at maxCount falls on
// the highest ones. With list {8, 5, 0, 0, 0}, a chip sum of 13 and maxCount 10, model 0 gets
// slots 10 to 3 and model 1 slots 2 and 1; its other three chips are not laid.
std::vector<Chips3DOne::Placement> Chips3DOne::Place(const Chips& chips, int maxCount) {
  std::vector<Placement> placement;
  int slot = static_cast<int>(std::min<Decimal>(maxCount, chips.GetChipsSum()).ToInt());
  for (int k = 0; k < 5; ++k) {
    for (int64_t n = 0; n < chips.list[k] && std::ssize(placement) < maxCount; ++n) {
      placement.push_back({k, slot--});
    }
  }
  return placement;
}

Ref<SceneObject> Chips3DOne::TakeChip(int model, Chips3DRenderer::Chip_Type type, Chips3DRenderer::CameraFunc func) {
  const Ref<SceneObject> chip = ObjectPool::Instance()->doInstantiate(m_models.Model(model), pos);
  if (!chip) return nullptr;
  const Ref<Chips3DRenderer> renderer = Chips3DRenderer::AddRenderer(chip);
  renderer->ChipType = type;
  renderer->GetCameraFunc = std::move(func);
  // A pooled chip may have been hidden by its Chips3DRenderer while in the pot. With an empty
  // camera function OnLateUpdate leaves the renderer alone, so it has to be enabled here.
  if (const Ref<Renderer> shown = chip->GetComponent<Renderer>()) shown->SetEnabled(true);
  return chip;
}

void Chips3DOne::ReturnAll(bool effect) {
  // Drops under way stop with the chips they move, also when the pool hands those chips out again at once.
  m_cancellation.Renew();
  if (!pos) return;
  // The loop runs over a copy, so that returning chips cannot disturb it. The effect reads a
  // chip's position before the chip goes back.
  const std::vector<Ref<SceneObject>> chips = pos->Children();
  for (auto chip = chips.rbegin(); chip != chips.rend(); ++chip) {
    if (effect) AddDisappearChipEffect((*chip)->Position());
    ObjectPool::Instance()->doDestroyImmediate(*chip);
  }
}

void Chips3DOne::Clear(bool effect) {
  m_chips = Chips();
  ReturnAll(effect);
  CombinedMesh::RemoveCombine(MyTrans());
}

// An equal total lays nothing again. Otherwise the set is rebuilt from the total alone, so the
// caller's split into denominations is not kept. The first ReturnAll carries the effect; Clear
// then has only the merge left to undo.
Task<> Chips3DOne::SetCoinAsync(Chips coin, bool showEffect) {
  if (coin.Total == m_chips.Total) co_return;
  ReturnAll(showEffect);
  Clear(false);
  m_chips = Chips(coin.Total);
  co_await Lay();
}

Task<> Chips3DOne::AddSync(Chips coin) {
  if (!pos || !MyTrans()) co_return;
  ReturnAll(false);
  m_chips.Add(coin);
  co_await Lay();
}

Task<> Chips3DOne::Lay() {
  CombinedMesh::RemoveCombine(MyTrans());
  // Taken after ReturnAll has renewed the source, so the next ReturnAll cancels it. A cancelled
  // run must not merge meshes while its successor's chips are still falling.
  const CancelToken token = m_cancellation.Token();
  std::vector<Task<>> drops;
  for (const Placement& placement : Place(m_chips, maxCount)) {
    const Ref<SceneObject> chip = TakeChip(placement.model, Chips3DRenderer::Chip_Type::None, {});
    if (!chip) continue;
    // With the default HandHeight, slot 1 falls from 0.055 to 0.003 and slot 10 from 0.082 to
    // 0.030, the same 0.052 for both.
    const float end = static_cast<float>(placement.slot) * kChipHeight;
    drops.push_back(TaskSetCoin(chip, end - kChipHeight + HandHeight, end, token));
  }
  co_await WhenAll(drops);
  if (IsAlive() && !token.IsCancelled()) CombinedMesh::OnCombinedMesh(MyTrans(), true);
}

// Holds the chip at start, waits for its turn and lets it fall to end. The offset is drawn once
// and reused, so the chip does not jitter on the way. The parent test ends the drop when the chip
// has moved to another stack.
Task<> Chips3DOne::TaskSetCoin(Ref<SceneObject> chip, float start, float end, CancelToken token) {
  const Vec3 offset = Scatter(kStackScatter);
  const auto cancelled = [&] { return token.IsCancelled() || !chip || !pos || chip->Parent() != pos; };
  const auto place = [&](float height) { chip->SetPosition(pos->Position() + kUp * height + offset); };
  if (cancelled()) co_return;
  place(start);
  co_await Delay(end * kDropDelayPerMetre);
  float h = start;
  // The frame that the fall begins in counts its own time.
  const float firstFrame = Time::Delta();
  co_await SteppedWhile([&, firstFrame](float gone) {
    if (h <= end || cancelled()) return false;
    const float t = firstFrame + gone;
    // t is the time since the fall began, not that of one frame, so the steps grow: 0.0005 at 0.1
    // seconds, 0.002 at 0.2. The last one may pass end, hence the max.
    h -= kGravity * t * t;
    place(std::max(h, end));
    return true;
  });
  if (!cancelled()) place(end);
}

void Chips3DOne::SetCoinDirect(const Chips& coin) {
  Clear(false);
  m_chips = Chips(coin.Total);
  for (const Placement& placement : Place(m_chips, maxCount)) {
    if (const Ref<SceneObject> chip = TakeChip(placement.model, Chips3DRenderer::Chip_Type::None, {})) {
      chip->SetLocalPosition(kUp * (static_cast<float>(placement.slot) * kChipHeight));
    }
  }
  CombinedMesh::OnCombinedMesh(MyTrans(), true);
}

void Chips3DOne::AddDirect(int64_t coin, int index, Chips3DRenderer::CameraFunc func) {
  m_chips.Add(Decimal(coin) * Chips::Chip1());
  // Counted before TakeChip puts the new chip under pos, or the chip would count itself and sit
  // one level too high.
  const float h = static_cast<float>(pos->ChildCount());
  if (const Ref<SceneObject> chip = TakeChip(index, Chips3DRenderer::Chip_Type::Stack, std::move(func))) {
    chip->SetPosition(pos->Position() + kUp * (h * kChipHeight) + Scatter(kPotScatter));
  }
}

void Chips3DOne::AddDisappearChipEffect(Vec3 position) {
  const Ref<SceneObject> holder = SceneObject::Create("DisappearChip");
  holder->SetPosition(position);
  if (ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(ResourceType::FX_DisAppearChip, holder)) {
    holder->Destroy(kVanishLife);
  } else {
    holder->Destroy();
  }
}

// Chips3DList

void Chips3DList::Describe(Fields& fields) { REQUIRED_FIELDS(ChipsList, ChipsRatioList); }

void Chips3DList::OnStart() {
  ratioList.clear();
  int sum = 0;
  // Running sums: weights {3, 1, 2} become {3, 4, 6}, and entry range - 1 is the total weight of
  // the first range stacks.
  for (const int weight : ChipsRatioList) ratioList.push_back(sum += weight);
  const Ref<CombinedMesh> combined = GetComponentInObject<CombinedMesh>();
  combined->SetIsRoot(true);
}

int Chips3DList::RandomIndex(int range) const {
  range = std::clamp(range, 1, static_cast<int>(ratioList.size()));
  if (ratioList.empty() || ratioList[range - 1] <= 0) return 0;
  const int r = Random::Shared().Range(0, ratioList[range - 1]);
  // The first running sum above r wins. With sums {3, 4, 6} and range 2, draws 0 to 2 pick stack 0
  // and draw 3 picks stack 1.
  for (int i = 0; i < range; ++i) {
    if (ratioList[i] > r) return i;
  }
  return 0;
}

// Denominations below JoinRoomChipIndex or without chips use up no model. With lowest 1 and list
// {5, 2, 0, 3, 0}, the two chips of k = 1 get model 0 and the three of k = 3 get model 1, while
// each still adds the value of its own k.
void Chips3DList::AddStack(const Chips& chip, int range) {
  if (ChipsList.empty()) return;
  const int lowest = GameData::Instance()->JoinRoomChipIndex;
  int model = 0;
  for (int k = 0; k < 5; ++k) {
    if (chip.list[k] <= 0 || k < lowest) continue;
    const int64_t count = std::min<int64_t>(chip.list[k], ChipsList.front()->maxCount);
    for (int64_t n = 0; n < count; ++n) {
      ChipsList[RandomIndex(range)]->AddDirect(Chips::GetUnitChips(k), std::min(model, 4), GetCameraFunc);
    }
    ++model;
  }
  CombinedMesh::OnCombinedMesh(MyTrans(), true);
}

void Chips3DList::Clear() {
  for (const Ref<Chips3DOne>& stack : ChipsList) stack->Clear(false);
  CombinedMesh::RemoveCombine(MyTrans());
}

// BettingChipsOnTable

void BettingChipsOnTable::Describe(Fields& fields) { OPTIONAL_FIELDS(_bettingChips, m_bettingChips); }

void BettingChipsOnTable::AllClearChips() {
  _bettingValues = {};
  for (const Ref<TextMesh>& text : _bettingChips) text->SetText("");
  for (const Ref<Text>& text : m_bettingChips) text->SetText("");
}

// Replaces the amount, whereas the blackjack counterpart adds to it. Zero empties the text instead
// of showing a zero. The value is kept even when the spot has no text.
void BettingChipsOnTable::SetChipsValueBaccara(int type, Decimal betting) {
  if (type < 0 || type >= std::ssize(_bettingValues)) return;
  if (betting == 0) return ClearChipsBaccara(type);
  _bettingValues[type] = betting;
  if (type < std::ssize(_bettingChips)) _bettingChips[type]->SetText(ClientCoinManager::ConvertCoinToString(betting));
}

void BettingChipsOnTable::ClearChipsBaccara(int type) {
  if (type < 0 || type >= std::ssize(_bettingValues)) return;
  _bettingValues[type] = 0;
  if (type < std::ssize(_bettingChips)) _bettingChips[type]->SetText("");
}

void BettingChipsOnTable::AddChipsValueBlackjack(int type, Decimal betting) {
  if (type < 0 || type >= std::ssize(_bettingValues)) return;
  _bettingValues[type] += betting;
  if (type < std::ssize(m_bettingChips))
    m_bettingChips[type]->SetText(ClientCoinManager::ConvertCoinToString(_bettingValues[type]));
}

void BettingChipsOnTable::ClearChipsBlackjack(int type) {
  if (type < 0 || type >= std::ssize(_bettingValues)) return;
  _bettingValues[type] = 0;
  if (type < std::ssize(m_bettingChips)) m_bettingChips[type]->SetText("");
}

}  // namespace quellin
