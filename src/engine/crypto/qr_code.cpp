#include "engine/crypto/qr_code.h"

#include <algorithm>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <fmt/format.h>

#include "engine/base/errors.h"

namespace quellin {
namespace {

constexpr int kLevelQ = 6;  // on the library's scale of 0 to 8
constexpr int kQuietZone = 4;
constexpr int kLargestPicture = 8192;

ZXing::BitMatrix Modules(const std::string& text) {
  const bool ascii = std::ranges::all_of(text, [](unsigned char c) { return c < 128; });
  try {
    return ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
        .setEccLevel(kLevelQ)
        .setMargin(kQuietZone)
        .setEncoding(ascii ? ZXing::CharacterSet::Unknown : ZXing::CharacterSet::UTF8)
        .encode(text, 0, 0);
  } catch (const std::exception& error) {
    throw DataError(fmt::format("no QR code holds this text: {}", error.what()));
  }
}

}  // namespace

QrPicture WriteQrCode(const std::string& text, int pixelsPerModule) {
  const ZXing::BitMatrix modules = Modules(text);
  if (pixelsPerModule < 1 || pixelsPerModule > kLargestPicture / modules.width()) {
    throw DataError(fmt::format("a QR code cannot have {} pixels a module", pixelsPerModule));
  }
  QrPicture picture{.size = modules.width() * pixelsPerModule};
  picture.rgba.reserve(size_t{4} * picture.size * picture.size);
  for (int y = 0; y < picture.size; ++y) {
    for (int x = 0; x < picture.size; ++x) {
      const uint8_t shade = modules.get(x / pixelsPerModule, y / pixelsPerModule) ? 0 : 255;
      picture.rgba.insert(picture.rgba.end(), {shade, shade, shade, 255});
    }
  }
  return picture;
}

std::optional<std::string> ReadQrCode(std::span<const uint8_t> rgba, int width, int height) {
  if (width < 1 || height < 1 || rgba.size() < size_t{4} * width * height) return std::nullopt;
  const ZXing::Result result = ZXing::ReadBarcode({rgba.data(), width, height, ZXing::ImageFormat::RGBX},
                                                  ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
  if (!result.isValid()) return std::nullopt;
  return result.text();
}

}  // namespace quellin
