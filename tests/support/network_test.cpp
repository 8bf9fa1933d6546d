/*
 * Puts the network in lockstep for a test and resets its shared settings afterwards.
 */
#include "tests/support/network_test.h"

#include <unistd.h>

namespace quellin {

std::string OwnLoopbackAddress() {
  const int process = getpid();  // at most 22 bits
  // Process 70000 gives 65, 17 and 112; the second part stays within 64 to 127.
  return fmt::format("127.{}.{}.{}", 64 + (process >> 16), process >> 8 & 255, process & 255);
}

NetworkTest::NetworkTest() { Network::SetLockstep(true); }

NetworkTest::~NetworkTest() {
  Network::SetLockstep(false);
  Network::TrustOnly({});
  Network::PretendReachability({});
}

}  // namespace quellin
