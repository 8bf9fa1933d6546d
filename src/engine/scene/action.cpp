/*
 * Runs a component's action by name by having the component describe itself to a field visitor
 * that ignores plain fields and calls the action whose name matches. An event's wired actions go
 * through the same lookup one after another, each with its own argument or, where that is null,
 * the event's.
 */
#include "engine/scene/action.h"

#include "engine/base/log.h"
#include "engine/base/serialize.h"
#include "engine/base/type_name.h"
#include "engine/scene/component.h"

namespace quellin {
namespace {

class ActionFinder final : public Fields {
 public:
  ActionFinder(std::string_view method, FunctionRef<void(const FieldAction&)> use) : m_method(method), m_use(use) {}

  bool Search(Component& target) {
    target.Describe(*this);
    return m_found;
  }

 private:
  void Visit(const Field&) override {}
  void VisitAction(const FieldAction& action) override {
    // Where two actions share a name, only the first described runs.
    if (action.name == m_method && !std::exchange(m_found, true)) m_use(action);
  }

  std::string_view m_method;
  FunctionRef<void(const FieldAction&)> m_use;
  bool m_found = false;
};

}  // namespace

bool CallAction(Component& target, std::string_view method, const Value& argument) {
  const auto read = [&](void* parameter, const FieldType& type) {
    if (!argument.IsNull()) ReadValue(argument, parameter, type);
  };
  return ActionFinder(method, [&](const FieldAction& action) { action.call(target, read); }).Search(target);
}

// The list is taken by value, so an action that rewires the event that called it does not disturb
// this loop.
void CallActions(std::vector<BoundAction> actions, const Value& eventArgument) {
  for (const BoundAction& action : actions) {
    Component* target = action.target.Get();
    // A target that is gone is passed over without a message.
    if (target && !CallAction(*target, action.method, action.argument.IsNull() ? eventArgument : action.argument)) {
      Log::Error("{} has no action {}", TypeName(typeid(*target)), action.method);
    }
  }
}

}  // namespace quellin
