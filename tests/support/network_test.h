#pragma once

#include <string>

#include "engine/base/files.h"
#include "engine/transport/network.h"
#include "tests/support/engine_test.h"

namespace quellin {

// A loopback address that no other running process has, since the servers' ports are fixed.
std::string OwnLoopbackAddress();

// An engine whose frames wait for the bytes in flight, so that real sockets follow the virtual clock.
class NetworkTest : public EngineTest {
 protected:
  NetworkTest();
  ~NetworkTest() override;
};

}  // namespace quellin
