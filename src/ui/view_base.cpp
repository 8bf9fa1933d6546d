/*
 * Finds scene objects by name, keeps one list per widget type and hands entries out by position.
 * Get uses the enumeration value as the index, so the values must run from 0 without gaps.
 */
#include "ui/view_base.h"

#include "core/debug.h"

namespace quellin {

void ViewBase::Bind(const std::type_info& type, const std::vector<std::string_view>& names,
                    const std::type_info& source, Picker pick) {
  if (isBindingInit) return;
  const auto [group, isNew] = m_bindingGroup.try_emplace(type);
  if (!isNew) return Debug::LogError("Already Enroll Type. ({})", TypeName(type));
  for (const std::string_view name : names) {
    const Ref<SceneObject> found = Object()->Search([&](SceneObject& object) { return object.Name() == name; });
    if (!found) {
      Debug::LogError("[Bind] Fail To Find TargetName Component : ({}) Check EnumType ({}) And UI_Name", name,
                      TypeName(source));
    }
    // A name that was not found still takes a slot; without it, later widgets would move down one
    // index.
    group->second.push_back(found ? pick(*found) : AnyRef());
  }
}

AnyRef ViewBase::Get(const std::type_info& type, int index) const {
  const auto group = m_bindingGroup.find(type);
  // An index outside the list throws, while an unbound type is only logged.
  if (group != m_bindingGroup.end()) return group->second.at(index);
  Debug::LogError("Not Found Traget. ({})", TypeName(type));
  return {};
}

}  // namespace quellin
