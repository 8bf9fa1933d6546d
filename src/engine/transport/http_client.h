#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/transport/http_message.h"

namespace quellin {

struct HttpRequest {
  std::string url;             // http or https
  std::string method = "GET";  // only a GET follows redirections or is ever sent twice
  HttpHeaders headers;
  std::string body;
  std::vector<FormField> form;   // sent as a multipart body in place of `body`
  std::filesystem::path saveTo;  // keeps the reply in this file, which appears only when it is whole
  std::optional<std::chrono::duration<double>> timeout;  // on the engine's unscaled clock
  size_t sizeLimit = 32 << 20;                           // of a reply kept in memory
};

struct HttpReply {
  enum class Result { Success, ConnectionError, ProtocolError, DataProcessingError };

  bool Succeeded() const { return result == Result::Success; }

  Result result = Result::Success;  // ProtocolError is a status other than 2xx
  int status = 0;
  std::string body;
  std::string error;  // for the log; empty on success
};

// One request under way. Any number run side by side. Certificates and host names are always verified.
// Destroying the transfer abandons it, and `finished` is then never called.
class HttpTransfer {
 public:
  explicit HttpTransfer(HttpRequest request, std::function<void(const HttpReply&)> finished = {});
  ~HttpTransfer();
  HttpTransfer(HttpTransfer&&) noexcept;
  HttpTransfer& operator=(HttpTransfer&&) noexcept;

  // Ends it as a connection error, reported like any other on the next frame.
  void Abort();

  bool IsDone() const;
  const HttpReply& Reply() const;

  int64_t BytesReceived() const;
  // From 0 to 1; stays 0 until the end when the server does not tell the size.
  float Progress() const;

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace quellin
