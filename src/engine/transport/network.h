#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quellin {

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalNetwork = 2 };

// What the transports of this folder have in common. They never block: the engine moves their bytes at the start of
// each frame, and calls every callback from there. Main thread only.
namespace Network {

// In lockstep a frame first waits until no byte is in flight between this process's clients and servers. With a
// virtual clock the network then takes no time: a reply arrives on the frame after its request, in every run.
void SetLockstep(bool lockstep);

// For the last requests before quitting: blocks until they have been answered, for a second at most. Calls nobody back.
void FinishRequests();

// Trusts the authorities in a PEM file instead of the system's. An empty path restores the system's.
void TrustOnly(std::filesystem::path authorities);

// How the device could reach the host of `url`; its own loopback addresses need no network. Cheap enough for every
// frame.
NetworkReachability Reachability(const std::string& url);

// Makes `Reachability` give this answer, until called with nothing.
void PretendReachability(std::optional<NetworkReachability> reachability);

}  // namespace Network
}  // namespace quellin
