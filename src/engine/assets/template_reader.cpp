/*
 * Builds objects from a document in two passes, because a reference may point to a node further
 * down or to a template still being read. The constructor makes the nodes and components and notes
 * where their data lies; FillFields then writes the fields, binds clicks and calls FieldsChanged.
 * Read chooses by the field's kind and comes back to itself for what records, lists and maps
 * contain. Attempt collects mistakes in both passes, and FillFields throws them together, so a
 * caller has to run it to learn of them.
 */
#include "engine/assets/template_reader.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/base/serialize.h"
#include "engine/base/strings.h"
#include "engine/base/type_name.h"
#include "engine/scene/action.h"
#include "engine/scene/layers.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

constexpr size_t kDeepestNode = 100;
constexpr std::string_view kClickField = "onClick";
// Every component has this one, without describing it.
constexpr std::string_view kEnabledField = "enabled";

Vec2 PairAt(const Value& numbers, size_t first) {
  return {numbers.At(first).AsFloat(), numbers.At(first + 1).AsFloat()};
}
Vec3 Triple(const Value& numbers) { return {PairAt(numbers, 0), numbers.At(2).AsFloat()}; }

int ReadLayer(const Value& layer) {
  if (layer.IsString()) return Layers::Named(layer.Text());
  const int64_t number = layer.AsInteger();
  if (number < 0 || number >= Layers::kCount) throw DataError(fmt::format("there is no layer {}", number));
  return static_cast<int>(number);
}

void ReadPlacement(const Value& data, SceneObject& object) {
  if (const Value* position = data.Find("position")) object.SetLocalPosition(Triple(*position));
  if (const Value* rotation = data.Find("rotation")) object.SetLocalEuler(Triple(*rotation));
  if (const Value* scale = data.Find("scale")) object.SetLocalScale(Triple(*scale));
  // Ten numbers: 0 to 3 are the two anchors, 4 and 5 the pivot, 6 and 7 the position, 8 and 9 the
  // size.
  if (const Value* numbers = data.Find("rect")) {
    const Ref<RectTransform> rectangle = object.AddComponent<RectTransform>();
    rectangle->SetAnchors(PairAt(*numbers, 0), PairAt(*numbers, 2));
    rectangle->SetPivot(PairAt(*numbers, 4));
    rectangle->SetAnchoredPosition(PairAt(*numbers, 6));
    rectangle->SetSizeDelta(PairAt(*numbers, 8));
  }
}

// The addresses in the result point into the component, so use them only while it lives.
std::vector<Field> FieldsOf(Component& component) {
  std::vector<Field> fields;
  ForEachField(component, [&](const Field& field) { fields.push_back(field); });
  return fields;
}

// The result lies in `fields`, so that vector has to outlive it.
const Field& FieldNamed(const std::vector<Field>& fields, std::string_view name) {
  const auto found = std::ranges::find(fields, name, &Field::name);
  if (found != fields.end()) return *found;
  std::vector<std::string_view> names;
  for (const Field& field : fields) names.push_back(field.name);
  throw DataError(fmt::format("no such field; there are: {}", Join(names, ", ")));
}

bool IsMissing(const Field& field, const Value& given) {
  return field.use == FieldUse::Required && !given.Find(field.name);
}

}  // namespace

TemplateReader::TemplateReader(const Value& document, Ref<SceneObject> parent) : m_document(document) {
  try {
    for (const Value& root : document["roots"].Items()) MakeNode(root, parent, NodeIndex::kTop);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the roots made so far have to go here.
    for (const Ref<SceneObject> root : m_roots) root->DestroyNow();
    throw;
  }
}

void TemplateReader::MakeNode(const Value& data, Ref<SceneObject> parent, size_t parentNode) {
  // Bounds the recursion over children, whatever the document holds.
  if (m_nodes[parentNode].depth >= kDeepestNode) throw DataError("the nodes are nested too deeply");
  const Ref<SceneObject> object = SceneObject::Create(data["name"].AsString(), parent);
  // Noted before anything below can throw, or the constructor could not destroy it.
  if (parentNode == NodeIndex::kTop) m_roots.push_back(object);
  // A node is added before its children, so a node and all below it have consecutive numbers.
  // FindActionTarget relies on that.
  const size_t node = m_nodes.Add(object, parentNode, FileOf(data["at"]));

  // A bad value skips only the rest of this block: the components and children are still made, and
  // their mistakes found.
  Attempt(data["at"], object->Name(), [&] {
    const Value* layer = data.Find("layer");
    // The parent got its layer before its children are made, so a layer passes down through nodes
    // that name none.
    object->SetLayer(layer ? ReadLayer(*layer) : parent->Layer());
    object->SetTag(data["tag"].Text());
    if (const Value* active = data.Find("active")) object->SetActive(active->AsBool());
    ReadPlacement(data, *object);
  });
  for (const Value& component : data["components"].Items()) MakeComponent(component, node);
  if (const Value* click = data.Find("click")) m_clicks.push_back({node, click});
  for (const Value& child : data["children"].Items()) MakeNode(child, object, node);
}

void TemplateReader::MakeComponent(const Value& data, size_t node) {
  const std::string& type = data["type"].AsString();
  Attempt(data["at"], type, [&] {
    const ComponentCreator create = FindComponentCreator(type);
    if (!create) throw DataError("no such component; does its source file have REGISTER_COMPONENT?");
    // ReadPlacement has added one already if the node has a `rect`.
    if (type == "RectTransform") throw DataError("a node gets its rectangle from anchor, size and the like");
    m_components.push_back({m_nodes[node].object->AddComponent(create), node, &data});
  });
}

void TemplateReader::FillFields() {
  for (const PlacedComponent& placed : m_components) FillComponent(placed);
  // After the fields, so that `click` has the last word over an `onClick` among them.
  for (const Click& click : m_clicks) Attempt(*click.data, "click", [&] { BindClick(click); });
  // FieldsChanged may count on filled fields, so one mistake anywhere keeps it from being called
  // at all.
  if (m_mistakes.empty()) {
    for (const PlacedComponent& placed : m_components) {
      Attempt((*placed.data)["at"], (*placed.data)["type"].Text(), [&] { placed.component->FieldsChanged(); });
    }
  }
  if (!m_mistakes.empty()) throw PlacedError(Join(m_mistakes, "\n"));
}

void TemplateReader::FillComponent(const PlacedComponent& placed) {
  const Value& data = *placed.data;
  const Value& given = data["fields"];
  const std::vector<Field> fields = FieldsOf(*placed.component);
  // An entry is a file number, a line and the value: with [0, 12, 5] and door.yaml as the first
  // file, the value is 5 and a mistake in it is placed at door.yaml:12.
  for (size_t index = 0; index < given.Keys().size(); ++index) {
    const std::string& name = given.Keys()[index];
    const Value& entry = given.Items()[index];
    Attempt(entry, data["type"].Text() + "." + name, [&] {
      if (name == kEnabledField) return placed.component->SetEnabled(entry.At(2).AsBool());
      const Field& field = FieldNamed(fields, name);
      // Names are looked up from the entry's own file, which need not be the one that its node was
      // written in.
      Read(entry.At(2), field.address, *field.type, {placed.node, FileOf(entry)});
    });
  }
  // Goes by what was given, not by what was read: a required field whose value failed above gets
  // no second line.
  for (const Field& field : fields) {
    if (IsMissing(field, given)) {
      m_mistakes.push_back(
          fmt::format("{}: {}.{}: required, but not set", Place(data["at"]), data["type"].Text(), field.name));
    }
  }
}

void TemplateReader::BindClick(const Click& click) {
  for (const auto& component : m_nodes[click.node].object->OwnedComponents()) {
    for (const Field& field : FieldsOf(*component)) {
      if (field.name != kClickField) continue;
      return Read(click.data->At(2), field.address, *field.type, {click.node, FileOf(*click.data)});
    }
  }
  throw DataError("this node has no button");
}

void TemplateReader::Read(const Value& value, void* field, const FieldType& type, Site site) {
  switch (type.kind) {
    case FieldKind::String:
      // YAML has no way to tell that `text: 100` is meant as a text.
      *static_cast<std::string*>(field) = value.IsNumber() || value.IsBool() ? value.Text() : value.AsString();
      return;
    case FieldKind::Ref:
      // Null leaves the field as it was. Otherwise `front` has something to take, as
      // ReadReferences gives at least one target or throws.
      if (value.IsNull()) return;
      if (HasWildcard(value.Text())) throw DataError("a wildcard needs a list");
      *static_cast<AnyRef*>(field) =
          ReadReferences(value.IsNumber() ? value.Text() : value.AsString(), type, site).front();
      return;
    case FieldKind::Asset:
      if (!value.IsNull() && !type.setAsset(field, Assets().Load(value.AsString()))) {
        throw DataError(fmt::format("{} is not a {}", value.Text(), TypeName(*type.info)));
      }
      return;
    case FieldKind::Action:
      *static_cast<BoundAction*>(field) = ReadAction(value.AsString(), site);
      return;
    case FieldKind::Record:
      return ReadRecord(value, field, type, site);
    case FieldKind::Optional:
    case FieldKind::Shared:
      // Both are filled like a list of at most one element, and null leaves them empty.
      type.clear(field);
      if (!value.IsNull())
        type.add(field, 0, [&](void*, void* element) { Read(value, element, type.element(), site); });
      return;
    case FieldKind::List:
      return ReadList(value, field, type, site);
    case FieldKind::Map:
      return ReadMap(value, field, type, site);
    default:
      return ReadValue(value, field, type);
  }
}

void TemplateReader::ReadRecord(const Value& value, void* field, const FieldType& type, Site site) {
  if (!value.IsMap()) throw DataError(fmt::format("expected a mapping, not {}", KindName(value.GetKind())));
  std::vector<Field> members;
  const auto collect = [&](const Field& member) { members.push_back(member); };
  FieldVisitor visitor(collect);
  type.describe(field, visitor);

  for (const std::string& name : value.Keys()) {
    try {
      const Field& member = FieldNamed(members, name);
      Read(value[name], member.address, *member.type, site);
    } catch (const DataError& error) {
      // Each level puts its name in front, so a mistake in `max` within `range` reads "range: max:
      // ...".
      throw DataError(fmt::format("{}: {}", name, error.what()));
    }
  }
  for (const Field& member : members) {
    if (IsMissing(member, value)) throw DataError(fmt::format("{}: required, but not set", member.name));
  }
}

void TemplateReader::ReadList(const Value& value, void* field, const FieldType& type, Site site) {
  const FieldType& element = type.element();
  size_t count = 0;
  // `count` runs over elements, not items, since one wildcard can add several: for a plain name
  // and then a wildcard with two matches, the indexes are 0, 1 and 2. A field that takes no more
  // elements makes type.add return false.
  const auto add = [&](FunctionRef<void(void*)> fill) {
    if (!type.add(field, count++, [&](void*, void* added) { fill(added); })) throw DataError("too many elements");
  };
  // The document's list replaces the elements that the component started with, rather than adding
  // to them.
  type.clear(field);
  // One element needs no brackets.
  for (const Value& item : value.IsList() ? value.Items() : std::span(&value, 1)) {
    if (element.kind == FieldKind::Ref && HasWildcard(item.Text())) {
      for (const AnyRef target : ReadReferences(item.Text(), element, site)) {
        add([&](void* added) { *static_cast<AnyRef*>(added) = target; });
      }
    } else {
      add([&](void* added) { Read(item, added, element, site); });
    }
  }
}

void TemplateReader::ReadMap(const Value& value, void* field, const FieldType& type, Site site) {
  if (!value.IsMap()) throw DataError(fmt::format("expected a mapping, not {}", KindName(value.GetKind())));
  type.clear(field);
  for (size_t index = 0; index < value.Size(); ++index) {
    const std::string& name = value.Keys()[index];
    type.add(field, index, [&](void* key, void* element) {
      // Keys come as text, so for a map with integer keys "7" is turned into the number 7 first.
      Read(type.key().kind == FieldKind::Integer ? Value::Number(name) : Value(name), key, type.key(), site);
      Read(value.Items()[index], element, type.element(), site);
    });
  }
}

size_t TemplateReader::FileOf(const Value& at) const { return static_cast<size_t>(at.At(0).AsInteger()); }

std::string TemplateReader::Place(const Value& at) const {
  return fmt::format("{}:{}", m_document["files"].At(FileOf(at)).Text(), at.At(1).Text());
}

std::string TemplateReader::PlaceOf(const PlacedComponent& placed, std::string_view field) const {
  const Value* entry = (*placed.data)["fields"].Find(field);
  return Place(entry ? *entry : (*placed.data)["at"]);
}

// Turns an exception from `work` into a line of m_mistakes, so that reading goes on and one run
// shows more than the first mistake.
void TemplateReader::Attempt(const Value& at, std::string_view subject, FunctionRef<void()> work) {
  try {
    work();
  } catch (const PlacedError& error) {
    // These lines carry their places already, as when another template, loaded for a field, throws
    // from its own FillFields. This handler has to come first, or the next one would add a second
    // place.
    m_mistakes.emplace_back(error.what());
  } catch (const std::exception& error) {
    m_mistakes.push_back(fmt::format("{}: {}: {}", Place(at), subject, error.what()));
  }
}

}  // namespace quellin
