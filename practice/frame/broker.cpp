#include "practice/frame/broker.h"

#include <csignal>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/transport/url.h"

namespace quellin::practice {
namespace {

using namespace std::chrono_literals;

std::string FindProgram() {
  const char* path = std::getenv("PATH");
  // Debian installs it where a user's path does not look.
  for (const std::string& folder : Split(fmt::format("{}:/usr/sbin", path ? path : ""), ':', EmptyParts::Drop)) {
    if (std::string program = folder + "/nats-server"; access(program.c_str(), X_OK) == 0) return program;
  }
  throw std::runtime_error("nats-server is not installed");
}

pid_t Launch(const std::string& program, const std::filesystem::path& settings) {
  const pid_t child = fork();
  if (child < 0) throw std::system_error(errno, std::generic_category(), program);
  if (child > 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  close_range(STDERR_FILENO + 1, ~0U, 0);
  execl(program.c_str(), program.c_str(), "--config", settings.c_str(), nullptr);
  _exit(EXIT_FAILURE);
}

}  // namespace

Broker::Broker(const std::string& address, const std::string& token, const std::filesystem::path& folder)
    : m_url(fmt::format("nats://{}:{}", address, kPort)) {
  if (!IsLoopback(address)) throw std::runtime_error(address + " is not a loopback address");
  const std::filesystem::path settings = folder / "broker.conf";
  const std::filesystem::path log = folder / "broker.log";
  // In a private file, the token is not on show in the list of processes.
  WriteFileAtomically(settings, fmt::format("host: {:?}\nport: {}\nlog_file: {:?}\nauthorization {{ token: {:?} }}\n",
                                            address, kPort, log.string(), token));
  std::filesystem::remove(log);

  m_process = Launch(FindProgram(), settings);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!Contains(ReadFileIfPresent(log).value_or(""), "Server is ready")) {
    if (waitpid(m_process, nullptr, WNOHANG) != 0) m_process = 0;
    if (m_process == 0 || std::chrono::steady_clock::now() > deadline) {
      Stop();
      throw std::runtime_error(fmt::format("nats-server did not start on {}; see {}", m_url, log.string()));
    }
    std::this_thread::sleep_for(2ms);
  }
}

Broker::~Broker() { Stop(); }

void Broker::Stop() {
  if (m_process == 0) return;
  kill(m_process, SIGKILL);  // it keeps nothing that needs saving
  waitpid(std::exchange(m_process, 0), nullptr, 0);
}

}  // namespace quellin::practice
