#include "engine/render/bitmap.h"

#include <array>
#include <thread>

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/helper_program.h"
#include "engine/render/svg_question.h"
#include "tests/support/broken_library.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

using namespace std::string_literals;

constexpr std::string_view kHalfRed = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">
  <rect width="20" height="5" fill="red"/><rect y="5" width="20" height="5" fill="blue" opacity="0.5"/></svg>)";

TEST(Bitmap, KeepsColourAndOpacityThroughEachFormat) {
  const Bitmap drawn = Bitmap::FromSvg(kHalfRed, {80, 40});
  EXPECT_EQ(drawn.At(5, 5), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(drawn.At(5, 35), (Pixel{0, 0, 128, 128}));

  EXPECT_TRUE(std::ranges::equal(Bitmap::Decode(drawn.EncodePng()).Pixels(), drawn.Pixels()));
  EXPECT_THAT(Bitmap::Decode(drawn.EncodeJpeg(95)).At(5, 5).ToColor(), Shows({1, 0, 0}, 6));
  EXPECT_EQ(drawn.Resized({8, 4}).At(3, 0), (Pixel{255, 0, 0, 255}));
}

// The helper that paints them ends once it is idle, and the next picture starts another: this process never holds the
// vector library.
TEST(Bitmap, SvgIsPaintedElsewhereAgainAfterThePainterEndedWhileIdle) {
  const Bitmap first = Bitmap::FromSvg(kHalfRed, {80, 40});
  std::this_thread::sleep_for(HelperProgram::kIdle + std::chrono::milliseconds(500));
  const Bitmap second = Bitmap::FromSvg(kHalfRed, {80, 40});
  EXPECT_TRUE(std::ranges::equal(first.Pixels(), second.Pixels()));
  EXPECT_EQ(ReadFile("/proc/self/maps").find("librsvg"), std::string::npos);
}

TEST(Bitmap, ThePainterKeepsNoFileOfThisProcessOpen) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // as a library's socket may be, open beyond a new program's start
  HelperProgram painter("quellin-svg");
  EXPECT_EQ(painter.Ask(SvgQuestion(kHalfRed, {8, 4})).size(), 1 + 8 * 4 * sizeof(Pixel));
  close(ends[1]);
  // With no writer left the pipe reads as ended at once.
  pollfd reading{.fd = ends[0], .events = POLLIN};
  EXPECT_EQ(poll(&reading, 1, 0), 1);
  close(ends[0]);
}

TEST(Bitmap, AMissingPainterIsAnErrorOfItsOwn) {
  HelperProgram missing("quellin-no-such-helper");
  EXPECT_THROW(missing.Ask("anything"), std::runtime_error);
}

// A helper gone wrong is an error of the question, whatever it sends before it ends: it is never waited for or made
// room for.
TEST(Bitmap, AHelperThatAnswersGarbageOrEndsMidAnswerIsAnError) {
  const TemporaryFolder folder;
  for (const std::string_view answer : {
           R"(\0\0\0\0\0\1\0\0)",       // a length of a terabyte
           R"(\144\0\0\0\0\0\0\0abc)",  // 100 bytes, of which three come
       }) {
    const auto program = folder.Path() / "helper";
    WriteFileAtomically(program, fmt::format("#!/bin/sh\nprintf '{}' >&0\n", answer));
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    HelperProgram helper(program.string());
    EXPECT_THAT([&] { helper.Ask("anything"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("ended without answering")))
        << answer;
  }
}

TEST(Bitmap, AMotionBlurSmearsAlongOneAxisOnly) {
  Bitmap dot({21, 21});
  dot.At(10, 10) = Pixel{255, 255, 255, 255};
  dot.Blur(Vec2i(0, 6));
  EXPECT_GT(dot.At(10, 13).a, 0) << "smeared up and down";
  EXPECT_EQ(dot.At(13, 10).a, 0) << "not sideways";
  EXPECT_LT(dot.At(10, 10).a, 255);
}

// Each of the three passes is each pixel's mean with `reach` neighbours on either side, those beyond the edge clear and
// the sum rounded as it is divided, worked out here the slow way: on sides odd and even, shorter and longer than the
// reach or the whole window, down to a single pixel, and with passes that reach nothing.
TEST(Bitmap, ABlurIsThreeBoxMeansOfEachAxisToTheLastLevel) {
  const auto slowly = [](Bitmap picture, Vec2i radius) {
    for (int pass = 0; pass < 3; ++pass) {
      const Vec2i reach = (radius + pass) / 3;
      for (int axis = 0; axis < 2; ++axis) {
        if (reach[axis] == 0) continue;
        const Bitmap before = picture;
        for (int y = 0; y < picture.Size().y; ++y) {
          for (int x = 0; x < picture.Size().x; ++x) {
            std::array<int, 4> sum{};
            for (int step = -reach[axis]; step <= reach[axis]; ++step) {
              const Vec2i at = Vec2i(x, y) + (axis == 0 ? Vec2i(step, 0) : Vec2i(0, step));
              if (glm::any(glm::lessThan(at, Vec2i(0))) || glm::any(glm::greaterThanEqual(at, picture.Size())))
                continue;
              const Pixel pixel = before.At(at.x, at.y);
              sum = {sum[0] + pixel.r, sum[1] + pixel.g, sum[2] + pixel.b, sum[3] + pixel.a};
            }
            const auto mean = [&](int channel) { return uint8_t((channel + reach[axis]) / (2 * reach[axis] + 1)); };
            picture.At(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
          }
        }
      }
    }
    return picture;
  };
  // In colour; grey, as a glyph painted in white is, which is blurred as one channel; and grey but for one pixel whose
  // red is a level short, which must be blurred in colour.
  enum class Kind { Colour, Grey, NearlyGrey };
  for (const Vec2i& size : {Vec2i(23, 9), Vec2i(8, 6), Vec2i(1), Vec2i(1, 12)}) {
    for (const Kind kind : {Kind::Colour, Kind::Grey, Kind::NearlyGrey}) {
      Bitmap noise(size);
      unsigned seed = 7;
      for (Pixel& pixel : noise.Pixels()) {
        seed = seed * 1103515245 + 12345;
        const auto alpha = uint8_t(seed >> 24 | 1);
        pixel = kind == Kind::Colour ? Pixel{uint8_t(alpha / 2), uint8_t(alpha / 3), alpha, alpha}
                                     : Pixel{alpha, alpha, alpha, alpha};
      }
      if (kind == Kind::NearlyGrey) --noise.Pixels().back().r;
      for (const Vec2i& radius : {Vec2i(5), Vec2i(0, 7), Vec2i(40, 2), Vec2i(1), Vec2i(2), Vec2i(0), Vec2i(60, 37)}) {
        Bitmap blurred = noise;
        blurred.Blur(radius);
        EXPECT_TRUE(std::ranges::equal(blurred.Pixels(), slowly(noise, radius).Pixels()))
            << size.x << "x" << size.y << " by " << radius.x << ", " << radius.y << ", kind " << int(kind);
      }
    }
  }
}

TEST(Bitmap, EachLevelOfDetailHalvesTheSidesAndAveragesWhatItCovers) {
  Bitmap picture({5, 3});
  for (int x = 0; x < 5; ++x) picture.At(x, 0) = picture.At(x, 1) = {uint8_t(x * 60), 0, 0, 255};
  const Bitmap half = picture.Halved();
  ASSERT_EQ(half.Size(), Vec2i(2, 1));
  EXPECT_EQ(half.At(0, 0), (Pixel{30, 0, 0, 255}));
  EXPECT_EQ(half.At(1, 0), (Pixel{150, 0, 0, 255}));
  for (const auto& [size, halved] :
       {std::pair{Vec2i(1, 5), Vec2i(1, 2)}, {Vec2i(2, 1), Vec2i(1, 1)}, {Vec2i(1), Vec2i(1)}}) {
    EXPECT_EQ(Bitmap(size, kWhite).Halved().Size(), halved) << size.x << "x" << size.y;
    EXPECT_EQ(Bitmap(size, kWhite).Halved().At(0, 0), Pixel::From(kWhite));
  }
}

TEST(Bitmap, RefusesBrokenAndEnormousFiles) {
  const Bitmap picture({16, 16}, kWhite);
  const std::string enormous = Bitmap({Bitmap::kMaxSide + 1, 1}).EncodePng();
  for (const std::string& bytes :
       {""s, "GIF89a"s, picture.EncodePng().substr(0, 60), picture.EncodeJpeg().substr(0, 60), enormous,
        Bitmap({Bitmap::kMaxSide + 1, 1}).EncodeJpeg()}) {
    EXPECT_THROW(Bitmap::Decode(bytes), DataError) << bytes.size();
  }
  for (const char* svg : {"", "<svg", "<html/>"}) {
    EXPECT_THROW(Bitmap::FromSvg(svg, {8, 8}), DataError) << svg;
  }
}

// The JPEG library is opened at the first JPEG picture. One that cannot be opened, or that lacks a function, makes
// each JPEG picture a bad one, and PNG pictures are read as before. In processes of their own.
TEST(JpegLibraryDeathTest, AnUnusableLibraryRefusesOnlyJpegPictures) {
  const auto decode = [](const std::filesystem::path& brokenCopy) {
    std::filesystem::remove_all(brokenCopy);  // before _exit
    const auto tell = [](const std::function<Bitmap()>& read) {
      try {
        fmt::print(stderr, "read {}\n", read().Size().x);
      } catch (const DataError& error) {
        fmt::print(stderr, "refused: {}\n", error.what());
      }
    };
    const Bitmap picture({4, 4}, kWhite);
    tell([&] { return Bitmap::Decode(picture.EncodePng()); });
    tell([&] { return Bitmap::Decode(picture.EncodeJpeg()); });
    tell([] { return Bitmap::Decode("\xFF\xD8\xFF\xE0"); });
    std::fflush(stderr);
    _exit(0);
  };
  ExpectEachBrokenLibrary("libjpeg.so.62", "jpeg_std_error", decode, [](const std::string& error) {
    return fmt::format(
        "read 4\nrefused: JPEG pictures cannot be used: {0}[^\n]*\n"
        "refused: JPEG pictures cannot be used: {0}[^\n]*\n",
        error);
  });
}

}  // namespace
}  // namespace quellin
