#include "engine/application/application.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/base/sanitizer.h"
#if QUELLIN_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/render/canvas.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/panel.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

// Runs the application in this process, which is a death test's own, and ends it with the exit status, or with 3
// where the run that ended well left memory that nothing holds. `driver` is the window library's video driver;
// without one there is no display to open a window on.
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
#if QUELLIN_ADDRESS_SANITIZER
  if (status == EXIT_SUCCESS && __lsan_do_recoverable_leak_check() != 0) status = 3;
#endif
  std::fflush(stderr);
  _exit(status);
}

// An object of `canvas` that covers the part of it between `from` and `to`, as fractions of its size.
Ref<SceneObject> AreaOf(const Ref<Canvas>& canvas, const char* name, Vec2 from = {0, 0}, Vec2 to = {1, 1}) {
  const Ref<RectTransform> area = SceneObject::Create(name, canvas->Object())->AddComponent<RectTransform>();
  area->SetAnchors(from, to);
  return area->Object();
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

// The driver's first draw goes on beside the start scene, in the window's own context; what the start made without it
// is in the first frame all the same.
TEST(ApplicationDeathTest, TheStartSceneMadeBesideTheDriversFirstDrawIsInTheFirstFrame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = [] {
    fmt::print(stderr, "the start has the context: {}\n", SDL_GL_GetCurrentContext() != nullptr);
    const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    const Ref<RectTransform> area = SceneObject::Create("Area", canvas->Object())->AddComponent<RectTransform>();
    area->SetAnchors({0, 0}, {1, 1});
    area->Object()->AddComponent<Panel>()->SetColor(Color::FromRgb(0xFF0000));
    // After the frame's own drawing, which was added first; a window made off screen keeps its picture after the swap.
    Engine::On(Phase::Draw).Add(canvas, [] {
      static bool once = false;
      if (std::exchange(once, true)) return;
      std::array<uint8_t, 4> pixel{};
      glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
      fmt::print(stderr, "the first frame shows {} {} {}\n", pixel[0], pixel[1], pixel[2]);
    });
  };
  setenv("QUELLIN_FRAMES", "1", 1);
  EXPECT_EXIT(RunAndExit("offscreen", start, [] {}), testing::ExitedWithCode(EXIT_SUCCESS),
              "the start has the context: false\n(.|\n)*the first frame shows 255 0 0\n");
}

// The driver's first draw takes the general program and that of a large plain panel, so that a first frame of a plain
// panel over the screen and a text, as the client's first is, makes no program of its own.
TEST(ApplicationDeathTest, AFirstFrameOfAPlainPanelAndATextMakesNoProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = [] {
    const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    AreaOf(canvas, "Mask")->AddComponent<Image>()->SetColor(Color::FromRgb(0x0B0E1C));
    AreaOf(canvas, "Line")->AddComponent<Text>()->SetText("step 1");
    static int before = 0;
    Engine::On(Phase::Cameras).Add(canvas, [] { before = gpu::Stats().programsCompiled; });
    Engine::On(Phase::Draw).Add(canvas, [] {
      static bool once = false;
      if (std::exchange(once, true)) return;
      fmt::print(stderr, "the first frame made {} programs\n", gpu::Stats().programsCompiled - before);
    });
  };
  setenv("QUELLIN_FRAMES", "1", 1);
  EXPECT_EXIT(RunAndExit("offscreen", start, [] {}), testing::ExitedWithCode(EXIT_SUCCESS),
              "the first frame made 0 programs\n");
}

// A frame whose events took longer than its length has nothing left, however quick its own step: it makes no canvas
// program ahead, which would carry it further past the time that the next one was due.
TEST(ApplicationDeathTest, AFrameWhoseEventsTookItsLengthMakesNoProgramAhead) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = [] {
    const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    const Ref<RectTransform> area = SceneObject::Create("Area", canvas->Object())->AddComponent<RectTransform>();
    area->SetAnchors({0, 0}, {1, 1});
    area->Object()->AddComponent<Panel>()->SetColor(Color::FromRgb(0xFF0000));
    Application::EventReceived().Add(canvas, [](const SDL_Event& event) {
      if (event.type == SDL_USEREVENT) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    });
    Engine::On(Phase::Draw).Add(canvas, [] {
      SDL_Event slow{.type = SDL_USEREVENT};
      SDL_PushEvent(&slow);
      static int frame = 0, before = 0;
      if (++frame == 2) before = gpu::Stats().programsCompiled;
      if (frame == 8) fmt::print(stderr, "programs made ahead: {}\n", gpu::Stats().programsCompiled - before);
    });
  };
  setenv("QUELLIN_FRAMES", "8", 1);
  EXPECT_EXIT(RunAndExit("offscreen", start, [] {}), testing::ExitedWithCode(EXIT_SUCCESS), "programs made ahead: 0\n");
}

// Off screen each frame waits until the driver has drawn the one before it, as a window's swaps do; the first has none
// before it, and does not wait for the driver's first draw beside the start, which on a busy machine waited for all of
// a software driver's drawing threads to be given a processor.
TEST(ApplicationDeathTest, OnlyTheFramesAfterTheFirstWaitForTheDriver) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = [] {
    const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    AreaOf(canvas, "Panel")->AddComponent<Panel>()->SetColor(Color::FromRgb(0xFF0000));
    Engine::On(Phase::Draw).Add(canvas, [] { fmt::print(stderr, "waits {}\n", gpu::Stats().finishes); });
  };
  setenv("QUELLIN_FRAMES", "3", 1);
  EXPECT_EXIT(RunAndExit("offscreen", start, [] {}), testing::ExitedWithCode(EXIT_SUCCESS),
              "waits 0\n(.|\n)*waits 1\n(.|\n)*waits 2\n");
}

// The first frame shows its cover whole and draws nothing under it. What lies there, a picture and a greyed box here,
// as the start's backdrop lies under its mask, is made ready after that frame is shown: the frame after, which first
// shows it through the cover, draws it with no program of its own: it makes none, or the one ahead that a frame that
// made none makes where some of its length is left.
TEST(ApplicationDeathTest, WhatTheFirstFramesCoverHidesIsReadiedBeforeTheFrameThatShowsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = [] {
    const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    const Vec2 from(0.25f), to(0.75f);
    AreaOf(canvas, "Picture", from, to)
        ->AddComponent<TextureView>()
        ->SetTexture(std::make_shared<Texture>(Bitmap({8, 8}, kWhite)));
    AreaOf(canvas, "Greyed", from, to)->AddComponent<Image>()->SetGrey(true);
    static Ref<Image> mask = AreaOf(canvas, "Cover")->AddComponent<Image>();
    mask->SetColor(Color::FromRgb(0x0B0E1C));
    static int frame = 0, before = 0;
    Engine::On(Phase::Layout).Add(canvas, [] {
      if (++frame != 2) return;
      mask->SetColor(mask->GetColor().WithAlpha(0.5f));
      before = gpu::Stats().programsCompiled;
    });
    Engine::On(Phase::Draw).Add(canvas, [] {
      if (frame == 2) fmt::print(stderr, "the second frame made {} programs\n", gpu::Stats().programsCompiled - before);
    });
  };
  setenv("QUELLIN_FRAMES", "2", 1);
  EXPECT_EXIT(RunAndExit("offscreen", start, [] {}), testing::ExitedWithCode(EXIT_SUCCESS),
              "the second frame made [01] programs\n");
}

// The threads that a run starts leave nothing behind of the window library, which keeps a thread's last error and its
// current context until the thread ends and frees them by itself only for threads that it started: here the driver's
// first draw beside the start, and the speakers' opening, which fails for want of the sound driver named.
TEST(ApplicationDeathTest, TheThreadsThatARunStartsLeaveNothingOfTheWindowLibraryBehind) {
  if (!QUELLIN_ADDRESS_SANITIZER) GTEST_SKIP() << "the leak checker comes with the address sanitizer";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run = [] {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    setenv("QUELLIN_FRAMES", "2", 1);  // the speakers are opened after the first
    RunAndExit("offscreen", [] {}, [] {});
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(EXIT_SUCCESS), "There will be no sound: Audio target 'none-such'");
}

}  // namespace
}  // namespace quellin
