#include "engine/base/files.h"

#include <chrono>
#include <csignal>
#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace quellin {
namespace {

namespace fs = std::filesystem;

// A write held up in the signal of the file size limit, and what a sweep of its folder left meanwhile.
fs::path g_heldUp;
int g_draftsSeen = 0, g_draftsKept = 0;

void SweepWhileHeldUp(int) {
  // Old enough that only the draft's lock keeps it.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const fs::directory_entry& file : fs::directory_iterator(g_heldUp)) {
    fs::last_write_time(file.path(), old);
    ++g_draftsSeen;
  }
  RemoveLeftDrafts(g_heldUp, {".pack"});
  g_draftsKept = int(std::distance(fs::directory_iterator(g_heldUp), {}));
}

int OpenDescriptors() { return int(std::distance(fs::directory_iterator("/proc/self/fd"), {})); }

TEST(Files, WritesAreOwnerOnlyAndLeaveNoDraft) {
  const TemporaryFolder folder;
  const fs::path file = folder.Path() / "a/b/file";
  EXPECT_FALSE(ReadFileIfPresent(file));
  EXPECT_THROW(ReadFile(file), fs::filesystem_error);
  WriteFileAtomically(file, std::string(200'000, 'x'));
  WriteFileAtomically(file, {"a\0b", 3});
  EXPECT_THROW(WriteFileAtomically(file.parent_path(), "over a folder"), fs::filesystem_error);

  EXPECT_EQ(ReadFile(file), std::string("a\0b", 3));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(file.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.Path()), {}), 3);
}

// However long a write takes, the sweep leaves its draft; the write that then fails leaves neither the draft nor its
// descriptor, and with it its lock.
TEST(FilesDeathTest, TheSweepLeavesADraftStillBeingWritten) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto write = [] {
    const TemporaryFolder folder;
    g_heldUp = folder.Path();
    std::signal(SIGXFSZ, SweepWhileHeldUp);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::exit(99);
    const int open = OpenDescriptors();
    try {
      WriteCacheFile(folder.Path() / "world.pack", std::string(10'000, 'x'));
      std::exit(100);
    } catch (const fs::filesystem_error&) {
    }
    if (g_draftsSeen != 1) std::exit(101);
    if (g_draftsKept != 1) std::exit(102);
    if (!fs::is_empty(folder.Path())) std::exit(103);
    std::exit(OpenDescriptors() == open ? 0 : 104);
  };
  EXPECT_EXIT(write(), testing::ExitedWithCode(0), "")
      << "100: the write did not fail; 101: no draft while it was held up; 102: the sweep removed it; 103: it was "
         "left after the failure; 104: its descriptor was left open";
}

TEST(Files, AnOutsideNameCannotLeaveItsFolder) {
  EXPECT_EQ(PathInside("/cache", "a/../b/c"), "/cache/b/c");
  for (const char* name : {"", ".", "..", "a/..", "a/../../x", "/etc/x"})
    EXPECT_FALSE(PathInside("/cache", name)) << name;
}

}  // namespace
}  // namespace quellin
