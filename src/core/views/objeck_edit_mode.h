#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Keeps a list of components that are copies of one template. Removing the object of one that leaves the list is up to
// `onDestroy`.
template <class T>
class ObjeckEditMode : public Component {
 public:
  using Remover = Callback<void(Ref<T>)>;

  const std::vector<Ref<T>>& objs() const { return m_objs; }

  void AddObject(Ref<SceneObject> parent, Ref<SceneObject> original) {
    const Ref<SceneObject> copy = Instantiate(original, parent);
    copy->SetLocalPosition(Vec3(0));
    copy->SetLocalScale(1);
    copy->SetRotation(kNoRotation);
    m_objs.push_back(copy->GetComponent<T>());
  }

  // The last one.
  void CutObject(const Remover& onDestroy = {}) {
    if (m_objs.empty()) return;
    const Ref<T> last = m_objs.back();
    m_objs.pop_back();
    onDestroy(last);
  }

  void CutAllObjects(const Remover& onDestroy = {}) {
    while (!m_objs.empty()) CutObject(onDestroy);
  }

  // Cuts every `T` at or below `parent`, listed or not, and makes `inputCount` new ones there.
  void Build(Ref<SceneObject> parent, Ref<SceneObject> original, int inputCount, const Remover& onDestroy = {}) {
    m_objs = parent->GetComponentsInChildren<T>(Inactive::Include);
    CutAllObjects(onDestroy);
    for (int i = 0; i < inputCount; ++i) AddObject(parent, original);
  }

 private:
  std::vector<Ref<T>> m_objs;
};

}  // namespace quellin
