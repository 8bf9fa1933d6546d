/*
 * Answers HTTP requests from two tables, one of routes and one of pages, that other code fills by
 * name. Receive unpacks a request, announces it and asks for a fault, then calls Serve at once or
 * from a timer. Serve plays the fault out, sends a POST to RunRoute and anything else to ReadPage,
 * and turns the Answer into a reply. A route runs inside a database transaction, and its reply is
 * sent after that has ended.
 */
#include "practice/frame/routes.h"

#include "core/config.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/transport/url.h"

namespace quellin::practice {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

// The table is made at the first call, so a source file can register its routes at start-up in
// whatever order the files are initialised.
std::map<std::string, RouteEntry>& AllRoutes() {
  static std::map<std::string, RouteEntry> routes;
  return routes;
}

using PageHandler = std::function<Page(Servers&, const PageQuery&)>;

std::map<std::string, PageHandler>& AllPages() {
  static std::map<std::string, PageHandler> pages;
  return pages;
}

}  // namespace

void AddPage(const std::string& path, PageHandler page) {
  // On a duplicate, emplace keeps the first entry and reports false, so a clash of names shows at
  // registration and not as a wrong answer later.
  if (!AllPages().emplace(path, std::move(page)).second) throw std::logic_error("two functions serve " + path);
}

void AddRoute(const std::string& route, RouteEntry entry) {
  if (!AllRoutes().emplace(route, std::move(entry)).second) throw std::logic_error("two functions serve " + route);
}

// Holds the request by value, because a late one is served from a timer, when the reference that
// Receive was given is gone.
struct WebApi::Arrival {
  Port port;
  HttpExchange exchange;
  std::string name;  // the path, without its first slash
  std::string json;
  std::optional<FormField> file;
};

// When `location` is set, Serve redirects there and sends neither the status nor the content.
struct WebApi::Answer {
  int status;
  std::string content;
  std::string type = "text/plain; charset=utf-8";
  std::string location;  // of a redirection
};

WebApi::WebApi(Servers& servers) : m_servers(servers) {
  for (const Port port : kPorts) {
    m_listeners.emplace_back(HttpServer::Options{servers.settings.Address(), ToInt(port)},
                             [this, port](const HttpExchange& exchange) { Receive(port, exchange); });
  }
}

void WebApi::Receive(Port port, const HttpExchange& exchange) {
  // The whole body counts as the JSON until a form brings a field "jsonData", which then replaces
  // it.
  Arrival arrival{port, exchange, exchange.Path().erase(0, 1), exchange.body};
  for (FormField& field : ParseForm(HeaderValue(exchange.headers, "Content-Type"), exchange.body)) {
    if (field.name == "jsonData") arrival.json = field.bytes;
    if (field.name == "file") arrival.file = std::move(field);
  }
  m_servers.Received(arrival.name, arrival.json);

  // Asked once for each request, since Take uses up an order. A late request carries its fault
  // along and does not ask again.
  const std::optional<Fault> fault = m_servers.faults.Take(arrival.name);
  const bool delayed = fault && fault->kind == Fault::Kind::Delay;
  // A Delay goes through the timers in any case, the other kinds only when they have a delay of
  // their own. Once a Delay has been waited out, nothing of it is left, so Serve gets no fault and
  // handles the request as usual. A Refuse with a delay of 2 s still reaches Serve as a Refuse,
  // two seconds later.
  if (!fault || (!delayed && fault->delay.value <= 0)) return Serve(arrival, fault);
  m_servers.timers.After(this, fault->delay,
                         [this, arrival, then = delayed ? std::nullopt : fault] { Serve(arrival, then); });
}

void WebApi::Serve(const Arrival& arrival, const std::optional<Fault>& fault) {
  const HttpExchange& exchange = arrival.exchange;
  const auto is = [&](Fault::Kind kind) { return fault && fault->kind == kind; };
  // The exchange is kept, unanswered, for as long as this WebApi lives.
  if (is(Fault::Kind::Drop)) return m_dropped.push_back(exchange);
  if (is(Fault::Kind::Refuse)) return exchange.Respond(503, "Refused");
  if (is(Fault::Kind::Answer)) return exchange.Respond(200, fault->text, kJson);

  Answer answer = exchange.method == "POST" ? RunRoute(arrival) : ReadPage(arrival);
  if (answer.status != 200) {
    // A wrong token is the caller's affair; the rest mean that client and servers do not fit together.
    Log::Write(answer.status == 401 || answer.status == 403 ? LogLevel::Warning : LogLevel::Error,
               fmt::format("Practice servers: {}: {:?}", answer.content, arrival.name));
  }
  // The route has already run, and what it stored stays stored, so a client that tries again meets
  // the work of its first request. Unlike a dropped exchange, this one is not kept.
  if (is(Fault::Kind::LoseReply)) return;
  if (answer.location.empty()) return exchange.Respond(answer.status, std::move(answer.content), answer.type);
  exchange.Redirect(answer.location);
}

WebApi::Answer WebApi::RunRoute(const Arrival& arrival) {
  // A copy, so that setting `error` leaves the state in `faults` as it was. This comes before the
  // lookup and the token, so even an unknown route or a signed-out caller hears of the
  // maintenance.
  if (std::optional<ServerStateResponse> state = m_servers.faults.maintenance) {
    state->error = ResponseHeader::kMaintenance;
    return {200, WriteBody(*state), kJson};
  }
  const auto found = AllRoutes().find(arrival.name);
  if (found == AllRoutes().end()) return {404, "no such route"};
  const RouteEntry& route = found->second;

  Call call{.servers = m_servers, .port = arrival.port, .file = arrival.file};
  if (route.token) {
    constexpr std::string_view kScheme = "Bearer ";
    const HttpHeaders& headers = arrival.exchange.headers;
    const std::string bearer = HeaderValue(headers, "Authorization");
    const auto account = bearer.starts_with(kScheme)
                             ? m_servers.tokens.Verify(*route.token, bearer.substr(kScheme.size()))
                             : std::nullopt;
    if (!account) return {401, "wrong token"};
    // The caller signs the same text that the route will read, "jsonData" or else the whole body,
    // with the salt behind it, as MD5 in hex.
    if (!SecretsEqual(HeaderValue(headers, "X-Content-MD5"),
                      EncodeHex(Md5(arrival.json + m_servers.settings.deployment.Entry("MD5_SALT"))))) {
      return {403, "wrong signature"};
    }
    call.account = *account;
    // Raised before the transaction opens, so what a listener does here is not undone when the
    // route throws.
    Signed(call.account, arrival.name);
  }

  try {
    std::string response;
    m_servers.database.Transaction([&] { response = route.handle(call, arrival.json); });
    return {200, std::move(response), kJson};
  } catch (const Refusal& refusal) {
    // The exception has passed through the transaction and undone it. The status is still 200, as
    // the client finds the error in the body. Neither Refusal nor UnreadableRequest derives from
    // std::exception, so the last clause would not catch them.
    return {200, WriteBody(ResponseHeader{refusal.error}), kJson};
  } catch (const UnreadableRequest&) {
    return {400, "unreadable request"};
  } catch (const std::exception& failure) {
    return {500, failure.what()};
  }
}

WebApi::Answer WebApi::ReadPage(const Arrival& arrival) const {
  constexpr std::string_view kContent = "content/", kSite = "site/";
  const std::string& path = arrival.name;
  if (path == "country") return {200, "1;" + m_servers.settings.country};
  if (path.starts_with(kSite)) {
    // "site/shop/" is looked up as "shop".
    std::string_view page = std::string_view(path).substr(kSite.size());
    while (page.ends_with('/')) page.remove_suffix(1);
    if (const auto found = AllPages().find(std::string(page)); found != AllPages().end()) {
      Page answer = found->second(m_servers, ParseQuery(arrival.exchange.target));
      return {200, std::move(answer.text), "text/plain; charset=utf-8", std::move(answer.location)};
    }
    // Status 200 even for a page that nobody registered, so that Serve does not log it as an
    // error.
    return {200, "This link leads to the operator's web site, which practice play has none of."};
  }
  if (path == "favicon.ico") return {200, "", "image/x-icon"};
  if (path.starts_with("version/") && path.ends_with(".json")) {
    // Whatever folder and platform the path names, the list offers just the version of this build.
    // Doubled braces print as single ones.
    return {
        200,
        fmt::format(R"({{"ver":[{{"path":"practice","apk_version":"{}","is_test":false}}]}})", Config::BUNDLE_VERSION),
        kJson};
  }
  if (path.starts_with(kContent)) {
    // A path that PathInside turns down, a folder and a missing file all fall through to the 404.
    const auto file = PathInside(m_servers.settings.contentFolder, path.substr(kContent.size()));
    if (file && is_regular_file(*file)) return {200, ReadFile(*file), "application/octet-stream"};
  }
  return {404, "no such page"};
}

}  // namespace quellin::practice
