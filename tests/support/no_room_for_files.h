#pragma once

#include <csignal>

#include <sys/resource.h>

namespace quellin {

// Every file that this process writes is full at once, as on a disk with no room, until the end of the scope: a
// write fails with "File too large" instead of raising the signal that would end the process.
class NoRoomForFiles {
 public:
  NoRoomForFiles() : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &m_limit);
    const rlimit none{0, m_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoRoomForFiles() {
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_signal);
  }
  NoRoomForFiles(const NoRoomForFiles&) = delete;
  NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

 private:
  void (*m_signal)(int);
  rlimit m_limit{};
};

}  // namespace quellin
