#pragma once

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/transport/http_server.h"
#include "net/http/route.h"
#include "practice/frame/servers.h"

// In a source file: serves the routes of these functions, each `Response Handle(Call& call, const Request& request)`.
// A route that is not open gets only calls with a valid login token and signature.
#define PRACTICE_ROUTES(...) \
  AT_START_UP(::quellin::practice::AddRoutes(::quellin::practice::TokenKind::Login, __VA_ARGS__))

// The same for the sign-in routes, which carry the identity token.
#define PRACTICE_IDENTITY_ROUTES(...) \
  AT_START_UP(::quellin::practice::AddRoutes(::quellin::practice::TokenKind::Identity, __VA_ARGS__))

namespace quellin::practice {

// One request, as its route sees it. The route runs in a transaction: if it throws, nothing that it stored is kept.
struct Call {
  Servers& servers;
  Account account;  // the caller; blank on an open route
  Port port = Port::Web;
  std::optional<FormField> file;  // of an upload
};

// Thrown by a route: answers with nothing but this `error`.
struct Refusal {
  int error;
};

inline void Require(bool condition, int error) {
  if (!condition) throw Refusal{error};
}

struct RouteEntry {
  std::optional<TokenKind> token;  // none for an open route
  std::function<std::string(Call& call, std::string_view json)> handle;
};

void AddRoute(const std::string& route, RouteEntry entry);

// What a route throws when its request cannot be read.
struct UnreadableRequest {};

template <class Request, class Response>
void AddRoute(TokenKind token, Response (*handler)(Call&, const Request&)) {
  const auto handle = [handler](Call& call, std::string_view json) {
    Request request;
    try {
      request = ReadBody<Request>(json);
    } catch (const DataError&) {
      throw UnreadableRequest();
    }
    return WriteBody(handler(call, request));
  };
  AddRoute(Request::GetRoute(), {Request::IsAuthorized() ? std::optional(token) : std::nullopt, handle});
}

void AddRoutes(TokenKind token, auto... handlers) { (AddRoute(token, handlers), ...); }

// A page of an outside site that a browser is sent to: its text, or where it sends the browser on.
struct Page {
  std::string text;
  std::string location;
};
using PageQuery = std::map<std::string, std::string>;
// Serves /site/PATH and the addresses below it.
void AddPage(const std::string& path, std::function<Page(Servers& servers, const PageQuery& query)> page);

// The HTTP ports. Each serves every route, and these pages:
//   /version/FOLDER/version_PLATFORM.json    /content/FILE    /country    /site/...
class WebApi final : public Tracked {
 public:
  static constexpr std::array kPorts{Port::Web, Port::GoldSlots, Port::SilverSlots};

  explicit WebApi(Servers& servers);

  // Before each signed request's route runs: the account that signed it, and the route.
  Event<const Account&, const std::string&> Signed;

 private:
  struct Arrival;
  struct Answer;

  void Receive(Port port, const HttpExchange& exchange);
  void Serve(const Arrival& arrival, const std::optional<Fault>& fault);
  Answer RunRoute(const Arrival& arrival);
  Answer ReadPage(const Arrival& arrival) const;

  Servers& m_servers;
  std::vector<HttpExchange> m_dropped;
  std::list<HttpServer> m_listeners;
};

}  // namespace quellin::practice
