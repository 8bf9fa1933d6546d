#pragma once

#include <filesystem>
#include <optional>

namespace quellin {

// A lock held on a file against every other process, and every other `FileLock` of this one, that asks for it. It
// goes when the holder is destroyed, or with the process however it ends, so a killed holder leaves nothing behind.
class FileLock {
 public:
  // Makes the file if it is missing. Nothing when another holds the lock; throws std::system_error when the file
  // cannot be opened.
  static std::optional<FileLock> TryTake(const std::filesystem::path& file);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  ~FileLock();

 private:
  explicit FileLock(int descriptor) : m_descriptor(descriptor) {}

  int m_descriptor = -1;
};

}  // namespace quellin
