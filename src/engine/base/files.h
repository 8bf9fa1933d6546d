#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Failures throw std::filesystem::filesystem_error, which names the file.
namespace quellin {

std::string ReadFile(const std::filesystem::path& path);
// Nothing when there is no such file; a file that is there and cannot be read still throws.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& path);

// Replaces the file in one step, readable by its owner alone, and makes missing folders. Whenever the process or the
// machine stops, the file holds either its old bytes or the new ones.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same without waiting for the disk, for a file that is made again when it is missing: once the machine stops,
// the file may hold its old bytes, the new ones, or be gone.
void WriteCacheFile(const std::filesystem::path& path, std::string_view bytes);
// Removes from the folder the drafts that the two writes above leave when the process stops before their rename, of
// the files whose names end in one of `kinds`, such as ".pack". A draft that another process is still writing (its
// lock is held), or that was written to within the last minute, is kept; where the file system gives no locks, so is
// one written to within the last day and a half.
void RemoveLeftDrafts(const std::filesystem::path& folder, std::initializer_list<std::string_view> kinds);

// A file in the folder of the running program, where the programs' helpers and modules are built.
std::filesystem::path BesideProgram(std::string_view name);

// Makes the folder and its missing parents, open to their owner alone.
void MakePrivateFolder(const std::filesystem::path& folder);

// `folder` / `name` for a name that came from outside; nothing when it is empty, absolute or would leave the folder.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder, std::string_view name);

// Where the player's settings, logs and downloads live; made on demand. It is the first of: the folder given to
// SetDataFolder, $QUELLIN_DATA, $XDG_DATA_HOME/quellin, ~/.local/share/quellin.
std::filesystem::path DataFolder();
// An empty path removes the override.
void SetDataFolder(std::filesystem::path folder);

// A new empty folder that is removed, with its contents, at the end of the scope.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace quellin
