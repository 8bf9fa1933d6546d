/*
 * Keeps the object tree: ownership, activity, destruction, parents and siblings, searches and the
 * notices sent to components. Operations that touch a whole tree first mark every object concerned
 * and collect its components, and only then run hooks, so a hook sees the tree in its new state.
 * Hooks may change the tree again, so loops around them go by index and check flags anew.
 * Destroyed objects and components are moved to lists in World, which keeps pointers to them
 * usable for the rest of the frame.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/picked_components.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "engine/scene/world.h"

namespace quellin {
namespace {

// The components that one walk of a tree has collected. Their hooks run only afterwards, since a hook may change the
// tree, and may start walks of its own.
class HookBatch {
 public:
  // Batches share one vector as a stack. If three components are pending when a hook starts
  // another batch, that one begins at index 3 and cuts the vector back to 3 when it ends.
  ~HookBatch() { m_pending.resize(m_first); }

  std::vector<Component*>& Components() { return m_pending; }

  template <class F>
  void ForEach(F function) {
    // By index up to a fixed end, since an inner batch may reallocate the vector.
    for (size_t i = m_first, end = m_pending.size(); i < end; ++i) function(*m_pending[i]);
  }

 private:
  std::vector<Component*>& m_pending = World::Get().pendingHooks;
  size_t m_first = m_pending.size();
};

}  // namespace

namespace {

uint64_t g_made = 0;

}  // namespace

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) { ++g_made; }

uint64_t SceneObject::MadeSoFar() { return g_made; }

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
  SceneObject& above = parent ? *parent : *Scenes::Active()->Holder();
  SceneObject& object = above.Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
  // A new object has no components yet, so the flag can be copied without running hooks.
  object.m_activeInHierarchy = above.m_activeInHierarchy;
  above.NotifyChildrenChanged();
  return &object;
}

// Parent is empty for a root, which keeps the hidden holder's name out of the path.
std::string SceneObject::Path() const { return Parent() ? m_parent->Path() + "/" + m_name : m_name; }

void SceneObject::SetLayer(int layer) {
  // Checked before the narrowing, which would turn 256 into layer 0.
  if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range(fmt::format("there is no layer {}", layer));
  m_layer = static_cast<uint8_t>(layer);
}

Ref<Scene> SceneObject::GetScene() const { return m_parent ? m_parent->GetScene() : m_scene; }

void SceneObject::SetActive(bool active) {
  // The object's own flag is stored even below an inactive parent, where RefreshActivity finds
  // nothing to change; it counts once the parent becomes active.
  if (active == std::exchange(m_active, active)) return;
  RefreshActivity();
  if (m_parent) m_parent->NotifyChildrenChanged();
}

void SceneObject::RefreshActivity() {
  const bool active = m_active && !m_destroying && (!m_parent || m_parent->m_activeInHierarchy);
  if (active == m_activeInHierarchy) return;
  HookBatch batch;
  MarkActivity(active, batch.Components());
  batch.ForEach([](Component& component) { component.Refresh(); });
}

void SceneObject::MarkActivity(bool active, std::vector<Component*>& affected) {
  m_activeInHierarchy = active;
  for (const auto& component : m_components) affected.push_back(component.get());
  for (const auto& child : m_children) {
    // A child switched off by itself is inactive before and after, and so is all below it.
    if (child->m_active && !child->m_destroying) child->MarkActivity(active, affected);
  }
}

void SceneObject::Destroy() { World::Get().doomedObjects.emplace_back(this); }

void SceneObject::Destroy(Seconds delay) {
  CallLater(this, "Destroy", delay, [this] { Destroy(); });
}

void SceneObject::DestroyNow() {
  // Ends the recursion when a hook destroys an object that is already going.
  if (m_destroying) return;
  HookBatch batch;
  MarkDestroying(batch.Components());
  batch.ForEach([](Component& component) { component.Refresh(); });
  // A second pass, so that every component has been refreshed before the first one is told of its
  // destruction. Nothing expires until both passes are over.
  batch.ForEach([](Component& component) { component.NotifyDestroyed(); });
  ExpireTree();
  // Also within a dead parent, which keeps its children until the memory is freed.
  if (SceneObject* parent = m_parent) {
    World::Get().deadObjects.push_back(parent->Disown(*this));
    parent->NotifyChildrenChanged();
  }
}

void SceneObject::MarkDestroying(std::vector<Component*>& affected) {
  m_destroying = true;
  m_activeInHierarchy = false;
  for (const auto& component : m_components) {
    component->m_destroying = true;
    affected.push_back(component.get());
  }
  // Inactive children are included, unlike in MarkActivity.
  for (const auto& child : m_children) child->MarkDestroying(affected);
}

void SceneObject::ExpireTree() {
  for (const auto& child : m_children) child->ExpireTree();
  // The list is emptied before the loop, while the components' memory passes to World.
  for (auto& component : std::exchange(m_components, {})) {
    component->m_destruction.Cancel();
    component->Expire();
    World::Get().deadComponents.push_back(std::move(component));
  }
  ForgetPickedComponents(*this);
  // Covers a child that a hook created in this tree after MarkDestroying had passed.
  m_destroying = true;
  Expire();
}

Ref<SceneObject> SceneObject::Root() { return Parent() ? m_parent->Root() : this; }

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
  MoveUnder(parent ? *parent : *GetScene()->Holder(), keep);
}

void SceneObject::MoveUnder(SceneObject& parent, Keep keep) {
  // A move to the present parent leaves even the sibling order as it is.
  if (&parent == m_parent || m_destroying) return;
  if (parent.IsWithin(this)) throw std::logic_error(Path() + " cannot be put inside itself");
  // Read before the move, because world values depend on the parent.
  const Pose pose{Position(), Rotation()};
  const Vec3 scale = WorldScale();
  SceneObject& oldParent = *m_parent;
  parent.Adopt(oldParent.Disown(*this));
  Moved();
  if (m_rectangle) m_rectangle->Resolve();
  if (keep == Keep::World) {
    const Vec3 above = parent.WorldScale();
    // A world scale of 6 under a parent scaled by 2 becomes a local 3. On an axis where the
    // parent's scale is 0, the division is discarded and the old local scale stays.
    SetLocalScale(glm::mix(scale / above, m_scale, glm::equal(above, Vec3(0))));
    SetRotation(pose.rotation);
    SetPosition(pose.position);
  }
  // Under a parent that is being destroyed, it goes the same way.
  if (parent.m_destroying) return DestroyNow();
  // Hooks start only here, once the placement is final.
  RefreshActivity();
  NotifyParentChanged();
  oldParent.NotifyChildrenChanged();
  parent.NotifyChildrenChanged();
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
  child->m_parent = this;
  return *m_children.emplace_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::Disown(SceneObject& child) {
  const auto place = m_children.begin() + child.SiblingIndex();
  // Moved out before the erase, which would otherwise delete the object.
  std::unique_ptr<SceneObject> owned = std::move(*place);
  m_children.erase(place);
  owned->m_parent = nullptr;
  return owned;
}

bool SceneObject::IsWithin(Ref<SceneObject> ancestor) const {
  return this == ancestor.Get() || (m_parent && m_parent->IsWithin(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
  return index >= 0 && index < ChildCount() ? m_children[index].get() : nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
  std::vector<Ref<SceneObject>> children;
  children.reserve(m_children.size());
  for (const auto& child : m_children) children.emplace_back(child.get());
  return children;
}

int SceneObject::SiblingIndex() const {
  if (!m_parent) return 0;
  int index = m_parent->ChildCount() - 1;  // from the end, where short-lived objects are
  while (m_parent->m_children[index].get() != this) --index;
  return index;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = m_parent->m_children;
  const auto from = siblings.begin() + SiblingIndex();
  const auto to = siblings.begin() + std::clamp(index, 0, m_parent->ChildCount() - 1);
  if (from == to) return;
  // In A B C D, moving A to index 2 gives B C A D, and moving D to index 1 gives A D B C. The
  // others keep their order.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  m_parent->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(m_parent->ChildCount()); }

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : m_children) {
    if (child->m_name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child.get();
    // Siblings may share a name: if the first "A" has no "B", the path "A/B" is tried on the next
    // "A".
    if (const Ref<SceneObject> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
  return Search([&](SceneObject& object) { return &object != this && object.m_name == name; });
}

Ref<SceneObject> SceneObject::Search(FunctionRef<bool(SceneObject&)> test, Inactive inactive) const {
  auto& self = const_cast<SceneObject&>(*this);
  // The starting object is tested even if it is inactive; skipping applies from its children down
  // and leaves out their whole subtrees.
  if (test(self)) return &self;
  for (size_t i = 0; i < m_children.size(); ++i) {
    if (inactive == Inactive::Skip && !m_children[i]->m_active) continue;
    if (const Ref<SceneObject> found = m_children[i]->Search(test, inactive)) return found;
  }
  return nullptr;
}

Ref<Component> SceneObject::AddComponent(ComponentCreator create) {
  Component& component = Attach(create);
  const Ref<Component> added = &component;
  if (added == m_rectangle) {
    // Keeps the object where it is: with the anchor point at 100 and a local x of 130, the
    // anchored position becomes 30. Without this, Resolve would move the object to its anchors.
    m_rectangle->FollowLocalPosition(Vec2(m_position));
    m_rectangle->Resolve();
  }
  component.Refresh();
  return added;
}

Component& SceneObject::Attach(ComponentCreator create) {
  const bool isRectangle = create == &NewComponent<RectTransform>;
  // An object has at most one rectangle, so adding another gives back the first.
  if (isRectangle && m_rectangle) return *m_rectangle;
  Component& component = *m_components.emplace_back(create());
  // The kept pick was made without the new component.
  ForgetPickedComponents(*this);
  component.m_object = this;
  component.m_creator = create;
  if (isRectangle) m_rectangle = static_cast<RectTransform*>(&component);
  return component;
}

bool SceneObject::VisitComponents(Reach reach, Inactive inactive, FunctionRef<bool(Tracked&)> accept) const {
  const auto visitOwn = [&](const SceneObject& object) {
    return std::ranges::any_of(object.m_components, [&](const auto& component) { return accept(*component); });
  };
  if (reach == Reach::Down) return Search(visitOwn, inactive) != nullptr;
  if (visitOwn(*this)) return true;
  // An inactive ancestor is passed over, but the climb goes on above it.
  for (const SceneObject* above = m_parent; above && reach == Reach::Up; above = above->m_parent) {
    if ((inactive == Inactive::Include || above->m_active) && visitOwn(*above)) return true;
  }
  return false;
}

void SceneObject::Notify(void (Component::*hook)(), const char* name) {
  // Activity and size are read again at each step, since a hook may deactivate the object, destroy
  // it or add components.
  for (size_t i = 0; m_activeInHierarchy && i < m_components.size(); ++i) {
    if (m_components[i]->m_live) m_components[i]->Call(hook, name);
  }
}

void SceneObject::NotifyChildrenChanged() { Notify(&Component::OnChildrenChanged, "OnChildrenChanged"); }

void SceneObject::NotifyRectChanged() { Notify(&Component::OnRectChanged, "OnRectChanged"); }

void SceneObject::NotifyParentChanged() {
  Notify(&Component::OnParentChanged, "OnParentChanged");
  // Inactive children fall out by their own flag inside the call.
  for (size_t i = 0; m_activeInHierarchy && i < m_children.size(); ++i) m_children[i]->NotifyParentChanged();
}

}  // namespace quellin
