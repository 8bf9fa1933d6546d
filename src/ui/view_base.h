#pragma once

#include <map>
#include <typeindex>

#include "engine/base/type_name.h"
#include "engine/scene/component.h"

namespace quellin {

// A view that finds its widgets by the names of an enumeration's members:
//
//   NAMED_ENUM(Texts, Title, Price);
//   Bind<Text, Texts>();
//   Get<Text>(Texts::Price)->SetText(...);
//
// `T` is a component or `SceneObject`, and each `T` is bound once. What is not found is logged and stays empty.
class ViewBase : public Component {
 public:
  template <class T, Enum E>
  void Bind() {
    std::vector<std::string_view> names;
    for (const EnumNames::Member& member : NamesOf<E>().Members()) names.push_back(member.name);
    Bind(typeid(T), names, typeid(E), &Pick<T>);
  }

  // Binds the one object that is named like the class, at index 0.
  template <class T>
  void Bind() {
    Bind(typeid(T), {TypeName<T>()}, typeid(T), &Pick<T>);
  }

  template <class T>
  Ref<T> Get(auto index) const {
    return static_cast<T*>(Get(typeid(T), static_cast<int>(index)).Target());
  }

 protected:
  // Set by a subclass once it has bound its widgets; `Bind` then does nothing.
  bool isBindingInit = false;

 private:
  using Picker = AnyRef (*)(SceneObject&);

  template <class T>
  static AnyRef Pick(SceneObject& object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return &object;
    } else {
      return object.GetComponent<T>();
    }
  }

  void Bind(const std::type_info& type, const std::vector<std::string_view>& names, const std::type_info& source,
            Picker pick);
  AnyRef Get(const std::type_info& type, int index) const;

  std::map<std::type_index, std::vector<AnyRef>> m_bindingGroup;
};

}  // namespace quellin
