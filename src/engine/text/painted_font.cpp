#include <mutex>

#include <cairo-ft.h>
#include <fcntl.h>
#include <fontconfig/fcfreetype.h>
#include <hb.h>
#include <pango/pangofc-font.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/shared_library.h"
#include "engine/text/internal/shaper.h"

namespace quellin {

using namespace text;

namespace {

QUELLIN_LIBRARY_FUNCTIONS(HarfBuzzFunctions, "libharfbuzz.so.0", hb_, font_get_face, face_reference_blob, blob_get_data,
                          blob_destroy);

const HarfBuzzFunctions& HarfBuzz() {
  static const HarfBuzzFunctions functions;
  return functions;
}

// A font file's face for the painter: read from the copy of the file that the shaper maps, which it keeps, or from
// the file a piece at a time.
struct SharedFace {
  std::string file;
  int index = 0;
  FT_Face face = nullptr;
  hb_blob_t* copy = nullptr;  // the shaper's, which the face reads; none for one read from the file
};

// Reads a font file where the painter asks, without mapping it. A call for no bytes is a move, which fails past the
// file's end.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;
  const ssize_t read = pread(int(stream->descriptor.value), buffer, count, off_t(offset));
  return read > 0 ? static_cast<unsigned long>(read) : 0;
}

// Called as the face is closed, or as its making fails; FreeType reads the stream no more.
void CloseFontFile(FT_Stream stream) {
  close(int(stream->descriptor.value));
  delete stream;
}

// The file read a piece at a time. The shaper would map it once it shapes with it, and the process would then hold the
// pages that both read twice: the faces that the last start remembered are painted before the shaper is in.
FT_Face FaceReadFromFile(FT_Library library, const std::string& path, int index) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status{};
  if (file < 0 || fstat(file, &status) != 0 || status.st_size <= 0) {
    if (file >= 0) close(file);
    return nullptr;
  }
  auto* const stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(status.st_size);
  stream->descriptor.value = file;
  stream->read = ReadFontFile;
  stream->close = CloseFontFile;
  FT_Open_Args opening{};
  opening.flags = FT_OPEN_STREAM;
  opening.stream = stream;
  FT_Face face = nullptr;
  return FT_Open_Face(library, &opening, index, &face) == 0 ? face : nullptr;
}

// The painter's face of the pattern's font file, one for each file, at every size, as the painter keeps one for each
// file it opens. Opened by the painter on its own, the file would be mapped a second time beside the shaper's copy,
// and the process would hold each page of it twice: given the font that the shaper matched, the face reads the
// shaper's copy, and otherwise the file without mapping it. None for a font whose axes of variation the pattern sets,
// which the painter takes from a file that it opens itself.
FT_Face PaintersFace(FcPattern* pattern, PangoFont* shaped) {
  FcChar8* file = nullptr;
  int index = 0;
  FcBool variable = FcFalse;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch ||
      (FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable) == FcResultMatch && variable)) {
    return nullptr;
  }
  const std::string path = reinterpret_cast<const char*>(file);
  // The thread that reads the last start's memory and the shaper's thread make fonts before the main thread does. The
  // faces are kept for good, as the painted fonts over them are.
  static std::mutex mutex;
  static auto& faces = *new std::vector<SharedFace>;
  const std::scoped_lock lock(mutex);
  for (const SharedFace& known : faces) {
    if (known.file == path && known.index == index) return known.face;
  }
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  if (!library) return nullptr;
  hb_font_t* const hbFont = shaped ? Pango().font_get_hb_font(shaped) : nullptr;
  hb_blob_t* const blob = hbFont ? HarfBuzz().face_reference_blob(HarfBuzz().font_get_face(hbFont)) : nullptr;
  unsigned int length = 0;
  const char* const data = blob ? HarfBuzz().blob_get_data(blob, &length) : nullptr;
  FT_Face face = nullptr;
  if (!blob) {
    face = FaceReadFromFile(library, path, index);
  } else if (data && length > 0) {
    (void)FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), length, index, &face);
  }
  if (!face || face->face_flags & FT_FACE_FLAG_MULTIPLE_MASTERS) {
    if (face) FT_Done_Face(face);
    if (blob) HarfBuzz().blob_destroy(blob);
    return nullptr;
  }
  // The shaper's copy stays with the face, which is never closed.
  faces.push_back({path, index, face, blob});
  return face;
}

}  // namespace

const cairo_font_options_t* text::FontOptions() {
  static cairo_font_options_t* const options = [] {
    cairo_font_options_t* made = cairo_font_options_create();
    cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
    return made;
  }();
  return options;
}

cairo_scaled_font_t* text::PaintedFont(FcPattern* pattern, PangoFont* shaped) {
  double size = 0;
  if (FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &size) != FcResultMatch) size = 0;
  cairo_matrix_t matrix, identity;
  FcMatrix* shape = nullptr;
  if (FcPatternGetMatrix(pattern, FC_MATRIX, 0, &shape) == FcResultMatch) {
    cairo_matrix_init(&matrix, shape->xx, -shape->yx, -shape->xy, shape->yy, 0, 0);
  } else {
    cairo_matrix_init_identity(&matrix);
  }
  cairo_matrix_scale(&matrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_face_t* face = nullptr;
  if (FT_Face read = PaintersFace(pattern, shaped)) {
    // The pattern's options still decide how its glyphs are drawn; only the face comes from elsewhere.
    FcPattern* const over = FcPatternDuplicate(pattern);
    FcPatternAddFTFace(over, FC_FT_FACE, read);
    face = cairo_ft_font_face_create_for_pattern(over);
    FcPatternDestroy(over);
  } else {
    face = cairo_ft_font_face_create_for_pattern(pattern);
  }
  cairo_scaled_font_t* painted = cairo_scaled_font_create(face, &matrix, &identity, FontOptions());
  cairo_font_face_destroy(face);
  return painted;
}

}  // namespace quellin
