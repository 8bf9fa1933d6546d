#pragma once

#include <curl/curl.h>

#include "engine/base/shared_library.h"

namespace quellin::transport {

// The network library's functions without their prefix: `Curl().easy_init()` for `curl_easy_init()`. The library
// is opened at the first call; it brings a score of others with it, which the start of the program does without.
QUELLIN_LIBRARY_FUNCTIONS(CurlFunctions, "libcurl.so.4", curl_, easy_init, easy_cleanup, easy_setopt, easy_getinfo,
                          easy_strerror, easy_escape, easy_unescape, multi_init, multi_add_handle, multi_remove_handle,
                          multi_perform, multi_info_read, share_init, share_setopt, slist_append, slist_free_all,
                          mime_init, mime_free, mime_addpart, mime_name, mime_data, mime_filename, mime_type, url,
                          url_cleanup, url_set, url_get, free);

// Safe on any thread.
const CurlFunctions& Curl();

}  // namespace quellin::transport
