/*
 * Implements QrLibrary with ZXing and hands it out through one C function. Write encodes a text
 * and copies the resulting matrix row by row, and Read runs ZXing's reader for QR codes alone. The
 * object has no fields, so both methods work only on their arguments.
 */
#include "engine/crypto/qr_module/qr_library.h"

#include <algorithm>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace quellin {
namespace {

constexpr int kLevelQ = 6;  // on the library's scale of 0 to 8
// In modules on each side: the smallest code, 21 wide, comes out as 21 + 2 * 4 = 29.
constexpr int kQuietZone = 4;

class Codes final : public QrLibrary {
 public:
  QrModules Write(const std::string& text) const override {
    // With a signed char, the bytes of non-ASCII characters would be negative and pass as ASCII.
    // Such text must be declared as UTF-8.
    const bool ascii = std::ranges::all_of(text, [](unsigned char c) { return c < 128; });
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setEccLevel(kLevelQ)
                                        .setMargin(kQuietZone)
                                        .setEncoding(ascii ? ZXing::CharacterSet::Unknown : ZXing::CharacterSet::UTF8)
                                        .encode(text, 0, 0);
    QrModules modules{.size = matrix.width()};
    modules.black.reserve(size_t{1} * modules.size * modules.size);
    for (int y = 0; y < modules.size; ++y) {
      for (int x = 0; x < modules.size; ++x) modules.black.push_back(matrix.get(x, y) ? 1 : 0);
    }
    return modules;
  }

  std::optional<std::string> Read(std::span<const uint8_t> rgba, int width, int height) const override {
    // The fourth byte of each pixel is skipped, so transparency plays no part.
    const ZXing::Result result = ZXing::ReadBarcode({rgba.data(), width, height, ZXing::ImageFormat::RGBX},
                                                    ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    if (!result.isValid()) return std::nullopt;
    return result.text();
  }
};

}  // namespace
}  // namespace quellin

// C linkage keeps the name unmangled, since the module is asked for it by its text. The static
// object stays owned by the module, and the interface's protected destructor keeps callers from
// deleting it.
extern "C" const quellin::QrLibrary* QuellinQrLibrary() {
  static const quellin::Codes codes;
  return &codes;
}
