#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/value.h"

namespace quellin {

class Component;

// A template's wiring of an event to a method that a component names with `Fields::Action`.
struct BoundAction {
  Ref<Component> target;
  std::string method;
  // When null, the method gets the event's own argument.
  Value argument;
};

// Calls the component's action of that name; false when it has none. An argument that does not suit the method throws
// `DataError`, and a null one gives it its type's default.
bool CallAction(Component& target, std::string_view method, const Value& argument = {});

void CallActions(std::vector<BoundAction> actions, const Value& eventArgument);

// An event that templates can wire too: describe its `actions`. They run first, and survive `Clear`.
template <class... Args>
class ActionEvent : public Event<Args...> {
 public:
  void operator()(Args... args) const {
    if (!actions.empty()) {
      if constexpr (sizeof...(Args) == 1 && (std::is_constructible_v<Value, Args> && ...)) {
        CallActions(actions, Value(args...));
      } else {
        CallActions(actions, {});
      }
    }
    Event<Args...>::operator()(args...);
  }

  std::vector<BoundAction> actions;
};

}  // namespace quellin
