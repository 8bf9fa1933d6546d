#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

// Actions in named maps, with the bindings that drive them and the control schemes that group those, read from one
// JSON text:
//
//   {"name": "Steering", "controlSchemes": [{"name": "Keyboard", "bindingGroup": "Keyboard",
//                                            "devices": [{"path": "<Keyboard>", "optional": false}]}],
//    "maps": [{"name": "Ship", "id": "…", "actions": [{"name": "Fire", "id": "…", "type": "Button"}],
//              "bindings": [{"id": "…", "path": "<Mouse>/leftButton", "action": "Fire", "groups": ""}]}]}
//
// An action that is already pressed or held somewhere when it is enabled reports that in the next frame.
namespace quellin {

NAMED_ENUM(InputActionType, Button, Value);
NAMED_ENUM(InputPhase, Started, Performed, Cancelled);

// A control of a device: "<Mouse>/leftButton", "<Mouse>/position", "<Mouse>/scroll", "<Touchscreen>/press",
// "<Touchscreen>/position", "<Touchscreen>/touch1/press", "<Touchscreen>/touch1/position", "<Pointer>/press",
// "<Pointer>/position". Control names are matched in any case.
struct InputBinding {
  std::string id, path, action;
  std::string groups;  // the binding groups of control schemes that it belongs to, split by ';'

  std::string Device() const;  // "<Mouse>"
};

// A part left empty matches every binding, and so does a binding of no group match any groups.
struct InputBindingMask {
  std::string groups, path, id;

  bool Matches(const InputBinding& binding) const;
  bool operator==(const InputBindingMask&) const = default;
};

struct InputControlScheme {
  struct Need {
    std::string path;  // "<Keyboard>"
    bool optional = false;
  };

  std::string name, bindingGroup;
  std::vector<Need> devices;
};

struct InputContext {
  const InputAction* action;
  InputPhase phase;
  Vec2 value;
};

// Sends all three phases of the action to one function. Keep it to end that with `Unsubscribe`.
using InputSubscription = std::array<Event<Vec2>::Handler, 3>;
InputSubscription Subscribe(InputAction& action, AnyRef owner, Callback<void(const InputContext&)> function);
void Unsubscribe(InputAction& action, const InputSubscription& subscription);

class InputActionMap {
 public:
  const std::string& Name() const { return m_name; }
  const std::string& Id() const { return m_id; }
  // By name, in any case, or by id. Null when there is none.
  InputAction* FindAction(std::string_view nameOrId) const;
  std::vector<InputAction*> Actions() const;

  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
  // Whether any of its actions is.
  bool IsEnabled() const;

 private:
  friend class InputActionAsset;

  struct Entry {
    std::string name, id;
    InputActionType type;
    std::unique_ptr<InputAction> action;
  };

  void SetEnabled(bool enabled);

  std::string m_name, m_id;
  std::vector<Entry> m_actions;
};

class InputActionAsset {
 public:
  // Throws DataError on malformed text, an unknown control, a binding to an unknown action or a name used twice.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view text);

  const std::string& Name() const { return m_name; }
  const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return m_maps; }
  // By name or id; `throwIfNotFound` makes a missing one a DataError instead of null.
  InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // An action's name or id, or "map/action".
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
  bool Contains(const InputAction& action) const;
  // Of every map, in order.
  std::vector<InputAction*> Actions() const;

  void Enable();
  void Disable();

  // Of every map, in order.
  const std::vector<InputBinding>& Bindings() const { return m_bindings; }
  // The index into `Bindings` of the first that the mask matches, with its action; -1 and null when none does.
  int FindBinding(const InputBindingMask& mask, InputAction*& action) const;

  // Only the bindings that it matches drive their actions. None lets all of them.
  const std::optional<InputBindingMask>& BindingMask() const { return m_bindingMask; }
  void SetBindingMask(std::optional<InputBindingMask> mask);
  // Only bindings to these devices ("<Mouse>") drive their actions. None lets all of them.
  const std::optional<std::vector<std::string>>& Devices() const { return m_devices; }
  void SetDevices(std::optional<std::vector<std::string>> devices);

  const std::vector<InputControlScheme>& ControlSchemes() const { return m_controlSchemes; }
  // -1 when there is none of that name.
  int FindControlSchemeIndex(std::string_view name) const;

 private:
  struct Bound {
    InputAction* action;
    InputSource source;
  };

  void Rebind();

  std::string m_name;
  std::vector<std::unique_ptr<InputActionMap>> m_maps;
  std::vector<InputBinding> m_bindings;
  std::vector<Bound> m_bound;  // in step with `m_bindings`
  std::vector<InputControlScheme> m_controlSchemes;
  std::optional<InputBindingMask> m_bindingMask;
  std::optional<std::vector<std::string>> m_devices;
};

}  // namespace quellin
