#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/scene/component.h"
#include "net/http/jwt_token.h"
#include "net/http/route.h"

namespace quellin {

struct HttpReply;
struct HttpRequest;
class HttpTransfer;

// The identity token that authorises the sign-in routes. The authentication executers implement it.
class IAuthTokenSource {
 public:
  // Says, perhaps after fetching a new one, whether `GetToken` now gives a valid token.
  virtual void CheckToken(Callback<void(bool)> result) = 0;
  virtual std::string GetToken() const = 0;
  // Makes the next check fetch a new token.
  virtual void ClearTokenExpTime() = 0;

 protected:
  ~IAuthTokenSource() = default;
};

struct RequestOptions {
  bool wating = false;  // shows the wait overlay once the answer has taken 2 s
  Callback<> failed;
  bool timeout = true;            // aborts at 15 s; else at 75 s, as sign-in requests do
  std::string baseUrl;            // in place of the executer's
  Callback<> networkErrorAction;  // in place of the executer's handler
  // The login token to send in place of the stored one, for a request that settles what an account left behind: it
  // goes on that account's own after a sign-out too. One that has expired fails the request and signs nobody out, and
  // a failure of the network reaches `failed` alone: the player whom the executer's handler would tell may be gone.
  std::string token;
};

// The client of the web API. Requests run side by side, are never retried, and go on when their caller has gone.
//
//   web->Request(MailList{.page = 1}, {this, &MailBox::Show}, {.wating = true});
//   if (const auto list = co_await web->Call(MailList{.page = 1})) Show(*list);
//
// The response gets success and the route's own error codes, so test `IsDone()`. A transport failure, a general
// rejection and a server message go to `failed`; for `Call` they give nothing. On maintenance, an expired token or an
// unreadable reply the client takes over and the caller hears no more: `Call` ends its awaiter with `Cancelled`.
// To read the reply as another record than the route's usual one, name it: `Request<OtherResponse>(...)`.
class WebExecuter final : public Component {
  template <class T, class R>
  using ResponseOf = std::conditional_t<std::is_void_v<T>, R, Route<"", T>>::Response;

 public:
  template <class T>
  using Handler = Callback<void(const T&)>;

  WebExecuter();

  // The login token, which all executers share.
  static JwtToken& token();

  void Init(std::string baseURL, Ref<IAuthTokenSource> authExecuter, Callback<> networkError);

  template <class T = void, class R>
  void Request(const R& request, Handler<ResponseOf<T, R>> response, RequestOptions options = {}) {
    Send({request, Receive(std::move(response)), std::move(options)});
  }

  // For the sign-in routes: carries the identity token, shows the overlay at once and has no time-out. Of the options,
  // `timeout` and `networkErrorAction` do not apply. A server message reaches `response` like a route's own code.
  template <class T = void, class R>
  void RequestAuth(const R& request, Handler<ResponseOf<T, R>> response, RequestOptions options = {}) {
    SendAuth({request, Receive(std::move(response)), std::move(options)});
  }

  // Uploads the file along with the record, without an overlay. An empty path does nothing at all.
  template <class T = void, class R>
  void RequestSendFile(const R& request, std::filesystem::path filePath, Handler<ResponseOf<T, R>> response,
                       RequestOptions options = {}) {
    if (filePath.empty()) return;
    options.wating = false;
    Send({request, Receive(std::move(response)), std::move(options), std::move(filePath)});
  }

  template <class T = void, class R>
  Task<std::optional<ResponseOf<T, R>>> Call(const R& request, RequestOptions options = {}) {
    return Await<ResponseOf<T, R>>(&WebExecuter::Send, request, std::move(options));
  }

  template <class T = void, class R>
  Task<std::optional<ResponseOf<T, R>>> CallAuth(const R& request, RequestOptions options = {}) {
    return Await<ResponseOf<T, R>>(&WebExecuter::SendAuth, request, std::move(options));
  }

  // A listener sees every response of exactly that class, after its caller has. Adding it again moves it to the end.
  template <class T>
  Handler<T> AddNetworkResponse(Handler<T> listener) {
    if (!listener) return listener;
    RemoveNetworkResponse(listener);
    Listeners<T>().Add(listener);
    return listener;
  }

  template <class T>
  void RemoveNetworkResponse(const Handler<T>& listener) {
    if (listener) Listeners<T>().Remove(listener);
  }

  template <class T>
  void OnActionNetworkResponse(const T& response) {
    Listeners<T>()(response);
  }

  // Nobody hears the outcome of the requests that are under way.
  void AbandonRequests() { m_wanted.Renew(); }

  // Signs the player out.
  static void TokenExpired();

 private:
  // Parses a reply and gives its code, along with the action that hands it over.
  struct Parsed {
    int error;
    std::function<void()> deliver;
  };
  using Receiver = std::function<Parsed(std::string_view json)>;

  struct Order {
    RequestHeader header;
    Receiver receive;
    RequestOptions options;
    std::filesystem::path file;
    bool signIn = false;
  };

  template <class T>
  Receiver Receive(Handler<T> handler) {
    return [this, handler](std::string_view json) {
      T response = ReadBody<T>(json);
      const int error = response.error;
      return Parsed{error, [this, handler, response = std::move(response)] {
                      handler(response);
                      OnActionNetworkResponse(response);
                    }};
    };
  }

  template <class T>
  Task<std::optional<T>> Await(void (WebExecuter::*send)(Order), RequestHeader header, RequestOptions options) {
    const TaskSource<std::optional<T>> source;
    options.failed = {Forever(), [source, failed = options.failed] {
                        failed();
                        source.Complete(std::nullopt);
                      }};
    const Handler<T> complete{Forever(), [source](const T& response) { source.Complete(response); }};
    (this->*send)({std::move(header), Receive(complete), std::move(options)});
    return source.GetTask();
  }

  template <class T>
  Event<const T&>& Listeners() {
    std::shared_ptr<void>& listeners = m_networkresponsList[typeid(T)];
    if (!listeners) listeners = std::make_shared<Event<const T&>>();
    return *static_cast<Event<const T&>*>(listeners.get());
  }

  void Send(Order order);
  void SendAuth(Order order);
  Task<> Run(Order order);
  HttpRequest Compose(const Order& order, const std::string& url) const;
  Task<HttpReply> Transfer(HttpRequest request, RequestOptions options, bool signIn);
  Task<> CheckTimeout(HttpTransfer* transfer, std::string url, bool wait, bool patient, bool alarm);
  Task<> Dispatch(Order order, std::string url, std::string reply);
  static void Report(const std::string& failure);
  void RaiseNetworkError(const Order& order) const;

  std::string _baseURL;
  Ref<IAuthTokenSource> _authExecuter;
  Callback<> _networkError;
  CancelSource m_wanted;
  std::map<std::type_index, std::shared_ptr<void>> m_networkresponsList;
};

}  // namespace quellin
