/*
 * Answers which conditions belong to an animation clip and which resource type an event has.
 * GetCondition picks a table by the type of state machine and passes the clip name to that table's
 * shared instance; IsContainParameter searches the list that comes back.
 */
#include "data/json/state_machine_tables.h"

namespace quellin {
namespace {

template <class Table>
std::vector<std::string> ConditionsIn(std::string_view clipname) {
  // A table without an instance gives an empty list, the same answer as for a type that has no
  // table.
  const Ref<Table> table = Table::Instance();
  return table ? table->GetCondition(clipname) : std::vector<std::string>();
}

}  // namespace

std::vector<std::string> AnimationStateMachine::GetCondition(AnimationStateMachineType type,
                                                             std::string_view clipname) {
  switch (type) {
    using enum AnimationStateMachineType;
    case Player:
      return ConditionsIn<AnimationStateMachineTable_Player>(clipname);
    case Player_World:
      return ConditionsIn<AnimationStateMachineTable_World>(clipname);
    case Player_World_Man:
      return ConditionsIn<AnimationStateMachineTable_World_Man>(clipname);
    case Dealer_Holdem:
      return ConditionsIn<AnimationStateMachineTable_Dealer_Holdem>(clipname);
    case Dealer_BlackJack:
      return ConditionsIn<AnimationStateMachineTable_Dealer_BlackJack>(clipname);
    case Dealer_Baccara:
      return ConditionsIn<AnimationStateMachineTable_Dealer_Baccara>(clipname);
    case Dealer_Baccara_Man:
      return ConditionsIn<AnimationStateMachineTable_Dealer_BaccaraMan>(clipname);
    case Baccara_Card:
      return ConditionsIn<AnimationStateMachineTable_BaccaraCard>(clipname);
    // Types without a case above have no conditions, which is not treated as an error.
    default:
      return {};
  }
}

bool AnimationStateMachine::IsContainParameter(AnimationStateMachineType type, std::string_view clipname,
                                               std::string_view result_param) {
  // Matches the whole parameter name, and fetches the list anew at each call.
  return std::ranges::count(GetCondition(type, clipname), result_param) > 0;
}

ResourceType AnimationEventData_Table::GetResourceType(std::string_view eventname) const {
  const AnimationEventData_Property* event = First([&](const auto& row) { return row.EventName == eventname; });
  // An event without a row gives None, which a caller cannot tell from a row whose type is None.
  return event ? event->TYPE : ResourceType::None;
}

}  // namespace quellin
