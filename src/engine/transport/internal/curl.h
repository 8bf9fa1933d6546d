#pragma once

#include <curl/curl.h>

namespace quellin::transport {

// clang-format off
#define QUELLIN_CURL_FUNCTIONS(X) \
  X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(easy_escape) \
  X(easy_unescape) X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) \
  X(multi_info_read) X(share_init) X(share_setopt) X(slist_append) X(slist_free_all) X(mime_init) \
  X(mime_free) X(mime_addpart) X(mime_name) X(mime_data) X(mime_filename) X(mime_type) X(url) X(url_cleanup) \
  X(url_set) X(url_get) X(free)
// clang-format on

// The network library's functions without their prefix: `Curl().easy_init()` for `curl_easy_init()`. The library
// is opened at the first call; it brings a score of others with it, which the start of the program does without.
struct CurlFunctions {
  CurlFunctions();

#define QUELLIN_CURL_MEMBER(name) decltype(&curl_##name) name;
  QUELLIN_CURL_FUNCTIONS(QUELLIN_CURL_MEMBER)
#undef QUELLIN_CURL_MEMBER
};

// Safe on any thread.
const CurlFunctions& Curl();

}  // namespace quellin::transport
