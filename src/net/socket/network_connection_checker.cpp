/*
 * Polls the device's reachability on each update and passes changes to the listeners of
 * m_networkStatus. A dropped socket is announced the same way, and a listener then asks
 * TryStartRestoreSequence whether it may reconnect. Too long an outage or too many tries end in
 * RestoreFail. Restore control, the flag that SocketAbnormalCloseCatch depends on, is turned on by
 * SetLinkHandler and off by Reset, RestoreFail or a resume that finds the socket gone.
 */
#include "net/socket/network_connection_checker.h"

#include "core/config.h"
#include "core/reactive/observable.h"
#include "engine/scene/engine.h"
#include "net/socket/socket_events.h"
#include "net/socket/web_socket_handler.h"

namespace quellin {
namespace {

// Held in a Service and not in a member, so that the static IsActiveNetworkRestoreControl can read
// it without an instance.
struct RestoreControl {
  bool isActive = false;
};

void SetRestoreControl(bool active) { Service<RestoreControl>().isActive = active; }

}  // namespace

NetworkReachability NetworkConnectionChecker::DeviceReachability() {
  return Network::Reachability(Config::WEB_SERVER_URL());
}

NetworkConnectionChecker::NetworkConnectionChecker() { Watch(); }

bool NetworkConnectionChecker::IsActiveNetworkRestoreControl() { return Service<RestoreControl>().isActive; }

void NetworkConnectionChecker::SubscribeNetworkConnect(const Listener& listener, bool isAutoFirstCall) {
  m_networkStatus.ChangeReact(listener, isAutoFirstCall);
}

// The restore count is not cleared here: a new link goes on with what is left of it until Reset.
void NetworkConnectionChecker::SetLinkHandler(Ref<WebSocketHandler> socketHandler) {
  m_socketHandler = socketHandler;
  socketHandler->SetChecker(this);
  m_isNetworkDisconnectOverTime = false;
  SetRestoreControl(true);
}

void NetworkConnectionChecker::Reset() {
  m_socketHandler = nullptr;
  m_networkErrorTime = 0;
  m_networkRestoreCount = 0;
  m_isNetworkDisconnectOverTime = false;
  m_isTryRestore = false;
  SetRestoreControl(false);
  Watch();
}

void NetworkConnectionChecker::Pause(bool pause) {
  m_applicaitonPause = pause;
  if (pause) {
    // Resuming starts the check only if restore control was on at this moment.
    m_tmpCheckForPause = IsActiveNetworkRestoreControl();
    return;
  }
  const CancelToken token = m_cancellationTokenSource.Renew();
  if (m_tmpCheckForPause) CheckAfterResume(token).Forget();
}

Task<> NetworkConnectionChecker::CheckAfterResume(CancelToken token) {
  m_logger.Log("PAUSE AFFECT CHECK!!");
  co_await NextFrame(token);
  // The socket is judged only once the network is back.
  co_await Until(IsDeviceReachable, token);
  if (IsSocketDisconnected()) {
    m_logger.Log("Socket Disconnect => RestoreControl Cancel => Go To OutGame");
    SetRestoreControl(false);
  } else {
    m_logger.Log("Socket 'Not' Disconnect => RestoreControl SUSTAIN");
  }
}

void NetworkConnectionChecker::SocketAbnormalCloseCatch() {
  if (!IsActiveNetworkRestoreControl() || m_isTryRestore) return;
  m_logger.Log("SocketAbnormalCloseCatch. Refresh NetworkStatus => TryRestore On");
  // Set before SetValue, so that a listener called from there already sees IsTryRestore. It also
  // keeps further closes from notifying again until EndRestoreProgress or Reset clears it.
  m_isTryRestore = true;
  m_networkStatus.SetValue(DeviceReachability());
}

bool NetworkConnectionChecker::TryStartRestoreSequence() {
  // Without a linked handler this counts as not disconnected, so no restore starts.
  if (!IsSocketDisconnected()) {
    m_logger.Log("Network Changed. Not Socket Disconnect");
    return false;
  }
  // Only Reset sets the count back to 0, so successful restores use it up too: counts 0 to 5 start
  // a try, 6 fails.
  if (m_networkRestoreCount > RESTORE_OVER_COUNT) {
    m_logger.Log("Warnning! OverRestoreCount!! || networkRestoreCount = {} || RESTORE_OVER_COUNT = {}",
                 m_networkRestoreCount, RESTORE_OVER_COUNT);
    RestoreFail();
    return false;
  }
  ++m_networkRestoreCount;
  m_isRestoring = true;
  m_logger.Log("Socket Disconnect! START RestoreSequence");
  return true;
}

void NetworkConnectionChecker::EndRestoreProgress() {
  m_isTryRestore = m_isRestoring = false;
  m_logger.Log("EndRestoreProgress");
}

void NetworkConnectionChecker::RestoreFail() {
  m_logger.Log("NetworkRestoreControl Cancel. Go to OutGame");
  m_networkErrorTime = 0;
  // Keeps Disconnect from failing again on every later update of the same outage; SetLinkHandler
  // and Reset clear it.
  m_isNetworkDisconnectOverTime = true;
  // Must be off before NotifyClosed, because a handler doesn't give up its connection while
  // restore control is active.
  SetRestoreControl(false);
  EndRestoreProgress();
  if (m_socketHandler) m_socketHandler->NotifyClosed();
  SocketEvents::Get().RestoreFailed();
}

void NetworkConnectionChecker::Watch() {
  // A second subscription would run NetworkCheck twice per update and count an outage at double
  // speed.
  if (!m_slot) m_slot = &Observable::Update().Subscribe({this, &NetworkConnectionChecker::NetworkCheck});
}

void NetworkConnectionChecker::NetworkCheck() {
  // The outage time stands still during a pause.
  if (m_applicaitonPause) return;
  if (const NetworkReachability status = DeviceReachability(); status != NetworkReachability::NotReachable) {
    Connect(status);
  } else {
    Disconnect();
  }
}

void NetworkConnectionChecker::Connect(NetworkReachability status) {
  if (status == NetworkStatus()) return;
  m_logger.Log("NetworkReachability Change. CurNetStatus = {}",
               status == NetworkReachability::ViaCarrier ? "ViaCarrier" : "ViaLocalNetwork");
  m_networkErrorTime = 0;
  m_networkStatus.SetValue(status);
}

void NetworkConnectionChecker::Disconnect() {
  if (m_isNetworkDisconnectOverTime) return;
  // Added before the status test below, which returns on all later updates of an outage and would
  // otherwise stop the clock. With updates of 0.5 seconds counted from 0, the 1200th reaches 600
  // and still waits; the 1201st fails.
  m_networkErrorTime += Time::Delta();
  if (m_networkErrorTime > RECONNECT_FAIL_OVER_COUNT) return RestoreFail();
  if (NetworkStatus() == NetworkReachability::NotReachable) return;
  m_logger.Log("Network Disconnect!! Restore StandBy");
  m_networkStatus.SetValue(NetworkReachability::NotReachable);
}

bool NetworkConnectionChecker::IsSocketDisconnected() const {
  return m_socketHandler && m_socketHandler->IsDisconnect();
}

}  // namespace quellin
