/*
 * Checks the animation tables of players and the hold'em dealer against the controllers that play
 * them. The conditions in each kinds table are matched with the controller's triggers and then
 * with the states table, whose state names are matched with the controller's clips. After a
 * mismatch the walk moves on instead of returning, so one run can cover every action.
 * CheckAllActing is handed to ContentCheck at start-up.
 */
#include <algorithm>

#include "data/assets/ui_resources_name_def.h"
#include "data/json/animation_tables.h"
#include "data/json/state_machine_tables.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/assets/text_asset.h"
#include "engine/base/format.h"
#include "engine/base/json.h"

namespace quellin {
namespace {

// The tables of one kind of figure, and the controller that plays them.
struct Acting {
  std::string_view controller, kinds, states;
};

constexpr Acting kActing[] = {
    {"avatar/acting/seated.controller", "GamePlayerAnim_Table", "AnimationStateMachineTable_Player"},
    {"avatar/acting/walking.controller", "WorldPlayerAnim_Table", "AnimationStateMachineTable_World"},
    {"avatar/acting/holdem_dealer.controller", "Holdem_DealerAnim_Table", "AnimationStateMachineTable_Dealer_Holdem"},
};

struct KindRow {
  std::vector<AnimationConditionInfo> ConditionList;

  RECORD_FIELDS(ConditionList)
};

template <class Row>
std::vector<Row> RowsOf(std::string_view table) {
  const auto file = Assets().Load<TextAsset>(FormatText(UIResourcesNameDef::TABLE_JSON_PATH, table));
  return FromJson<std::vector<Row>>(file->Text());
}

// A parameter of the right name but another type does not count, because StartAction fires the
// condition with SetTrigger.
bool HasTrigger(const StateGraph& graph, std::string_view name) {
  return std::ranges::any_of(graph.parameters,
                             [&](const StateGraph::Parameter& each) { return each.isTrigger && each.name == name; });
}

// A table waits for an action's markers without a time-out, so a row whose trigger, clip or marker the controller
// lacks would hang it.
void CheckActing(const Acting& acting, ContentCheck& check) {
  const auto controller = Assets().Load<AnimatorController>(acting.controller);
  const std::vector<AssetRef<AnimationClip>> clips = controller->BaseClips();
  const std::vector<AnimationStateMachineProperty> states = RowsOf<AnimationStateMachineProperty>(acting.states);
  for (const KindRow& row : RowsOf<KindRow>(acting.kinds)) {
    for (const AnimationConditionInfo& action : row.ConditionList) {
      const std::string& condition = action.ConditionName;
      const auto fail = [&](std::string_view problem) {
        check.FailAt(acting.controller, fmt::format("{} of {}: {}", condition, acting.kinds, problem));
      };
      if (!HasTrigger(controller->Graph(), condition)) fail("the controller has no such trigger");
      const auto state = std::ranges::find(states, condition, &AnimationStateMachineProperty::Condition);
      if (state == states.end()) {
        fail(fmt::format("{} has no row for it", acting.states));
        // Without a row there are no state names to look up. A missing trigger, by contrast,
        // leaves the clips still worth checking.
        continue;
      }
      // Base clips are searched, as AttachEvents also looks conditions up by the base clip's name.
      // The last marker alone is compared with the length, which relies on ascending times: with
      // markers at 0.4 and 1.8 and a clip of 1.6 s, 1.8 is reported, while one at exactly 1.6
      // passes.
      for (const std::string& name : state->StateName) {
        const auto clip = std::ranges::find(clips, name, [](const auto& each) { return each->name; });
        if (clip == clips.end()) {
          fail(fmt::format("the controller has no clip {}", name));
        } else if (!action.EventFrame.empty() && action.EventFrame.back() > (*clip)->Length()) {
          fail(fmt::format("a marker at {} s lies beyond the end of {}", action.EventFrame.back(), name));
        }
      }
    }
  }
}

void CheckAllActing(ContentCheck& check) {
  for (const Acting& acting : kActing) CheckActing(acting, check);
}

AT_START_UP(ContentCheck::Add(&CheckAllActing));

}  // namespace
}  // namespace quellin
