#include "net/socket/web_socket_handler.h"

#include <algorithm>

#include "core/crypto.h"
#include "core/debug.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/type_name.h"
#include "engine/crypto/archive.h"
#include "engine/crypto/encoding.h"
#include "engine/scene/engine.h"
#include "engine/scene/timers.h"
#include "engine/transport/web_socket.h"
#include "net/socket/network_connection_checker.h"
#include "net/socket/packets/client.h"

namespace quellin {
namespace {

constexpr Seconds kSyncInterval = 5s;
constexpr float kReplayTimeScale = 100;
constexpr auto kReplayTicksPerStep = static_cast<int64_t>(TimeSpan::kTicksPerSecond / Time::kFixedDelta);
constexpr int kBacklogLimit = 2;

struct Backlog {
  bool isOver = false;
};

// The data is masked before it is wrapped, as masking does not look into strings.
std::string ForLog(const Msg& frame) { return ToJson(Msg{frame.Key, MaskPacket(frame.Data)}); }

}  // namespace

WebSocketHandler::WebSocketHandler() = default;
WebSocketHandler::~WebSocketHandler() = default;

bool WebSocketHandler::IsDelayJobOverCount() { return Service<Backlog>().isOver; }

std::string WebSocketHandler::CompressStringToBase64(std::string_view text) { return EncodeBase64(Gzip(text)); }

std::string WebSocketHandler::DecompressBase64ToString(std::string_view packed) { return Gunzip(DecodeBase64(packed)); }

bool WebSocketHandler::IsPlayingSocketHandler() const {
  using enum SocketState;
  return m_socketState == Pause || m_socketState == Play || m_socketState == FastPlay;
}

// The connection.

void WebSocketHandler::SetSocketState(SocketState state) {
  using enum SocketState;
  const SocketState before = m_socketState;
  Debug::Log("{} state:{}:{}", TypeName(typeid(*this)), EnumName(before), EnumName(state));
  if (state == before || (before == Done && state != Connent)) return;
  m_socketState = state;
  // A replay that is cut short must not leave the whole game racing.
  if (before == FastPlay && state != Play) Time::SetScale(1);

  switch (state) {
    case Connent:
      return InitConnent();
    case Ready:
      Guarded("A socket's OpenAction", [&] { OpenAction(); });
      if (m_socketState == Ready) SetSocketState(Play);
      return;
    case Play:
      return EnterPlay(before);
    case FastPlay:
      return Time::SetScale(kReplayTimeScale);
    case Disconnect:
      if (m_connectionChecker) m_connectionChecker->SocketAbnormalCloseCatch();
      return;
    case Destroy:
      if (before != None && before != Disconnect) CloseSocket();
      return;
    case None:
    case Pause:
    case Done:
      return;
  }
}

void WebSocketHandler::EnterPlay(SocketState before) {
  Guarded("A socket's PlayAction", [&] { PlayAction(); });
  if (before == SocketState::FastPlay) Time::SetScale(1);
  if (before == SocketState::Pause && m_socketState == SocketState::Play) SetSocketState(SocketState::FastPlay);
}

void WebSocketHandler::InitConnent() {
  const std::string url = GetSocketIP();
  CloseSocket();
  CurrentWebSocket() = std::make_unique<WebSocket>(url, WebSocket::Callbacks());
  Listen(url);
}

void WebSocketHandler::Listen(const std::string& url) {
  // The tables' shared socket can outlive this handler.
  const Callback<> opened{this, [this, url] {
                            const std::string name = TypeName(typeid(*this));
                            Debug::Log("{} - WS connected! : {}", name, url);
                            Debug::Log("{} - WS state : Open", name);
                            SetSocketState(SocketState::Ready);
                          }};
  const Callback<void(const std::string&)> received{this, &WebSocketHandler::OnMessage};
  const Callback<void(int)> closed{this, [this, url](int code) {
                                     Debug::Log("WebS closed with code: {}:{}", CloseCodeName(code), url);
                                     SetSocketState(SocketState::Disconnect);
                                   }};
  CurrentWebSocket()->SetCallbacks({.opened = opened,
                                    .received = received,
                                    .failed = [](const std::string& reason) { Debug::Log("wS error: {}", reason); },
                                    .closed = closed});
  StartSendSync();
}

void WebSocketHandler::CloseSocket() {
  if (const std::unique_ptr<WebSocket> socket = std::move(CurrentWebSocket())) socket->Close(WebSocket::kNormalClosure);
}

void WebSocketHandler::Close() {
  m_delayJobCnt = 0;
  m_messageQueue.clear();
  m_CurDelayJob.reset();
  SetSocketState(SocketState::Destroy);
}

void WebSocketHandler::Drop() {
  CloseSocket();
  SetSocketState(SocketState::Disconnect);
}

void WebSocketHandler::ForgetAndClose(AnyRef owner) {
  OpenAction.RemoveAll(owner);
  PlayAction.RemoveAll(owner);
  CloseAction.RemoveAll(owner);
  RemoveHandlers(owner);
  Close();
}

void WebSocketHandler::ClearHandler() {
  m_handlerList.clear();
  ClearJobQueue();
  SetSocketState(SocketState::None);
}

void WebSocketHandler::OnDestory() {
  m_isActiveDelayJob = false;
  Service<Backlog>().isOver = false;
  ClearHandler();
}

void WebSocketHandler::OnDisable() { SetSocketState(SocketState::Destroy); }

void WebSocketHandler::OnQuit() {
  m_connectionChecker = nullptr;
  Debug::Log("OnApplicationQuit");
  SetSocketState(SocketState::Destroy);
}

void WebSocketHandler::OnLateUpdate() {
  SendUpdate();
  CheckDisconnect();
}

void WebSocketHandler::CheckDisconnect() {
  if (ApplicationPause() || !IsDisconnect()) return;
  if (!m_connectionChecker || !m_connectionChecker->IsTryRestore()) TryDisconnect();
}

void WebSocketHandler::TryDisconnect() {
  if (!NetworkConnectionChecker::IsActiveNetworkRestoreControl()) GiveUp();
}

void WebSocketHandler::GiveUp() {
  NotifyClosed();
  CancelCalls(this);
  SetSocketState(SocketState::Destroy);
}

void WebSocketHandler::NotifyClosed() {
  Guarded("A socket's CloseAction", [&] { CloseAction(); });
  CloseAction.Clear();
}

// Receiving.

void WebSocketHandler::OnMessage(const std::string& text) {
  if (text.empty()) return;
  try {
    m_premessageQueue.push_back(FromJson<Msg>(text));
  } catch (const DataError& failure) {
    Debug::LogError("WebSocketHandler OnMessage error : {}", failure.what());
  }
}

void WebSocketHandler::UpdateSocket() {
  if (!IsPlayingSocketHandler()) return;
  const bool replaying = m_socketState == SocketState::FastPlay;
  if (replaying) {
    AdvanceReplay();
  } else {
    m_updateTime = DateTime::UtcNow().Ticks();
  }
  while (!m_premessageQueue.empty() && (!replaying || m_premessageQueue.front().time < m_updateTime)) {
    const Msg frame = std::move(m_premessageQueue.front());
    m_premessageQueue.pop_front();
    if (!PacketAdd(frame)) return;
  }
}

void WebSocketHandler::AdvanceReplay() {
  m_updateTime += kReplayTicksPerStep;
  ++m_cc;
  const int64_t now = DateTime::UtcNow().Ticks();
  if (m_updateTime < now) return;
  Debug::Log("uut:{}:{}:cc:{}", m_updateTime, Time::Delta(), m_cc);
  m_updateTime = now;
  m_cc = 0;
  SetSocketState(SocketState::Play);
}

bool WebSocketHandler::PacketAdd(const Msg& frame) {
  Debug::Log("WS received message: {:.64}:{}", frame.Key, MaskPacket(frame.Data));
  ServerPacket packet;
  try {
    packet = ServerPacket::Read(frame);
  } catch (const DataError& failure) {
    Debug::LogError("WS dropped message: {:.64}: {}", frame.Key, failure.what());
    return false;
  }
  if (packet.isForced) {
    Deliver(packet);
  } else {
    m_delayJobCnt += packet.isDelayed;
    m_messageQueue.push_back(std::move(packet));
  }
  return true;
}

void WebSocketHandler::SendUpdate() {
  if (m_socketState != SocketState::Play) return;
  if (m_isActiveDelayJob) JobCheck();
  if (m_socketState != SocketState::Play || m_messageQueue.empty() || m_CurDelayJob) return;
  if (m_isActiveDelayJob && m_messageQueue.front().isDelayed) {
    DelayDo();
  } else {
    Do();
  }
}

void WebSocketHandler::JobCheck() {
  const auto logDuration = [&] { Debug::LogWarning("{}: Delaytime {}", m_beforeDelayCmd, m_CurrentDelayTime); };
  if (m_CurDelayJob && m_CurrentDelayTime > m_CurrentJobMaxDelayTime) {
    logDuration();
    GiveUp();
    m_CurDelayJob.reset();
    return;
  }
  // Counted in frames, so that a stall of the device does not use up the limit.
  m_CurrentDelayTime += Time::kFixedDelta;

  bool& isOver = Service<Backlog>().isOver;
  isOver = isOver ? !m_messageQueue.empty() : m_delayJobCnt > kBacklogLimit;

  if (m_CurDelayJob && !m_CurDelayJob->IsEnd) return;
  if (!m_beforeDelayCmd.empty()) logDuration();
  m_beforeDelayCmd.clear();
  m_CurDelayJob.reset();
}

void WebSocketHandler::DelayDo() {
  const ServerPacket packet = TakeNext();
  m_CurDelayJob = packet.AsDelayed();
  m_beforeDelayCmd = PacketKey(*packet.type);
  m_CurrentDelayTime = 0;
  m_CurrentJobMaxDelayTime = m_CurDelayJob->WaitLimitTime;
  Deliver(packet);
}

void WebSocketHandler::Do() { Deliver(TakeNext()); }

ServerPacket WebSocketHandler::TakeNext() {
  ServerPacket packet = std::move(m_messageQueue.front());
  m_messageQueue.pop_front();
  m_delayJobCnt = std::max(0, m_delayJobCnt - packet.isDelayed);
  return packet;
}

void WebSocketHandler::Deliver(const ServerPacket& packet) {
  const auto handlers = m_handlerList.find(*packet.type);
  if (handlers != m_handlerList.end()) Guarded("A packet's handler", [&] { handlers->second(packet.command); });
}

void WebSocketHandler::DeactiveDelayJob() {
  m_CurDelayJob.reset();
  m_isActiveDelayJob = false;
  m_delayJobCnt = 0;
}

void WebSocketHandler::ClearJobQueue() {
  m_delayJobCnt = 0;
  m_messageQueue.clear();
  if (const auto job = std::move(m_CurDelayJob)) std::exchange(job->CommandProcess, {}).Stop();
}

// Sending.

void WebSocketHandler::SendPlain(const Msg& frame) {
  Transmit(ToJson(frame));
  Debug::Log("send:{}", ForLog(frame));
}

void WebSocketHandler::SendPacked(const Msg& frame) {
  const std::string plain = ToJson(frame);
  const std::string packed = ToJson(Msg::MSG(PCMD{CompressStringToBase64(plain)}));
  Transmit(packed);
  Debug::Log("send:{}:{}:{}", ForLog(frame), Utf16Length(plain), packed.size());
}

void WebSocketHandler::SendText(const Msg& frame) {
  Transmit(ToJson(frame));
  Debug::Log("send:{}", MaskPacket(frame.Data));
}

void WebSocketHandler::Transmit(std::string text) {
  if (const auto& socket = CurrentWebSocket()) socket->Send(std::move(text));
}

void WebSocketHandler::StartSendSync() {
  CancelCalls(this, "SendSync");
  CallRepeatedly(this, "SendSync", kSyncInterval, kSyncInterval, &WebSocketHandler::SendSync);
}

void WebSocketHandler::SendSync() {
  if (!CanSend()) return;
  SendPack(SYNCCMD());
  Crypto::UpdateExpireTime();
}

}  // namespace quellin
