#include "engine/render/texture.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gpu.h"
#include "engine/render/screen.h"

namespace quellin {
namespace {

// Uploads go through a unit that no shader samples, so that they disturb no binding.
constexpr int kUploadUnit = 7;

GLint BoundFrame() {
  GLint frame = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
  return frame;
}

// Copies an area of the texture `source` into the same size of the one bound to the upload unit: between two textures
// of one format the driver copies the rows as they are.
void CopyIntoBound(GLuint source, Vec2i from, Vec2i size, Vec2i to) {
  GLint reading = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
  GLuint frame = 0;
  glGenFramebuffers(1, &frame);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, to.x, to.y, from.x, from.y, size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
  glDeleteFramebuffers(1, &frame);
}

struct Storage {
  GLenum internal, layout, type;
};

Storage StorageOf(RenderFormat format) {
  switch (format) {
    case RenderFormat::ARGB32:
      return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case RenderFormat::ARGB4444:
      return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case RenderFormat::RGB565:
      return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case RenderFormat::ARGBHalf:
      return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case RenderFormat::RGB9E5:
      return {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV};
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

void Specify(GLuint texture, RenderFormat format, Vec2i size) {
  const Storage storage = StorageOf(format);
  glActiveTexture(GL_TEXTURE0 + kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, storage.internal, size.x, size.y, 0, storage.layout, storage.type, nullptr);
}

GLuint AttachBuffer(GLenum attachment, GLenum format, Vec2i size, int samples) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  return buffer;
}

// What a picture of that size takes on the device, about: four bytes a pixel, and a third more for its smaller levels.
size_t BytesOf(Vec2i size, bool levels = false) {
  const size_t bytes = size_t(std::max(size.x, 0)) * size_t(std::max(size.y, 0)) * 4;
  return levels ? bytes + bytes / 3 : bytes;
}

}  // namespace

Texture::Texture(Bitmap bitmap, Sampling sampling) : m_sampling(sampling) {
  ++gpu::Stats().textures;
  SetPixels(std::move(bitmap));
}

Texture::Texture(Vec2i size, std::function<Bitmap()> paint, Sampling sampling)
    : m_size(size), m_paint(std::move(paint)), m_sampling(sampling) {
  ++gpu::Stats().textures;
  Changed();
}

Texture::~Texture() {
  Discard({});
  --gpu::Stats().textures;
}

Bitmap Texture::ReadPixels() const { return m_paint ? m_paint() : Bitmap(m_size); }

void Texture::SetPixels(Bitmap bitmap) {
  Discard(bitmap.Size());
  m_paint = [bitmap = std::move(bitmap)] { return bitmap; };
}

void Texture::Bind(int unit) const {
  // No shader samples the upload unit, so binding there sends nothing.
  if (unit != kUploadUnit && IsDrawnInto()) gpu::SendBatch();
  if (unit != kUploadUnit) Reading();
  const GLuint handle = Handle();
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, handle);
}

void Texture::Write(const Bitmap& patch, Vec2i bottomLeft) {
  Bitmap flipped = patch;
  flipped.FlipRows();
  gpu::SendBatch();
  Changed();
  Bind(kUploadUnit);
  glTexSubImage2D(GL_TEXTURE_2D, 0, bottomLeft.x, bottomLeft.y, patch.Size().x, patch.Size().y, GL_RGBA,
                  GL_UNSIGNED_BYTE, flipped.Pixels().data());
}

void Texture::Grow(Vec2i size) {
  const Vec2i kept = m_size;
  m_size = glm::max(m_size, size);
  if (m_size != kept) Changed();
  if (!m_handle || m_size == kept) return;
  const GLuint old = std::exchange(m_handle, 0);
  Bind(kUploadUnit);
  CopyIntoBound(old, {}, kept, {});
  glDeleteTextures(1, &old);
  gpu::Freed(BytesOf(kept));
  --gpu::Stats().liveTextures;
}

void Texture::CopyFrom(const Texture& source, Vec2i from, Vec2i size, Vec2i to) {
  const GLuint pixels = source.Handle();
  gpu::SendBatch();
  Changed();
  Bind(kUploadUnit);
  CopyIntoBound(pixels, from, size, to);
}

void Texture::Changed() {
  static unsigned changes = 0;
  m_version = ++changes;
}

unsigned Texture::Handle() const {
  if (m_handle) return m_handle;
  Screen::EnsureContext();
  const bool mipmaps = m_sampling.smooth && m_sampling.mipmaps;
  Bitmap bitmap = m_paint ? m_paint() : Bitmap();
  if (bitmap.Empty() && mipmaps) bitmap = Bitmap(glm::max(m_size, 1));
  bitmap.FlipRows();
  const Vec2i size = bitmap.Empty() ? glm::max(m_size, 1) : bitmap.Size();

  glGenTextures(1, &m_handle);
  ++gpu::Stats().liveTextures;
  glActiveTexture(GL_TEXTURE0 + kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, m_handle);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
  // The smaller levels are made here, not by the driver: a software driver compiles shaders of its own to make them,
  // and keeps those, and what compiled them, for as long as the process lives.
  for (int level = 1; mipmaps && bitmap.Size() != Vec2i(1); ++level) {
    bitmap = bitmap.Halved();
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, bitmap.Size().x, bitmap.Size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.Pixels().data());
  }

  const GLint filter = m_sampling.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = m_sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return m_handle;
}

void Texture::Discard(Vec2i newSize) {
  const Vec2i size = std::exchange(m_size, newSize);
  Changed();
  if (!m_handle) return;
  glDeleteTextures(1, &m_handle);
  gpu::Freed(BytesOf(size, m_sampling.smooth && m_sampling.mipmaps));
  m_handle = 0;
  --gpu::Stats().liveTextures;
}

RenderTexture::RenderTexture(Vec2i size, int samples, RenderFormat format)
    : Texture(glm::max(size, 1), nullptr, {.mipmaps = false}),
      m_samples(samples),
      m_format(format),
      m_depthFormat(GL_DEPTH_COMPONENT24) {}

std::unique_ptr<RenderTexture> RenderTexture::WithDepthOfTarget(Vec2i size, RenderFormat format) {
  const bool window = BoundFrame() == 0;
  const auto ask = [window](GLenum attachment, GLenum window_attachment, GLenum what) {
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, window ? window_attachment : attachment, what, &value);
    return value;
  };
  const GLint kind = ask(GL_DEPTH_ATTACHMENT, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE);
  if (kind == GL_NONE) return nullptr;
  const GLint depth = ask(GL_DEPTH_ATTACHMENT, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
  const bool floats = ask(GL_DEPTH_ATTACHMENT, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_FLOAT;
  const GLint stencil = ask(GL_STENCIL_ATTACHMENT, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE
                            ? 0
                            : ask(GL_STENCIL_ATTACHMENT, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
  const struct {
    GLint depth, stencil;
    bool floats;
    GLenum format;
  } kinds[] = {{16, 0, false, GL_DEPTH_COMPONENT16},
               {24, 0, false, GL_DEPTH_COMPONENT24},
               {24, 8, false, GL_DEPTH24_STENCIL8},
               {32, 0, true, GL_DEPTH_COMPONENT32F},
               {32, 8, true, GL_DEPTH32F_STENCIL8}};
  for (const auto& each : kinds) {
    if (each.depth != depth || each.stencil != stencil || each.floats != floats) continue;
    auto texture = std::make_unique<RenderTexture>(size, 1, format);
    texture->m_depthFormat = each.format;
    return texture;
  }
  return nullptr;
}

std::unique_ptr<RenderTexture> RenderTexture::OverDepthOf(RenderTexture& other) {
  auto texture = std::make_unique<RenderTexture>(other.Size(), 1, other.Format());
  texture->m_depthOf = &other;
  texture->m_upsideDown = other.m_upsideDown;
  texture->m_depthFormat = other.m_depthFormat;
  return texture;
}

bool RenderTexture::CanRender(RenderFormat format) {
  static auto& known = *new std::map<RenderFormat, bool>;  // as long as the device
  if (const auto found = known.find(format); found != known.end()) return found->second;
  Screen::EnsureContext();
  const GLint previous = BoundFrame();
  GLuint texture = 0, frame = 0;
  glGenTextures(1, &texture);
  Specify(texture, format, {1, 1});
  glGenFramebuffers(1, &frame);
  glBindFramebuffer(GL_FRAMEBUFFER, frame);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  glDeleteFramebuffers(1, &frame);
  glDeleteTextures(1, &texture);
  return known[format] = complete;
}

RenderTexture::~RenderTexture() { DeleteBuffers(); }

void RenderTexture::KeepRowsAsTheTarget() { m_upsideDown = gpu::RowsFromTop(); }

void RenderTexture::Resize(Vec2i size) {
  size = glm::max(size, 1);
  if (size == Size()) return;
  DeleteBuffers();
  Discard(size);
}

Bitmap RenderTexture::ReadPixels() const {
  Bitmap bitmap(Size());
  if (!m_frame) return bitmap;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame);
  if (m_format == RenderFormat::ARGBHalf) {
    // Floating-point pictures are read as floats.
    std::vector<Vec4> floats(bitmap.Pixels().size());
    glReadPixels(0, 0, Size().x, Size().y, GL_RGBA, GL_FLOAT, floats.data());
    const auto byte = [](float value) { return uint8_t(Clamp01(value) * 255 + 0.5f); };
    for (size_t i = 0; i < floats.size(); ++i) {
      const Vec4& each = floats[i];
      bitmap.Pixels()[i] = {byte(each.r), byte(each.g), byte(each.b), byte(each.a)};
    }
  } else {
    glReadPixels(0, 0, Size().x, Size().y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
  }
  if (!m_upsideDown) bitmap.FlipRows();
  return bitmap;
}

namespace {

// Each pixel fetched as it is from where it lies on the target, so the copy is exact.
constexpr std::string_view kFetchesEachPixel = R"(
uniform highp sampler2D uPicture;
uniform vec2 uRows;  // the scale and offset that take the target's row to the picture's
out vec4 oColor;
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  oColor = texelFetch(uPicture, ivec2(pixel.x, int(uRows.y) + int(uRows.x) * pixel.y), 0);
}
)";

void UseToCopy(gpu::Shader& copy, const RenderTexture& picture) {
  copy.Use();
  copy.Set("uPicture", 0);
  // Turned over between a picture drawn upside down and a target that is not, or the other way round.
  const bool turned = picture.IsUpsideDown() != (gpu::UpsideDownHeight() > 0);
  copy.Set("uRows", turned ? Vec2(-1, float(picture.Size().y - 1)) : Vec2(1, 0));
  picture.Bind(0);
  gpu::Apply({.blend = gpu::Blend::Opaque});
  glBindVertexArray(0);
}

constexpr std::string_view kCoversTheTarget = R"(
void main() {
  // One triangle that covers the target.
  gl_Position = vec4(float(gl_VertexID / 2) * 4.0 - 1.0, float(gl_VertexID % 2) * 4.0 - 1.0, 0.0, 1.0);
}
)";

const gpu::ProgramTexts kTexts{kFetchesEachPixel, kCoversTheTarget};

// Drawn, not blitted: the software driver makes a blit's programs anew in every process and keeps none of them, which
// cost the first frame of a camera some 30-50 ms; these programs are kept like any other.
gpu::Shader& CopyProgram() {
  // Never destroyed: the context may go first.
  static auto& copy = *new gpu::Shader("copy", kCoversTheTarget, kFetchesEachPixel);
  return copy;
}

}  // namespace

void RenderTexture::CopyToTarget() const {
  if (!m_frame) return;
  gpu::Shader& copy = CopyProgram();
  UseToCopy(copy, *this);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++gpu::Stats().copiesDrawn;
  gpu::Drawn();
}

void RenderTexture::ReadyCopies() { CopyProgram(); }

void RenderTexture::LetTheDriverGoOfFreed() {
  // Less than home's kept pictures, and more than the title gives back on its way to its first screen.
  constexpr size_t kWorthIt = 8 << 20;
  if (gpu::TakeFreed() < kWorthIt || !gpu::IsDrawnInSoftware()) return;
  // One of the driver's tiles, which one of its threads draws, and a picture to copy there. Never destroyed: the
  // context may go first.
  static auto& small = *new RenderTexture({64, 64});
  static auto& copied = *new RenderTexture({64, 64});
  // Triangles over the tile in the batch that keeps the driver busy, about a millisecond of one thread on an idle
  // machine, and twice as many each time the batches after it were sent too slowly to go behind it.
  constexpr int kFirstHold = 64, kTries = 6;
  // The first of them takes up the first batch that the driver keeps.
  gpu::Finish();
  int drawnAsSent = 0;
  for (int tries = 0, triangles = kFirstHold; tries < kTries; ++tries, triangles *= 2) {
    const Scope scope(small);
    // With the program that the ready step made, blended, which takes the driver longer for each.
    UseToCopy(CopyProgram(), copied);
    gpu::Apply({.blend = gpu::Blend::Alpha});
    glDrawArraysInstanced(GL_TRIANGLES, 0, 3, triangles);
    gpu::Drawn();
    // As many as the driver keeps beside this one, and no more than it may keep.
    const int batches = std::min(gpu::MostInFlight(), gpu::kDriverBatches - 2);
    const gpu::SentBehind behind = gpu::SendEachBehindTheFirst(batches, [] { gpu::ClearColor(kClear); });
    // So that the next frame's first batch takes up the first that the driver keeps, as this did, rather than one more.
    gpu::Finish();
    if (behind == gpu::SentBehind::All) return;
    // A driver that draws each batch as it is sent keeps nothing to let go of, and would draw a longer one as it sent
    // it too. One whose threads draw may also have drawn the first before it was asked, where this thread waited for
    // others on a busy machine: twice in some runs.
    if (behind == gpu::SentBehind::Nothing && ++drawnAsSent == 3) return;
  }
}

bool RenderTexture::CopyWithDepthToTarget(const Rect& pixels, bool depth) const {
  return CopyWithDepthToTarget(std::span(&pixels, 1), depth);
}

bool RenderTexture::CopyWithDepthToTarget(std::span<const Rect> pixels, bool depth) const {
  if (!m_frame) return false;
  const GLint reading = [] {
    GLint frame = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &frame);
    return frame;
  }();
  gpu::SendBatch();
  if (!pixels.empty()) gpu::Copying(m_pending);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame);
  // Whatever failed before is not this copy's.
  while (glGetError() != GL_NO_ERROR) {
  }
  // Rows as each keeps them: a picture drawn upside down is turned over onto a target that is not.
  const auto row = [](int y, int height) { return height > 0 ? height - y : y; };
  const int from = m_upsideDown ? Size().y : 0, to = gpu::UpsideDownHeight();
  for (const Rect& rect : pixels) {
    const Vec2i min = glm::round(rect.min), max = glm::round(rect.Max());
    glBlitFramebuffer(min.x, row(min.y, from), max.x, row(max.y, from), min.x, row(min.y, to), max.x, row(max.y, to),
                      GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
  }
  if (!pixels.empty()) gpu::Copied();
  const bool copied = glGetError() == GL_NO_ERROR;
  gpu::Stats().depthCopies += copied && depth;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
  // A software driver may send the copy as a batch of its own before the blit returns, as it does a resolve.
  gpu::SendBatch();
  return copied;
}

void RenderTexture::CreateBuffers() {
  if (m_depthOf && !m_depthOf->m_frame) {
    gpu::DrawInto(&m_depthOf->m_pending);
    m_depthOf->CreateBuffers();
    gpu::DrawInto(&m_pending);
    // Its clears go out as a batch of the driver's own once this target is bound.
    gpu::SendBatch();
  }
  static unsigned made = 0;
  m_generation = ++made;
  if (m_format != RenderFormat::ARGB32) Specify(Handle(), m_format, Size());
  glGenFramebuffers(1, &m_frame);
  glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Handle(), 0);

  GLint samples = 0;
  if (m_samples > 1) {
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    samples = std::min(samples, m_samples);
    glGenFramebuffers(1, &m_sampledFrame);
    glBindFramebuffer(GL_FRAMEBUFFER, m_sampledFrame);
    m_sampledColor = AttachBuffer(GL_COLOR_ATTACHMENT0, StorageOf(m_format).internal, Size(), samples);
  }
  const bool stencil = m_depthFormat == GL_DEPTH24_STENCIL8 || m_depthFormat == GL_DEPTH32F_STENCIL8;
  const GLenum attachment = stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  if (m_depthOf) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, m_depthOf->m_depth);
  } else {
    m_depth = AttachBuffer(attachment, m_depthFormat, Size(), samples);
  }

  gpu::SetViewport({.size = Size()});
  gpu::ClearColor(kClear, !m_depthOf);
}

void RenderTexture::DeleteBuffers() {
  if (!m_frame) return;
  gpu::Freed(BytesOf(Size()) * size_t(std::max(m_samples, 1)) * ((m_depth ? 1 : 0) + (m_sampledColor ? 1 : 0)));
  glDeleteFramebuffers(1, &m_frame);
  glDeleteFramebuffers(1, &m_sampledFrame);
  glDeleteRenderbuffers(1, &m_sampledColor);
  glDeleteRenderbuffers(1, &m_depth);
  m_frame = m_sampledFrame = m_sampledColor = m_depth = 0;
}

RenderTexture::Scope::Scope(RenderTexture& target)
    : m_target(target), m_outer(s_drawnInto), m_previous(BoundFrame()), m_previousUpsideDown(gpu::UpsideDownHeight()) {
  gpu::SendBatch();
  target.Changed();
  glGetIntegerv(GL_VIEWPORT, glm::value_ptr(m_viewport));
  // As the target before keeps its rows.
  if (m_previousUpsideDown > 0) m_viewport.y = m_previousUpsideDown - m_viewport.y - m_viewport.w;
  gpu::DrawUpsideDown(target.m_upsideDown ? target.Size().y : 0);
  gpu::DrawInto(&target.m_pending);
  if (!target.m_frame) target.CreateBuffers();
  glBindFramebuffer(GL_FRAMEBUFFER, target.m_sampledFrame ? target.m_sampledFrame : target.m_frame);
  gpu::SetViewport({.size = target.Size()});
  s_drawnInto = &target;
}

RenderTexture::Scope::~Scope() {
  gpu::SendBatch();
  if (m_target.m_sampledFrame) {
    const Vec2i size = m_target.Size();
    gpu::SetViewport({.size = size});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target.m_sampledFrame);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_target.m_frame);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A software driver draws the resolve and sends it as a batch of its own before the blit returns; a sync made now
    // holds that batch's fence, which whatever is drawn next would otherwise leave unheld.
    gpu::SendBatch();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m_previous);
  s_drawnInto = m_outer;
  gpu::DrawInto(m_outer ? &m_outer->m_pending : nullptr);
  gpu::DrawUpsideDown(m_previousUpsideDown);
  gpu::SetViewport({{m_viewport.x, m_viewport.y}, {m_viewport.z, m_viewport.w}});
}

}  // namespace quellin
