#pragma once

#include <chrono>
#include <filesystem>

// How network.cpp drives the transports, each of which keeps its library to itself.
namespace quellin::transport {

// Has the engine move the transports each frame. A program that never uses one pays nothing for them.
void StartPumping();

// The engine's unscaled clock.
std::chrono::duration<double> Now();

// Empty for the system's.
const std::filesystem::path& TrustedAuthorities();

void MoveHttpTransfers();
size_t HttpTransfersUnderWay();
void DeliverHttpReplies();

// Listeners and web sockets, whose callbacks run from here. True when anything happened.
bool MoveSockets();
bool WebSocketsInFlight();
// Requests that a listener of this process has read whole and not yet answered.
size_t HttpRequestsHeld();

// Blocks until what this process has published has reached its own subscribers.
void SettleBus();
void DeliverBusMessages();

}  // namespace quellin::transport
