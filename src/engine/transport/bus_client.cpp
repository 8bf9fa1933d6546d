/*
 * Offers publishing and subscribing over NATS without blocking the caller, except in SettleBus. A
 * Session on the main thread holds what must outlast a connection: subscriptions, unsent messages
 * and the retry count. Each attempt to connect gets a new number and its own Connection on the
 * worker, which the session reaches only through jobs posted by Ask. Answers return as letters,
 * which DeliverBusMessages hands to the sessions before it starts any retries that are due.
 */
#include "engine/transport/bus_client.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>

#include <nats/nats.h>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/shared_library.h"
#include "engine/base/strings.h"
#include "engine/transport/internal/pump.h"

// The library's calls block, so one worker thread makes them all, in order. It and the library's own threads report
// back through a mailbox that the main thread empties once a frame. Both name things by number, never by pointer.
namespace quellin {
namespace {

// The library's functions, which it is opened for when first called: the start of the program does without it.
QUELLIN_LIBRARY_FUNCTIONS(NatsFunctions, "libnats.so.3.4", , natsConnection_Connect, natsConnection_Destroy,
                          natsConnection_Flush, natsConnection_Publish, natsConnection_PublishString,
                          natsConnection_Subscribe, natsMsg_Destroy, natsMsg_GetData, natsMsg_GetDataLength,
                          natsOptions_Create, natsOptions_Destroy, natsOptions_SetAllowReconnect,
                          natsOptions_SetClosedCB, natsOptions_SetSendAsap, natsOptions_SetTimeout,
                          natsOptions_SetToken, natsOptions_SetURL, natsOptions_SetVerbose,
                          natsOptions_SetWriteDeadline, natsOptions_UseGlobalMessageDelivery, natsStatus_GetText,
                          natsSubscription_Destroy, natsSubscription_GetStats, nats_Open);

// Safe on any thread.
const NatsFunctions& Nats() {
  static const NatsFunctions functions;
  return functions;
}

using Id = uint64_t;

// Holds for each session while it is connecting; further messages are dropped with a warning.
constexpr size_t kMostUnsentMessages = 1000;

struct Letter {
  enum class Kind { Connected, Lost, Message };

  Kind kind;
  Id about;  // a connection, or for a message a subscription
  // The payload of a message, the reason for a loss, or empty once connected.
  std::string text;
};

class Mailbox {
 public:
  static Mailbox& Get() {
    static auto* const mailbox = new Mailbox;  // never freed: the library's threads outlive `main`
    return *mailbox;
  }

  void Post(Letter letter) {
    const std::lock_guard lock(m_mutex);
    // Counts what was posted, not what was read, so Take leaves it alone and RoundTrip can compare
    // it with the library's own totals.
    if (letter.kind == Letter::Kind::Message) ++m_messageCounts[letter.about];
    m_letters.push_back(std::move(letter));
    m_posted.notify_all();
  }

  std::vector<Letter> Take() {
    const std::lock_guard lock(m_mutex);
    // The batch is moved out under the lock and read without it, so callbacks never hold up the
    // posting threads.
    return std::exchange(m_letters, {});
  }

  void WaitForMessages(Id subscription, int64_t count) {
    std::unique_lock lock(m_mutex);
    // The time limit keeps a message that never arrives from blocking the worker for good.
    m_posted.wait_for(lock, std::chrono::seconds(5), [&] { return m_messageCounts[subscription] >= count; });
  }

  void ResetCount(Id subscription) {
    const std::lock_guard lock(m_mutex);
    m_messageCounts.erase(subscription);
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::vector<Letter> m_letters;
  std::map<Id, int64_t> m_messageCounts;
};

// One connection of the library. Lives on the worker thread.
class Connection {
 public:
  // Blocks until the attempt is decided. A failed one leaves m_connection null but the object in
  // the worker's map, so jobs already queued for it still find it.
  Connection(Id id, const BusClient::Options& settings) : m_id(id) {
    natsOptions* options = nullptr;
    natsStatus status = Nats().natsOptions_Create(&options);
    if (status == NATS_OK) status = Nats().natsOptions_SetURL(options, settings.url.c_str());
    if (status == NATS_OK) {
      Nats().natsOptions_SetToken(options, settings.token.c_str());
      Nats().natsOptions_SetVerbose(options, settings.verbose);
      Nats().natsOptions_SetTimeout(options, settings.connectTimeout.count());
      Nats().natsOptions_SetWriteDeadline(options, settings.connectTimeout.count());
      Nats().natsOptions_SetSendAsap(options, true);
      Nats().natsOptions_SetAllowReconnect(options, false);        // its waits would not follow the engine's clock
      Nats().natsOptions_UseGlobalMessageDelivery(options, true);  // one thread keeps the order across subscriptions
      Nats().natsOptions_SetClosedCB(
          options, [](natsConnection*, void* id) { Lost(ToId(id), NATS_CONNECTION_CLOSED); }, ToPointer(id));
      status = Nats().natsConnection_Connect(&m_connection, options);
    }
    // The connection works on its own copy of the options, so they can go whether or not it
    // succeeded.
    Nats().natsOptions_Destroy(options);
    if (status != NATS_OK) {
      Lost(id, status);
      return;
    }
    Mailbox::Get().Post({Letter::Kind::Connected, id});
  }

  Connection(const Connection&) = delete;

  ~Connection() {
    while (!m_subscriptions.empty()) Unsubscribe(m_subscriptions.begin()->first);
    Nats().natsConnection_Destroy(m_connection);
  }

  void Subscribe(Id id, const std::string& subject) {
    const auto received = [](natsConnection*, natsSubscription*, natsMsg* message, void* id) {
      // Copied by length, since a payload may contain null bytes, and before the message that owns
      // it is destroyed.
      std::string payload(Nats().natsMsg_GetData(message), Nats().natsMsg_GetDataLength(message));
      Nats().natsMsg_Destroy(message);
      Mailbox::Get().Post({Letter::Kind::Message, ToId(id), std::move(payload)});
    };
    natsSubscription* subscription = nullptr;
    // A failure is only logged. The session keeps the subscription and asks for it again on its
    // next connection.
    if (Check(Nats().natsConnection_Subscribe(&subscription, m_connection, subject.c_str(), received, ToPointer(id)))) {
      m_subscriptions[id] = subscription;
      Nats().natsConnection_Flush(m_connection);  // whatever this process publishes next is sure to find it
    }
  }

  void Unsubscribe(Id id) {
    // An id whose subscribing failed is not in the map; the extracted node is then empty and
    // nothing is destroyed.
    if (const auto node = m_subscriptions.extract(id)) Nats().natsSubscription_Destroy(node.mapped());
    // A subscription keeps its id across reconnects while the library's totals start again at
    // zero, so the count must too.
    Mailbox::Get().ResetCount(id);
  }

  void Publish(const std::string& subject, const std::string& payload) {
    Check(
        Nats().natsConnection_Publish(m_connection, subject.c_str(), payload.data(), static_cast<int>(payload.size())));
  }

  // Returns once the server has seen all that was sent, and all that it sent before is in the mailbox.
  void RoundTrip() {
    // The constructor has already reported this loss.
    if (!m_connection) return;
    natsStatus status = Nats().natsConnection_Flush(m_connection);
    // A flush whose own write fails reports success. A message, here to nobody, tells the truth.
    if (status == NATS_OK) status = Nats().natsConnection_PublishString(m_connection, "_probe", "");
    if (status != NATS_OK) return Lost(m_id, status);
    for (const auto& [id, subscription] : m_subscriptions) {
      int pending = 0;
      int64_t delivered = 0;
      // Read after the flush: whatever the server sent before its reply is by now either pending
      // or delivered. With 3 pending and 4 delivered, the wait is for the seventh letter.
      Nats().natsSubscription_GetStats(subscription, &pending, nullptr, nullptr, nullptr, &delivered, nullptr);
      Mailbox::Get().WaitForMessages(id, pending + delivered);
    }
  }

 private:
  // The library hands callbacks a bare pointer, so the number itself travels in it. This compiles
  // only where pointers have 64 bits.
  static void* ToPointer(Id id) { return std::bit_cast<void*>(id); }
  static Id ToId(void* pointer) { return std::bit_cast<Id>(pointer); }
  static void Lost(Id id, natsStatus status) {
    Mailbox::Get().Post({Letter::Kind::Lost, id, Nats().natsStatus_GetText(status)});
  }

  bool Check(natsStatus status) const {
    // Silent without a connection, where every queued call fails and the loss has been reported
    // once.
    if (status != NATS_OK && m_connection) Log::Warning("Message bus: {}", Nats().natsStatus_GetText(status));
    return status == NATS_OK;
  }

  Id m_id;
  natsConnection* m_connection = nullptr;
  std::map<Id, natsSubscription*> m_subscriptions;
};

class Worker {
 public:
  using Connections = std::map<Id, Connection>;
  using Job = std::function<void(Connections&)>;

  static Worker& Get() {
    static auto* const worker = new Worker;  // never freed: a client may belong to a static object
    return *worker;
  }

  void Post(Job job) {
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    m_posted.notify_one();
  }

 private:
  Worker() {
    // Also makes the library register its exit handler, which has to happen before ours is
    // registered below.
    Nats().nats_Open(-1);
    // Emptying m_thread at exit requests a stop and joins, so Run has closed its connections by
    // the time the library shuts down.
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    // Registered after the library's own exit handler, so it runs before it.
    std::atexit([] { Get().m_thread = {}; });
  }

  void Run(std::stop_token stop) {
    // Owned by this thread alone, so it needs no lock. Declared before the lock, it is destroyed
    // after the mutex is released.
    Connections connections;
    std::unique_lock lock(m_mutex);
    // After a stop request this still returns true while jobs are waiting, so work queued before
    // exit gets done.
    while (m_posted.wait(lock, stop, [this] { return !m_jobs.empty(); })) {
      const std::deque<Job> jobs = std::exchange(m_jobs, {});
      // Jobs may block for as long as a connection attempt takes; the main thread must be able to
      // post meanwhile.
      lock.unlock();
      for (const Job& job : jobs) job(connections);
      lock.lock();
    }
  }

  std::mutex m_mutex;
  std::condition_variable_any m_posted;
  std::deque<Job> m_jobs;
  std::jthread m_thread;
};

// The main thread's side.
Id g_lastId = 0;
// False once a session has asked for something since the last SettleBus. Starting out true, it
// lets a program that never uses the bus settle without starting the worker.
bool g_settled = true;

std::vector<std::shared_ptr<BusClient::Session>>& Sessions() {
  static auto* const sessions = new std::vector<std::shared_ptr<BusClient::Session>>;
  return *sessions;
}

void Ask(Worker::Job job) {
  g_settled = false;
  Worker::Get().Post(std::move(job));
}

void RequireValid(const std::string& subject) {
  if (!BusClient::IsValidSubject(subject)) throw DataError(fmt::format("invalid bus subject {:?}", subject));
}

}  // namespace

class BusClient::Session {
 public:
  Session(Options options, Callbacks callbacks) : m_options(std::move(options)), m_callbacks(std::move(callbacks)) {
    Connect();
  }

  SubscriptionId Subscribe(const std::string& subject, std::function<void(std::string)> received) {
    const Id id = ++g_lastId;
    // Recorded even when there is no connection at the moment; Connect subscribes everything in
    // this map.
    m_subscriptions[id] = {subject, std::move(received)};
    OnConnection([=](Connection& connection) { connection.Subscribe(id, subject); });
    return id;
  }

  void Unsubscribe(SubscriptionId id) {
    // Erased here at once, so messages already in the mailbox find no receiver and are dropped.
    if (m_subscriptions.erase(id) > 0) OnConnection([id](Connection& connection) { connection.Unsubscribe(id); });
  }

  void Publish(const std::string& subject, std::string payload) {
    if (state == State::Connected) {
      OnConnection([subject, payload = std::move(payload)](Connection& to) { to.Publish(subject, payload); });
    } else if (state == State::Connecting && m_unsent.size() < kMostUnsentMessages) {
      m_unsent.emplace_back(subject, std::move(payload));
    } else {
      Log::Warning("Message bus: not connected, dropped a message to {}", subject);
    }
  }

  void Close() {
    Disconnect();
    state = State::Closed;
    m_retryAt.reset();
    m_subscriptions.clear();
    m_callbacks = {};
  }

  void Read(Letter& letter) {
    if (letter.kind == Letter::Kind::Message) {
      const auto found = m_subscriptions.find(letter.about);
      // Calls a copy, because the receiver may unsubscribe itself and so destroy the stored
      // function while it runs.
      if (found != m_subscriptions.end()) std::function(found->second.received)(std::move(letter.text));
    } else if (letter.about == m_connection) {
      // Letters from an earlier attempt, such as the closing that Disconnect caused, carry an old
      // number and never get here.
      letter.kind == Letter::Kind::Connected ? OnConnected() : OnLost(letter.text);
    }
  }

  void RetryWhenDue() {
    if (!m_retryAt || transport::Now() < *m_retryAt) return;
    m_retryAt.reset();
    Connect();
  }

  State state = State::Connecting;

 private:
  struct Subscription {
    std::string subject;
    std::function<void(std::string)> received;
  };

  void Connect() {
    // Numbers start at 1, which leaves 0 free to mean no connection.
    m_connection = ++g_lastId;
    Ask([id = m_connection, options = m_options](Worker::Connections& all) { all.try_emplace(id, id, options); });
    // These jobs queue behind the connecting one, so the worker runs them when the attempt is
    // already decided.
    for (const auto& [id, subscription] : m_subscriptions) {
      OnConnection([id, subject = subscription.subject](Connection& connection) { connection.Subscribe(id, subject); });
    }
  }

  void Disconnect() {
    if (const Id id = std::exchange(m_connection, 0)) Ask([id](Worker::Connections& all) { all.erase(id); });
  }

  void OnConnection(std::function<void(Connection&)> job) {
    if (m_connection == 0) return;
    // The entry is sure to exist: Connect queued its creation earlier, and Disconnect clears
    // m_connection before it queues the removal.
    Ask([id = m_connection, job = std::move(job)](Worker::Connections& all) { job(all.at(id)); });
  }

  void OnConnected() {
    state = State::Connected;
    m_attemptsLeft = m_options.reconnectAttempts;
    // The state is already Connected, so Publish sends these instead of storing them again, and
    // they go ahead of anything the callback publishes.
    for (auto& [subject, payload] : std::exchange(m_unsent, {})) Publish(subject, std::move(payload));
    if (const auto connected = m_callbacks.connected) connected();
  }

  void OnLost(const std::string& reason) {
    // With 3 attempts allowed, a lost connection is retried three times, and the next failure
    // gives up.
    if (m_attemptsLeft-- > 0) {
      Disconnect();
      state = State::Connecting;
      m_retryAt = transport::Now() + m_options.reconnectWait;
      return;
    }
    // Copied first because Close clears the callbacks. Called last, it finds the session closed.
    const auto gaveUp = m_callbacks.gaveUp;
    Close();
    if (gaveUp) gaveUp(reason);
  }

  Options m_options;
  Callbacks m_callbacks;
  Id m_connection = 0;  // none between attempts
  // Filled only on connecting, so a first connection that fails is not retried.
  int m_attemptsLeft = 0;
  std::optional<std::chrono::duration<double>> m_retryAt;
  std::map<Id, Subscription> m_subscriptions;
  std::vector<std::pair<std::string, std::string>> m_unsent;
};

BusClient::BusClient(Options options, Callbacks callbacks)
    : m_session(std::make_shared<Session>(std::move(options), std::move(callbacks))) {
  transport::StartPumping();
  Sessions().push_back(m_session);
}

BusClient::~BusClient() {
  m_session->Close();
  // DeliverBusMessages may still hold the session if a callback destroyed its client; once closed,
  // it ignores further letters.
  std::erase(Sessions(), m_session);
}

BusClient::State BusClient::GetState() const { return m_session->state; }

bool BusClient::IsValidSubject(std::string_view subject) {
  // A longer line makes the server drop the connection.
  constexpr size_t kLongestSubject = 1024;
  const auto isName = [](const std::string& token) { return !token.empty() && token != "*" && token != ">"; };
  // Wildcards are refused only as whole names: "game.*" fails and "game.x*" passes. Spaces and
  // control characters would break up the protocol's text line. Bytes above 127 are let through.
  return subject.size() <= kLongestSubject && std::ranges::all_of(Split(subject, '.'), isName) &&
         std::ranges::none_of(subject, [](unsigned char c) { return c <= ' ' || c == 127; });
}

BusClient::SubscriptionId BusClient::Subscribe(const std::string& subject, std::function<void(std::string)> received) {
  RequireValid(subject);
  return m_session->Subscribe(subject, std::move(received));
}

void BusClient::Publish(const std::string& subject, std::string payload) {
  RequireValid(subject);
  m_session->Publish(subject, std::move(payload));
}

void BusClient::Unsubscribe(SubscriptionId id) { m_session->Unsubscribe(id); }

void transport::SettleBus() {
  if (std::exchange(g_settled, true)) return;
  // Shared because a std::function must be copyable and a promise is not.
  const auto done = std::make_shared<std::promise<void>>();
  const std::future<void> finished = done->get_future();
  Worker::Get().Post([done](Worker::Connections& all) {
    // The first round brings every message to the server, the second to its subscribers.
    for (int round = 0; round < 2; ++round) {
      // A message from connection 2 to connection 1 reaches the server only after 1 has had its
      // first turn, so 1 collects it in the second round.
      for (auto& [id, connection] : all) connection.RoundTrip();
    }
    done->set_value();
  });
  finished.wait();
}

void transport::DeliverBusMessages() {
  for (Letter& letter : Mailbox::Get().Take()) {
    // Goes through a copy of the list, since a callback may create or destroy clients. Numbers are
    // unique across sessions, so at most one of them acts on a letter.
    for (const auto& session : std::vector(Sessions())) Guarded("message bus", [&] { session->Read(letter); });
  }
  // Retrying only queues jobs and runs no callbacks, so the list itself can be walked here.
  for (const auto& session : Sessions()) session->RetryWhenDue();
}

}  // namespace quellin
