#include "engine/base/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/strings.h"

namespace quellin {
namespace {

namespace fs = std::filesystem;

fs::path& DataFolderOverride() {
  static fs::path folder;
  return folder;
}

[[noreturn]] void Fail(const char* action, const fs::path& path, int error = errno) {
  throw fs::filesystem_error(action, path, std::error_code(error, std::generic_category()));
}

class Descriptor {
 public:
  explicit Descriptor(int number) : m_number(number) {}
  ~Descriptor() {
    if (IsOpen()) close(m_number);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool IsOpen() const { return m_number >= 0; }
  int Number() const { return m_number; }

 private:
  int m_number;
};

bool WriteAll(const Descriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file.Number(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path ChooseDataFolder() {
  if (!DataFolderOverride().empty()) return DataFolderOverride();
  if (fs::path chosen = FromEnvironment("QUELLIN_DATA"); !chosen.empty()) return chosen;
  if (const fs::path shared = FromEnvironment("XDG_DATA_HOME"); shared.is_absolute()) return shared / "quellin";
  return FromEnvironment("HOME") / ".local/share/quellin";
}

constexpr std::string_view kDraftEnding = ".XXXXXX";

// Writes a draft beside the file and renames it over the file. `lasting` waits until the disk holds both. The draft
// stays locked while it is written, so that another process's sweep of the folder leaves it, however long it takes.
void Replace(const fs::path& path, std::string_view bytes, bool lasting) {
  const fs::path folder = fs::absolute(path).parent_path();
  MakePrivateFolder(folder);
  std::string draft = path.string() + std::string(kDraftEnding);
  const Descriptor file(mkostemp(draft.data(), O_CLOEXEC));
  if (!file.IsOpen()) Fail("cannot write", path);
  // Where the folder's file system has no locks, the sweep keeps to the draft's age alone.
  flock(file.Number(), LOCK_EX | LOCK_NB);
  if (!WriteAll(file, bytes) || (lasting && fsync(file.Number()) != 0) || rename(draft.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(draft.c_str());
    Fail("cannot write", path, error);
  }
  if (!lasting) return;
  // Makes the new name last. Not every file system can, and the old bytes are whole either way.
  const Descriptor entries(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (entries.IsOpen()) fsync(entries.Number());
}

}  // namespace

std::string ReadFile(const fs::path& path) {
  auto bytes = ReadFileIfPresent(path);
  if (!bytes) Fail("cannot read", path, ENOENT);
  return std::move(*bytes);
}

std::optional<std::string> ReadFileIfPresent(const fs::path& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Fail("cannot read", path);
  }
  std::string bytes;
  if (struct stat status{}; fstat(file.Number(), &status) == 0 && S_ISREG(status.st_mode))
    bytes.reserve(status.st_size);
  char block[1 << 16];
  while (const ssize_t count = read(file.Number(), block, sizeof block)) {
    if (count < 0 && errno != EINTR) Fail("cannot read", path);
    if (count > 0) bytes.append(block, count);
  }
  return bytes;
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) { Replace(path, bytes, true); }

void WriteCacheFile(const fs::path& path, std::string_view bytes) { Replace(path, bytes, false); }

void RemoveLeftDrafts(const fs::path& folder, std::initializer_list<std::string_view> kinds) {
  // A writer takes its draft's lock right after making it, so only a draft this young can be unlocked and in use.
  constexpr auto kStillWriting = std::chrono::minutes(1);
  // Where the file system gives no locks, nothing tells a draft in use from one left over but its time, which a write
  // held up by a slow disk or network leaves minutes behind, as does a file server whose clock is not ours: a draft
  // is taken for left over only once it is older than any write could be.
  constexpr auto kStillWritingWithoutLocks = std::chrono::hours(36);
  const auto now = fs::file_time_type::clock::now();
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const fs::directory_entry& file = *entry;
    // A draft is the name of a file of one of those kinds, and a dot with six letters or digits after it.
    const std::string name = file.path().filename();
    if (name.size() <= kDraftEnding.size()) continue;
    const std::string_view named(name.data(), name.size() - kDraftEnding.size());
    const std::string_view ending = std::string_view(name).substr(named.size());
    const bool draft =
        ending[0] == '.' && std::ranges::any_of(kinds, [&](std::string_view kind) { return named.ends_with(kind); }) &&
        std::ranges::all_of(ending.substr(1), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    // The writes make their drafts as plain files; a link of that name is not one, nor is what it points at.
    std::error_code unreadable;
    if (!draft || !fs::is_regular_file(file.symlink_status(unreadable))) continue;
    const auto written = file.last_write_time(unreadable);
    if (unreadable || now - written < kStillWriting) continue;
    // A writer holds its draft's lock until the rename; the lock is kept while the draft goes. A file system without
    // locks refuses both.
    const Descriptor left(open(file.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!left.IsOpen()) continue;
    const bool locked = flock(left.Number(), LOCK_EX | LOCK_NB) == 0;
    if (!locked && (errno == EWOULDBLOCK || errno == EINTR || now - written < kStillWritingWithoutLocks)) continue;
    fs::remove(file.path(), unreadable);
  }
}

fs::path BesideProgram(std::string_view name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

void MakePrivateFolder(const fs::path& folder) {
  if (folder.empty() || fs::is_directory(folder)) return;
  MakePrivateFolder(folder.parent_path());
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("cannot make the folder", folder);
}

std::optional<fs::path> PathInside(const fs::path& folder, std::string_view name) {
  const fs::path relative = fs::path(name).lexically_normal();
  const bool escapes = relative.empty() || relative.is_absolute() || relative == "." || *relative.begin() == "..";
  if (escapes || Contains(name, {"\0", 1})) return std::nullopt;
  return folder / relative;
}

fs::path DataFolder() {
  fs::path folder = ChooseDataFolder();
  MakePrivateFolder(folder);
  return folder;
}

void SetDataFolder(fs::path folder) { DataFolderOverride() = std::move(folder); }

TemporaryFolder::TemporaryFolder() {
  std::string name = fs::temp_directory_path() / "quellin-XXXXXX";
  if (!mkdtemp(name.data())) Fail("cannot make the folder", name);
  m_path = name;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

}  // namespace quellin
