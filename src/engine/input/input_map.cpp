#include "engine/input/input_map.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

struct Control {
  std::string_view path;  // in lower case
  InputSource source;
};

constexpr Control kControls[] = {
    {"<mouse>/leftbutton", InputSource::MousePress},
    {"<mouse>/position", InputSource::MousePosition},
    {"<mouse>/scroll", InputSource::Wheel},
    {"<touchscreen>/press", InputSource::TouchPress},
    {"<touchscreen>/position", InputSource::TouchPosition},
    {"<touchscreen>/touch1/press", InputSource::SecondPress},
    {"<touchscreen>/touch1/position", InputSource::SecondPosition},
    {"<pointer>/press", InputSource::Press},
    {"<pointer>/position", InputSource::Position},
};

InputSource SourceOf(std::string_view path) {
  const std::string lower = ToLower(path);
  for (const Control& control : kControls)
    if (control.path == lower) return control.source;
  throw DataError(fmt::format("no input control \"{}\"", path));
}

const std::string& Text(const Value& item, std::string_view key) {
  const Value& value = item[key];
  if (!value.IsString()) throw DataError(fmt::format("an input {} needs a text", key));
  return value.AsString();
}

std::string OptionalText(const Value& item, std::string_view key) {
  const Value* value = item.Find(key);
  return value && !value->IsNull() ? value->AsString() : std::string();
}

bool SharesGroup(std::string_view ours, std::string_view theirs) {
  const auto mine = Split(ours, ';', EmptyParts::Drop);
  if (mine.empty()) return true;
  const auto others = Split(theirs, ';', EmptyParts::Drop);
  return std::ranges::any_of(mine, [&](const std::string& group) {
    return std::ranges::any_of(others, [&](const std::string& other) { return EqualsIgnoreCase(group, other); });
  });
}

}  // namespace

std::string InputBinding::Device() const { return path.substr(0, path.find('/')); }

bool InputBindingMask::Matches(const InputBinding& binding) const {
  if (!path.empty() && !EqualsIgnoreCase(path, binding.path)) return false;
  if (!id.empty() && id != binding.id) return false;
  return groups.empty() || SharesGroup(binding.groups, groups);
}

InputSubscription Subscribe(InputAction& action, AnyRef owner, Callback<void(const InputContext&)> function) {
  const auto handler = [&](InputPhase phase) {
    return Event<Vec2>::Handler(owner, [function, phase, &action](Vec2 value) { function({&action, phase, value}); });
  };
  InputSubscription subscription{handler(InputPhase::Started), handler(InputPhase::Performed),
                                 handler(InputPhase::Cancelled)};
  action.Started.Add(subscription[0]);
  action.Performed.Add(subscription[1]);
  action.Cancelled.Add(subscription[2]);
  return subscription;
}

void Unsubscribe(InputAction& action, const InputSubscription& subscription) {
  action.Started.Remove(subscription[0]);
  action.Performed.Remove(subscription[1]);
  action.Cancelled.Remove(subscription[2]);
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
  for (const Entry& entry : m_actions)
    if (EqualsIgnoreCase(entry.name, nameOrId) || entry.id == nameOrId) return entry.action.get();
  return nullptr;
}

std::vector<InputAction*> InputActionMap::Actions() const {
  std::vector<InputAction*> actions;
  for (const Entry& entry : m_actions) actions.push_back(entry.action.get());
  return actions;
}

bool InputActionMap::IsEnabled() const {
  return std::ranges::any_of(m_actions, [](const Entry& entry) { return entry.action->IsEnabled(); });
}

void InputActionMap::SetEnabled(bool enabled) {
  for (const Entry& entry : m_actions) entry.action->SetEnabled(enabled);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
  const Value root = ParseJson(text);
  auto asset = std::make_unique<InputActionAsset>();
  asset->m_name = OptionalText(root, "name");
  for (const Value& scheme : root["controlSchemes"].Items()) {
    InputControlScheme& added = asset->m_controlSchemes.emplace_back(
        InputControlScheme{Text(scheme, "name"), OptionalText(scheme, "bindingGroup"), {}});
    for (const Value& device : scheme["devices"].Items()) {
      const Value* optional = device.Find("optional");
      added.devices.push_back({Text(device, "path"), optional && optional->AsBool()});
    }
  }
  for (const Value& map : root["maps"].Items()) {
    auto& added = *asset->m_maps.emplace_back(std::make_unique<InputActionMap>());
    added.m_name = Text(map, "name");
    added.m_id = OptionalText(map, "id");
    if (asset->FindActionMap(added.m_name) != &added) throw DataError(fmt::format("two maps \"{}\"", added.m_name));
    for (const Value& action : map["actions"].Items()) {
      const std::string& name = Text(action, "name");
      if (added.FindAction(name)) throw DataError(fmt::format("two actions \"{}\" in \"{}\"", name, added.m_name));
      const auto type = ParseEnum<InputActionType>(Text(action, "type"));
      if (!type) throw DataError(fmt::format("no action type \"{}\"", Text(action, "type")));
      added.m_actions.push_back(
          {name, OptionalText(action, "id"), *type, std::make_unique<InputAction>(std::vector<InputSource>())});
    }
    for (const Value& binding : map["bindings"].Items()) {
      InputBinding read{OptionalText(binding, "id"), Text(binding, "path"), Text(binding, "action"),
                        OptionalText(binding, "groups")};
      InputAction* action = added.FindAction(read.action);
      if (!action) throw DataError(fmt::format("a binding to no action \"{}\"", read.action));
      asset->m_bound.push_back({action, SourceOf(read.path)});
      asset->m_bindings.push_back(std::move(read));
    }
  }
  asset->Rebind();
  return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& map : m_maps)
    if (EqualsIgnoreCase(map->Name(), nameOrId) || map->Id() == nameOrId) return map.get();
  if (throwIfNotFound) throw DataError(fmt::format("no input map \"{}\" in \"{}\"", nameOrId, m_name));
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  if (const size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
    if (const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
      if (InputAction* action = map->FindAction(nameOrId.substr(slash + 1))) return action;
  } else {
    for (const auto& map : m_maps)
      if (InputAction* action = map->FindAction(nameOrId)) return action;
  }
  if (throwIfNotFound) throw DataError(fmt::format("no input action \"{}\" in \"{}\"", nameOrId, m_name));
  return nullptr;
}

bool InputActionAsset::Contains(const InputAction& action) const {
  const std::vector<InputAction*> actions = Actions();
  return std::ranges::find(actions, &action) != actions.end();
}

std::vector<InputAction*> InputActionAsset::Actions() const {
  std::vector<InputAction*> actions;
  for (const auto& map : m_maps) std::ranges::copy(map->Actions(), std::back_inserter(actions));
  return actions;
}

void InputActionAsset::Enable() {
  for (const auto& map : m_maps) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : m_maps) map->Disable();
}

int InputActionAsset::FindBinding(const InputBindingMask& mask, InputAction*& action) const {
  for (size_t i = 0; i < m_bindings.size(); ++i) {
    if (!mask.Matches(m_bindings[i])) continue;
    action = m_bound[i].action;
    return static_cast<int>(i);
  }
  action = nullptr;
  return -1;
}

void InputActionAsset::SetBindingMask(std::optional<InputBindingMask> mask) {
  m_bindingMask = std::move(mask);
  Rebind();
}

void InputActionAsset::SetDevices(std::optional<std::vector<std::string>> devices) {
  m_devices = std::move(devices);
  Rebind();
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  const auto found = std::ranges::find_if(m_controlSchemes, [&](const auto& each) { return each.name == name; });
  return found == m_controlSchemes.end() ? -1 : static_cast<int>(found - m_controlSchemes.begin());
}

void InputActionAsset::Rebind() {
  for (InputAction* action : Actions()) action->SetSources({});
  for (size_t i = 0; i < m_bindings.size(); ++i) {
    const InputBinding& binding = m_bindings[i];
    if (m_bindingMask && !m_bindingMask->Matches(binding)) continue;
    const auto device = [&](const std::string& each) { return EqualsIgnoreCase(each, binding.Device()); };
    if (m_devices && std::ranges::none_of(*m_devices, device)) continue;
    std::vector<InputSource> sources = m_bound[i].action->Sources();
    sources.push_back(m_bound[i].source);
    m_bound[i].action->SetSources(std::move(sources));
  }
}

}  // namespace quellin
