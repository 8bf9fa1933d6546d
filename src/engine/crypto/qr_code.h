#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quellin {

// A square picture, four bytes a pixel (red, green, blue, alpha), top row first.
struct QrPicture {
  int size = 0;
  std::vector<uint8_t> rgba;
};

// The smallest code that holds `text` at error-correction level Q, black on white, with its quiet zone of four modules.
// Throws DataError when the text is empty or too long, or the picture would be unreasonably large.
QrPicture WriteQrCode(const std::string& text, int pixelsPerModule);

// The text of a QR code anywhere in a picture of four bytes a pixel.
std::optional<std::string> ReadQrCode(std::span<const uint8_t> rgba, int width, int height);

}  // namespace quellin
