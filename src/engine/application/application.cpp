#include "engine/application/application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string_view>
#include <thread>

#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/application/heap_pages.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_device.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/finally.h"
#include "engine/base/log.h"
#include "engine/base/window_library.h"
#include "engine/crypto/cipher.h"
#include "engine/input/input.h"
#include "engine/input/window_input.h"
#include "engine/render/canvas_batch.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/text/text_layout.h"

namespace quellin::Application {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::kFrame));

// The frames' own state, which goes with the engine.
struct Frames {
  // When the frame being stepped is to end, as the next one is due then: the events handled before its step, and a
  // wake that came late, took from it too.
  Clock::time_point ends;
  bool anyShown = false;
  HeapPages heap{[] { malloc_trim(0); }};
};

struct WindowEvents {
  Event<const SDL_Event&> received;
};

void Handle(const SDL_Event& event, Engine& engine) {
  if (event.type == SDL_QUIT) engine.RequestQuit();
  if (event.type == SDL_WINDOWEVENT) engine.SetPaused(SDL_GetWindowFlags(Screen::Window()) & SDL_WINDOW_MINIMIZED);
  Input::PostWindowEvent(event);
  Guarded("A listener for the window's events", [&] { EventReceived()(event); });
}

void Present() {
  if (Engine::Get().IsPaused()) return;
  // Off screen a swap shows nothing, so it ends nothing either: unflushed, the driver would keep every frame's work,
  // and the memory that it holds, for good. Merely flushed, a busy machine let frames queue up in the driver, each
  // with its own triangles. As a window's swap chain does, a frame waits until the one before it is drawn, so that the
  // driver holds one at most, and is itself swapped without waiting for the driver to draw it. The first frame has
  // none before it: what the driver holds then is the start's own small draw, and waiting for it would wait for every
  // one of a software driver's drawing threads to find a processor, which on a busy machine held up the first frame.
  static const bool isOffScreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  Frames& frames = Service<Frames>();
  if (isOffScreen && frames.anyShown) gpu::Finish();
  if (!Screen::MayDrawFrame()) return;
  DrawFrame();
  Screen::SwapWindow();
  frames.anyShown = true;
  gpu::FrameShown();
  // After the first frame, as the start's screen is shown while the rest loads: the first screen to show a round
  // corner, a picture or a greyed control finds its program made, or kept by the driver, rather than have it made.
  CanvasBatch::Shared().FrameShown(std::chrono::duration<double>(frames.ends - Clock::now()).count());
  frames.heap.FrameShown(Assets().LoadedCount(), gpu::Stats().holdsCompiler, Time::RealNow());
}

// The threads beside the main one share two arenas with it: the allocator hands each new thread the next free arena in
// turn, the main thread's among them. One each kept what the short-lived threads of the start (the catalogs, the fonts,
// the deployment) had freed. The fonts' thread and the driver's first draw do wait for each other's allocations now and
// then, but an arena for each thread of the start gained nothing that the start could tell.
void ShareOneArenaBeside() { mallopt(M_ARENA_MAX, 2); }

// The part of the heap made ready, in whole large pages of the system's.
struct ReadyPages {
  void* from = nullptr;
  size_t length = 0;
};

// A page first touched costs the thread that touches it a fault, some 4 µs on a virtual machine, and the driver's
// context, the atlas and the first frame's buffers took some 2,500 new pages on the main thread. So until the first
// frame is shown large blocks are cut from the heap rather than mapped each on its own, and a thread beside the
// window's opening touches the heap's next pages and hands them back to it, for the main thread to take. Those pages
// are asked for as the system's large ones (2 MB) where it gives them on request: one fault then readies what took
// 512, and on a busy machine those faults no longer take the processors from the start that they were to speed up.
std::future<ReadyPages> ReadyTheHeap() {
  constexpr size_t kReady = 16 << 20;
  constexpr uintptr_t kLargePage = 2 << 20;
  mallopt(M_MMAP_THRESHOLD, 2 * kReady);
  mallopt(M_TRIM_THRESHOLD, 4 * kReady);
  volatile char* const pages = static_cast<char*>(std::malloc(kReady));
  if (!pages) return {};
  const uintptr_t start = reinterpret_cast<uintptr_t>(pages);
  const uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1), to = (start + kReady) & ~(kLargePage - 1);
  ReadyPages large;
  if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0) {
    large = {reinterpret_cast<void*>(from), to - from};
  }
  return std::async(std::launch::async, [pages, large] {
    static const size_t kPage = sysconf(_SC_PAGESIZE);
    for (size_t at = 0; at < kReady; at += kPage) pages[at] = 0;
    std::free(const_cast<char*>(pages));
    return large;
  });
}

// The fonts that the first frame needed, which the next start makes ready beside the window's opening.
std::filesystem::path StartFonts() { return DataFolder() / "start-fonts.tsv"; }
// And the documents that its start parsed, which the next start parses beside the window's opening.
std::filesystem::path StartDocuments() { return DataFolder() / "start-documents.tsv"; }

void RunFrames(Engine& engine, std::future<ReadyPages>& heapReady) {
  Clock::time_point due = Clock::now(), previous = due - kFrameLength;
  const char* frameLimit = std::getenv("QUELLIN_FRAMES");
  for (int64_t frame = 1;; ++frame) {
    Service<Frames>().ends = due + kFrameLength;
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, engine);
    const Clock::time_point now = Clock::now();
    engine.Step(now - std::exchange(previous, now));
    if (engine.MayEnd()) return;
    // The work that holds the end goes on out of sight: for the player the program has closed.
    if (engine.IsQuitRequested() && !(SDL_GetWindowFlags(Screen::Window()) & SDL_WINDOW_HIDDEN)) {
      SDL_HideWindow(Screen::Window());
    }
    // Said as soon as the frame is shown, before the work that follows it.
    const bool last = frameLimit && frame == std::atoll(frameLimit);
    if (last) {
      std::fwrite(kFramesShown.data(), 1, kFramesShown.size(), stdout);
      std::fflush(stdout);
    }
    if (frame == 1) {
      TextLayout::RememberFonts(StartFonts());
      AssetStore::RememberDocuments(StartDocuments());
    }
    if (last) return;
    if (frame == 1) {
      // The allocator's limits are kept from then on, and what the start left unused of the heap goes back.
      if (heapReady.valid()) {
        // Small pages from then on, so that the system never gathers that part of the heap into large pages again,
        // which would count a whole large page for each small one in use.
        const ReadyPages large = heapReady.get();
        if (large.length) madvise(large.from, large.length, MADV_NOHUGEPAGE);
      }
      SetUpAllocator();
      malloc_trim(0);
      // The first screen's ready step, as a scene behind the loading screen has: the frame showed its cover whole and
      // nothing under it, whose programs the next frame would make as it shows them.
      ReadyToDraw();
      // The speakers are opened then too, since that frame needs none of them: beside the start, their libraries and
      // the sound server's set-up held up its loading and its first frame by as much as they took.
      AudioDevice::SetCurrent(std::async(std::launch::async, [] {
        const WindowLibraryThread thread;
        return OpenSpeakers();
      }));
    }
    // Counting from when the frame was due keeps the rate exact; lost time is not made up for.
    due = std::max(due + kFrameLength, Clock::now());
    std::this_thread::sleep_until(due);
  }
}

}  // namespace

void SetUpAllocator() {
  // The allocator's own first values; setting them is what stops it from moving them.
  constexpr int kLargeBlock = 128 << 10;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, kLargeBlock);
  ShareOneArenaBeside();
}

int Run(std::string_view title, const std::function<void()>& start, const std::function<void()>& beside) {
  ShareOneArenaBeside();
  std::future<ReadyPages> heapReady = ReadyTheHeap();
  std::future<void> besideDone;
  if (beside) besideDone = std::async(std::launch::async, beside);
  // The cipher library sets itself up beside the window too, which the stored key pair's unsealing waited for.
  const std::future<void> ciphersReady = std::async(std::launch::async, ReadyCiphers);
  const auto waitBeside = [&] {
    ciphersReady.wait();
    if (besideDone.valid()) besideDone.get();
  };
  try {
    // Reading the catalogs and the list of fonts take a good part of start-up, and go on beside the window's opening.
    AssetStore::ReadAhead(StartDocuments());
    TextLayout::FindFonts(StartFonts());
    gpu::KeepProgramsIn(DataFolder() / "programs");
    try {
      Screen::OpenWindow(title);
    } catch (...) {
      waitBeside();  // whose failure comes first, as it would have without a window
      throw;
    }
    // The shaper's libraries are opened beside the start scene: while the window opens, the loader is busy with the
    // driver's, and each library loaded before `main` lengthens every look-up that the driver makes.
    TextLayout::OpenShaper();
    // The fonts' thread may still be at work when the first frame is shown, and must be done before the process ends
    // and takes its libraries' state from under it; what was laid out from memory is checked and remembered then.
    const Finally shaped([] {
      try {
        (void)TextLayout::CheckRemembered();
      } catch (const std::exception& error) {
        Log::Warning("The texts of the start are not checked: {}", error.what());
      }
    });
    waitBeside();
    const Finally silence([] { AudioDevice::SetCurrent(nullptr); });
    Engine engine;
    Engine::On(Phase::Draw).Add(&engine, &Present);
    Input::EndTextEntry();  // A window starts with it on, and an input method would take the keys.
    Input::WatchArrivals();
    // The driver's first draw, which makes it generate its set-up code for the canvas programs, goes on beside the
    // start scene, which uses no GL until the first frame. The set-up code belongs to the context, so the draw takes
    // the window's own context for that long.
    Screen::LendContext([] { CanvasBatch::Shared().ReadyDriver(); });
    try {
      start();
    } catch (...) {
      try {
        Screen::TakeBackContext();
      } catch (...) {  // the start's own failure is the one told
      }
      throw;
    }
    Screen::TakeBackContext();
    RunFrames(engine, heapReady);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{} cannot start. {}\n", title, error.what());
    return EXIT_FAILURE;
  }
}

Event<const SDL_Event&>& EventReceived() { return Service<WindowEvents>().received; }

}  // namespace quellin::Application
