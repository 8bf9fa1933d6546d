#include "engine/application/application.h"

#include <cstdlib>

#include "engine/base/errors.h"
#include "engine/base/files.h"

namespace quellin {
namespace {

// Work done beside the window's opening comes before the start, and its failure is told first, as it would be without
// a window. In processes of their own, with no display to open a window on.
TEST(ApplicationDeathTest, AFailureBesideTheWindowsOpeningIsToldBeforeTheWindows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runWithoutDisplay = [](const std::function<void()>& beside) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    int status = 0;
    {
      // Gone before _exit, which runs no destructors.
      const TemporaryFolder data;
      SetDataFolder(data.Path());
      status = Application::Run("Shown", [] { fmt::print(stderr, "started\n"); }, beside);
    }
    std::fflush(stderr);
    _exit(status);
  };
  EXPECT_EXIT(runWithoutDisplay([] { throw DataError("the deployment is broken"); }),
              testing::ExitedWithCode(EXIT_FAILURE), "Shown cannot start. the deployment is broken\n");
  EXPECT_EXIT(runWithoutDisplay([] {}), testing::ExitedWithCode(EXIT_FAILURE),
              "Shown cannot start. There is no display");
}

}  // namespace
}  // namespace quellin
