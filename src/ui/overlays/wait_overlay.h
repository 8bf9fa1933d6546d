#pragma once

#include "core/singleton.h"

namespace quellin {

// Covers the screen while the client waits. It is one state, not a count: the first `EndWaitPacket` hides it for all.
class WaitOverlay : public SingletonMonoObject {
 protected:
  // A hidden copy of the template that all kinds share.
  static Ref<Component> Make(const std::type_info& type, ComponentCreator create);
};

// Before `CreateInstance` and while quitting, showing and hiding do nothing.
template <class T>
class UIGameWaitPacketBase : public WaitOverlay {
 public:
  static void CreateInstance() {
    if (!Slot()) Slot() = Make(typeid(T), &NewComponent<T>);
  }
  static Ref<T> Instance() {
    return Engine::Exists() && !Engine::Get().IsQuitting() ? static_cast<T*>(Slot().Target()) : nullptr;
  }

  static void StartWaitPakcet() { Show(true); }
  static void EndWaitPacket() { Show(false); }
  // False while it shows.
  static bool IsReceivePacket() { return !Instance() || !Instance()->IsActive(); }

 private:
  static void Show(bool shown) {
    if (const Ref<T> overlay = Instance()) overlay->SetActive(shown);
  }
  static Ref<Component>& Slot() { return Service<detail::SingletonSlotOf<T>>().instance; }
};

// For requests and socket exchanges.
class UIGameWaitPacket final : public UIGameWaitPacketBase<UIGameWaitPacket> {};
// For a slot machine's content.
class UIGameWaitPacket_Download final : public UIGameWaitPacketBase<UIGameWaitPacket_Download> {};

}  // namespace quellin
