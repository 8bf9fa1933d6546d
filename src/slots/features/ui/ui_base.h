#pragma once

#include <map>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace quellin {

class AnimationCtrl;
class SlotMain;
class BaseAnimationText;
class Button;
class Image;
class Text;

// The base of the slot and instant-game widgets, which reach their children by the names of an enumeration's members
// instead of wired references:
//
//   NAMED_ENUM(Texts, Title, Win);
//   void Init() override { Bind<Text, Texts>(); }
//   GetText(Texts::Win)->SetText(...);
//
// The search covers the widget's own object and everything below it, inactive objects too, depth first, and takes the
// first match. A child that is missing leaves its slot empty; binding a kind again replaces what was bound before.
class UI_Base : public Component {
 public:
  // Binds the children and prepares the widget; runs once, when the widget is created.
  virtual void Init() = 0;
  bool IsBind() const { return m_isBind; }

 protected:
  // A subclass that overrides this calls it first.
  void OnCreate() override;

  // For each member of `E`, in order, the first `T` whose object bears the member's name. `T` may be `SceneObject`.
  template <class T, Enum E>
  void Bind() {
    std::vector<std::string_view> names;
    for (const EnumNames::Member& member : NamesOf<E>().Members()) names.push_back(member.name);
    BindNamed(typeid(T), names, &Collect<T>);
  }
  // Every `T` below the widget, the widget's own first.
  template <class T>
  void Bind() {
    BindAll(typeid(T), &Collect<T>);
  }

  // Empty when the kind is not bound, the index is out of range or the slot is empty.
  template <class T>
  Ref<T> Get(int index) const {
    return dynamic_cast<T*>(Slot(typeid(T), index).Target());
  }
  template <class T, Enum E>
  Ref<T> Get(E index) const {
    return Get<T>(ToInt(index));
  }
  // The first bound `T` whose object has exactly that name.
  template <class T>
  Ref<T> Get(std::string_view name) const {
    return dynamic_cast<T*>(Named(typeid(T), name).Target());
  }
  // The filled slots, in order.
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> all;
    for (const AnyRef each : Slots(typeid(T))) {
      if (T* const found = dynamic_cast<T*>(each.Target())) all.emplace_back(found);
    }
    return all;
  }
  // The number of slots, empty ones included. The kind must be bound.
  template <class T>
  int Count() const {
    return static_cast<int>(BoundSlots(typeid(T)).size());
  }

  Ref<Text> GetText(auto index) const { return Get<Text>(ToIndex(index)); }
  Ref<Button> GetButton(auto index) const { return Get<Button>(ToIndex(index)); }
  Ref<Image> GetImage(auto index) const { return Get<Image>(ToIndex(index)); }
  Ref<SceneObject> GetObject(auto index) const { return Get<SceneObject>(ToIndex(index)); }
  Ref<AnimationCtrl> GetAnimationCtrl(auto index) const { return Get<AnimationCtrl>(ToIndex(index)); }
  Ref<BaseAnimationText> GetAnimationText(auto index) const { return Get<BaseAnimationText>(ToIndex(index)); }

  // The widget's own rectangle, once created.
  Ref<RectTransform> rectTransform;

 private:
  // Adds the components of the kind on the object, or the object itself.
  using Collector = void (*)(SceneObject&, std::vector<AnyRef>&);

  template <class T>
  static void Collect(SceneObject& object, std::vector<AnyRef>& found) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      found.emplace_back(&object);
    } else {
      for (const Ref<T>& each : object.GetComponents<T>()) found.emplace_back(each);
    }
  }

  static int ToIndex(int index) { return index; }
  template <Enum E>
  static int ToIndex(E index) {
    return ToInt(index);
  }

  void BindNamed(const std::type_info& type, const std::vector<std::string_view>& names, Collector collect);
  void BindAll(const std::type_info& type, Collector collect);
  AnyRef Slot(const std::type_info& type, int index) const;
  AnyRef Named(const std::type_info& type, std::string_view name) const;
  // Empty when the kind is not bound.
  const std::vector<AnyRef>& Slots(const std::type_info& type) const;
  // Throws when the kind is not bound.
  const std::vector<AnyRef>& BoundSlots(const std::type_info& type) const;

  std::map<std::type_index, std::vector<AnyRef>> m_objects;
  bool m_isBind = false;
};

// The base of a machine's own popups: it hides the lobby's icons while it is open.
class UI_Popup : public UI_Base {
 public:
  void SetData(Ref<SlotMain> slotMain) { _slotMain = slotMain; }
  virtual void OpenPopup(Callback<> onClose);
  virtual void ClosePopup();
  // What the popup's close buttons call: the callback first, then the closing.
  virtual void OnClickClose();
  bool IsOpen() const { return m_isOpen; }

 protected:
  void OnDestroy() override { _isDestroy = true; }
  // Counts as closed while a closing animation still shows it.
  void MarkClosed() { m_isOpen = false; }

  Ref<SlotMain> _slotMain;
  Callback<> _onClose;
  bool _isDestroy = false;

 private:
  bool m_isOpen = false;
};

}  // namespace quellin
