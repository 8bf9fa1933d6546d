/*
 * Builds the function table once, during the first call; C++ makes concurrent first calls wait.
 */
#include "engine/transport/internal/curl.h"

namespace quellin::transport {

const CurlFunctions& Curl() {
  static const CurlFunctions functions;
  return functions;
}

}  // namespace quellin::transport
