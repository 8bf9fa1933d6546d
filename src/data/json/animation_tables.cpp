/*
 * Finds animation clips by name or index, and decides which changes of player animation are
 * allowed. A question about a clip name goes through RowWithClip to the table of that state
 * machine type, which yields the row and the clip's index in it; the row then answers by that
 * index. These lookups don't wait for loading: without a table, a row or a clip the answer is
 * empty, zero or false.
 */
#include "data/json/animation_tables.h"

#include "core/debug.h"

namespace quellin {
namespace {

// The position in this list is the pose index, 0 to 17, so the order is part of the data: index 5
// gives (-2, 0).
constexpr int IDLE_BLEND_TREE[][2] = {{0, 0},  {-1, -1}, {-2, -2}, {0, 1},   {0, 2}, {-2, 0}, {-1, 1}, {1, 1}, {0, -2},
                                      {0, -1}, {1, -1},  {0, -3},  {-2, -1}, {1, 2}, {-1, 2}, {0, 3},  {2, 2}, {10, 0}};

// Whether a player may go from one state (the row) to another (the column).
constexpr bool PLAYER_STATE_TABLE[][ToInt(GamePlayerAnimState::Max)] = {
    {1, 1, 0, 1, 0, 1},  // Sit
    {0, 1, 1, 1, 1, 1},  // Ready
    {0, 0, 1, 1, 1, 1},  // InGame
    {1, 0, 0, 1, 1, 1},  // EndGame
    {0, 1, 0, 0, 1, 1},  // Result
    {1, 0, 0, 0, 0, 1},  // Exit
};

// Keeps None (-1) and Max (6) from being used as indexes into PLAYER_STATE_TABLE.
bool HasState(const GamePlayerAnim_Property* row) {
  return row && row->AnimState > GamePlayerAnimState::None && row->AnimState < GamePlayerAnimState::Max;
}

// The result points into the table's own rows, so it is good only until the table is cleared,
// replaced or given more rows. Without a table, `index` stays as the caller set it.
template <class Table>
const AnimationClipList* RowIn(std::string_view condition, int& index) {
  const Ref<Table> table = Table::Instance();
  return table ? table->GetAnimProperty(condition, index) : nullptr;
}

const AnimationClipList* RowWithClip(AnimationStateMachineType type, std::string_view condition, int& index) {
  switch (type) {
    using enum AnimationStateMachineType;
    case Player:
      return RowIn<GamePlayerAnim_Table>(condition, index);
    case Dealer_Holdem:
      return RowIn<Holdem_DealerAnim_Table>(condition, index);
    case Dealer_BlackJack:
      return RowIn<BlackJack_DealerAnim_Table>(condition, index);
    case Dealer_Baccara:
    case Dealer_Baccara_Man:
      return RowIn<Baccara_DealerAnim_Table>(condition, index);
    case Baccara_Card:
      return RowIn<CardControl_Baccara_AnimTable>(condition, index);
    case Holdem_Card:
      return RowIn<CardControl_Holdem_AnimTable>(condition, index);
    case BlackJack_Card:
      return RowIn<CardControl_BlackJack_AnimTable>(condition, index);
    default:
      return nullptr;
  }
}

}  // namespace

const AnimationConditionInfo* AnimationClipList::operator[](int index) const {
  // Other negative numbers are not mapped and give null. Because -1 is also what a failed name
  // search leaves behind, check the row before using the index, or the first clip answers for a
  // missing one.
  if (index == -1) index = 0;
  return index >= 0 && index < std::ssize(ConditionList) ? &ConditionList[index] : nullptr;
}

std::string AnimationClipList::GetAnimName(int index) const {
  const AnimationConditionInfo* clip = (*this)[index];
  return clip ? clip->ConditionName : "";
}

// A view of the row's own markers, not a copy; it must not outlive the row.
std::span<const float> AnimationClipList::GetEventsFrame(int index) const {
  const AnimationConditionInfo* clip = (*this)[index];
  return clip ? std::span(clip->EventFrame) : std::span<const float>();
}

float AnimationClipList::GetAnimLength(int index) const {
  const AnimationConditionInfo* clip = (*this)[index];
  return clip ? clip->AnimLength : 0;
}

// The name must match exactly, and the first of several equal names wins.
bool AnimationClipList::IsContainClipName(std::string_view condition, int& index) const {
  const auto found = std::ranges::find(ConditionList, condition, &AnimationConditionInfo::ConditionName);
  index = found == ConditionList.end() ? -1 : static_cast<int>(found - ConditionList.begin());
  return index >= 0;
}

std::optional<Vec2i> GamePlayerAnim_Property::GetIdleBlend(int index) const {
  if (TYPE == GamePlayerAnimType::Idle && index >= 0 && index < std::ssize(IDLE_BLEND_TREE)) {
    return Vec2i(IDLE_BLEND_TREE[index][0], IDLE_BLEND_TREE[index][1]);
  }
  Debug::Log("Error Not exist blend -> type : {}, index : {}", EnumName(TYPE), index);
  return std::nullopt;
}

bool GamePlayerAnim_Table::GetAnimProperty(GamePlayerAnimType type, GamePlayerAnimType old_type,
                                           const GamePlayerAnim_Property*& result) const {
  result = GetAnimProperty(type);
  const GamePlayerAnim_Property* old = GetAnimProperty(old_type);
  // A missing row or state allows the change, so true does not promise that `result` is set. Sit
  // to InGame reads row 0, column 2, and is refused; Sit to Ready is allowed.
  return !HasState(result) || !HasState(old) || PLAYER_STATE_TABLE[ToInt(old->AnimState)][ToInt(result->AnimState)];
}

std::optional<Vec2i> GamePlayerAnim_Table::GetGamePlayerIdleBlend(GamePlayerAnimType type, int index) const {
  const GamePlayerAnim_Property* row = GetAnimProperty(type);
  return row ? row->GetIdleBlend(index) : std::nullopt;
}

bool GamePlayerAnim_Table::IsEmotionAnim(GamePlayerAnimType type, EmotionScriptData::Kind& kind) {
  kind = EmotionKindOf(type);
  return kind != EmotionScriptData::Kind::None;
}

// Runs before this table counts as loaded, so whoever awaits its GetInstance finds the world's
// rows loaded as well.
Task<> GamePlayerAnim_Table::FinishLoading() { co_await WorldPlayerAnim_Table::GetInstance(); }

std::span<const float> PlayerAnimTable::GetEventsFrame(AnimationStateMachineType type, std::string_view condition) {
  int index = -1;
  const AnimationClipList* row = RowWithClip(type, condition, index);
  return row ? row->GetEventsFrame(index) : std::span<const float>();
}

bool PlayerAnimTable::IsReversePlay(AnimationStateMachineType type, std::string_view condition) {
  int index = -1;
  const AnimationClipList* row = RowWithClip(type, condition, index);
  return row && row->ReversePlay;
}

}  // namespace quellin
