#include "engine/base/files.h"

#include <gtest/gtest.h>

namespace quellin {
namespace {

namespace fs = std::filesystem;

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

TEST(Files, AnOutsideNameCannotLeaveItsFolder) {
  EXPECT_EQ(PathInside("/cache", "a/../b/c"), "/cache/b/c");
  for (const char* name : {"", ".", "..", "a/..", "a/../../x", "/etc/x"})
    EXPECT_FALSE(PathInside("/cache", name)) << name;
}

}  // namespace
}  // namespace quellin
