/*
 * Defines the rows and look-ups that tell which conditions lead an animator into a state. The
 * template does the searching over the rows of its base table, and each final class passes itself
 * as `T`, which gives every rig a table type of its own under the same look-ups. The functions of
 * the inner namespace take an enumerator in place of a table type, for callers that know the rig
 * only at run time. A second, separate table links a clip's event name to a resource type.
 */
#pragma once

#include <algorithm>

#include "data/assets/asset_kinds.h"
#include "data/json/animation_kinds.h"
#include "data/json/data_table.h"

namespace quellin {

// One transition of an animator.
struct AnimationStateMachineProperty {
  // One condition serves the whole row: it leads into each state listed in `StateName`.
  std::string Condition;
  // The states that it leads into.
  std::vector<std::string> StateName;
  int NameHash = 0;
  float Length = 0;
  std::vector<Vec2> BlendPos;

  RECORD_FIELDS(Condition, StateName, NameHash, Length, BlendPos)
};

template <class T>
class AnimationStateMachine_Table : public BaseDataTable<T, AnimationStateMachineProperty> {
 public:
  // The conditions that lead into the state, in table order.
  std::vector<std::string> GetCondition(std::string_view clipname) const {
    std::vector<std::string> conditions;
    for (const AnimationStateMachineProperty& row : this->TableList()) {
      // Inserts the condition once for every time the row lists the clip. A row with the states
      // Idle, Walk, Idle adds its condition twice for Idle and not at all for Run.
      conditions.insert(conditions.end(), std::ranges::count(row.StateName, clipname), row.Condition);
    }
    return conditions;
  }

  // Compares whole strings, case included. The list of conditions is built anew on each call, so a
  // caller that tests several parameters of one clip does less work by keeping the result of
  // `GetCondition`.
  bool IsContainParameter(std::string_view clipname, std::string_view result_param) const {
    return std::ranges::count(GetCondition(clipname), result_param) > 0;
  }
};

class AnimationStateMachineTable_Player final : public AnimationStateMachine_Table<AnimationStateMachineTable_Player> {
};
class AnimationStateMachineTable_Player_Man final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_Player_Man> {};
class AnimationStateMachineTable_World final : public AnimationStateMachine_Table<AnimationStateMachineTable_World> {};
class AnimationStateMachineTable_World_Man final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_World_Man> {};
class AnimationStateMachineTable_Dealer_Holdem final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_Dealer_Holdem> {};
class AnimationStateMachineTable_Dealer_BlackJack final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_Dealer_BlackJack> {};
class AnimationStateMachineTable_Dealer_Baccara final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_Dealer_Baccara> {};
class AnimationStateMachineTable_Dealer_BaccaraMan final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_Dealer_BaccaraMan> {};
class AnimationStateMachineTable_BaccaraCard final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_BaccaraCard> {};
class AnimationStateMachineTable_HoldemCard final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_HoldemCard> {};
class AnimationStateMachineTable_BlackJackCard final
    : public AnimationStateMachine_Table<AnimationStateMachineTable_BlackJackCard> {};

// The same look-ups by type. The card rigs of hold'em and blackjack answer nothing.
namespace AnimationStateMachine {

std::vector<std::string> GetCondition(AnimationStateMachineType type, std::string_view clipname);
bool IsContainParameter(AnimationStateMachineType type, std::string_view clipname, std::string_view result_param);

}  // namespace AnimationStateMachine

// What a clip's event spawns.
struct AnimationEventData_Property {
  std::string EventName;
  ResourceType TYPE = ResourceType::None;

  RECORD_FIELDS(EventName, TYPE)
};

class AnimationEventData_Table final : public BaseDataTable<AnimationEventData_Table, AnimationEventData_Property> {
 public:
  ResourceType GetResourceType(std::string_view eventname) const;
};

}  // namespace quellin
