#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/tasks/task.h"

namespace quellin {

class HttpExchange;
class HttpServer;

// Waits on a loopback address for a browser to come back from an outside service.
class HttpListener final : public Tracked {
 public:
  HttpListener();
  ~HttpListener() override;

  // The callback gets the addresses below `listenUrl` that are asked for, one a frame, and may stop the listener.
  // False, and logged, when it cannot listen there.
  bool Start(const std::string& listenUrl, Callback<void(const std::string&)> listenCallback,
             std::string pageText = "callback received. You can close this window.");
  void Stop();

 private:
  void Receive(const HttpExchange& request);
  Task<> HandOver();

  std::unique_ptr<HttpServer> m_server;
  std::string m_origin, m_path, m_pageText;
  Callback<void(const std::string&)> m_callback;
  std::deque<std::string> callbackurls;
  Task<> m_handOver;
};

}  // namespace quellin
