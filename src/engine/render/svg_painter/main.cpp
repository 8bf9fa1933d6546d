// Paints SVG documents for `Bitmap::FromSvg` in a process of its own, so that the vector library and the libraries
// that it brings stay out of the client's memory between the screens that paint pictures.

#include <memory>
#include <string>

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "engine/base/errors.h"
#include "engine/base/helper_program.h"
#include "engine/render/bitmap.h"
#include "engine/render/cairo_bitmap.h"
#include "engine/render/svg_question.h"

namespace quellin {
namespace {

Bitmap Paint(std::string_view document, Vec2i size) {
  GError* error = nullptr;
  const auto check = [&](bool succeeded) {
    if (succeeded) return;
    const std::unique_ptr<GError, decltype(&g_error_free)> release(error, g_error_free);
    throw DataError(fmt::format("Bad SVG file: {}", error ? error->message : "it is empty"));
  };
  check(!document.empty());
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
      g_object_unref);
  check(svg != nullptr);

  const RsvgRectangle viewport{0, 0, double(size.x), double(size.y)};
  return PaintBitmap(
      size, [&](cairo_t* painter) { check(rsvg_handle_render_document(svg.get(), painter, &viewport, &error)); });
}

std::string Answer(std::string_view question) {
  try {
    const auto [size, document] = ReadSvgQuestion(question);
    const Bitmap painted = Paint(document, size);
    const auto pixels = std::as_bytes(painted.Pixels());
    return std::string(1, kSvgPainted).append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  } catch (const DataError& error) {
    return std::string(1, kSvgRefused).append(error.what());
  }
}

}  // namespace
}  // namespace quellin

int main() { quellin::HelperProgram::Serve(quellin::Answer, quellin::HelperProgram::kIdle); }
