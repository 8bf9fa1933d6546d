/*
 * Looks up a widget's children once and serves them from `m_objects`, which holds one list of
 * slots per type. Binding by names gives one slot per name, and binding a whole type gives one per
 * find; the getters only read these lists, so a child added later is not seen until its type is
 * bound again. The popup on top adds the open state and switches the menu icons along with it.
 */
#include "slots/features/ui/ui_base.h"

#include <stdexcept>

#include "core/debug.h"
#include "engine/base/type_name.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"

namespace quellin {

void UI_Base::OnCreate() {
  // Set before `Init` so that a subclass can already use it there. `m_isBind` turns true only
  // after `Init` has returned.
  rectTransform = Rectangle();
  Init();
  m_isBind = true;
}

void UI_Base::BindNamed(const std::type_info& type, const std::vector<std::string_view>& names, Collector collect) {
  std::vector<AnyRef> slots;
  std::vector<AnyRef> found;
  for (const std::string_view name : names) {
    found.clear();
    Object()->Search([&](SceneObject& object) {
      if (object.Name() == name) collect(object, found);
      // Returning true ends the search. An object with the right name but without the wanted
      // component collects nothing, so the search goes on to the next one of that name.
      return !found.empty();
    });
    // A missing child still takes up a slot, which keeps the index equal to the name's position:
    // for Title and Win with Title missing, index 1 is still Win.
    slots.push_back(found.empty() ? AnyRef() : found.front());
  }
  m_objects.insert_or_assign(type, std::move(slots));
}

void UI_Base::BindAll(const std::type_info& type, Collector collect) {
  std::vector<AnyRef> slots;
  Object()->Search([&](SceneObject& object) {
    collect(object, slots);
    return false;
  });
  m_objects.insert_or_assign(type, std::move(slots));
}

AnyRef UI_Base::Slot(const std::type_info& type, int index) const {
  const std::vector<AnyRef>& slots = Slots(type);
  return index >= 0 && index < std::ssize(slots) ? slots[index] : AnyRef();
}

AnyRef UI_Base::Named(const std::type_info& type, std::string_view name) const {
  for (const AnyRef each : Slots(type)) {
    // An empty slot gives null here, both casts below then fail, and the loop moves on. A
    // component is matched by the name of the object it sits on.
    const Tracked* target = each.Target();
    if (const auto* component = dynamic_cast<const Component*>(target);
        component && component->Object()->Name() == name) {
      return each;
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(target); object && object->Name() == name) return each;
  }
  return {};
}

const std::vector<AnyRef>& UI_Base::Slots(const std::type_info& type) const {
  // Static, so that the reference returned for an unbound type stays valid after the call.
  static const std::vector<AnyRef> kNone;
  const auto found = m_objects.find(type);
  return found == m_objects.end() ? kNone : found->second;
}

const std::vector<AnyRef>& UI_Base::BoundSlots(const std::type_info& type) const {
  const auto found = m_objects.find(type);
  if (found == m_objects.end()) throw std::logic_error("UI_Base: nothing of " + TypeName(type) + " is bound");
  return found->second;
}

void UI_Popup::OpenPopup(Callback<> onClose) {
  if (_slotMain) _slotMain->ShowMenuIcon(false);
  m_isOpen = true;
  _onClose = std::move(onClose);
  SetActive(true);
}

void UI_Popup::ClosePopup() {
  m_isOpen = false;
  // Skipped once `OnDestroy` has run, as the object is then on its way out. The menu icons come
  // back in either case.
  if (!_isDestroy) SetActive(false);
  if (_slotMain) _slotMain->ShowMenuIcon(true);
}

void UI_Popup::OnClickClose() {
  // Either failed check leaves the popup open and the callback uncalled.
  if (!_slotMain) return Debug::LogError("_slotMain==null:{}", Object()->Name());
  if (!_slotMain->Resource()) return Debug::LogError("_slotMain.Resource==null:{}", Object()->Name());
  _slotMain->Resource()->PlaySound("click_button");
  // `ClosePopup` runs after the callback, so a callback that opens this same popup again would see
  // it closed right away.
  _onClose();
  ClosePopup();
}

}  // namespace quellin
