/*
 * Runs the network step of a frame: it moves bytes for HTTP transfers and web sockets, then
 * delivers HTTP replies and bus messages. One service hooked into the receive phase drives this,
 * and in lockstep it repeats the byte-moving step until nothing is in flight before it delivers.
 * Deadlines and sleeps use the real steady clock, so they hold whatever the engine's time does.
 * The settings are plain globals without locks, read at the moment they are needed.
 */
#include "engine/transport/network.h"

#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/transport/internal/pump.h"
#include "engine/transport/url.h"

namespace quellin {
namespace {

using RealClock = std::chrono::steady_clock;

bool g_lockstep = false;
std::filesystem::path g_authorities;
std::optional<NetworkReachability> g_pretendedReachability;

// The result tells only whether a socket handler ran, so a caller that waits for HTTP must also
// ask for the transfers under way.
bool MoveBytes() {
  transport::MoveHttpTransfers();
  return transport::MoveSockets();
}

// Transfers matched by a held request do not count: 3 under way with 3 held are at rest, while
// with 2 held one is still moving.
bool BytesInFlight() {
  return transport::HttpTransfersUnderWay() > transport::HttpRequestsHeld() || transport::WebSocketsInFlight();
}

void Settle() {
  const auto deadline = RealClock::now() + 20s;
  for (bool moved = MoveBytes(); moved || BytesInFlight(); moved = MoveBytes()) {
    // Giving up skips the settling of the bus, but the frame still delivers what has arrived.
    if (RealClock::now() > deadline) return Log::Error("The network does not settle: a peer is not answering");
    if (!moved) std::this_thread::sleep_for(50us);
  }
  transport::SettleBus();
}

bool LeadsOutside(const ifaddrs& entry) {
  // getifaddrs may list an interface without an address, so that is tested before the family is
  // read.
  if (!entry.ifa_addr || (entry.ifa_flags & IFF_LOOPBACK) || !(entry.ifa_flags & IFF_RUNNING)) return false;
  if (entry.ifa_addr->sa_family != AF_INET6) return entry.ifa_addr->sa_family == AF_INET;
  return !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr)->sin6_addr);
}

NetworkReachability AskDevice() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return NetworkReachability::ViaLocalNetwork;  // unknown: let the connection find out
  auto best = NetworkReachability::NotReachable;
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if (!LeadsOutside(*entry)) continue;
    const bool isModem = std::string_view(entry->ifa_name).starts_with("ww");
    // The enum's order ranks the answers: a running modem next to a running Ethernet gives
    // ViaLocalNetwork.
    best = std::max(best, isModem ? NetworkReachability::ViaCarrier : NetworkReachability::ViaLocalNetwork);
  }
  freeifaddrs(first);
  return best;
}

class Pump final : public Tracked {
 public:
  Pump() { Engine::On(Phase::Receive).Add(this, &Pump::Run); }

 private:
  void Run() {
    if (g_lockstep) {
      Settle();
    } else {
      MoveBytes();
    }
    transport::DeliverHttpReplies();
    transport::DeliverBusMessages();
  }
};

}  // namespace

std::chrono::duration<double> transport::Now() { return std::chrono::duration<double>(Time::RealNow()); }

void transport::StartPumping() { Service<Pump>(); }

const std::filesystem::path& transport::TrustedAuthorities() { return g_authorities; }

void Network::SetLockstep(bool lockstep) {
  g_lockstep = lockstep;
  if (lockstep) transport::StartPumping();
}

void Network::FinishRequests() {
  const auto deadline = RealClock::now() + 1s;
  while (transport::HttpTransfersUnderWay() > 0 && RealClock::now() < deadline) {
    if (!MoveBytes()) std::this_thread::sleep_for(1ms);
  }
}

void Network::TrustOnly(std::filesystem::path authorities) { g_authorities = std::move(authorities); }

NetworkReachability Network::Reachability(const std::string& url) {
  if (g_pretendedReachability) return *g_pretendedReachability;
  static std::string askedFor;
  static RealClock::time_point staleAt;
  static NetworkReachability answer;
  // One answer is kept for half a second, and asking for another url replaces it. Text that does
  // not parse has an empty host and falls to the interfaces.
  if (url != askedFor || RealClock::now() >= staleAt) {
    askedFor = url;
    staleAt = RealClock::now() + 500ms;
    answer = IsLoopback(Url::Parse(url).value_or(Url{}).host) ? NetworkReachability::ViaLocalNetwork : AskDevice();
  }
  return answer;
}

void Network::PretendReachability(std::optional<NetworkReachability> reachability) {
  g_pretendedReachability = reachability;
}

}  // namespace quellin
