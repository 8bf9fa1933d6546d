#include "engine/render/gpu.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <malloc.h>
#include <sched.h>

#include "engine/base/function_ref.h"
#include "engine/base/sanitizer.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "tests/support/client_process.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); })";

constexpr std::string_view kFragment = R"(
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; })";

std::unique_ptr<gpu::Geometry> Triangle() {
  auto triangle =
      std::make_unique<gpu::Geometry>(sizeof(Vec2), std::initializer_list<gpu::Attribute>{{.components = 2}});
  const Vec2 corners[] = {{-1, -1}, {3, -1}, {-1, 3}};
  const uint32_t indices[] = {0, 1, 2};
  triangle->Upload(std::as_bytes(std::span(corners)), indices);
  return triangle;
}

// What the program draws with the triangle over the whole of a small target.
Pixel Drawn(gpu::Shader& shader, const gpu::Geometry& triangle, Vec4 color = Vec4(1, 0, 0, 1)) {
  RenderTexture target({4, 4});
  {
    const RenderTexture::Scope scope(target);
    gpu::Apply({.blend = gpu::Blend::Opaque});
    shader.Use();
    shader.Set("u_color", color);
    triangle.Draw();
  }
  return target.ReadPixels().At(1, 1);
}

class KeptPrograms : public EngineTest {
 protected:
  KeptPrograms() {
    Screen::EnsureContext();
    gpu::KeepProgramsIn(m_folder.Path());
  }
  ~KeptPrograms() override { gpu::KeepProgramsIn({}); }

  static Pixel Drawn(gpu::Shader& shader) { return quellin::Drawn(shader, *Triangle()); }

  std::vector<std::filesystem::path> Kept() const {
    return {std::filesystem::directory_iterator(m_folder.Path()), std::filesystem::directory_iterator()};
  }

  TemporaryFolder m_folder;
};

// The second program of the same sources is made from what the first left, without compiling; a kept file of bytes
// that the driver did not make, or an empty one, is compiled again and replaced.
TEST_F(KeptPrograms, AreMadeAgainWithoutCompilingAndCompiledWhenTheBytesAreNotTheDriversOwn) {
  const int compiled = gpu::Stats().programsCompiled;
  auto first = std::make_unique<gpu::Shader>("fill", kVertex, kFragment);
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 1);
  ASSERT_EQ(Kept().size(), 1u);
  first.reset();

  gpu::Shader again("fill", kVertex, kFragment);
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 1);
  EXPECT_EQ(Drawn(again).r, 255);
  EXPECT_EQ(Drawn(again).g, 0);

  const std::filesystem::path file = Kept()[0];
  const std::string foreign = std::string(4, '\1') + "not a program of this driver";
  WriteFileAtomically(file, foreign);
  gpu::Shader refused("fill", kVertex, kFragment);
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 2);
  EXPECT_EQ(Drawn(refused).r, 255);
  EXPECT_NE(ReadFile(file), foreign);

  WriteFileAtomically(file, "");
  EXPECT_EQ(Drawn(*std::make_unique<gpu::Shader>("fill", kVertex, kFragment)).r, 255) << "an empty file";
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 3);
}

// A kept file that is cut short, or that holds what the driver made of other sources, is refused and compiled again.
TEST_F(KeptPrograms, ACutOrSwappedFileIsCompiledAgain) {
  constexpr std::string_view kGreen = R"(
out vec4 o_color;
void main() { o_color = vec4(0.0, 1.0, 0.0, 1.0); })";
  std::make_unique<gpu::Shader>("fill", kVertex, kFragment).reset();
  const std::filesystem::path red = Kept()[0];
  std::make_unique<gpu::Shader>("green", kVertex, kGreen).reset();
  ASSERT_EQ(Kept().size(), 2u);
  const std::filesystem::path green = Kept()[Kept()[0] == red ? 1 : 0];
  const std::string redBytes = ReadFile(red);

  WriteFileAtomically(red, ReadFile(green));
  const int compiled = gpu::Stats().programsCompiled;
  gpu::Shader swapped("fill", kVertex, kFragment);
  EXPECT_EQ(Drawn(swapped).r, 255) << "the other sources' program";
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 1);

  WriteFileAtomically(red, redBytes.substr(0, redBytes.size() / 2));
  gpu::Shader cut("fill", kVertex, kFragment);
  EXPECT_EQ(Drawn(cut).r, 255);
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 2);
  EXPECT_EQ(ReadFile(red).size(), redBytes.size());
}

// What builds of other program texts or for another driver kept beside this one's, and what was kept before the
// names began with the build, goes once it has not been written for the time they are kept for; those of a build
// still in use stay. This build's programs stay and load, however old, and nothing else in the folder is touched: no
// file of another name, no folder, no link of a kept program's name, nor the file outside that it leads to.
TEST_F(KeptPrograms, ThoseThatNoProgramOfThisBuildCanLoadAreRemovedAndNothingElse) {
  std::make_unique<gpu::Shader>("fill", kVertex, kFragment).reset();
  ASSERT_EQ(Kept().size(), 1u);
  const std::string ours = Kept()[0].filename().string(), build = ours.substr(0, ours.find('-') + 1);
  const std::string key(40, 'a');
  const std::filesystem::path folder = m_folder.Path();
  const auto unused = std::filesystem::file_time_type::clock::now() - gpu::kOtherBuildsKeptFor - std::chrono::hours(1);
  std::vector<std::string> removed = {key + ".program"};
  for (char other = '0'; other <= '9'; ++other) removed.push_back(std::string(16, other) + "-" + key + ".program");
  for (const std::string& name : removed) {
    WriteFileAtomically(folder / name, "kept by another build");
    std::filesystem::last_write_time(folder / name, unused);
  }
  std::set<std::string> stay = {build + key + ".program", "notes.txt", "0000000000000000-" + key + ".programs",
                                "0000000000000000-" + key + ".program.Ab3dEf", "A" + key.substr(1) + ".program"};
  for (const std::string& name : stay) {
    WriteFileAtomically(folder / name, "not a program of another build");
    std::filesystem::last_write_time(folder / name, unused);
  }
  stay.insert(ours);
  // Another build still in use, whose programs were written within the time they are kept for.
  for (const std::string& name : {"3333333333333333-" + key + ".program", std::string(40, 'b') + ".program"}) {
    WriteFileAtomically(folder / name, "kept by a build still in use");
    stay.insert(name);
  }
  // As old as those that go, so that only their being a folder and a link keeps them.
  const TemporaryFolder outside;
  WriteFileAtomically(outside.Path() / "kept.program", "another folder's");
  std::filesystem::last_write_time(outside.Path() / "kept.program", unused);
  std::filesystem::create_directory(folder / ("aaaaaaaaaaaaaaaa-" + key + ".program"));
  std::filesystem::last_write_time(folder / ("aaaaaaaaaaaaaaaa-" + key + ".program"), unused);
  std::filesystem::create_symlink(outside.Path() / "kept.program", folder / ("bbbbbbbbbbbbbbbb-" + key + ".program"));
  stay.insert({"aaaaaaaaaaaaaaaa-" + key + ".program", "bbbbbbbbbbbbbbbb-" + key + ".program"});

  gpu::RemoveProgramsOfOtherBuilds();
  std::set<std::string> left;
  for (const std::filesystem::path& path : Kept()) left.insert(path.filename().string());
  EXPECT_EQ(left, stay);
  EXPECT_EQ(ReadFile(outside.Path() / "kept.program"), "another folder's");
  const int compiled = gpu::Stats().programsCompiled;
  EXPECT_EQ(Drawn(*std::make_unique<gpu::Shader>("fill", kVertex, kFragment)).r, 255);
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled) << "this build's program, loaded";
}

// A build in use loads its programs and writes them no more: each load counts as a write for another build's sweep,
// which would otherwise remove them once they were as old as that.
TEST_F(KeptPrograms, ALoadedProgramCountsAsWrittenForTheSweepOfOtherBuilds) {
  std::make_unique<gpu::Shader>("fill", kVertex, kFragment).reset();
  ASSERT_EQ(Kept().size(), 1u);
  const std::filesystem::path ours = Kept()[0];
  const auto unused = std::filesystem::file_time_type::clock::now() - gpu::kOtherBuildsKeptFor - std::chrono::hours(1);
  std::filesystem::last_write_time(ours, unused);
  const int loaded = gpu::Stats().programsLoaded;
  std::make_unique<gpu::Shader>("fill", kVertex, kFragment).reset();
  ASSERT_EQ(gpu::Stats().programsLoaded, loaded + 1);
  EXPECT_GT(std::filesystem::last_write_time(ours), unused + gpu::kOtherBuildsKeptFor);
}

TEST_F(KeptPrograms, NoneAreKeptWithoutAFolder) {
  gpu::KeepProgramsIn({});
  const int compiled = gpu::Stats().programsCompiled;
  gpu::Shader first("fill", kVertex, kFragment);
  gpu::Shader second("fill", kVertex, kFragment);
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 2);
  EXPECT_TRUE(Kept().empty());
}

class RenderTextureCopy : public EngineTest {
 protected:
  RenderTextureCopy() { Screen::EnsureContext(); }
};

// Every value of every channel, translucent ones too, lands on the target unchanged, over what the target held.
TEST_F(RenderTextureCopy, PutsEveryPixelOnTheTargetAsItIs) {
  Bitmap picture({32, 8});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int i = y * 32 + x;
      picture.At(x, y) = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), uint8_t(i * 13)};
    }
  }
  RenderTexture source(picture.Size()), target(picture.Size());
  {
    const RenderTexture::Scope made(source);  // its buffers, which a copy reads
  }
  source.Write(picture, {0, 0});
  {
    const RenderTexture::Scope scope(target);
    gpu::ClearColor(Color(0.2f, 0.4f, 0.6f, 1));
    source.CopyToTarget();
  }
  const Bitmap copied = target.ReadPixels();
  int wrong = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 32; ++x) wrong += copied.At(x, y) != picture.At(x, y);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(copied.At(31, 7), picture.At(31, 7));
}

// A program keeps what it was sent while another is in use, so a value that it holds already is not sent again; it
// still draws with it, and each other value, or another count of values, is sent.
TEST_F(RenderTextureCopy, AUniformIsSentOnlyWhenItsValueChanges) {
  gpu::Shader shader("fill", kVertex, kFragment), other("fill", kVertex, kFragment);
  const auto triangle = Triangle();
  const int sent = gpu::Stats().uniformsSent;
  EXPECT_EQ(Drawn(shader, *triangle).r, 255);
  EXPECT_EQ(Drawn(other, *triangle, Vec4(0, 0, 1, 1)).b, 255);
  const Pixel again = Drawn(shader, *triangle);
  EXPECT_EQ(std::tuple(again.r, again.b), std::tuple(255, 0)) << "drawn with what it held";
  EXPECT_EQ(gpu::Stats().uniformsSent, sent + 2);

  EXPECT_EQ(Drawn(shader, *triangle, Vec4(0, 1, 0, 1)).g, 255);
  EXPECT_EQ(gpu::Stats().uniformsSent, sent + 3);
  const Vec4 two[] = {Vec4(0, 1, 0, 1), Vec4(1)};
  shader.Use();
  shader.Set("u_color", std::span<const Vec4>(two));
  shader.Set("u_color", std::span<const Vec4>(two, 1));
  shader.Set("u_color", std::span<const Vec4>(two, 1));
  shader.Set("u_none", 1.f);
  EXPECT_EQ(gpu::Stats().uniformsSent, sent + 5);

  // As a figure's bones, where only the last may have moved: every byte of the values counts.
  const Vec4 lastChanged[] = {two[0], Vec4(0.5f)};
  shader.Set("u_color", std::span<const Vec4>(two));
  shader.Set("u_color", std::span<const Vec4>(lastChanged));
  EXPECT_EQ(gpu::Stats().uniformsSent, sent + 7);
}

// In a software driver each change that it sends a batch for holds that batch's fence: the target drawn to entered and
// left, a texture written, the target being drawn into bound to be drawn with, and a multisample target resolved. A
// texture never drawn into makes none, and neither does one drawn into before the target last changed, whose drawing
// was sent then: the driver sends nothing of its own for it, and each sync sent for nothing is a batch more to draw.
TEST_F(RenderTextureCopy, EachChangeThatTheSoftwareDriverSendsABatchForHoldsItsFence) {
  if (!gpu::IsDrawnInSoftware()) GTEST_SKIP() << "Only a software driver's fences are held";
  RenderTexture target({4, 4}), inner({4, 4});
  const int before = gpu::Stats().syncs;
  {
    const RenderTexture::Scope scope(target);
    EXPECT_EQ(gpu::Stats().syncs, before + 1) << "entered";
    target.Bind(0);
    EXPECT_EQ(gpu::Stats().syncs, before + 2) << "the target drawn with";
    {
      const RenderTexture::Scope made(inner);
    }
    const int back = gpu::Stats().syncs;
    target.Bind(0);
    EXPECT_EQ(gpu::Stats().syncs, back + 1) << "the target drawn with once it is drawn into again";
    inner.Bind(0);
    EXPECT_EQ(gpu::Stats().syncs, back + 1) << "a picture left before drawn with";
  }
  const int left = gpu::Stats().syncs;
  target.Write(Bitmap({2, 2}), {0, 0});
  EXPECT_EQ(gpu::Stats().syncs, left + 1) << "written";
  target.Bind(0);
  EXPECT_EQ(gpu::Stats().syncs, left + 1) << "a picture drawn into before drawn with";
  Texture(Bitmap({2, 2})).Bind(0);
  EXPECT_EQ(gpu::Stats().syncs, left + 1) << "a picture drawn with";

  // The resolve of a target with several samples is a batch of the driver's own, sent within the blit.
  RenderTexture sampled({4, 4}, 4);
  {
    const RenderTexture::Scope made(sampled);  // its buffers
  }
  const int resolving = gpu::Stats().syncs;
  {
    const RenderTexture::Scope scope(sampled);
  }
  EXPECT_EQ(gpu::Stats().syncs, resolving + 3) << "entered, left and resolved";

  // A picture drawn over the depth of another that was never drawn makes that other's buffers first, and their clears
  // are a batch that the driver sends as the target changes to the picture's own.
  RenderTexture deep({4, 4});
  const std::unique_ptr<RenderTexture> over = RenderTexture::OverDepthOf(deep);
  const int sharing = gpu::Stats().syncs;
  {
    const RenderTexture::Scope scope(*over);
  }
  EXPECT_EQ(gpu::Stats().syncs, sharing + 3) << "entered, the other's clears and left";
}

// A software driver draws all that it was sent before it copies a picture that it has yet to draw into, or into a
// target that it has yet to draw into or with, and before it draws with a picture that it has yet to draw into: the
// copy that waits is counted, whichever copy came first in the frame.
TEST_F(RenderTextureCopy, TheCopyCountedAsWaitingIsOneThatTheDriverHasYetToDrawThePictureOrTheTargetOf) {
  if (!gpu::IsDrawnInSoftware()) GTEST_SKIP() << "Only a software driver waits for what it was sent";
  RenderTexture before({4, 4}), target({4, 4}), other({4, 4});
  const auto drawInto = [](RenderTexture& picture) {
    const RenderTexture::Scope scope(picture);
    gpu::ClearColor(Color{1, 0, 0});
  };
  const Rect all{.size = {4, 4}};
  const auto waits = [&](const RenderTexture& from) {
    const int waited = gpu::Stats().copiesWaited;
    from.CopyWithDepthToTarget(all, false);
    return gpu::Stats().copiesWaited - waited;
  };
  drawInto(before);
  drawInto(target);
  gpu::Finish();
  drawInto(other);
  {
    const RenderTexture::Scope scope(target);
    EXPECT_EQ(waits(before), 0) << "a picture drawn before another";
    EXPECT_EQ(waits(other), 1) << "a picture drawn since the driver last drew all";
    EXPECT_EQ(waits(other), 0) << "the same, once the driver has drawn all";
    gpu::ClearColor(Color{0, 0, 1});
    EXPECT_EQ(waits(before), 1) << "into a target drawn into since";
  }
  drawInto(other);
  {
    const RenderTexture::Scope scope(target);
    other.CopyToTarget();
  }
  {
    const RenderTexture::Scope scope(before);
    EXPECT_EQ(waits(other), 0) << "a picture drawn with once the driver drew all for it";
  }
  gpu::Finish();
  {
    const RenderTexture::Scope scope(target);
    before.CopyToTarget();
  }
  {
    const RenderTexture::Scope scope(before);
    EXPECT_EQ(waits(other), 1) << "into a picture drawn with since";
  }
}

#if !QUELLIN_ADDRESS_SANITIZER  // whose quarantine keeps what is freed
// A software driver keeps each batch with what it drew into until it takes that batch up again, and takes up the
// first of those drawn: a picture drawn into in batches sent while the driver was busy stayed in memory after it was
// freed, however many frames were drawn after, each waited for.
TEST_F(RenderTextureCopy, APictureDrawnWhileTheDriverWasBusyIsGivenBackOnceTheDriverIsLetGo) {
  if (!gpu::IsDrawnInSoftware()) GTEST_SKIP() << "Only a software driver keeps its batches";
  gpu::Shader fill("fill", kVertex, kFragment);
  const std::unique_ptr<gpu::Geometry> triangle = Triangle();
  RenderTexture small({64, 64});
  // Whether each of `batches` drawn by `draw` was sent behind a first that kept the driver busy until the last.
  const auto sentBehind = [&](int batches, FunctionRef<void()> draw) {
    for (int triangles = 250; triangles < 100'000; triangles *= 2) {
      gpu::Finish();
      {
        const RenderTexture::Scope scope(small);
        gpu::Apply({.blend = gpu::Blend::Alpha});
        fill.Use();
        fill.Set("u_color", Vec4(0));
        triangle->Draw(0, 3, triangles);
      }
      if (gpu::SendEachBehindTheFirst(batches, draw) == gpu::SentBehind::All) return true;
    }
    return false;
  };
  // Larger than any block that the allocator keeps for itself once freed: 32 MiB of colour and as much of depth.
  auto large = std::make_unique<RenderTexture>(Vec2i(4096, 2048));
  ASSERT_TRUE(sentBehind(30, [&] {
    const RenderTexture::Scope scope(*large);
    gpu::ClearColor(Color{1, 0, 0}, true);
  })) << "the driver drew each batch before the next was sent";
  gpu::Finish();
  // The allocator may have cut the picture from pages that tests before this one freed, which it keeps once the
  // picture is freed too, until the client hands the heap's free pages back a second after a scene has loaded. So
  // they are handed back before each measure: what is left is what the process holds.
  const auto held = [] {
    malloc_trim(0);
    return ResidentBytes();
  };
  const size_t drawn = held();
  large = nullptr;
  for (int frame = 0; frame < 10; ++frame) {
    {
      const RenderTexture::Scope scope(small);
      gpu::ClearColor(Color{0, 0, 1});
    }
    gpu::Finish();
  }
  RenderTexture::LetTheDriverGoOfFreed();
  // Signed, for the process may also shrink meanwhile.
  EXPECT_LT(int64_t(held()) - int64_t(drawn), -(48 << 20));
  // And it still draws a batch while the next ones are sent, where one too many of them would have had it wait for
  // the first before each.
  EXPECT_TRUE(sentBehind(10, [&] {
    const RenderTexture::Scope scope(small);
    gpu::ClearColor(Color{0, 0, 1});
  }));
}
#endif

// A geometry or a program made before anything has been drawn makes the drawing context rather than driver objects
// that do not exist. In a process of its own, since a process makes its context once.
TEST(GpuDeathTest, AGeometryOrAProgramMadeBeforeAnythingIsDrawnMakesTheDrawingContext) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto drawRed = [](bool geometryFirst) {
    std::unique_ptr<gpu::Geometry> triangle = geometryFirst ? Triangle() : nullptr;
    gpu::Shader shader("fill", kVertex, kFragment);
    if (!triangle) triangle = Triangle();
    const Pixel drawn = Drawn(shader, *triangle);
    std::exit(drawn.r == 255 && drawn.g == 0 && drawn.b == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
  };
  EXPECT_EXIT(drawRed(true), testing::ExitedWithCode(EXIT_SUCCESS), "") << "the geometry first";
  EXPECT_EXIT(drawRed(false), testing::ExitedWithCode(EXIT_SUCCESS), "") << "the program first";
}

// A ready step makes the programs that a kept picture is copied back with, so that the first frame that copies one
// compiles nothing. In a process of its own, which has made none of them yet.
using ReadyStepDeathTest = EngineTest;

TEST_F(ReadyStepDeathTest, MakesThePicturesCopies) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledByCopies = [] {
    Screen::SetShowsFrames(true);
    ReadyToDraw();
    RenderTexture picture({4, 4});
    {
      const RenderTexture::Scope scope(picture);
      gpu::ClearColor(Color::FromRgb(0xFF0000));
    }
    const int before = gpu::Stats().programsCompiled;
    picture.CopyToTarget();
    std::exit(gpu::Stats().programsCompiled - before);
  };
  EXPECT_EXIT(compiledByCopies(), testing::ExitedWithCode(0), "");
}

// So does whatever else may be the first to need the driver: a target drawn into, a picture bound to be drawn with,
// and the question whether the driver draws in software.
TEST(GpuDeathTest, ATargetAPictureOrTheDriversNameAskedForFirstMakesTheDrawingContext) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto exitWith = [](bool done) { std::exit(done ? EXIT_SUCCESS : EXIT_FAILURE); };
  const auto clearRed = [&] {
    RenderTexture target({4, 4});
    {
      const RenderTexture::Scope scope(target);
      gpu::ClearColor(Color::FromRgb(0xFF0000));
    }
    const Pixel cleared = target.ReadPixels().At(1, 1);
    exitWith(cleared.r == 255 && cleared.g == 0 && cleared.b == 0);
  };
  EXPECT_EXIT(clearRed(), testing::ExitedWithCode(EXIT_SUCCESS), "") << "a target";
  const auto bindTwice = [&] {
    const Texture picture(Bitmap({2, 2}));
    picture.Bind(0);
    picture.Bind(0);
    exitWith(gpu::Stats().liveTextures == 1);  // where the driver made none, the next bind tried again
  };
  EXPECT_EXIT(bindTwice(), testing::ExitedWithCode(EXIT_SUCCESS), "") << "a picture";
  const auto askSoftware = [&] {
    (void)gpu::IsDrawnInSoftware();  // which read the name of no renderer, and crashed
    exitWith(true);
  };
  EXPECT_EXIT(askSoftware(), testing::ExitedWithCode(EXIT_SUCCESS), "") << "the driver's name";
}

// A software driver that draws each batch on the thread that sends it keeps none to let go of: it is waited for before
// the batch meant to keep it busy and after each of three, and sent no longer ones. In a process of its own, whose
// driver is made so.
TEST(GpuDeathTest, ADriverThatDrawsEachBatchAsItIsSentIsSentNoEverLongerBusyBatches) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto timesWaited = [] {
    setenv("LP_NUM_THREADS", "0", 1);
    if (!gpu::IsDrawnInSoftware()) std::exit(4);  // a graphics card is let go of nothing, and waited for never
    gpu::Freed(64 << 20);
    const int before = gpu::Stats().finishes;
    RenderTexture::LetTheDriverGoOfFreed();
    std::exit(gpu::Stats().finishes - before);
  };
  EXPECT_EXIT(timesWaited(), testing::ExitedWithCode(4), "");
}

// A driver whose threads drew the busy batch while the thread that sent it waited for a processor, as on a busy
// machine, is not taken for one that draws each batch as it is sent, which would keep nothing and be sent no longer
// ones: here that thread gets a processor only when the driver's, which share it, have nothing to draw. In a process
// of its own, whose driver starts its threads as any does.
TEST(GpuDeathTest, ABatchThatTheDriversThreadsDrewWhileTheSenderWaitedIsNotTakenAsDrawnAsItWasSent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto takenAsDrawnAsSent = [] {
    if (!gpu::IsDrawnInSoftware()) std::exit(0);  // a graphics card draws nothing here
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
      if (sched_setaffinity(std::stoi(thread.path().filename()), sizeof(one), &one) != 0) std::exit(100);
    }
    const sched_param idle{};
    if (sched_setscheduler(0, SCHED_IDLE, &idle) != 0) std::exit(101);
    gpu::Shader fill("fill", kVertex, kFragment);
    const std::unique_ptr<gpu::Geometry> triangle = Triangle();
    RenderTexture small({64, 64});
    int taken = 0;
    for (int batch = 0; batch < 5; ++batch) {
      gpu::Finish();
      {
        const RenderTexture::Scope scope(small);
        gpu::Apply({.blend = gpu::Blend::Alpha});
        fill.Use();
        fill.Set("u_color", Vec4(0));
        triangle->Draw(0, 3, 250);
      }
      taken += gpu::SendEachBehindTheFirst(0, [] {}) == gpu::SentBehind::Nothing;
    }
    std::exit(taken);
  };
  EXPECT_EXIT(takenAsDrawnAsSent(), testing::ExitedWithCode(0), "") << "of five busy batches";
}

// Batches waited for are not counted among those the driver may keep undrawn: each long batch waits for the one before
// it. So however many follow one another between two `Finish`es, no more than two are ever in flight. In a process of
// its own, whose count nothing drawn before has raised.
TEST(GpuDeathTest, LongBatchesEachWaitedForCountNoMoreThanTwoInFlight) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto mostInFlight = [] {
    gpu::Shader fill("fill", kVertex, kFragment);
    const std::unique_ptr<gpu::Geometry> triangle = Triangle();
    RenderTexture small({4, 4});
    gpu::Finish();
    {
      const RenderTexture::Scope scope(small);
      fill.Use();
      fill.Set("u_color", Vec4(1));
      for (int batch = 0; batch < 12; ++batch) triangle->Draw(0, 3, 40'000);
    }
    std::exit(gpu::MostInFlight());
  };
  EXPECT_EXIT(mostInFlight(), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) <= 2; }, "");
}

// A copy counts as one batch, however many rectangles it has, and not as a wait: the driver makes some copies behind
// what it is still drawing, so the batches sent before a copy still count after it. 8 batches, a copy in 100 cells of
// 16 pixels, as a kept picture's are, and 8 batches more. In a process of its own, whose count nothing drawn before has
// raised.
TEST(GpuDeathTest, ACopyCountsAsOneBatchInFlightAndNoWait) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto mostInFlight = [] {
    RenderTexture picture({256, 256}), target({256, 256}), a({4, 4}), b({4, 4});
    std::vector<Rect> cells;
    for (int cell = 0; cell < 100; ++cell)
      cells.push_back({Vec2(float(cell % 16), float(cell / 16)) * 16.0f, Vec2(16)});
    for (RenderTexture* made : {&picture, &target, &a, &b}) {
      const RenderTexture::Scope scope(*made);
      gpu::ClearColor(Color{1, 0, 0});
    }
    gpu::Finish();
    // Each sent as the next target is bound.
    const auto eight = [&] {
      for (int batch = 0; batch < 8; ++batch) {
        const RenderTexture::Scope scope(batch % 2 ? b : a);
        gpu::ClearColor(Color{0, 1, 0});
      }
    };
    eight();
    {
      const RenderTexture::Scope scope(target);
      picture.CopyWithDepthToTarget(std::span<const Rect>(cells), false);
    }
    eight();
    std::exit(gpu::MostInFlight());
  };
  EXPECT_EXIT(mostInFlight(), testing::ExitedWithCode(16), "") << "8, the copy and 7 as the last began";
}

}  // namespace
}  // namespace quellin
