/*
 * Resolves the texts that name something else: `Node:Class` for a reference,
 * `Node:Class.Method(argument)` for an action. FindObjects turns a path into objects, from this
 * document's nodes or else from another template, and PickComponent chooses the component on or
 * below such an object. An action without a path is looked for around its own node. All of this
 * searches what the reader's constructor has made, so it works only once that is complete.
 */
#include <algorithm>

#include <cxxabi.h>

#include "engine/assets/asset_loader.h"
#include "engine/assets/template.h"
#include "engine/assets/template_reader.h"
#include "engine/base/json.h"
#include "engine/base/serialize.h"
#include "engine/base/strings.h"
#include "engine/base/type_name.h"
#include "engine/scene/action.h"
#include "engine/scene/component.h"

namespace quellin {
namespace {

using ComponentTest = FunctionRef<bool(Component&)>;

// Content may call a component by the name of any of its base classes.
bool IsA(const std::type_info& type, std::string_view className) {
  if (TypeName(type) == className) return true;
  // In the C++ ABI of GCC and Clang, type_info lists the bases: this form is for one plain public
  // base, the next for several, virtual or non-public ones. A class without bases has neither,
  // which ends the recursion.
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
    return IsA(*single->__base_type, className);
  const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
  return several && std::ranges::any_of(std::span(several->__base_info, several->__base_count),
                                        [&](const auto& base) { return IsA(*base.__base_type, className); });
}

Component* OwnComponent(const SceneObject& object, ComponentTest test) {
  for (const auto& component : object.OwnedComponents()) {
    if (test(*component)) return component.get();
  }
  return nullptr;
}

// The object's own, or else the only one below it.
Component& PickComponent(const SceneObject& object, std::string_view className, ComponentTest test) {
  if (Component* own = OwnComponent(object, test)) return *own;
  std::vector<Component*> below;
  // Returns false to go on after a match, so that a second one is noticed. An object counts once,
  // however many of its components suit.
  object.Search([&](SceneObject& each) {
    if (Component* found = OwnComponent(each, test)) below.push_back(found);
    return false;
  });
  if (below.empty()) throw DataError(fmt::format("{} has no {}", object.Name(), className));
  if (below.size() > 1)
    throw DataError(fmt::format("{} holds several of {}; give a longer path", object.Name(), className));
  return *below.front();
}

// Numbers, truth values and lists are JSON; any other text stands for itself.
Value ParseArgument(std::string_view text) {
  if (text.empty()) return {};
  // Looks alone do not decide: 3 becomes a number and "3" in quotes a text, while 3 doors fails to
  // parse and is kept as written.
  const bool looksLikeJson = text == "true" || text == "false" || text.find_first_of("-0123456789\"[{") == 0;
  try {
    return looksLikeJson ? ParseJson(text) : Value(text);
  } catch (const DataError&) {
    return text;
  }
}

// Finds an action and tries the argument on it, without calling it.
class ActionProbe final : public Fields {
 public:
  explicit ActionProbe(BoundAction& bound) : m_bound(bound) {}

  void Run() {
    Component& target = *m_bound.target;
    target.Describe(*this);
    if (!m_found) throw DataError(fmt::format("{} describes no action {}", TypeName(typeid(target)), m_bound.method));
  }

 private:
  void Visit(const Field&) override {}

  void VisitAction(const FieldAction& action) override {
    // A matching name marks the action as found even when there is no argument to try. A second
    // action of that name is passed over.
    if (action.name != m_bound.method || std::exchange(m_found, true) || m_bound.argument.IsNull()) return;
    if (!action.parameter) throw DataError(fmt::format("{} takes no argument", action.name));
    // ParseArgument does not know the parameter's type: for Say(100) it gives a number, which
    // becomes text again here. This changes the caller's action, as m_bound is a reference.
    if (action.parameter->kind == FieldKind::String) m_bound.argument = Value(m_bound.argument.Text());
    // The value read is not used here; an unfit argument throws now instead of when the action is
    // called.
    action.readArgument([&](void* parameter, const FieldType& type) { ReadValue(m_bound.argument, parameter, type); });
  }

  BoundAction& m_bound;
  bool m_found = false;
};

}  // namespace

std::vector<Ref<SceneObject>> TemplateReader::FindObjects(std::string_view path, Site site) {
  std::vector<Ref<SceneObject>> objects;
  for (const size_t node : m_nodes.Find(path, site.node, site.file)) objects.push_back(m_nodes[node].object);
  if (objects.size() > 1 && !HasWildcard(path)) {
    throw DataError(fmt::format("'{}' could be {} or {}", path, objects[0]->Path(), objects[1]->Path()));
  }
  // A node wins over a template of the same name. Either way the result has at least one object,
  // which callers that take `front` rely on.
  if (!objects.empty()) return objects;

  const AssetRef<Template> other = Assets().TryLoad<Template>(path);
  if (!other) throw DataError(fmt::format("there is no node or template '{}'", path));
  m_usedTemplates.push_back(other);
  return {other->Root()};
}

std::vector<AnyRef> TemplateReader::ReadReferences(std::string_view text, const FieldType& type, Site site) {
  const size_t colon = text.find(':');
  const std::string_view className = colon == std::string_view::npos ? "" : text.substr(colon + 1);
  // A class after the colon narrows the choice, but the field's type still has to accept the
  // component.
  const auto suits = [&](Component& each) {
    return type.accepts(each) && (className.empty() || IsA(typeid(each), className));
  };

  std::vector<AnyRef> targets;
  for (const Ref<SceneObject> object : FindObjects(text.substr(0, colon), site)) {
    if (className.empty() && type.accepts(*object)) {
      targets.push_back(object);
    } else {
      targets.emplace_back(
          &PickComponent(*object, className.empty() ? TypeName(*type.info) : std::string(className), suits));
    }
  }
  return targets;
}

BoundAction TemplateReader::ReadAction(std::string_view text, Site site) {
  const size_t bracket = text.find('(');
  // Cut at the bracket first, so that a colon or dot inside the argument is not taken for part of
  // the call.
  std::string_view call = text.substr(0, bracket), path, argument;
  if (const size_t colon = call.find(':'); colon != std::string_view::npos) {
    path = call.substr(0, colon);
    call.remove_prefix(colon + 1);
  }
  const size_t dot = call.find('.');
  if (dot == std::string_view::npos || (bracket != std::string_view::npos && !text.ends_with(')'))) {
    throw DataError(fmt::format("'{}' is not of the form Class.Method(argument)", text));
  }
  // For Door.Open(3), 12 characters with the bracket at 9, this takes 1 character from 10 on.
  // Door.Open() leaves an empty text, which ParseArgument makes null.
  if (bracket != std::string_view::npos) argument = Trim(text.substr(bracket + 1, text.size() - bracket - 2));

  BoundAction action{.target = FindActionTarget(path, call.substr(0, dot), site),
                     .method = std::string(call.substr(dot + 1)),
                     .argument = ParseArgument(argument)};
  ActionProbe(action).Run();
  return action;
}

Ref<Component> TemplateReader::FindActionTarget(std::string_view path, std::string_view className, Site site) {
  const auto suits = [&](Component& each) { return IsA(typeid(each), className); };
  if (!path.empty()) return &PickComponent(*FindObjects(path, site).front(), className, suits);

  for (size_t node = site.node; node != NodeIndex::kTop; node = m_nodes[node].parent) {
    if (Component* above = OwnComponent(*m_nodes[node].object, suits)) return above;
  }
  // Widens the search one level at a time, and the first level with a match decides. If node 3 has
  // the end 6, its part is nodes 3, 4 and 5. At kTop the loop returns or throws, so it never goes
  // beyond.
  for (size_t scope = site.node;; scope = m_nodes[scope].parent) {
    std::vector<Ref<Component>> found;
    for (const PlacedComponent& placed : m_components) {
      if (placed.node >= scope && placed.node < m_nodes[scope].end && suits(*placed.component))
        found.push_back(placed.component);
    }
    if (found.size() == 1) return found.front();
    if (found.size() > 1) throw DataError(fmt::format("there are several of {0}; write Node:{0}.Method", className));
    if (scope == NodeIndex::kTop) throw DataError(fmt::format("there is no {} here", className));
  }
}

}  // namespace quellin
