#include "engine/base/files.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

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

// From here on this thread's every lock is refused, as a file system without locks refuses them.
bool RefuseLocks() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{.len = std::size(filter), .filter = filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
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

// Where the folder's file system has no locks, neither the writer nor the sweep can take one, and a draft's age alone
// decides whether it is left over: one that another client's slow write last wrote to minutes ago is still in use.
TEST(FilesDeathTest, WithoutLocksOnlyADraftOlderThanAnyWriteIsLeftOver) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto sweep = [] {
    if (!RefuseLocks()) std::exit(99);
    const TemporaryFolder folder;
    const struct {
      const char* name;
      std::chrono::minutes age;
      bool kept;
    } drafts[] = {{"world.pack.Wr1t1n", {}, true},
                  {"world.pack.Sl0wly", std::chrono::minutes(2), true},
                  {"world.pack.Sl0wer", std::chrono::hours(24), true},
                  {"world.pack.L3ftOv", std::chrono::hours(48), false}};
    const auto now = fs::file_time_type::clock::now();
    for (const auto& draft : drafts) {
      WriteCacheFile(folder.Path() / draft.name, "a client's");
      fs::last_write_time(folder.Path() / draft.name, now - draft.age);
    }
    RemoveLeftDrafts(folder.Path(), {".pack"});
    int wrong = 0;
    for (size_t at = 0; at < std::size(drafts); ++at)
      wrong |= (fs::exists(folder.Path() / drafts[at].name) != drafts[at].kept) << at;
    std::exit(wrong);
  };
  EXPECT_EXIT(sweep(), testing::ExitedWithCode(0), "")
      << "bits of the drafts swept wrongly: 1 written now, 2 two minutes ago, 4 a day ago (kept); 8 two days ago "
         "(removed)";
}

TEST(Files, AnOutsideNameCannotLeaveItsFolder) {
  EXPECT_EQ(PathInside("/cache", "a/../b/c"), "/cache/b/c");
  for (const char* name : {"", ".", "..", "a/..", "a/../../x", "/etc/x"})
    EXPECT_FALSE(PathInside("/cache", name)) << name;
}

}  // namespace
}  // namespace quellin
