/*
 * Sends web requests and routes their replies. Send and SendAuth check the login token and start
 * Run, which composes the request, waits in Transfer beside a timeout watch, and hands a body to
 * Dispatch. Dispatch parses it and either delivers it to the caller or raises one of the shared
 * web events, such as maintenance. Network failures go through RaiseNetworkError, which picks the
 * request's own handler or the one given to Init. The wait overlay and the session's token are
 * shared by all requests.
 */
#include "net/http/web_executer.h"

#include <fstream>

#include "core/config.h"
#include "core/debug.h"
#include "engine/base/files.h"
#include "engine/base/finally.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "engine/transport/http_client.h"
#include "net/http/web_events.h"
#include "net/secrets.h"

namespace quellin {
namespace {

// Requests answered within this time never flash the overlay, sign-ins aside. It is part of the
// timeout, not added to it.
constexpr auto kOverlayDelay = 2s;
constexpr auto kTimeout = 15s;
// For work that the server may take long over, such as a sign-in; a server that never answers ends it too, or its
// overlay would stay up for good.
constexpr auto kPatientTimeout = 75s;

void ShowOverlay(bool shown) { WebEvents::Get().WaitOverlayWanted(shown); }

FormField FilePart(const std::filesystem::path& file) {
  std::string bytes = ReadFile(file);
  // Decided by the PNG signature in the bytes, not by the file's name: a PNG saved as photo.jpg
  // still goes out as image/png, and an empty file as plain data.
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return {"file", std::move(bytes), "file.png", "image/png"};
  return {"file", std::move(bytes), "file.dat", "application/octet-stream"};
}

bool IsReadableFile(const std::filesystem::path& file) {
  std::error_code ignored;
  // The error code overload keeps a bad path from throwing. Opening the file as well catches one
  // that exists but may not be read.
  return is_regular_file(file, ignored) && std::ifstream(file).is_open();
}

}  // namespace

REGISTER_COMPONENT(WebExecuter);

WebEvents& WebEvents::Get() { return Service<WebEvents>(); }

WebExecuter::WebExecuter() : _baseURL(Config::WEB_SERVER_URL()) {}

JwtToken& WebExecuter::token() { return Service<JwtToken>(); }

// Must run before an authorized sign-in, which uses `authExecuter` without testing it. Until then
// the base URL is the configured one.
void WebExecuter::Init(std::string baseURL, Ref<IAuthTokenSource> authExecuter, Callback<> networkError) {
  _baseURL = std::move(baseURL);
  _authExecuter = authExecuter;
  _networkError = std::move(networkError);
}

void WebExecuter::TokenExpired() {
  if (WebEvents::Get().TokenExpired.IsEmpty()) return;
  token().ClearToken();
  WebEvents::Get().TokenExpired();
}

void WebExecuter::Send(Order order) {
  // A token brought by the order is checked by itself and fails only that order; otherwise the
  // session's token is checked, and a bad one ends the session.
  if (order.header.IsAuthorized() && !order.options.token.empty()) {
    if (!JwtToken::CheckToken(order.options.token)) return order.options.failed();  // not the session's to end
  } else if (order.header.IsAuthorized() && !token().CheckToken()) {
    return TokenExpired();
  }
  Start(Run(std::move(order)));
}

void WebExecuter::SendAuth(Order order) {
  order.signIn = true;
  // With its own handler removed, a sign-in's network failure goes to the shared one.
  order.options.networkErrorAction = nullptr;
  if (!order.header.IsAuthorized()) return Start(Run(std::move(order)));
  // The order is captured by value, so it outlives this call if the answer comes later.
  _authExecuter->CheckToken({this, [this, order](bool valid) { valid ? Start(Run(order)) : TokenExpired(); }});
}

Task<> WebExecuter::Run(Order order) {
  const std::string url = (order.options.baseUrl.empty() ? _baseURL : order.options.baseUrl) + order.header.GetRoute();
  Debug::Log("WebExecuter Requesting : {}", url);
  if (order.header.LogsBody()) Debug::Log(order.header.RequestStringData());

  // Checked before composing, because FilePart reads the file without a test of its own.
  if (!order.file.empty() && !IsReadableFile(order.file)) {
    Debug::Log("WebExecuter, RequestingFile file not exist Error: url :{}, path : {} : ", url, order.file.string());
    RaiseNetworkError(order);
    order.options.failed();
    co_return;
  }

  // Taken before the wait, so that a cancellation during the transfer is seen afterwards. The
  // reply is then dropped without calling any handler.
  const CancelToken wanted = m_wanted.Token();
  HttpReply reply = co_await Transfer(Compose(order, url), order.options, order.signIn);
  if (wanted.IsCancelled()) co_return;
  if (!reply.Succeeded()) {
    Report(fmt::format("WebExecuter, Error: url :{}, message : {}", url, reply.error));
    // The pointer is tested here because a sign-in that needs no authorization can run without it.
    if (order.signIn && _authExecuter) _authExecuter->ClearTokenExpTime();
    RaiseNetworkError(order);
    order.options.failed();
  } else if (reply.body.empty()) {
    Report("WebExecuter, Invalid response : url :" + url);
    RaiseNetworkError(order);
  } else {
    co_await Dispatch(std::move(order), url, std::move(reply.body));
  }
}

HttpRequest WebExecuter::Compose(const Order& order, const std::string& url) const {
  const RequestHeader& header = order.header;
  HttpRequest request{.url = url, .method = ToUpper(RequestHeader::GetMethod())};
  if (order.file.empty()) {
    request.headers.emplace_back("Content-Type", RequestHeader::REQUEST_CONTENT_TYPE);
    request.body = header.RequestData();
  } else {
    request.form = {FilePart(order.file), {"jsonData", header.RequestStringData()}};
  }
  if (header.IsAuthorized()) {
    // A sign-in takes its token from the auth source even when the order brings one; after that
    // the order's own token wins over the session's.
    const std::string bearer = order.signIn                   ? _authExecuter->GetToken()
                               : !order.options.token.empty() ? order.options.token
                                                              : token().GetToken();
    request.headers.emplace_back("Authorization", "Bearer " + bearer);
    request.headers.emplace_back("X-Content-MD5", header.ComputeHD5Hash(Config::MD5_SALT()));
  }
  return request;
}

Task<HttpReply> WebExecuter::Transfer(HttpRequest request, RequestOptions options, bool signIn) {
  // Copied before `request` is moved into the transfer, since the watch still needs it.
  const std::string url = request.url;
  const TaskSource<HttpReply> source;
  HttpTransfer transfer(std::move(request), [source](const HttpReply& reply) { source.Complete(reply); });

  // A sign-in shows its overlay at once, and is patient.
  if (signIn && options.wating) ShowOverlay(true);
  const Task<> watch =
      CheckTimeout(&transfer, url, options.wating && !signIn, signIn || !options.timeout, options.token.empty());
  // Declared after `transfer`, so it is destroyed first: the watch holds a bare pointer to the
  // transfer and must be cancelled before that goes away.
  const Finally stopWatching([&] { watch.Cancel(); });
  HttpReply reply = co_await source.GetTask();
  if (signIn || options.wating) ShowOverlay(false);
  co_return reply;
}

// In real time: a server is no slower while a table replays at speed. A request abandoned meanwhile is given up
// without a word, as its end would be.
Task<> WebExecuter::CheckTimeout(HttpTransfer* transfer, std::string url, bool wait, bool patient, bool alarm) {
  const CancelToken wanted = m_wanted.Token();
  co_await RealDelay(kOverlayDelay);
  if (wait) ShowOverlay(true);
  // The delay already spent is subtracted: 15 - 2 = 13 seconds remain for an ordinary request, and
  // 75 - 2 = 73 for a patient one.
  co_await RealDelay((patient ? kPatientTimeout : kTimeout) - kOverlayDelay);
  ShowOverlay(false);
  Debug::Log("WebExecuter request timeout, url : {}", url);
  transfer->Abort();
  // And once more when the abort is reported, unless the request has a handler of its own.
  if (alarm && !wanted.IsCancelled()) _networkError();
}

Task<> WebExecuter::Dispatch(Order order, std::string url, std::string reply) {
  if (order.signIn) {
    Debug::Log("WebExecuter, Response: {}", MaskSecrets(reply));
  } else {
    Debug::Log("WebExecuter, url : {}\nResponse: {}", url, MaskSecrets(reply));
  }
  Parsed parsed;
  std::optional<ServerStateResponse> state;
  try {
    parsed = order.receive(reply);
    // Reads the body a second time for the operator's message. During a sign-in a server message
    // is not read, so `state` stays empty for it.
    if (parsed.error == ResponseHeader::kMaintenance ||
        (parsed.error == ResponseHeader::kServerMessage && !order.signIn)) {
      state = ReadBody<ServerStateResponse>(reply);
    }
  } catch (const DataError&) {  // its message may quote the reply, secrets and all
    Report("WebExecuter, Invalid data: url :" + url);
    RaiseNetworkError(order);
    co_return;
  }

  WebEvents& events = WebEvents::Get();
  // `state` is sure to hold a value here, as the same code caused it to be read above.
  if (parsed.error == ResponseHeader::kMaintenance) co_return events.MaintenanceAnnounced(*state);
  // Positive codes are the routes' own errors and reach the caller: a 2 from a shop purchase is
  // delivered like a success, and the caller must look at it. Negative codes are handled below.
  if (!state && parsed.error >= 0) co_return parsed.deliver();

  if (!state) Debug::Log("Invalid response {}", parsed.error);
  if (order.signIn) {
    co_await events.ShowSignInRejected();
  } else {
    if (!events.IsTableGameScene()) state ? events.ServerMessageReceived(*state) : events.RequestRejected();
    ShowOverlay(false);
  }
  order.options.failed();
}

void WebExecuter::Report(const std::string& failure) { Debug::Log(failure); }

// The request's own handler replaces the shared one. Without it, a request that brought its own
// token stays quiet, so its failure does not look like the session's.
void WebExecuter::RaiseNetworkError(const Order& order) const {
  const Callback<>& own = order.options.networkErrorAction;
  if (own) return own();
  if (order.options.token.empty()) _networkError();
}

}  // namespace quellin
