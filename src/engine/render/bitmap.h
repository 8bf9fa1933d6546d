#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quellin {

// Alpha is multiplied into the colour channels.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  static Pixel From(Color color);
  Color ToColor() const;
  Pixel operator*(Pixel tint) const {
    const auto channel = [](int a, int b) { return uint8_t((a * b + 127) / 255); };
    return {channel(r, tint.r), channel(g, tint.g), channel(b, tint.b), channel(a, tint.a)};
  }
  bool operator==(const Pixel&) const = default;
};

// A picture in main memory. Row 0 is the top one.
class Bitmap {
 public:
  // Longer sides are refused, so that a file from outside cannot ask for any amount of memory.
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  explicit Bitmap(Vec2i size, Color fill = kClear);

  // Reads a PNG or JPEG file's bytes. Throws `DataError`.
  static Bitmap Decode(std::string_view bytes);
  // Paints an SVG document as large as it fits. It can refer to no other file. Throws `DataError`.
  static Bitmap FromSvg(std::string_view document, Vec2i size);

  std::string EncodePng() const;
  std::string EncodeJpeg(int quality = 75) const;
  // Makes the folder if need be.
  void SavePng(const std::filesystem::path& file) const;

  Vec2i Size() const { return m_size; }
  bool Empty() const { return m_pixels.empty(); }
  Pixel& At(int x, int y) { return Row(y)[x]; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  std::span<Pixel> Row(int y) { return Pixels().subspan(size_t(y) * m_size.x, m_size.x); }
  std::span<const Pixel> Row(int y) const { return Pixels().subspan(size_t(y) * m_size.x, m_size.x); }
  std::span<Pixel> Pixels() { return m_pixels; }
  std::span<const Pixel> Pixels() const { return m_pixels; }

  // Replaces the pixels under `source`, which must lie inside this bitmap.
  void Paste(const Bitmap& source, Vec2i topLeft);
  Bitmap Resized(Vec2i size) const;
  // The next smaller level of detail: half as wide and as high, at least a pixel, each pixel the mean of the two by
  // two that it covers.
  Bitmap Halved() const;
  void FlipRows();
  // Close to a Gaussian blur that reaches `radius` pixels.
  void Blur(int radius) { Blur(Vec2i(radius)); }
  // Reaches as far along each axis: (0, 12) smears only up and down, as motion does.
  void Blur(Vec2i radius);

 private:
  Vec2i m_size{0};
  std::vector<Pixel> m_pixels;
};

}  // namespace quellin
