/*
 * Turns PNG, JPEG and SVG data into bitmaps, encodes bitmaps as PNG and JPEG, and resizes, halves,
 * flips and blurs them. Pixels have alpha multiplied in, so the PNG paths convert from and to
 * straight colours. JPEG errors leave the library by a long jump, which `JpegErrors` turns into an
 * exception; objects with destructors therefore stay outside the runs that call the library. Cairo
 * draws straight into a bitmap's memory with red and blue exchanged, so painting goes with a swap
 * before or after.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

#include "engine/base/errors.h"
#include "engine/base/helper_program.h"
#include "engine/base/shared_library.h"
#include "engine/render/cairo_bitmap.h"
#include "engine/render/svg_question.h"

namespace quellin {
namespace {

static_assert(sizeof(Pixel) == 4);

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo keeps blue in the first byte.
void SwapRedAndBlue(Bitmap& bitmap) {
  for (Pixel& pixel : bitmap.Pixels()) std::swap(pixel.r, pixel.b);
}

// The surface borrows the bitmap's memory, so the bitmap must outlive it and keep its size.
// Cairo's ARGB32 has alpha multiplied in too, so only red and blue differ.
Surface SurfaceOver(Bitmap& bitmap) {
  const Vec2i size = bitmap.Size();
  return {cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.Pixels().data()),
                                              CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * sizeof(Pixel)),
          cairo_surface_destroy};
}

// Asked once the header is read and before the pixels are allocated: at 8192 by 8192 they take 256
// MiB.
bool IsAcceptable(size_t width, size_t height) {
  return width >= 1 && height >= 1 && width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide;
}

DataError SizeError(size_t width, size_t height) {
  return DataError(fmt::format("A picture of {}x{} pixels cannot be read", width, height));
}

Bitmap DecodePng(std::string_view bytes) {
  png_image image{.version = PNG_IMAGE_VERSION};
  const std::unique_ptr<png_image, decltype(&png_image_free)> release(&image, png_image_free);
  const auto check = [&](bool succeeded) {
    if (!succeeded) throw DataError(fmt::format("Bad PNG file: {}", image.message));
  };
  check(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
  if (!IsAcceptable(image.width, image.height)) throw SizeError(image.width, image.height);
  image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap(Vec2i(image.width, image.height));
  check(png_image_finish_read(&image, nullptr, bitmap.Pixels().data(), 0, nullptr));
  // The file's colours are straight, so alpha is multiplied in, rounded to nearest: 200 at alpha
  // 128 gives (25600 + 127) / 255 = 100.
  for (Pixel& pixel : bitmap.Pixels()) {
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
  }
  return bitmap;
}

// The JPEG library's functions without their prefix. It is opened at the first call: the start shows no JPEG picture.
QUELLIN_LIBRARY_FUNCTIONS(JpegFunctions, "libjpeg.so.62", jpeg_, std_error, CreateDecompress, destroy_decompress,
                          mem_src, read_header, start_decompress, read_scanlines, CreateCompress, destroy_compress,
                          mem_dest, set_defaults, set_quality, start_compress, write_scanlines, finish_compress);

// Throws `DataError` when the library cannot be used, as for a picture that cannot be read.
const JpegFunctions& Jpeg() {
  // A static whose constructor throws is tried again at the next call. Once one call has
  // succeeded, later ones cannot throw, which the clean-up in `EncodeJpeg` relies on.
  try {
    static const JpegFunctions functions;
    return functions;
  } catch (const std::runtime_error& error) {
    throw DataError(fmt::format("JPEG pictures cannot be used: {}", error.what()));
  }
}

// The JPEG library reports an error through a callback that must not return.
struct JpegErrors : jpeg_error_mgr {
  JpegErrors() {
    // Fills in the library's default handlers, so the two below must be set after it.
    Jpeg().std_error(this);
    output_message = [](j_common_ptr) {};
    error_exit = [](j_common_ptr codec) {
      auto* errors = static_cast<JpegErrors*>(codec->err);
      errors->format_message(codec, errors->message.data());
      std::longjmp(errors->escape, 1);
    };
  }

  // No object with a destructor may be alive inside `work` while it calls the library.
  template <class Work>
  void Run(Work work) {
    // Gives 0 when it sets the target, and the work runs; an error jumps back here with 1 and
    // leaves as an exception. The target holds only while this call is on the stack.
    if (setjmp(escape)) throw DataError(fmt::format("Bad JPEG file: {}", message.data()));
    work();
  }

  std::jmp_buf escape;
  std::array<char, JMSG_LENGTH_MAX> message{};
};

Bitmap DecodeJpeg(std::string_view bytes) {
  JpegErrors errors;
  jpeg_decompress_struct codec{.err = &errors};
  // The codec starts zeroed, and destroying one that was never created does nothing, so this can
  // stand before the creation and covers every throw after it.
  const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> release(&codec,
                                                                                            Jpeg().destroy_decompress);
  errors.Run([&] {
    Jpeg().CreateDecompress(&codec, JPEG_LIB_VERSION, sizeof(codec));
    Jpeg().mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    Jpeg().read_header(&codec, TRUE);
  });
  if (!IsAcceptable(codec.image_width, codec.image_height)) throw SizeError(codec.image_width, codec.image_height);
  // Made between the two runs, because a jump out of one would skip its destructor.
  Bitmap bitmap(Vec2i(codec.image_width, codec.image_height));
  // Must follow the header, which sets a default, and precede the start. The library fills the
  // fourth byte with 255, so no multiplying by alpha is needed.
  codec.out_color_space = JCS_EXT_RGBA;
  errors.Run([&] {
    Jpeg().start_decompress(&codec);
    while (codec.output_scanline < codec.output_height) {
      auto* row = reinterpret_cast<JSAMPROW>(bitmap.Row(codec.output_scanline).data());
      Jpeg().read_scanlines(&codec, &row, 1);
    }
  });
  return bitmap;
}

// Divides a sum of `2 * radius + 1` pixels' channel, rounded as `(sum + radius) / (2 * radius + 1)`, by a multiply,
// which takes a fraction of a division's time: a win's large glyphs with their glows took milliseconds each to blur.
// Exact while the sum times the divisor stays below 2^40, for any radius below 30,000.
class MeanOf {
 public:
  // The scale is 2^40 over the divisor, rounded up: 366503875926 at radius 1. A sum of 5 gives (5
  // + 1) * scale >> 40 = 2, as 6 / 3 is; a scale rounded down would fall just short and give 1.
  explicit MeanOf(int radius)
      : m_radius(radius), m_scale(((uint64_t(1) << 40) + uint64_t(2 * radius)) / uint64_t(2 * radius + 1)) {}
  uint8_t operator()(int sum) const { return uint8_t((uint64_t(sum + m_radius) * m_scale) >> 40); }

 private:
  int m_radius;
  uint64_t m_scale;
};

// Averages each of a row's pixels, of `N` channels each, with `radius` neighbours on either side; those beyond the
// edge count as clear.
template <int N>
void BlurRows(std::span<uint8_t> channels, int width, int radius, std::vector<uint8_t>& original) {
  const MeanOf mean(radius);
  const size_t line = size_t(width) * N;
  original.resize(line);
  for (size_t start = 0; start < channels.size(); start += line) {
    uint8_t* row = &channels[start];
    // The row is overwritten as the window moves, and pixels leaving it must be subtracted at
    // their old values.
    std::copy_n(row, line, original.begin());
    // The running sum from `x - radius` to `x + radius`, so the cost hardly depends on the radius.
    // Values 30, 60, 90 at radius 1 sum to 90, 180, 150 and become 30, 60, 50: the divisor stays 3
    // at the edges.
    std::array<int, N> window{};
    const auto add = [&](int x, int sign) {
      for (int c = 0; c < N; ++c) window[size_t(c)] += sign * original[size_t(x) * N + size_t(c)];
    };
    for (int x = 0; x < std::min(radius, width); ++x) add(x, 1);
    for (int x = 0; x < width; ++x) {
      if (x + radius < width) add(x + radius, 1);
      for (int c = 0; c < N; ++c) row[size_t(x) * N + size_t(c)] = mean(window[size_t(c)]);
      if (x >= radius) add(x - radius, -1);
    }
  }
}

// The same up and down, a whole row at a time, which keeps to the memory that the rows lie in.
template <int N>
void BlurColumns(std::span<uint8_t> channels, int width, int radius, std::vector<uint8_t>& original,
                 std::vector<int>& windows) {
  const MeanOf mean(radius);
  const size_t line = size_t(width) * N;
  const int height = int(channels.size() / line);
  original.assign(channels.begin(), channels.end());
  windows.assign(line, 0);
  const auto add = [&](int y, int sign) {
    const uint8_t* row = &original[size_t(y) * line];
    for (size_t x = 0; x < line; ++x) windows[x] += sign * row[x];
  };
  for (int y = 0; y < std::min(radius, height); ++y) add(y, 1);
  for (int y = 0; y < height; ++y) {
    if (y + radius < height) add(y + radius, 1);
    uint8_t* row = &channels[size_t(y) * line];
    for (size_t x = 0; x < line; ++x) row[x] = mean(windows[x]);
    if (y >= radius) add(y - radius, -1);
  }
}

// Three box blurs in turn come close to a Gaussian. Their reaches add up to the radius: 5 is split
// into 1, 2 and 2, and 1 into 0, 0 and 1, where a reach of 0 skips that axis.
template <int N>
void BlurChannels(std::span<uint8_t> channels, Vec2i size, Vec2i radius) {
  constexpr int kPasses = 3;
  std::vector<uint8_t> original;
  std::vector<int> windows;
  for (int pass = 0; pass < kPasses; ++pass) {
    const Vec2i reach = (radius + pass) / kPasses;
    if (reach.x > 0) BlurRows<N>(channels, size.x, reach.x, original);
    if (reach.y > 0) BlurColumns<N>(channels, size.x, reach.y, original, windows);
  }
}

}  // namespace

// Every channel is scaled by the unrounded alpha, then rounded alike, so none ends above the
// alpha. Colour (1, 0.5, 0) at alpha 0.5 gives 128, 64, 0, 128.
Pixel Pixel::From(Color color) {
  const float alpha = Clamp01(color.a) * 255;
  const auto channel = [alpha](float value) { return uint8_t(Clamp01(value) * alpha + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(1)};
}

Color Pixel::ToColor() const {
  const float alpha = a;
  return a == 0 ? kClear : Color{r / alpha, g / alpha, b / alpha, alpha / 255};
}

Bitmap::Bitmap(Vec2i size, Color fill)
    : m_size(glm::max(size, 0)), m_pixels(size_t(m_size.x) * m_size.y, Pixel::From(fill)) {}

Bitmap Bitmap::Decode(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG")) return DecodePng(bytes);
  if (bytes.starts_with("\xFF\xD8")) return DecodeJpeg(bytes);
  throw DataError("The picture is neither a PNG nor a JPEG file");
}

// The vector library and what it brings would stay in memory long after the pictures of a screen are painted: a
// helper paints them in a process of its own.
Bitmap Bitmap::FromSvg(std::string_view document, Vec2i size) {
  if (document.empty()) throw DataError("Bad SVG file: it is empty");
  static HelperProgram painter("quellin-svg");
  const std::string answer = painter.Ask(SvgQuestion(document, size));
  if (answer.starts_with(kSvgRefused)) throw DataError(answer.substr(1));
  Bitmap painted(size);
  const auto pixels = std::as_writable_bytes(painted.Pixels());
  // One leading byte tells the kind of answer, then come the pixels: 401 bytes for 10 by 10. They
  // are copied unchanged, so the helper must send them in `Pixel`'s order with alpha multiplied
  // in.
  if (!answer.starts_with(kSvgPainted) || answer.size() != 1 + pixels.size()) {
    throw std::runtime_error("the SVG painter gave a picture of another size");
  }
  std::memcpy(pixels.data(), answer.data() + 1, pixels.size());
  return painted;
}

std::string Bitmap::EncodePng() const {
  std::vector<Pixel> straight = m_pixels;
  for (Pixel& pixel : straight) {
    // Dividing alpha out again takes 100 at alpha 128 to (25500 + 64) / 128 = 199, which
    // `DecodePng` turns back into 100. Alpha 0 would divide by zero, and 255 changes nothing.
    if (pixel.a == 0 || pixel.a == 255) continue;
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
      *channel = std::min((*channel * 255 + pixel.a / 2) / pixel.a, 255);
    }
  }
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = png_uint_32(m_size.x),
                  .height = png_uint_32(m_size.y),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
  // An upper bound, so one write is enough; the call then sets `size` to the bytes used.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr)) {
    throw std::runtime_error(fmt::format("Cannot write a PNG file: {}", image.message));
  }
  return bytes.substr(0, size);
}

std::string Bitmap::EncodeJpeg(int quality) const {
  struct Output {
    ~Output() {
      Jpeg().destroy_compress(&codec);
      // The library allocates this buffer and leaves it to the caller, also after an error.
      std::free(bytes);
    }
    jpeg_compress_struct codec{};
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
  };
  // Comes first to outlive the codec that points to it, and because its constructor opens the
  // library: if that fails, no `Output` exists to be destroyed.
  JpegErrors errors;
  Output output;
  jpeg_compress_struct& codec = output.codec;
  codec.err = &errors;
  errors.Run([&] {
    Jpeg().CreateCompress(&codec, JPEG_LIB_VERSION, sizeof(codec));
    Jpeg().mem_dest(&codec, &output.bytes, &output.size);
    codec.image_width = m_size.x;
    codec.image_height = m_size.y;
    codec.input_components = sizeof(Pixel);
    // The fourth byte is ignored, as JPEG has no alpha. Clear parts come out as if over black:
    // half-transparent white becomes mid grey.
    codec.in_color_space = JCS_EXT_RGBA;
    // Reads the input colour space set above, and would overwrite a quality set before it.
    Jpeg().set_defaults(&codec);
    Jpeg().set_quality(&codec, quality, TRUE);
    Jpeg().start_compress(&codec, TRUE);
    for (int y = 0; y < m_size.y; ++y) {
      auto* row = reinterpret_cast<JSAMPROW>(const_cast<Pixel*>(Row(y).data()));
      Jpeg().write_scanlines(&codec, &row, 1);
    }
    Jpeg().finish_compress(&codec);
  });
  return {reinterpret_cast<const char*>(output.bytes), output.size};
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary);
  // Flushed within the test, so that a write failing late is noticed as well as a failed opening.
  if (!(stream << EncodePng() << std::flush)) throw std::runtime_error("Cannot write " + file.string());
}

void Bitmap::Paste(const Bitmap& source, Vec2i topLeft) {
  for (int y = 0; y < source.m_size.y; ++y) {
    std::ranges::copy(source.Row(y), Row(topLeft.y + y).subspan(topLeft.x, source.m_size.x).begin());
  }
}

Bitmap Bitmap::Resized(Vec2i size) const {
  return PaintBitmap(size, [&](cairo_t* painter) { PaintStretched(painter, *this, size); });
}

Bitmap Bitmap::Halved() const {
  Bitmap half(glm::max(m_size / 2, 1));
  const Vec2i last = m_size - 1;
  for (int y = 0; y < half.m_size.y; ++y) {
    // The clamps matter only for a side of one pixel, which then counts twice. An odd side leaves
    // out its last row or column: 5 columns give 2, from 0 and 1, and from 2 and 3.
    const std::span<const Pixel> upper = Row(std::min(2 * y, last.y)), lower = Row(std::min(2 * y + 1, last.y));
    for (int x = 0; x < half.m_size.x; ++x) {
      const int left = std::min(2 * x, last.x), right = std::min(2 * x + 1, last.x);
      const auto mean = [&](uint8_t Pixel::* channel) {
        return uint8_t(
            (upper[left].*channel + upper[right].*channel + lower[left].*channel + lower[right].*channel + 2) / 4);
      };
      half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
    }
  }
  return half;
}

void Bitmap::FlipRows() {
  for (int y = 0; y < m_size.y / 2; ++y) std::ranges::swap_ranges(Row(y), Row(m_size.y - 1 - y));
}

void Bitmap::Blur(Vec2i radius) {
  static_assert(sizeof(Pixel) == 4);
  // `BlurColumns` divides by a row's length, which must not be zero.
  if (Empty()) return;
  // A glyph painted in white has its four channels alike, and is blurred as one, in a third of the time.
  const bool grey = std::ranges::all_of(m_pixels, [](Pixel p) { return p.r == p.a && p.g == p.a && p.b == p.a; });
  if (!grey) {
    return BlurChannels<4>({reinterpret_cast<uint8_t*>(m_pixels.data()), m_pixels.size() * 4}, m_size, radius);
  }
  std::vector<uint8_t> alpha(m_pixels.size());
  std::ranges::transform(m_pixels, alpha.begin(), &Pixel::a);
  BlurChannels<1>(alpha, m_size, radius);
  std::ranges::transform(alpha, m_pixels.begin(), [](uint8_t a) { return Pixel{a, a, a, a}; });
}

Bitmap PaintBitmap(Vec2i size, const std::function<void(cairo_t*)>& paint) {
  Bitmap bitmap(size);
  {
    // The block ends before the swap, so that painter and surface are gone and all drawing has
    // reached the pixels.
    const Surface surface = SurfaceOver(bitmap);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> painter(cairo_create(surface.get()), cairo_destroy);
    paint(painter.get());
  }
  SwapRedAndBlue(bitmap);
  return bitmap;
}

void PaintStretched(cairo_t* painter, const Bitmap& source, Vec2 size) {
  Bitmap swapped = source;
  SwapRedAndBlue(swapped);
  const Surface surface = SurfaceOver(swapped);
  cairo_save(painter);
  // Must precede setting the source, which Cairo ties to the scale then in force. From here units
  // are source pixels: 100 by 50 stretched to 200 by 200 scales by 2 and 4.
  cairo_scale(painter, size.x / source.Size().x, size.y / source.Size().y);
  cairo_set_source_surface(painter, surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(painter), CAIRO_FILTER_GOOD);
  // Without this, samples beyond the edge would be clear and fade the borders.
  cairo_pattern_set_extend(cairo_get_source(painter), CAIRO_EXTEND_PAD);
  cairo_rectangle(painter, 0, 0, source.Size().x, source.Size().y);
  cairo_fill(painter);
  // Also drops the source pattern, which refers to pixels that end with this function.
  cairo_restore(painter);
}

}  // namespace quellin
