/*
 * Duplicates a tree of scene objects and gives back the counterpart of one object or component in
 * it. Copy has the shared Copier build the whole duplicate, hangs it under the parent, and only
 * then calls the components' hooks, sets the pose and refreshes activity. Both Instantiate
 * overloads ask for the counterpart of the root itself. The Copier finds counterparts through a
 * table indexed by slot, in which the number of the current copy tells its entries from left-over
 * ones.
 */
#include <stdexcept>

#include "engine/base/type_name.h"
#include "engine/scene/action.h"
#include "engine/scene/picked_components.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace quellin {

// Copies in two passes: first every object and component, so that the second, the fields, can remap references.
// No hook runs meanwhile, so one copier and its buffers serve every copy.
class SceneObject::Copier final : private Fields {
 public:
  std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) {
    // Raising the number outdates the entries of earlier copies at once, so the table needs no
    // clearing. With the number at 7, an entry stamped 6 counts as outside the tree.
    ++m_copyNumber;
    m_components.clear();
    std::unique_ptr<SceneObject> copy = CopyStructure(original);
    for (const auto& [from, to] : m_components) CopyFields(*from, *to);
    return copy;
  }

  std::vector<Component*> CopiedComponents() const {
    std::vector<Component*> copies;
    copies.reserve(m_components.size());
    for (const auto& pair : m_components) copies.push_back(pair.second);
    return copies;
  }

  // A reference that points outside the tree is its own counterpart.
  AnyRef Counterpart(AnyRef original) const {
    const bool inside = original && original.Slot() < m_counterparts.size() &&
                        m_counterparts[original.Slot()].copyNumber == m_copyNumber;
    return inside ? m_counterparts[original.Slot()].copy : original;
  }

 private:
  struct Entry {
    AnyRef copy;
    uint64_t copyNumber = 0;
  };

  std::unique_ptr<SceneObject> CopyStructure(const SceneObject& original) {
    std::unique_ptr<SceneObject> copy(new SceneObject(original.m_name));
    Pair(&original, copy.get());
    copy->m_tag = original.m_tag;
    copy->m_layer = original.m_layer;
    copy->m_active = original.m_active;
    copy->m_position = original.m_position;
    copy->m_rotation = original.m_rotation;
    copy->m_scale = original.m_scale;
    copy->m_components.reserve(original.m_components.size());
    for (const auto& from : original.m_components) {
      Component& to = copy->Attach(from->m_creator);
      to.m_enabled = from->m_enabled;
      ForgetPickedComponents(*copy);
      Pair(from.get(), &to);
      m_components.emplace_back(from.get(), &to);
    }
    copy->m_children.reserve(original.m_children.size());
    for (const auto& child : original.m_children) copy->Adopt(CopyStructure(*child));
    return copy;
  }

  void Pair(AnyRef original, AnyRef copy) {
    if (original.Slot() >= m_counterparts.size()) m_counterparts.resize(original.Slot() * 2);
    m_counterparts[original.Slot()] = {copy, m_copyNumber};
  }

  // Describe runs twice with this object as visitor: on the original to list its fields, then on
  // the copy to fill them. Fields are matched by position, with the type as a check, so both must
  // describe theirs in the same order.
  void CopyFields(Component& from, Component& to) {
    m_sources.clear();
    m_target = nullptr;
    from.Describe(*this);
    m_target = &to;
    m_nextSource = 0;
    to.Describe(*this);
  }

  void Visit(const Field& field) override {
    if (!m_target) return m_sources.push_back(field);
    if (m_nextSource == m_sources.size() || m_sources[m_nextSource].type != field.type || !field.type->assign) {
      throw std::logic_error(TypeName(typeid(*m_target)) + "::" + std::string(field.name) + " cannot be copied");
    }
    // The assignment brings over references into the original tree, so the remapping has to come
    // after it.
    field.type->assign(field.address, m_sources[m_nextSource++].address);
    Remap(field.address, *field.type);
  }

  void Remap(void* field, const FieldType& type) {
    switch (type.kind) {
      case FieldKind::Ref:
        return Remap(*static_cast<AnyRef*>(field));
      case FieldKind::Action:
        return Remap(static_cast<BoundAction*>(field)->target);
      case FieldKind::Record: {
        const auto remap = [this](const Field& inner) { Remap(inner.address, *inner.type); };
        FieldVisitor visitor(remap);
        return type.describe(field, visitor);
      }
      case FieldKind::Optional:
      case FieldKind::List:
      case FieldKind::Map:
        // Containers may nest, so each element goes through Remap again: a list of optional
        // references reaches the Ref case at the third level.
        return type.forEach(field, [&](void*, void* element) { Remap(element, type.element()); });
      default:
        return;
    }
  }

  void Remap(AnyRef& reference) const { reference = Counterpart(reference); }

  uint64_t m_copyNumber = 0;
  std::vector<Entry> m_counterparts;  // by the original's slot
  std::vector<std::pair<Component*, Component*>> m_components;
  std::vector<Field> m_sources;
  size_t m_nextSource = 0;
  Component* m_target = nullptr;  // null while the original is being read
};

AnyRef SceneObject::Copy(const SceneObject& original, Ref<SceneObject> parent, const Pose* pose, AnyRef wanted) {
  static Copier copier;
  SceneObject& above = parent ? *parent : *Scenes::Active()->Holder();
  SceneObject& copy = above.Adopt(copier.CopyTree(original));
  // Looked up before the hooks run: a hook that copies something raises the copy number, and the
  // entries of this copy no longer count.
  const AnyRef counterpart = copier.Counterpart(wanted);
  copy.m_name += kCopySuffix;
  // The list is a separate vector for the same reason: a nested copy clears m_components.
  for (Component* component : copier.CopiedComponents())
    component->Call(&Component::OnFieldsChanged, "OnFieldsChanged");
  // The pose is in world space and the setters convert it through the parent, so the copy must be
  // adopted by now.
  if (pose) {
    copy.SetPosition(pose->position);
    copy.SetRotation(pose->rotation);
  }
  copy.RefreshActivity();
  above.NotifyChildrenChanged();
  return counterpart;
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
  return static_cast<SceneObject*>(SceneObject::Copy(*original, parent, nullptr, original).Target());
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Pose& pose, Ref<SceneObject> parent) {
  return static_cast<SceneObject*>(SceneObject::Copy(*original, parent, &pose, original).Target());
}

}  // namespace quellin
