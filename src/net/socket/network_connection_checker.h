#pragma once

#include "core/debug.h"
#include "core/reactive/reactive_property.h"
#include "engine/tasks/cancel.h"
#include "engine/tasks/task.h"
#include "engine/transport/network.h"

namespace quellin {

class WebSocketHandler;

namespace Observable {
class UpdateSlotData;
}

// Watches the device's network, and decides whether a table whose socket has dropped may try to rejoin.
//
// The table links its socket and subscribes. On each notice, if the network is there and `TryStartRestoreSequence`
// agrees, it connects again and calls `EndRestoreProgress`.
class NetworkConnectionChecker final : public Tracked {
 public:
  using Listener = ReactiveProperty<NetworkReachability>::Listener;

  static constexpr int RECONNECT_FAIL_OVER_COUNT = 600;  // seconds of one outage
  static constexpr int RESTORE_OVER_COUNT = 5;           // the last count that may start a restore, so there are six

  NetworkConnectionChecker();

  // Whether the device can reach the web server, asked of the device now.
  static NetworkReachability DeviceReachability();
  static bool IsDeviceReachable() { return DeviceReachability() != NetworkReachability::NotReachable; }

  // While this holds, no socket handler gives up a lost connection by itself.
  static bool IsActiveNetworkRestoreControl();

  bool IsTryRestore() const { return m_isTryRestore; }
  bool IsRestoring() const { return m_isRestoring; }
  NetworkReachability NetworkStatus() const { return m_networkStatus.Value(); }

  // Listeners also hear of a dropped socket, with the status unchanged.
  void SubscribeNetworkConnect(const Listener& listener, bool isAutoFirstCall);
  void UnSubscribeNetworkConnect(const Listener& listener) { m_networkStatus.RemoveReact(listener); }

  void SetLinkHandler(Ref<WebSocketHandler> socketHandler);
  // For the start of every scene. Also takes up watching again where the return to the title has cleared the slots.
  void Reset();
  void Pause(bool pause);

  void SocketAbnormalCloseCatch();
  bool TryStartRestoreSequence();
  void EndRestoreProgress();
  void RestoreFail();

 private:
  void Watch();
  void NetworkCheck();
  void Connect(NetworkReachability status);
  void Disconnect();
  Task<> CheckAfterResume(CancelToken token);
  bool IsSocketDisconnected() const;

  bool m_isTryRestore = false;
  bool m_isRestoring = false;
  double m_networkErrorTime = 0;
  int m_networkRestoreCount = 0;
  bool m_tmpCheckForPause = false;
  bool m_isNetworkDisconnectOverTime = false;
  bool m_applicaitonPause = false;
  ReactiveProperty<NetworkReachability> m_networkStatus{NetworkReachability::NotReachable};
  Logger m_logger{"NetworkConnectionChecker", Logger::Color_Green};
  Ref<WebSocketHandler> m_socketHandler;
  Ref<Observable::UpdateSlotData> m_slot;
  CancelSource m_cancellationTokenSource;
};

}  // namespace quellin
