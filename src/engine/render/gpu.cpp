#include "engine/render/gpu.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <sys/stat.h>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/processor_time.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/render/batch_fences.h"
#include "engine/render/screen.h"

namespace quellin::gpu {
namespace {

constexpr std::string_view kPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n";

void AttachStage(GLuint program, GLenum stage, std::string_view name, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const std::array texts{kPreamble.data(), source.data()};
  const std::array lengths{GLint(kPreamble.size()), GLint(source.size())};
  glShaderSource(shader, texts.size(), texts.data(), lengths.data());
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It lives on with the program.

  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  std::array<char, 2048> message{};
  glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
  glDeleteProgram(program);
  throw std::runtime_error(fmt::format("Shader {} does not compile: {}", name, message.data()));
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

int upsideDownHeight = 0;

// The rectangle of those pixels as the target keeps them.
glm::ivec4 AsKept(const Rect& pixels) {
  const Vec2i min = glm::round(pixels.min);
  const Vec2i size = glm::max(Vec2i(glm::round(pixels.Max())) - min, 0);
  return {min.x, upsideDownHeight > 0 ? upsideDownHeight - min.y - size.y : min.y, size.x, size.y};
}

int framesWithoutCompiling = 0;

std::filesystem::path& ProgramFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Where and under what key a program of these sources is kept for this driver, if it keeps programs at all.
struct KeptPlace {
  std::filesystem::path file;
  std::string key;
};

const char* Said(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::vector<std::string_view>& Texts() {
  static std::vector<std::string_view> texts;
  return texts;
}

// How the name of each program kept by this build starts: a digest of the driver and of the texts that the build's
// programs are made from, in hex, then a dash.
constexpr size_t kBuildDigits = 16;
const std::string& KeptByThisBuild() {
  static const std::string start = [] {
    std::vector<std::string_view> texts = Texts();
    std::ranges::sort(texts);
    std::string all = fmt::format("{}\n{}\n{}", Said(GL_RENDERER), Said(GL_VERSION), kPreamble);
    for (const std::string_view text : texts) all.append("\n").append(text);
    return EncodeHex(Sha1(all)).substr(0, kBuildDigits) + "-";
  }();
  return start;
}

// The name of a program kept by a build, this one or any other, or by one from before the names began with the build.
bool IsKeptProgram(std::string_view name) {
  constexpr std::string_view kEnd = ".program";
  constexpr size_t kKeyDigits = 40;
  if (!name.ends_with(kEnd)) return false;
  name.remove_suffix(kEnd.size());
  const auto isHex = [](std::string_view digits) {
    return std::ranges::all_of(
        digits, [](char digit) { return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'); });
  };
  if (name.size() == kBuildDigits + 1 + kKeyDigits && name[kBuildDigits] == '-' &&
      isHex(name.substr(0, kBuildDigits))) {
    name.remove_prefix(kBuildDigits + 1);
  }
  return name.size() == kKeyDigits && isHex(name);
}

std::optional<KeptPlace> KeptProgram(std::string_view vertexSource, std::string_view fragmentSource) {
  if (ProgramFolder().empty()) return std::nullopt;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats == 0) return std::nullopt;
  std::string key =
      fmt::format("{}\n{}\n{}\n{}\n{}", Said(GL_RENDERER), Said(GL_VERSION), kPreamble, vertexSource, fragmentSource);
  std::filesystem::path file = ProgramFolder() / (KeptByThisBuild() + EncodeHex(Sha1(key)) + ".program");
  return KeptPlace{std::move(file), std::move(key)};
}

// A kept program is a seal, then its form's number, four bytes as this machine orders them, and then the driver's
// bytes. The seal is a digest of the key and all that follows it, so that a file cut short, changed, or made for
// other sources never reaches the driver, which takes a whole program of other sources without a word.
std::string Seal(std::string_view key, std::string_view program) { return Sha256(fmt::format("{}\n{}", key, program)); }
constexpr size_t kSealSize = 32;

bool LoadProgram(GLuint program, const KeptPlace& place) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileIfPresent(place.file);
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("A kept program is unreadable: {}", error.what());
  }
  GLenum format = 0;
  if (!bytes || bytes->size() <= kSealSize + sizeof format) return false;
  const std::string_view kept = std::string_view(*bytes).substr(kSealSize);
  if (Seal(place.key, kept) != std::string_view(*bytes).substr(0, kSealSize)) return false;
  std::memcpy(&format, kept.data(), sizeof format);
  glProgramBinary(program, format, kept.data() + sizeof format, GLsizei(kept.size() - sizeof format));
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    (void)glGetError();  // GL_INVALID_ENUM, for a form that this driver does not know
    return false;
  }
  // Written now, as far as another build's sweep can tell, which removes only what has not been written for a while:
  // a build in use loads its programs and writes them no more. A link's own time, never that of what it leads to; a
  // folder that cannot be written keeps the time it had.
  utimensat(AT_FDCWD, place.file.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  return true;
}

// Whether it is kept: a folder that cannot be written, or a full one, keeps none.
bool KeepProgram(GLuint program, const KeptPlace& place) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  GLenum format = 0;
  std::string bytes(sizeof format + length, '\0');
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof format);
  if (written <= 0) return false;
  std::memcpy(bytes.data(), &format, sizeof format);
  bytes.resize(sizeof format + written);
  try {
    WriteCacheFile(place.file, Seal(place.key, bytes) + bytes);
    return true;
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("A program cannot be kept: {}", error.what());
    return false;
  }
}

// A software driver sorts each triangle that it is sent into the tiles it touches, with the inputs of its pixels, and
// keeps them all until the frame is drawn: some 200 bytes for each one sent, which the allocator then keeps for the
// next frame. A full hold'em table sends 135,000 triangles, and the driver held 28 MB of them. So every so many
// triangles the driver is set to draw what it holds while the next batch is sent, and the batch before that is waited
// for: it holds two at most. A graphics card needs none of this, and would lose the frames that it works ahead.
constexpr int kBatchTriangles = 40'000;

struct GlFences {
  using Sync = GLsync;
  static Sync Fence() {
    ++Stats().syncs;
    return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  static void Flush() { glFlush(); }
  static void Wait(Sync sync) { glClientWaitSync(sync, 0, GL_TIMEOUT_IGNORED); }
  static bool IsDrawn(Sync sync) {
    const GLenum said = glClientWaitSync(sync, 0, 0);
    return said == GL_ALREADY_SIGNALED || said == GL_CONDITION_SATISFIED;
  }
  static void Delete(Sync sync) {
    --Stats().syncs;
    glDeleteSync(sync);
  }
};

BatchFences<GlFences>& Fences() {
  static BatchFences<GlFences> fences;  // the one context lasts as long as the process
  return fences;
}

// Whether something was drawn since the driver was last sent what it holds.
bool drawnUnsent = false;
// The most batches that were not yet seen drawn as another began.
int mostInFlight = 0;
// The number of the driver's next wait for all that it was sent, as far as this knows, and what the window may have
// yet to be drawn, and the target bound.
unsigned drawnAll = 1;
Pending window;
Pending* drawnInto = &window;

// Whether the driver has yet to draw what was drawn into the picture, or with it, since it last drew all.
bool Undrawn(unsigned since) { return since == drawnAll; }

// Called as what was drawn is sent, before the fence that goes with it.
void Sent() {
  if (!std::exchange(drawnUnsent, false)) return;
  ++Stats().batchesSent;
  Fences().Count(1);
}

}  // namespace

bool IsDrawnInSoftware() {
  static const bool software = [] {
    Screen::EnsureContext();  // without one the driver names no renderer
    return std::string_view(reinterpret_cast<const char*>(glGetString(GL_RENDERER))).starts_with("llvmpipe");
  }();
  return software;
}

int LargestTextureSide() {
  static const int largest = [] {
    Screen::EnsureContext();
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return int(side);
  }();
  return largest;
}

Shader::Shader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  Screen::EnsureContext();
  m_program = glCreateProgram();
  const std::optional<KeptPlace> kept = KeptProgram(vertexSource, fragmentSource);
  if (kept && LoadProgram(m_program, *kept)) {
    m_kept = true;
    ++Stats().programsLoaded;
    return;
  }
  if (kept) {
    // A program that failed to load may not take stages.
    glDeleteProgram(m_program);
    m_program = glCreateProgram();
    glProgramParameteri(m_program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  }
  Stats().holdsCompiler = true;
  framesWithoutCompiling = 0;
  AttachStage(m_program, GL_VERTEX_SHADER, name, vertexSource);
  AttachStage(m_program, GL_FRAGMENT_SHADER, name, fragmentSource);
  glLinkProgram(m_program);
  ++Stats().programsCompiled;

  GLint linked = GL_FALSE;
  glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
  if (linked) {
    m_kept = kept && KeepProgram(m_program, *kept);
    return;
  }
  std::array<char, 2048> message{};
  glGetProgramInfoLog(m_program, message.size(), nullptr, message.data());
  glDeleteProgram(m_program);
  throw std::runtime_error(fmt::format("Shader {} does not link: {}", name, message.data()));
}

Shader::~Shader() { glDeleteProgram(m_program); }

void Shader::Use() const { glUseProgram(m_program); }

int Shader::Changed(std::string_view uniform, std::span<const std::byte> value) {
  // Looked for from the one after the last, as a program's uniforms are mostly set in the same order each time.
  const size_t count = m_uniforms.size();
  size_t at = 0;
  while (at < count && m_uniforms[(m_next + at) % count].name != uniform) ++at;
  if (at == count) {
    m_uniforms.push_back({.name = std::string(uniform)});
    m_uniforms.back().location = glGetUniformLocation(m_program, m_uniforms.back().name.c_str());
    m_next = 0;
  } else {
    at = (m_next + at) % count;
    m_next = at + 1;
  }
  Uniform* const found = &m_uniforms[at];
  // Compared as one block: a figure's bones are hundreds of bytes, which a loop byte by byte made dear at every draw.
  const bool isHeld = found->value.size() == value.size() &&
                      (value.empty() || std::memcmp(found->value.data(), value.data(), value.size()) == 0);
  if (found->location < 0 || isHeld) return -1;
  found->value.assign(value.begin(), value.end());
  ++Stats().uniformsSent;
  return found->location;
}

void Shader::Set(std::string_view uniform, int value) {
  if (const int location = Changed(uniform, value); location >= 0) glUniform1i(location, value);
}
void Shader::Set(std::string_view uniform, float value) {
  if (const int location = Changed(uniform, value); location >= 0) glUniform1f(location, value);
}
void Shader::Set(std::string_view uniform, Vec2 value) {
  if (const int location = Changed(uniform, value); location >= 0) glUniform2fv(location, 1, glm::value_ptr(value));
}
void Shader::Set(std::string_view uniform, Vec3 value) {
  if (const int location = Changed(uniform, value); location >= 0) glUniform3fv(location, 1, glm::value_ptr(value));
}
void Shader::Set(std::string_view uniform, Vec4 value) {
  if (const int location = Changed(uniform, value); location >= 0) glUniform4fv(location, 1, glm::value_ptr(value));
}
void Shader::Set(std::string_view uniform, Color value) { Set(uniform, value.ToVec4()); }
void Shader::Set(std::string_view uniform, const Mat4& value) { Set(uniform, std::span(&value, 1)); }

void Shader::Set(std::string_view uniform, std::span<const Vec4> values) {
  if (values.empty()) return;
  if (const int location = Changed(uniform, std::as_bytes(values)); location >= 0)
    glUniform4fv(location, values.size(), glm::value_ptr(values[0]));
}

void Shader::Set(std::string_view uniform, std::span<const Mat4> values) {
  if (values.empty()) return;
  if (const int location = Changed(uniform, std::as_bytes(values)); location >= 0)
    glUniformMatrix4fv(location, values.size(), GL_FALSE, glm::value_ptr(values[0]));
}

Geometry::Geometry(size_t vertexSize, std::initializer_list<Attribute> attributes) {
  Screen::EnsureContext();
  glGenVertexArrays(1, &m_array);
  glGenBuffers(1, &m_vertices);
  glGenBuffers(1, &m_indices);
  glBindVertexArray(m_array);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
  for (GLuint location = 0; const Attribute& attribute : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(
        location++, attribute.components, attribute.type == AttributeType::Float ? GL_FLOAT : GL_UNSIGNED_BYTE,
        attribute.type == AttributeType::UnitByte, vertexSize, reinterpret_cast<const void*>(attribute.offset));
  }
}

Geometry::~Geometry() {
  glDeleteVertexArrays(1, &m_array);
  glDeleteBuffers(1, &m_vertices);
  glDeleteBuffers(1, &m_indices);
}

void Geometry::Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices, bool streamed) {
  const GLenum usage = streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(m_array);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
  glBufferData(GL_ARRAY_BUFFER, vertices.size(), vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), usage);
  m_indexCount = indices.size();
}

void Geometry::Draw(size_t firstIndex, size_t indexCount, int instances) const {
  glBindVertexArray(m_array);
  const auto* const offset = reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t));
  if (instances == 1)
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
  else
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset, instances);
  ++Stats().drawCalls;
  const int before = Stats().triangles;
  Stats().triangles += indexCount / 3 * instances;
  Drawn();
  if (before / kBatchTriangles != Stats().triangles / kBatchTriangles && IsDrawnInSoftware()) {
    Sent();
    Fences().Start();
  }
}

void Apply(const DrawState& state) {
  Switch(GL_BLEND, state.blend != Blend::Opaque);
  if (state.blend == Blend::Additive) {
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  // With the test switched off nothing would be written either.
  Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
  glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
  glDepthMask(state.depthWrite);
  Switch(GL_CULL_FACE, state.cull != Cull::None);
  glFrontFace(upsideDownHeight > 0 ? GL_CCW : GL_CW);
  glCullFace(state.cull == Cull::Front ? GL_FRONT : GL_BACK);
}

void DrawUpsideDown(int height) {
  upsideDownHeight = height;
  glFrontFace(height > 0 ? GL_CCW : GL_CW);
}

int UpsideDownHeight() { return upsideDownHeight; }

bool RowsFromTop() {
  if (upsideDownHeight > 0) return true;
  GLint frame = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
  return frame == 0;
}

Mat4 ToTarget(Mat4 toClip) {
  // Each clip row's sign alone, which rounds nothing.
  if (upsideDownHeight > 0) {
    for (int column = 0; column < 4; ++column) toClip[column][1] = -toClip[column][1];
  }
  return toClip;
}

Vec2 Rows() { return upsideDownHeight > 0 ? Vec2(-1, float(upsideDownHeight)) : Vec2(1, 0); }

void SetViewport(const Rect& pixels) {
  const glm::ivec4 kept = AsKept(pixels);
  glViewport(kept.x, kept.y, kept.z, kept.w);
  glScissor(kept.x, kept.y, kept.z, kept.w);
  glEnable(GL_SCISSOR_TEST);
}

void SetScissor(const Rect& pixels) {
  const glm::ivec4 kept = AsKept(pixels);
  glScissor(kept.x, kept.y, kept.z, kept.w);
}

void ClearColor(Color color, bool depth) {
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  if (depth) glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
  Stats().clears += depth ? 2 : 1;
  Drawn();
}

void ClearDepth() {
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  ++Stats().clears;
  Drawn();
}

void SendBatch() {
  if (!IsDrawnInSoftware()) return;
  Sent();
  Fences().SendAndHold();
}

SentBehind SendEachBehindTheFirst(int batches, FunctionRef<void()> draw) {
  if (!IsDrawnInSoftware()) return SentBehind::Nothing;
  Sent();
  const int64_t ownBefore = ThreadNanoseconds();
  const GlFences::Sync first = Fences().SendAndMark();
  if (GlFences::IsDrawn(first)) {
    GlFences::Delete(first);
    // A driver that draws a batch as it is sent draws it on this thread: the let-go's shortest busy batch took it
    // over a millisecond. One whose threads draw may have drawn it while this thread waited for a processor, as on a
    // busy machine, and sending it, with its threads woken, took this thread under a tenth of one.
    constexpr int64_t kDrawnBySender = 250'000;
    return ThreadNanoseconds() - ownBefore >= kDrawnBySender ? SentBehind::Nothing : SentBehind::NotAll;
  }
  for (int batch = 0; batch < batches; ++batch) {
    draw();
    SendBatch();
  }
  const bool busy = !GlFences::IsDrawn(first);
  GlFences::Delete(first);
  return busy ? SentBehind::All : SentBehind::NotAll;
}

void DrawInto(Pending* target) { drawnInto = target ? target : &window; }

void Drawn() {
  if (!drawnUnsent) mostInFlight = std::max(mostInFlight, int(Fences().Undrawn()));
  drawnUnsent = true;
  drawnInto->drawnInto = drawnAll;
}

void Reading(Pending& picture) {
  if (Undrawn(picture.drawnInto)) ++drawnAll;
  picture.drawnWith = drawnAll;
}

void Copying(const Pending& from) {
  if (!IsDrawnInSoftware()) return;
  Sent();
  if (!Undrawn(from.drawnInto) && !Undrawn(drawnInto->drawnInto) && !Undrawn(drawnInto->drawnWith)) return;
  ++Stats().copiesWaited;
  ++drawnAll;
}

void Copied() { Fences().Count(1); }

int MostInFlight() { return mostInFlight; }

void Finish() {
  glFinish();
  ++Stats().finishes;
  Sent();
  Fences().AllDrawn();
  ++drawnAll;
}

namespace {
size_t freedBytes = 0;
}  // namespace

void Freed(size_t bytes) { freedBytes += bytes; }

size_t TakeFreed() { return std::exchange(freedBytes, 0); }

void FrameShown() {
  if (IsDrawnInSoftware()) {
    Sent();
    Fences().FrameShown();
  }
  // Once the start's frames are past.
  static int64_t shown = 0;
  if (++shown == kCompilerIdleFrames) RemoveProgramsOfOtherBuilds();
  if (!Stats().holdsCompiler || ++framesWithoutCompiling < kCompilerIdleFrames) return;
  glReleaseShaderCompiler();
  Stats().holdsCompiler = false;
}

void KeepProgramsIn(std::filesystem::path folder) { ProgramFolder() = std::move(folder); }

ProgramTexts::ProgramTexts(std::initializer_list<std::string_view> texts) {
  Texts().insert(Texts().end(), texts.begin(), texts.end());
}

void RemoveProgramsOfOtherBuilds() {
  if (ProgramFolder().empty()) return;
  Screen::EnsureContext();
  const auto unused = std::filesystem::file_time_type::clock::now() - kOtherBuildsKeptFor;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(ProgramFolder(), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // A link is not the build's own, whatever its name, and neither is what it leads to.
    if (!IsKeptProgram(name) || name.starts_with(KeptByThisBuild()) || !entry->is_regular_file(error) ||
        entry->is_symlink(error) || !(entry->last_write_time(error) < unused) || error) {
      continue;
    }
    std::error_code notRemoved;
    std::filesystem::remove(entry->path(), notRemoved);
  }
}

bool IsKept(std::string_view vertexSource, std::string_view fragmentSource) {
  Screen::EnsureContext();
  const std::optional<KeptPlace> kept = KeptProgram(vertexSource, fragmentSource);
  std::error_code error;
  return kept && std::filesystem::file_size(kept->file, error) > kSealSize + sizeof(GLenum) && !error;
}

Statistics& Stats() {
  static Statistics statistics;
  return statistics;
}

}  // namespace quellin::gpu
