#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/debug.h"
#include "engine/base/enum.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "instant/common/crash_protocol.h"
#include "instant/common/provably_fair.h"
#include "net/http/web_executer.h"

// What the instant games share for reaching their servers: the real clients' base, the test servers' base and the
// scene component through which a game's controller asks either of them.
namespace quellin {

class IAuthExecuter;

NAMED_ENUM(eServerType, Test, Server);

// The client of one game's server. With the game master it sends through the game master's executer; without, it
// makes an executer of its own, and a login token first when none is stored.
class CrashServer : public Tracked {
 public:
  explicit CrashServer(std::string uid);
  ~CrashServer() override;

  // The instant-game servers answer on the web API's own address.
  virtual std::string serverURL() const;

  const std::string UID;

  // From now on sends for the account that this login token is of, whoever is signed in when a request goes.
  void ActFor(std::string loginToken) { m_loginToken = std::move(loginToken); }

 protected:
  // Sends once, without the wait overlay, with the executer's time-out. A refusal by the network, a lost reply and a
  // time-out reach `onError`, so that the game is never left waiting; the route's own codes reach `response`.
  template <class R>
  void Send(const R& request, Callback<void(const typename R::Response&)> response, Callback<> onError) {
    if (m_issuingToken) {
      m_waiting.push_back([this, request, response, onError] { Send(request, response, onError); });
      return;
    }
    webExecuter->Request(request, response, {.failed = onError, .token = m_loginToken});
  }

  Ref<WebExecuter> webExecuter;

 private:
  void IssueToken();
  void SendWaiting();

  std::unique_ptr<IAuthExecuter> m_authExecuter;
  Ref<SceneObject> m_executerObject;
  bool m_issuingToken = false;
  std::vector<std::function<void()>> m_waiting;
  std::string m_loginToken;
};

// The base of the local servers that stand in for the real ones when a game's scene runs on its own.
class CrashTestServer : public Tracked {
 public:
  explicit CrashTestServer(std::string uid) : UID(std::move(uid)) {}

  const std::string UID;

 protected:
  // Hands the game its reply, and logs the reply's body as a real server's would be.
  template <class T>
  static void Answer(const Crash::Reply<T>& response, const T& reply) {
    response(reply);
    Debug::Log(WriteBody(reply));
  }
};

// The callbacks of the last request that a game sends as the player leaves it or quits: they hold the end of the
// program until its answer, or its failure, has come.
template <class R>
std::pair<Callback<void(const R&)>, Callback<>> HoldQuitUntilAnswered() {
  const auto hold = std::make_shared<QuitHold>(Engine::Get().HoldQuit());
  return {{Forever(), [hold](const R&) { hold->Release(); }}, {Forever(), [hold] { hold->Release(); }}};
}

namespace Crash {

// What every game's result source implements; each game has its own, in its own namespace.
class IServer {
 public:
  virtual ~IServer() = default;
};

}  // namespace Crash

// The scene component of a game's server link, over the game's server interface `T`.
class CrashServerManagerBase : public Component {
 public:
  void Describe(Fields& fields) override;

  // The first six digits of the hash of `UID` and a number below 10,000.
  std::string MakeClientHash() const { return ProvablyFair::MakeClientHash(UID, Random::Shared()); }
  // Names the game in error texts: "Tower" gives "ERROR_TOWER_3".
  virtual std::string ErrorKey() const = 0;
  // A reply that refused: tells the caller, then shows the error, or logs it without the game master.
  void Error(int error, const Callback<>& onError) const;

  eServerType serverType() const { return _serverType; }

  std::string UID = "test";

 protected:
  // With the game master the real server is used whatever the scene says.
  bool UsesRealServer();

  std::string _clientHash;
  eServerType _serverType = eServerType::Test;
};

template <class T>
class CrashServerManager : public CrashServerManagerBase {
 public:
  // From now on the real server's requests go for the account of this login token (`CrashServer::ActFor`); the test
  // server needs none.
  void ActFor(std::string loginToken) {
    if (auto* real = dynamic_cast<CrashServer*>(_server.get())) real->ActFor(std::move(loginToken));
  }

  // The reply handler that every operation hands its server: a refusal goes to `Error`, a done reply through `post`
  // (which may replace what the client derives itself) to `response`.
  template <class R>
  Callback<void(const R&)> Route(Callback<void(const R&)> response, Callback<> onError,
                                 std::function<void(R&)> post = {}) {
    return {this, [this, response, onError, post](const R& reply) {
              if (!reply.IsDone()) return Error(reply.error, onError);
              R copy = reply;
              if (post) post(copy);
              response(copy);
            }};
  }
  // As `Route`, for a reply that still matters once the scene has gone, as a start that takes the stake does: it is
  // heard after this manager too, when a refusal only reaches `onError`.
  template <class R>
  Callback<void(const R&)> RouteBeyondScene(Callback<void(const R&)> response, Callback<> onError) {
    const Ref<CrashServerManagerBase> self = this;
    return {Forever(), [self, response, onError](const R& reply) {
              if (reply.IsDone()) return response(reply);
              self ? self->Error(reply.error, onError) : onError();
            }};
  }

 protected:
  // Builds the server: the real client with the game master or when the scene asks for it, else the test server.
  template <class Real, class Test, class... TestArguments>
  void ChooseServer(TestArguments&&... testArguments) {
    if (UsesRealServer()) {
      _server = std::make_unique<Real>(UID);
    } else {
      _server = std::make_unique<Test>(std::forward<TestArguments>(testArguments)..., UID);
    }
  }

  std::unique_ptr<T> _server;
};

}  // namespace quellin
