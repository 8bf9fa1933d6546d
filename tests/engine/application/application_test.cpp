#include "engine/application/application.h"

#include <cstdlib>

#include "engine/base/errors.h"
#include "engine/base/files.h"

namespace quellin {
namespace {

// Runs the application in this process, which is a death test's own, and ends it with the exit status. `driver` is
// the window library's video driver; without one there is no display to open a window on.
[[noreturn]] void RunAndExit(const char* driver, const std::function<void()>& start,
                             const std::function<void()>& beside) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  if (driver) setenv("SDL_VIDEODRIVER", driver, 1);
  int status = 0;
  {
    // Gone before _exit, which runs no destructors.
    const TemporaryFolder data;
    SetDataFolder(data.Path());
    status = Application::Run("Shown", start, beside);
  }
  std::fflush(stderr);
  _exit(status);
}

// Work done beside the window's opening comes before the start, and its failure is told first, as it would be without
// a window. In processes of their own, with no display to open a window on.
TEST(ApplicationDeathTest, AFailureBesideTheWindowsOpeningIsToldBeforeTheWindows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runWithoutDisplay = [](const std::function<void()>& beside) {
    RunAndExit(nullptr, [] { fmt::print(stderr, "started\n"); }, beside);
  };
  EXPECT_EXIT(runWithoutDisplay([] { throw DataError("the deployment is broken"); }),
              testing::ExitedWithCode(EXIT_FAILURE), "Shown cannot start. the deployment is broken\n");
  EXPECT_EXIT(runWithoutDisplay([] {}), testing::ExitedWithCode(EXIT_FAILURE),
              testing::AllOf(testing::HasSubstr("Shown cannot start. There is no display"),
                             testing::Not(testing::HasSubstr("started"))));
}

// A display without OpenGL, as the dummy driver is, cannot give the window a context: that is told after a failure
// beside and instead of the start, which never runs.
TEST(ApplicationDeathTest, AWindowWithoutOpenGLIsToldAfterTheWorkBesideAndBeforeTheStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto fine = [] {};
  const auto broken = [](const char* what) { return [what] { throw DataError(what); }; };
  const struct {
    std::function<void()> start, beside;
    const char* told;
  } cases[] = {
      {fine, broken("the deployment is broken"), "Shown cannot start. the deployment is broken\n"},
      {broken("the start is broken"), fine, "Shown cannot start. Cannot open a window with OpenGL ES 3.0: "},
      {fine, fine, "Shown cannot start. Cannot open a window with OpenGL ES 3.0: "},
  };
  for (const auto& [start, beside, told] : cases) {
    EXPECT_EXIT(RunAndExit("dummy", start, beside), testing::ExitedWithCode(EXIT_FAILURE), told);
  }
}

}  // namespace
}  // namespace quellin
