#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quellin {

// The squares of a QR code, a row at a time from the top, 1 where black; its quiet zone included.
struct QrModules {
  int size = 0;
  std::vector<uint8_t> black;
};

// What the QR codes take from the barcode library, which lives in the module `libquellin-qr.so` and is opened at the
// first code written or read.
class QrLibrary {
 public:
  // The smallest code that holds `text` at error-correction level Q, with a quiet zone of four modules. Throws
  // std::exception when none does.
  virtual QrModules Write(const std::string& text) const = 0;
  // The text of a QR code anywhere in a picture of four bytes a pixel, `width` by `height`, whose size is checked.
  virtual std::optional<std::string> Read(std::span<const uint8_t> rgba, int width, int height) const = 0;

 protected:
  ~QrLibrary() = default;
};

}  // namespace quellin

// The module's entry.
extern "C" const quellin::QrLibrary* QuellinQrLibrary();
