#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/files.h"

namespace quellin {

// A broken copy of a system library, which the programs started from here find first while it lives, as a death
// test's process in the threadsafe style is. The process itself looked for its libraries' folders when it started.
class BrokenLibrary {
 public:
  enum class Kind {
    Empty,     // cannot be opened
    Unrelated  // another library, which lacks every name that the real one has
  };

  BrokenLibrary(const std::string& file, Kind kind) {
    std::string bytes;
    if (kind == Kind::Unrelated) {
      const std::string maps = ReadFile("/proc/self/maps");
      const size_t found = maps.find("/libz.so");
      const size_t path = maps.rfind(' ', found) + 1;
      if (found != std::string::npos) bytes = ReadFile(maps.substr(path, maps.find('\n', found) - path));
    }
    WriteFileAtomically(m_folder.Path() / file, bytes);
    if (const char* searched = std::getenv("LD_LIBRARY_PATH")) m_searched = searched;
    setenv("LD_LIBRARY_PATH", m_folder.Path().c_str(), 1);
  }
  ~BrokenLibrary() {
    if (m_searched) {
      setenv("LD_LIBRARY_PATH", m_searched->c_str(), 1);
    } else {
      unsetenv("LD_LIBRARY_PATH");
    }
  }
  BrokenLibrary(const BrokenLibrary&) = delete;
  BrokenLibrary& operator=(const BrokenLibrary&) = delete;

  // A death test's process removes it before _exit, which runs no destructors; its parent's copy is what it uses.
  const std::filesystem::path& Folder() const { return m_folder.Path(); }

 private:
  TemporaryFolder m_folder;
  std::optional<std::string> m_searched;
};

// Runs `use` in a process of its own for each kind of broken copy of `file`, which that process finds first, and
// expects it to end well and to print what `told` makes of the library's error: "cannot open FILE: … file too short"
// for an empty copy, "cannot find FIRST" for one that lacks every name, FIRST being the first name looked up. `use` is
// given the folder of this process's own copy, to remove before _exit, which runs no destructors.
template <class Use>
void ExpectEachBrokenLibrary(const std::string& file, const std::string& first, Use use,
                             const std::function<std::string(const std::string& error)>& told) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto& [kind, error] :
       {std::pair{BrokenLibrary::Kind::Empty, fmt::format("cannot open {}: .*file too short", file)},
        {BrokenLibrary::Kind::Unrelated, "cannot find " + first}}) {
    SCOPED_TRACE(error);
    const BrokenLibrary library(file, kind);
    EXPECT_EXIT(use(library.Folder()), testing::ExitedWithCode(0), told(error));
  }
}

}  // namespace quellin
