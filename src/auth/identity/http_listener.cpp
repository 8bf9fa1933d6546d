/*
 * Runs an HTTP server on the given address and turns requests below its path into callback
 * addresses. The request handler answers with the page and queues the address; HandOver, a
 * separate task, gives the queue to the callback one address a frame, so the callback runs outside
 * the request and may call Stop. Start begins with Stop, which drops the server, the callback and
 * the addresses still queued.
 */
#include "auth/identity/http_listener.h"

#include "core/debug.h"
#include "engine/base/strings.h"
#include "engine/tasks/wait.h"
#include "engine/transport/http_server.h"
#include "engine/transport/url.h"

namespace quellin {

HttpListener::HttpListener() = default;
HttpListener::~HttpListener() = default;

bool HttpListener::Start(const std::string& listenUrl, Callback<void(const std::string&)> listenCallback,
                         std::string pageText) {
  Stop();
  Debug::Log("Listening for callback on {}", listenUrl);
  try {
    const Url url = Url::Parse(listenUrl).value();
    m_server = std::make_unique<HttpServer>(HttpServer::Options{.address = url.host, .port = url.port},
                                            [this](const HttpExchange& request) { Receive(request); });
    m_origin = fmt::format("{}://{}:{}", url.scheme, url.host, url.port);
    m_path = url.target;
  } catch (const std::exception& error) {
    Debug::LogError("Error handling callback: {}", error.what());
    return false;
  }
  m_callback = std::move(listenCallback);
  m_pageText = std::move(pageText);
  return true;
}

void HttpListener::Stop() {
  if (m_server) Debug::Log("Listening Stop");
  m_server.reset();
  m_callback = nullptr;
  callbackurls.clear();
}

void HttpListener::Receive(const HttpExchange& request) {
  const std::string path = request.Path();
  if (Contains(path, "favicon")) return;
  // The added slash lets the bare path match: with m_path "/a/", a request for "/a" is compared as
  // "/a/" and passes.
  if (!(path + "/").starts_with(m_path)) return request.Respond(404, "");
  request.Respond(200, m_pageText);
  Debug::Log("Callback received on {}{}", m_origin, path);  // the query carries credentials
  callbackurls.push_back(m_origin + request.target);
  // A hand-over that is still running finds the new address in its own loop.
  if (m_handOver.IsDone()) m_handOver = HandOver();
}

Task<> HttpListener::HandOver() {
  while (!callbackurls.empty()) {
    co_await NextFrame();
    // Stop may have emptied the queue and dropped the callback during the wait.
    if (callbackurls.empty()) break;
    // Taken out before the call, because the callback may clear the queue through Stop.
    const std::string address = std::move(callbackurls.front());
    callbackurls.pop_front();
    m_callback(address);
  }
}

}  // namespace quellin
