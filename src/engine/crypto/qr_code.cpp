/*
 * Draws QR codes as RGBA pictures and reads them from such pictures. The barcode work lies behind
 * the QrLibrary interface of a separate module, while this side checks sizes, scales modules up to
 * pixels and turns the module's writing errors into DataError.
 */
#include "engine/crypto/qr_code.h"

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/shared_library.h"
#include "engine/crypto/qr_module/qr_library.h"

namespace quellin {
namespace {

constexpr int kLargestPicture = 8192;

const QrLibrary& Codes() {
  static const QrLibrary& library = ModuleInterface<QrLibrary>("libquellin-qr.so", "QuellinQrLibrary");
  return library;
}

QrModules Modules(const std::string& text) {
  // Outside the try, so that a failure to open the module is not reported as a text that does not
  // fit.
  const QrLibrary& codes = Codes();
  try {
    return codes.Write(text);
  } catch (const std::exception& error) {
    throw DataError(fmt::format("no QR code holds this text: {}", error.what()));
  }
}

}  // namespace

QrPicture WriteQrCode(const std::string& text, int pixelsPerModule) {
  const QrModules modules = Modules(text);
  // Dividing the limit avoids an overflowing product. A code 29 modules wide may have up to 8192 /
  // 29 = 282 pixels a module.
  if (pixelsPerModule < 1 || pixelsPerModule > kLargestPicture / modules.size) {
    throw DataError(fmt::format("a QR code cannot have {} pixels a module", pixelsPerModule));
  }
  QrPicture picture{.size = modules.size * pixelsPerModule};
  picture.rgba.reserve(size_t{4} * picture.size * picture.size);
  for (int y = 0; y < picture.size; ++y) {
    for (int x = 0; x < picture.size; ++x) {
      // Whole division maps a pixel back to its module: at 10 pixels a module, x = 57 lies in
      // module 5.
      const bool black = modules.black[(y / pixelsPerModule) * modules.size + x / pixelsPerModule];
      const uint8_t shade = black ? 0 : 255;
      picture.rgba.insert(picture.rgba.end(), {shade, shade, shade, 255});
    }
  }
  return picture;
}

std::optional<std::string> ReadQrCode(std::span<const uint8_t> rgba, int width, int height) {
  // The module receives no size check of its own, so a buffer too short for the picture must stop
  // here.
  if (width < 1 || height < 1 || rgba.size() < size_t{4} * width * height) return std::nullopt;
  return Codes().Read(rgba, width, height);
}

}  // namespace quellin
