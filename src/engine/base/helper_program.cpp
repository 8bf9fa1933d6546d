#include "engine/base/helper_program.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"

extern char** environ;

namespace quellin {
namespace {

// Each question and answer goes as its length in bytes, then the bytes.
using Length = uint64_t;
// Beyond any question or answer that a helper has reason to send, such as the pixels of the largest picture: a
// longer length is garbage from a helper gone wrong, not a size to make room for.
constexpr Length kLongest = Length{1} << 29;

bool Send(int socket, const void* data, size_t size) {
  for (const char* at = static_cast<const char*>(data); size > 0;) {
    // Without a signal when the other side has gone: that is an answer that does not come.
    const ssize_t sent = send(socket, at, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    at += sent;
    size -= size_t(sent);
  }
  return true;
}

bool Receive(int socket, void* data, size_t size) {
  for (char* at = static_cast<char*>(data); size > 0;) {
    const ssize_t received = recv(socket, at, size, 0);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) return false;
    at += received;
    size -= size_t(received);
  }
  return true;
}

bool SendMessage(int socket, std::string_view message) {
  const Length length = message.size();
  return Send(socket, &length, sizeof length) && Send(socket, message.data(), message.size());
}

bool ReceiveMessage(int socket, std::string& message) {
  Length length = 0;
  if (!Receive(socket, &length, sizeof length) || length > kLongest) return false;
  message.resize(length);
  return Receive(socket, message.data(), message.size());
}

}  // namespace

HelperProgram::HelperProgram(std::string name) : m_name(std::move(name)) {}

HelperProgram::~HelperProgram() { Stop(); }

std::string HelperProgram::Ask(std::string_view question) {
  const std::lock_guard lock(m_asking);
  std::string answer;
  // A helper that was idle may have ended just as the question went: a new one gets it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (m_socket < 0) Start();
    if (TryAsk(question, answer)) return answer;
    Stop();
  }
  throw std::runtime_error(m_name + " ended without answering");
}

bool HelperProgram::TryAsk(std::string_view question, std::string& answer) {
  return SendMessage(m_socket, question) && ReceiveMessage(m_socket, answer);
}

void HelperProgram::Start() {
  const std::string program = BesideProgram(m_name);
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(errno));
  }
  // The helper's end becomes its standard input, which it reads its questions from and writes its answers to. It keeps
  // no other file of this process open, such as a listening socket that would outlive it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t process = -1;
  const int failed = posix_spawn(&process, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
  }
  m_socket = ends[0];
  // Collected as soon as it ends, so that no finished helper lingers in the process table while this one is idle.
  std::thread([process] {
    while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

void HelperProgram::Stop() {
  if (m_socket < 0) return;
  // A helper that still waits for its next question ends when its input closes.
  close(m_socket);
  m_socket = -1;
}

void HelperProgram::Serve(const std::function<std::string(std::string_view question)>& answer,
                          std::chrono::milliseconds idle) {
  for (std::string question;;) {
    pollfd waiting{.fd = STDIN_FILENO, .events = POLLIN};
    const int ready = poll(&waiting, 1, int(idle.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !ReceiveMessage(STDIN_FILENO, question)) return;
    if (!SendMessage(STDIN_FILENO, answer(question))) return;
  }
}

}  // namespace quellin
