/*
 * Starts the client as a child whose output runs into a pipe, and follows it by polling.
 * `HasEnded`, `HasPrinted` and `Kill` drain the pipe into `m_printed`, from which the output and
 * the errors are then taken, so poll before asking for those. If polling stops, the pipe can fill,
 * and the child then blocks in its next write.
 */
#include "tests/support/client_process.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "tests/support/no_room_for_files.h"

namespace quellin {
namespace {

namespace fs = std::filesystem;

}  // namespace

ClientProcess::ClientProcess(const fs::path& deployment, const fs::path& data, Denied denied, int frames) {
  int ends[2];
  // Both ends close when the client is executed; the copies that `dup2` makes do not carry the
  // flag, so its output stays connected.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const std::string program = BesideProgram("quellin");
  m_id = fork();
  if (m_id == 0) {
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    std::optional<NoRoomForFiles> full;  // until the client takes its place
    if (denied == Denied::Room) full.emplace();
    setenv("QUELLIN_DATA", data.c_str(), 1);
    setenv("QUELLIN_FRAMES", std::to_string(frames).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // What the program leaks at its end is for the other tests, which know the libraries' own.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    execl(program.c_str(), program.c_str(), "--deployment", deployment.c_str(), nullptr);
    _exit(127);
  }
  close(ends[1]);
  m_output = ends[0];
  fcntl(m_output, F_SETFL, O_NONBLOCK);
}

ClientProcess::~ClientProcess() {
  if (!m_ended) Kill();
  close(m_output);
}

bool ClientProcess::HasEnded() {
  Read();
  // Reaped once only: after that the id no longer belongs to this child and may be given to
  // another process.
  if (!m_ended && waitpid(m_id, &m_status, WNOHANG) == m_id) m_ended = true;
  if (!m_ended && m_quitsAtTitle && !m_askedToQuit && Contains(m_printed, kTitleShown)) {
    // The window library takes this signal for the window's closing.
    kill(m_id, SIGTERM);
    m_askedToQuit = true;
  }
  // What was written between the first read and the end is still in the pipe.
  if (m_ended) Read();
  return m_ended;
}

bool ClientProcess::HasPrinted(std::string_view part) {
  Read();
  return Contains(m_printed, part);
}

void ClientProcess::Kill() {
  kill(m_id, SIGKILL);
  waitpid(m_id, &m_status, 0);
  m_ended = true;
  Read();
}

bool ClientProcess::EndedWell() const { return m_ended && WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0; }

std::vector<std::string> ClientProcess::Errors() const {
  std::vector<std::string> errors;
  for (const std::string& line : Split(m_printed, '\n')) {
    if (line.starts_with("error: ") || Contains(line, "Sanitizer") || Contains(line, "damaged")) errors.push_back(line);
  }
  return errors;
}

void ClientProcess::Read() {
  char block[4096];
  // Stops at 0, once no writer is left, and at -1, when the pipe is empty for now.
  for (ssize_t count; (count = read(m_output, block, sizeof block)) > 0;) m_printed.append(block, count);
}

// The number's parse skips the blanks before the digits and stops at the unit: 123456 kB gives
// 126418944 bytes.
size_t ResidentBytes(const std::string& process) {
  for (const std::string& line : Split(ReadFile("/proc/" + process + "/status"), '\n')) {
    // In kibibytes: "VmRSS:    123456 kB".
    if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) * 1024;
  }
  throw std::runtime_error("no resident size for process " + process);
}

}  // namespace quellin
