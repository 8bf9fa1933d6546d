#pragma once

#include <openssl/ssl.h>

#include "engine/base/shared_library.h"

namespace quellin::transport {

// The TLS library's functions that the program calls, itself or through the network library's TLS streams. The
// program is not linked with the library, which the start would load and search for nothing: it is opened when the
// first TLS context is made, and each of these names is defined in tls.cpp to call the library's own.
QUELLIN_LIBRARY_FUNCTIONS(TlsFunctions, "libssl.so.3", , TLS_client_method, TLS_server_method, TLS_method, SSL_CTX_new,
                          SSL_CTX_free, SSL_CTX_ctrl, SSL_CTX_set_options, SSL_CTX_set_verify,
                          SSL_CTX_get_verify_callback, SSL_CTX_load_verify_locations, SSL_CTX_use_PrivateKey_file,
                          SSL_CTX_use_certificate_chain_file, SSL_CTX_get_default_passwd_cb_userdata,
                          SSL_CTX_set_default_passwd_cb_userdata, SSL_CTX_get_ex_data, SSL_CTX_set_ex_data, SSL_new,
                          SSL_free, SSL_ctrl, SSL_set_bio, SSL_set1_host, SSL_connect, SSL_accept, SSL_read, SSL_write,
                          SSL_get_error, SSL_get_shutdown, SSL_get_ex_data, SSL_set_ex_data);

// Opens the library at the first call. Throws std::runtime_error, and again at the next call, when it cannot be
// opened or lacks one of the functions. Safe on any thread.
const TlsFunctions& Tls();

}  // namespace quellin::transport
