#include "engine/transport/internal/curl.h"

#include "engine/base/shared_library.h"

namespace quellin::transport {

CurlFunctions::CurlFunctions() {
  static const SharedLibrary library("libcurl.so.4");
#define QUELLIN_CURL_LOAD(name) name = library.Get<std::remove_pointer_t<decltype(name)>>("curl_" #name);
  QUELLIN_CURL_FUNCTIONS(QUELLIN_CURL_LOAD)
#undef QUELLIN_CURL_LOAD
}

const CurlFunctions& Curl() {
  static const CurlFunctions functions;
  return functions;
}

}  // namespace quellin::transport
