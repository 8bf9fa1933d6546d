/*
 * Defines the TLS library's functions under their own names and forwards each call to the library
 * opened at run time. Code that was compiled against the OpenSSL headers, Asio's TLS streams
 * included, thus links with these definitions and needs no change. All of them go through one
 * table of functions, which the first call fills and which then lasts until the program ends.
 */
#include "engine/transport/internal/tls.h"

namespace quellin::transport {

// The language runs the initialisation of a local static once, even when threads race for it. If
// the constructor throws, the static stays uninitialised, so the next call tries again.
const TlsFunctions& Tls() {
  static const TlsFunctions functions;
  return functions;
}

}  // namespace quellin::transport

using quellin::transport::Tls;

// What the program calls by name. The first calls of a TLS context's making open the library, and throw if it cannot
// be used; the calls of a context made are never the first.
extern "C" {

// The call inside is to the table's member of the same name, not to this function, so it does not
// recurse.
const SSL_METHOD* TLS_client_method() { return Tls().TLS_client_method(); }
const SSL_METHOD* TLS_server_method() { return Tls().TLS_server_method(); }
const SSL_METHOD* TLS_method() { return Tls().TLS_method(); }

SSL_CTX* SSL_CTX_new(const SSL_METHOD* method) { return Tls().SSL_CTX_new(method); }
void SSL_CTX_free(SSL_CTX* context) { Tls().SSL_CTX_free(context); }
// Many of OpenSSL's setters are macros over this function: SSL_CTX_set_min_proto_version in
// web_socket.cpp ends up here.
long SSL_CTX_ctrl(SSL_CTX* context, int command, long number, void* pointer) {
  return Tls().SSL_CTX_ctrl(context, command, number, pointer);
}
uint64_t SSL_CTX_set_options(SSL_CTX* context, uint64_t options) { return Tls().SSL_CTX_set_options(context, options); }
void SSL_CTX_set_verify(SSL_CTX* context, int mode, SSL_verify_cb callback) {
  Tls().SSL_CTX_set_verify(context, mode, callback);
}
SSL_verify_cb SSL_CTX_get_verify_callback(const SSL_CTX* context) { return Tls().SSL_CTX_get_verify_callback(context); }
// Either path may be null, so this serves a file of authorities as well as a folder of them.
int SSL_CTX_load_verify_locations(SSL_CTX* context, const char* file, const char* folder) {
  return Tls().SSL_CTX_load_verify_locations(context, file, folder);
}
int SSL_CTX_use_PrivateKey_file(SSL_CTX* context, const char* file, int type) {
  return Tls().SSL_CTX_use_PrivateKey_file(context, file, type);
}
int SSL_CTX_use_certificate_chain_file(SSL_CTX* context, const char* file) {
  return Tls().SSL_CTX_use_certificate_chain_file(context, file);
}
void* SSL_CTX_get_default_passwd_cb_userdata(SSL_CTX* context) {
  return Tls().SSL_CTX_get_default_passwd_cb_userdata(context);
}
void SSL_CTX_set_default_passwd_cb_userdata(SSL_CTX* context, void* data) {
  Tls().SSL_CTX_set_default_passwd_cb_userdata(context, data);
}
void* SSL_CTX_get_ex_data(const SSL_CTX* context, int index) { return Tls().SSL_CTX_get_ex_data(context, index); }
int SSL_CTX_set_ex_data(SSL_CTX* context, int index, void* data) {
  return Tls().SSL_CTX_set_ex_data(context, index, data);
}

// The new connection takes its own reference to the context, so the caller may free its own
// reference first.
SSL* SSL_new(SSL_CTX* context) { return Tls().SSL_new(context); }
void SSL_free(SSL* connection) { Tls().SSL_free(connection); }
// The macro SSL_set_tlsext_host_name comes through here.
long SSL_ctrl(SSL* connection, int command, long number, void* pointer) {
  return Tls().SSL_ctrl(connection, command, number, pointer);
}
// The connection takes over both BIOs and frees them with itself.
void SSL_set_bio(SSL* connection, BIO* incoming, BIO* outgoing) { Tls().SSL_set_bio(connection, incoming, outgoing); }
int SSL_set1_host(SSL* connection, const char* host) { return Tls().SSL_set1_host(connection, host); }
int SSL_connect(SSL* connection) { return Tls().SSL_connect(connection); }
int SSL_accept(SSL* connection) { return Tls().SSL_accept(connection); }
int SSL_read(SSL* connection, void* bytes, int size) { return Tls().SSL_read(connection, bytes, size); }
int SSL_write(SSL* connection, const void* bytes, int size) { return Tls().SSL_write(connection, bytes, size); }
// Also reads the calling thread's error queue, so no other TLS call may come between the failed
// one and this.
int SSL_get_error(const SSL* connection, int result) { return Tls().SSL_get_error(connection, result); }
int SSL_get_shutdown(const SSL* connection) { return Tls().SSL_get_shutdown(connection); }
void* SSL_get_ex_data(const SSL* connection, int index) { return Tls().SSL_get_ex_data(connection, index); }
int SSL_set_ex_data(SSL* connection, int index, void* data) { return Tls().SSL_set_ex_data(connection, index, data); }

}  // extern "C"
