/*
 * Runs HTTP transfers on one libcurl multi handle that is polled and never waited for. A new
 * transfer configures its easy handle and joins `underWay`; MoveHttpTransfers lets libcurl work
 * and passes each finished handle to Complete, which settles the result. Success, failure, abort
 * and timeout all go through End, which only queues the state. DeliverHttpReplies runs the
 * callbacks later, so none runs inside the constructor, Abort or libcurl. The shared lists hold
 * raw or weak pointers and keep no transfer alive.
 */
#include "engine/transport/http_client.h"

#include <array>
#include <fstream>

#include <openssl/x509.h>

#include "engine/base/log.h"
#include "engine/transport/internal/curl.h"
#include "engine/transport/internal/pump.h"
#include "engine/transport/url.h"

namespace quellin {
namespace {

using transport::Curl;

using Result = HttpReply::Result;

// Every transfer of the process, and the connections and TLS sessions that they share.
struct Transfers {
  static Transfers& Get() {
    static auto* const transfers = new Transfers;  // never freed: a transfer may belong to a static object
    return *transfers;
  }

  // Member initializers run before this body, so `sessions` exists by now. No lock functions are
  // set, so the transfers have to stay on one thread.
  Transfers() { Curl().share_setopt(sessions, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION); }

  CURLM* const multi = Curl().multi_init();
  CURLSH* const sessions = Curl().share_init();
  // Raw pointers: a state takes itself out in Detach, at the latest from its destructor.
  std::vector<HttpTransfer::State*> underWay;
  std::vector<std::weak_ptr<HttpTransfer::State>> ended;
};

}  // namespace

struct HttpTransfer::State : std::enable_shared_from_this<State> {
  // Leaves the multi handle before the members, the easy handle among them, are freed.
  ~State() {
    Detach();
    DiscardPartialFile();
  }

  template <class T>
  void Set(CURLoption option, T value) {
    Curl().easy_setopt(easy.get(), option, value);
  }

  void Start() {
    // A failure in here ends a transfer that never joined `underWay`. It is still queued, so the
    // caller hears of it through the callback as usual.
    if (!request.saveTo.empty() && !OpenPartialFile()) return End(Result::DataProcessingError, "Cannot write the file");
    SetConnection();
    if (!SetHeaders()) return End(Result::ConnectionError, "A header holds a line break");
    SetBody();
    Set(CURLOPT_ERRORBUFFER, errorText.data());
    Set(CURLOPT_WRITEDATA, this);
    // libcurl takes any returned count other than `size` as a failed write and stops with
    // CURLE_WRITE_ERROR, which Complete looks for.
    Set(
        CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t size, void* self) {
          return static_cast<State*>(self)->Keep({bytes, size}) ? size : 0;
        });
    // The deadline is not given to libcurl; DeliverHttpReplies compares it with the engine's
    // clock.
    if (request.timeout) deadline = transport::Now() + *request.timeout;
    Curl().multi_add_handle(Transfers::Get().multi, easy.get());
    Transfers::Get().underWay.push_back(this);
  }

  void SetConnection() {
    const Url url = Url::Parse(request.url).value_or(Url{});
    Set(CURLOPT_URL, request.url.c_str());
    // Binds redirections too: a request that starts on https cannot be sent on to plain http.
    Set(CURLOPT_PROTOCOLS_STR, url.scheme == "https" ? "https" : "http,https");
    Set(CURLOPT_SHARE, Transfers::Get().sessions);
    // Keeps libcurl from using signals, which would affect the whole process.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // an abort does not wait for a name lookup
    Set(CURLOPT_TCP_KEEPALIVE, 1L);
    Set(CURLOPT_BUFFERSIZE, 128L << 10);
    if (IsLoopback(url.host)) Set(CURLOPT_PROXY, "");

    // The folder is read one certificate at a time; parsing the whole bundle would cost several frames.
    const std::filesystem::path& authorities = transport::TrustedAuthorities();
    // One source of trust is set and the other is null, which clears the default built into
    // libcurl.
    Set(CURLOPT_CAINFO, authorities.empty() ? nullptr : authorities.c_str());
    Set(CURLOPT_CAPATH, authorities.empty() ? X509_get_default_cert_dir() : nullptr);
  }

  bool SetHeaders() {
    request.headers.emplace_back("Expect", "");  // else an upload first waits for the server's go-ahead
    for (const auto& [name, value] : request.headers) {
      const std::string line = name + ": " + value;
      // A line break inside a value would start another header.
      if (line.find_first_of("\r\n") != line.npos) return false;
      // Append returns the same head once the list has one. Without the release, `reset` would
      // free the very list it is given.
      headers.reset(Curl().slist_append(headers.release(), line.c_str()));
    }
    Set(CURLOPT_HTTPHEADER, headers.get());
    return true;
  }

  void SetBody() {
    // A GET returns early, so its `body` and `form` are not sent.
    if (request.method == "GET") {
      Set(CURLOPT_FOLLOWLOCATION, 1L);
      Set(CURLOPT_MAXREDIRS, 10L);
      return;
    }
    // Changes only the method's name; the options set below decide how the body is sent.
    Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());

    // The library sends a request again when a kept connection dies unanswered. That could place a bet twice.
    Set(CURLOPT_PREREQDATA, this);
    // Called each time a request is about to go out. The first call makes `attempts` 1 and passes;
    // a resend makes it 2 and is aborted, which Complete then reports as a lost connection.
    Set(
        CURLOPT_PREREQFUNCTION, +[](void* self, char*, char*, int, int) {
          return ++static_cast<State*>(self)->attempts > 1 ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
        });

    if (request.form.empty()) {
      // The explicit size lets the body hold zero bytes. libcurl does not copy the body, so
      // `request.body` must stay unchanged until the transfer ends.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
      return;
    }
    form.reset(Curl().mime_init(easy.get()));
    for (const FormField& field : request.form) {
      curl_mimepart* part = Curl().mime_addpart(form.get());
      Curl().mime_name(part, field.name.c_str());
      Curl().mime_data(part, field.bytes.data(), field.bytes.size());
      if (!field.fileName.empty()) Curl().mime_filename(part, field.fileName.c_str());
      if (!field.contentType.empty()) Curl().mime_type(part, field.contentType.c_str());
    }
    Set(CURLOPT_MIMEPOST, form.get());
  }

  bool OpenPartialFile() {
    static int serial = 0;  // two downloads of one file must not share their partial file
    std::error_code ignored;
    std::filesystem::create_directories(request.saveTo.parent_path(), ignored);
    // Lies beside its target, so the rename stays within one folder. The first download of the
    // process, to `a.bin`, writes `a.bin.1.partial`.
    partialPath = fmt::format("{}.{}.partial", request.saveTo.string(), ++serial);
    file.open(partialPath, std::ios::binary);
    return file.is_open();
  }

  bool KeepPartialFile() {
    // Closing flushes what is buffered, so a full disk shows in the stream's state before the
    // rename.
    file.close();
    std::error_code error;
    if (file) std::filesystem::rename(partialPath, request.saveTo, error);
    return file && !error;
  }

  void DiscardPartialFile() {
    std::error_code ignored;
    // Emptying the path makes a second call, as from the destructor after End, do nothing. After a
    // successful rename there is no file left to remove, and that error is ignored.
    if (!partialPath.empty()) std::filesystem::remove(std::exchange(partialPath, {}), ignored);
  }

  bool Keep(std::string_view bytes) {
    received += std::ssize(bytes);
    if (file.is_open()) return file.write(bytes.data(), std::ssize(bytes)).good();
    // The limit counts the whole body: with a limit of 10 and 8 bytes kept, 2 more fit and 3 are
    // refused. Replies saved to a file are not limited.
    if (reply.body.size() + bytes.size() > request.sizeLimit) return false;
    reply.body += bytes;
    return true;
  }

  void Complete(CURLcode code) {
    long status = 0;
    Curl().easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    // Comes before the look at `code`, which for a refused resend would only tell of an aborted
    // callback.
    if (attempts > 1) return End(Result::ConnectionError, "The connection closed without a reply");
    if (code == CURLE_WRITE_ERROR) return End(Result::DataProcessingError, "The reply is too large to keep");
    if (code != CURLE_OK)
      return End(Result::ConnectionError, errorText[0] ? errorText.data() : Curl().easy_strerror(code));
    // Integer division keeps the first digit: 204 gives 2 and passes, 304 gives 3 and fails. As
    // the file is renamed only after this, an error page never replaces a saved file.
    if (status / 100 != 2) return End(Result::ProtocolError, fmt::format("HTTP status {}", status));
    if (file.is_open() && !KeepPartialFile()) return End(Result::DataProcessingError, "Cannot write the file");
    End(Result::Success, {});
  }

  void End(Result result, std::string error) {
    // The first outcome stands: an Abort after completion changes nothing.
    if (std::exchange(ended, true)) return;
    Detach();
    DiscardPartialFile();
    reply.result = result;
    reply.error = std::move(error);
    Transfers::Get().ended.push_back(weak_from_this());
  }

  void Detach() {
    // Only a handle that was still listed is removed, so repeated calls do no harm. libcurl
    // forbids removal from within its callbacks; the ones here just return a code.
    if (std::erase(Transfers::Get().underWay, this) > 0) Curl().multi_remove_handle(Transfers::Get().multi, easy.get());
  }

  HttpRequest request;
  HttpReply reply;
  std::function<void(const HttpReply&)> finished;
  std::optional<std::chrono::duration<double>> deadline;
  std::filesystem::path partialPath;
  std::ofstream file;
  int64_t received = 0;
  int attempts = 0;
  bool ended = false;
  // Set at delivery, later than `ended`, so IsDone stays false between the two.
  bool delivered = false;
  std::array<char, CURL_ERROR_SIZE> errorText{};
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, Curl().slist_free_all};
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form{nullptr, Curl().mime_free};
  // Declared last and so destroyed first, while the headers, form and error buffer it points to
  // still exist.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{Curl().easy_init(), Curl().easy_cleanup};
};

HttpTransfer::HttpTransfer(HttpRequest request, std::function<void(const HttpReply&)> finished)
    : m_state(std::make_shared<State>()) {
  m_state->request = std::move(request);
  m_state->finished = std::move(finished);
  transport::StartPumping();
  m_state->Start();
}

HttpTransfer::~HttpTransfer() = default;
HttpTransfer::HttpTransfer(HttpTransfer&&) noexcept = default;
// Drops the state held before, which abandons that request. The source is left without a state and
// may then only be destroyed or assigned to.
HttpTransfer& HttpTransfer::operator=(HttpTransfer&&) noexcept = default;

void HttpTransfer::Abort() { m_state->End(Result::ConnectionError, "Request aborted"); }
bool HttpTransfer::IsDone() const { return m_state->delivered; }
const HttpReply& HttpTransfer::Reply() const { return m_state->reply; }
int64_t HttpTransfer::BytesReceived() const { return m_state->received; }

float HttpTransfer::Progress() const {
  if (IsDone() && Reply().Succeeded()) return 1;
  curl_off_t size = 0;
  Curl().easy_getinfo(m_state->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
  // An unknown size is reported as -1 and gives 0. With 256 of 1024 bytes received the result is
  // 0.25.
  return size > 0 ? std::min(1.0f, static_cast<float>(m_state->received) / static_cast<float>(size)) : 0;
}

void transport::MoveHttpTransfers() {
  Transfers& all = Transfers::Get();
  if (all.underWay.empty()) return;
  int count = 0;
  Curl().multi_perform(all.multi, &count);
  while (const CURLMsg* message = Curl().multi_info_read(all.multi, &count)) {
    const auto state = std::ranges::find(all.underWay, message->easy_handle, [](auto* s) { return s->easy.get(); });
    // Complete removes the handle, which invalidates `message`; the result is passed by value
    // beforehand.
    if (state != all.underWay.end()) (*state)->Complete(message->data.result);
  }
}

size_t transport::HttpTransfersUnderWay() { return Transfers::Get().underWay.size(); }

void transport::DeliverHttpReplies() {
  // Iterates over a copy, because End erases from `underWay`.
  for (HttpTransfer::State* state : std::vector(Transfers::Get().underWay)) {
    if (state->deadline && Now() >= *state->deadline) state->End(Result::ConnectionError, "Request timeout");
  }
  // The queue is taken whole, so transfers that end during a callback wait for the next call.
  for (const auto& ended : std::exchange(Transfers::Get().ended, {})) {
    const auto state = ended.lock();  // the callback may destroy its own transfer
    if (!state) continue;
    // Set before the callback, which can then rely on IsDone.
    state->delivered = true;
    if (const auto finished = std::exchange(state->finished, {}))
      Guarded("HTTP reply", [&] { finished(state->reply); });
  }
}

}  // namespace quellin
