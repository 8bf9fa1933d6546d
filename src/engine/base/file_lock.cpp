#include "engine/base/file_lock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quellin {

std::optional<FileLock> FileLock::TryTake(const std::filesystem::path& file) {
  // An open file description of its own, so that a second lock in this process is refused as another process's is.
  const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    close(descriptor);
    if (failure == EWOULDBLOCK) return std::nullopt;
    throw std::system_error(failure, std::generic_category(), "cannot lock " + file.string());
  }
  return FileLock(descriptor);
}

FileLock::FileLock(FileLock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (m_descriptor >= 0) close(m_descriptor);
    m_descriptor = std::exchange(other.m_descriptor, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_descriptor >= 0) close(m_descriptor);
}

}  // namespace quellin
