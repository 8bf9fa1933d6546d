#include "engine/render/canvas_batch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/texture.h"

namespace quellin {
namespace {

// In pixels. A plain panel this large is worth a draw call with a shader that reads no texture.
constexpr float kLargeArea = 100'000;
// About five seconds: a screen's own programs are used in every frame that shows it.
constexpr int64_t kIdleFrames = 300;

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outerColor;
layout(location = 4) in vec4 a_box;
layout(location = 5) in vec4 a_edge;
layout(location = 6) in vec4 a_mode;
uniform mat4 u_toClipSpace;
out vec4 v_uvAndBox;
out vec4 v_color;
out vec2 v_position;
flat out vec4 v_outerColor;
flat out vec4 v_edge;
flat out vec4 v_halfSizeAndMode;

void main() {
  vec4 keep = vec4(1.0, 1.0, 1.0, 1.0 - a_mode.z);  // Light without alpha is added to what lies behind.
  v_uvAndBox = vec4(a_uv, a_box.xy);
  v_color = a_color * keep;
  v_position = a_position.xy;
  v_outerColor = a_outerColor * keep;
  v_edge = a_edge;
  v_halfSizeAndMode = vec4(a_box.zw, a_mode.xy);
  gl_Position = u_toClipSpace * vec4(a_position, 1.0);
})";

// Follows the constants kTexture, kAtlas, kRadial, kGrey, kClipped and kSquare: a software rasteriser pays for a branch
// that it does not take. With kSquare every box has square corners, no soft edge and no ring, and its triangles end at
// its edge, so each pixel that they reach is wholly covered: the general sums would come to 1.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D u_texture;
uniform sampler2D u_atlas;
uniform vec2 u_atlasScale;
uniform vec4 u_clipRect;
uniform vec4 u_clipShape;
uniform vec2 u_clipEdge;
uniform vec2 u_rows;
in vec4 v_uvAndBox;
in vec4 v_color;
in vec2 v_position;
flat in vec4 v_outerColor;
flat in vec4 v_edge;
flat in vec4 v_halfSizeAndMode;
out vec4 o_color;

float BoxDistance(vec2 point, vec2 halfSize, float radius) {
  vec2 q = abs(point) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float PixelSize(vec2 point) { return max(0.5 * (length(dFdx(point)) + length(dFdy(point))), 1e-4); }

// Half covered at depth 0. A soft edge eases in and out; a sharp one stays linear, which keeps hairlines even.
float Coverage(float depth, float pixel, float softness) {
  float t = clamp(0.5 + depth / max(pixel, softness), 0.0, 1.0);
  return softness > pixel ? t * t * (3.0 - 2.0 * t) : t;
}

void main() {
  vec2 uv = v_uvAndBox.xy;
  float paint = v_halfSizeAndMode.z;
  vec4 color = v_color;
  if (kTexture && paint == 1.0) {
    color *= texture(u_texture, uv, -0.5);
  } else if (kAtlas && paint == 2.0) {
    color *= textureLod(u_atlas, uv * u_atlasScale, 0.0);
  } else if (kRadial && paint == 3.0) {
    color = mix(color, v_outerColor, min(length(uv), 1.0));
    // Noise of less than one level hides the rings of a wide, dark gradient.
    vec2 pixel = vec2(gl_FragCoord.x, u_rows.y + u_rows.x * gl_FragCoord.y);
    color.rgb += (fract(dot(pixel, vec2(0.7548777, 0.5698403))) - 0.5) / 260.0;
  }
  if (kGrey) color.rgb = mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), v_halfSizeAndMode.w);

  float coverage = 1.0;
  if (!kSquare) {
    float pixel = PixelSize(v_uvAndBox.zw);
    float outside = BoxDistance(v_uvAndBox.zw, v_halfSizeAndMode.xy, v_edge.x);
    coverage = Coverage(-outside, pixel, v_edge.y) * Coverage(outside + v_edge.z, pixel, v_edge.w);
  }
  if (kClipped) {
    vec2 inside = step(u_clipRect.xy, v_position) * step(v_position, u_clipRect.zw);
    float depth = -BoxDistance(v_position - u_clipShape.xy, u_clipShape.zw, u_clipEdge.x) - 0.5 * u_clipEdge.y;
    coverage *= inside.x * inside.y * Coverage(depth, PixelSize(v_position), u_clipEdge.y);
  }
  o_color = color * coverage;
})";
constexpr std::string_view kFragmentSwitches =
    "const bool kTexture = {}, kAtlas = {}, kRadial = {}, kGrey = {}, kClipped = {}, kSquare = {};{}";
const gpu::ProgramTexts kTexts{kVertexShader, kFragmentShader, kFragmentSwitches};

}  // namespace

CanvasBatch::CanvasBatch()
    : m_geometry(sizeof(CanvasVertex), {{3, offsetof(CanvasVertex, position)},
                                        {2, offsetof(CanvasVertex, uv)},
                                        {4, offsetof(CanvasVertex, color), gpu::AttributeType::UnitByte},
                                        {4, offsetof(CanvasVertex, outerColor), gpu::AttributeType::UnitByte},
                                        {4, offsetof(CanvasVertex, inBox)},
                                        {4, offsetof(CanvasVertex, radius)},
                                        {4, offsetof(CanvasVertex, paint), gpu::AttributeType::Byte}}) {}

CanvasBatch& CanvasBatch::Shared() {
  static CanvasBatch& batch = *new CanvasBatch;  // Its objects go with the context, when the process ends.
  return batch;
}

void CanvasBatch::Begin(const Mat4& canvasToClipSpace, bool depthTest) {
  m_added.toClipSpace = canvasToClipSpace;
  m_added.depthTest = depthTest;
  Clear();  // An exception may have ended the last canvas half way.
}

bool CanvasBatch::IsSquare(const CanvasVertex& vertex) {
  return vertex.radius == 0 && vertex.softness == 0 && vertex.ring >= CanvasVertex::kFar &&
         glm::all(glm::greaterThanEqual(vertex.boxHalfSize, Vec2(CanvasVertex::kFar)));
}

bool CanvasBatch::SquareProgram(const Call& call) { return call.square && call.largeAndPlain; }

void CanvasBatch::Add(const CanvasMesh& mesh, const Mat4& toCanvas, const Look& look, const CanvasClip& clip) {
  if (mesh.indices.empty()) return;
  const bool atlas = std::ranges::count(mesh.vertices, Paint::Atlas, &CanvasVertex::paint) > 0;
  const bool square = std::ranges::all_of(mesh.vertices, &CanvasBatch::IsSquare);
  const Vec2 pixels = mesh.bounds.size * mesh.pixelsPerUnit;
  const bool largeAndPlain = !atlas && !mesh.texture && pixels.x * pixels.y > kLargeArea;
  // A large square panel keeps the cheaper program to itself: a round corner joining it would cost every pixel. Small
  // calls keep the general one, which spares the driver a second copy of each program.
  const auto canJoin = [&](const Call& call) {
    if (call.clip != clip || (mesh.texture && call.texture && mesh.texture != call.texture)) return false;
    if (largeAndPlain) return !call.atlas && !call.texture && square == call.square;
    return (!call.largeAndPlain || !(atlas || mesh.texture)) && (square || !call.largeAndPlain || !call.square);
  };
  std::vector<Call>& calls = m_added.calls;
  if (calls.empty() || !canJoin(calls.back())) {
    calls.push_back({.firstIndex = m_added.indices.size(), .firstVertex = m_added.vertices.size(), .clip = clip});
  }
  Call& call = calls.back();
  if (mesh.texture) call.texture = mesh.texture;
  call.atlas |= atlas;
  call.radial |= std::ranges::count(mesh.vertices, Paint::Radial, &CanvasVertex::paint) > 0;
  call.grey |= look.grey;
  call.mayTurnGrey |= look.mayTurnGrey;
  call.largeAndPlain |= largeAndPlain;
  call.square &= square;

  const uint32_t first = m_added.vertices.size();
  m_added.pieces.push_back({.firstIndex = m_added.indices.size(), .firstVertex = first});
  for (const uint32_t index : mesh.indices) m_added.indices.push_back(first + index);
  m_added.vertices.insert(m_added.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  const Pixel tint = Pixel::From(look.tint);
  const bool tinted = look.tint != kWhite;
  for (CanvasVertex& vertex : std::span(m_added.vertices).subspan(first)) {
    vertex.position = toCanvas * Vec4(vertex.position, 1);
    vertex.grey = look.grey;
    vertex.additive = look.additive;
    if (!tinted) continue;
    vertex.color = vertex.color * tint;
    vertex.outerColor = vertex.outerColor * tint;
  }
}

void CanvasBatch::Flush() {
  if (m_added.calls.empty()) return;
  if (m_taking) {
    m_taking->push_back(std::make_unique<Taken>(std::move(m_added)));
    m_added = {.toClipSpace = m_taking->back()->toClipSpace, .depthTest = m_taking->back()->depthTest};
    return;
  }
  m_uploaded = nullptr;
  Draw(m_added, 0, m_added.calls.size());
  Clear();
}

void CanvasBatch::Draw(const Taken& taken, size_t first, size_t last) {
  last = std::min(last, taken.calls.size());
  if (first >= last) return;
  Prepare(taken);
  for (size_t i = first; i < last; ++i) {
    const size_t end = i + 1 < taken.calls.size() ? taken.calls[i + 1].firstIndex : taken.indices.size();
    DrawIndices(taken, i, taken.calls[i].firstIndex, end);
  }
  for (Program& program : m_programs) {
    if (program.shader && !program.readied && Time::Frame() - program.usedInFrame > kIdleFrames) {
      program.shader.reset();
    }
  }
}

void CanvasBatch::DrawPieces(const Taken& taken, size_t call, size_t first, size_t last) {
  if (first >= last) return;
  Prepare(taken);
  const size_t end = last < taken.pieces.size() ? taken.pieces[last].firstIndex : taken.indices.size();
  DrawIndices(taken, call, taken.pieces[first].firstIndex, end);
}

void CanvasBatch::Prepare(const Taken& taken) {
  gpu::Apply({.depthTest = taken.depthTest});
  if (m_uploaded != &taken || &taken == &m_added) {
    m_geometry.Upload(std::as_bytes(std::span(taken.vertices)), taken.indices, true);
    m_uploaded = &taken == &m_added ? nullptr : &taken;
  }
  CanvasAtlas::Shared().GetTexture().Bind(1);
}

void CanvasBatch::DrawIndices(const Taken& taken, size_t at, size_t first, size_t end) {
  const Call& call = taken.calls[at];
  if (call.texture) call.texture->Bind(0);
  gpu::Shader& shader = ShaderFor(call);
  shader.Use();
  shader.Set("u_toClipSpace", gpu::ToTarget(taken.toClipSpace));
  shader.Set("u_rows", gpu::Rows());
  shader.Set("u_texture", 0);
  shader.Set("u_atlas", 1);
  shader.Set("u_atlasScale", CanvasAtlas::Shared().UvScale());
  shader.Set("u_clipRect", Vec4(call.clip.rect.min, call.clip.rect.Max()));
  shader.Set("u_clipShape", Vec4(call.clip.shaped.Center(), call.clip.shaped.size / 2.f));
  shader.Set("u_clipEdge", Vec2(call.clip.radius, call.clip.softness));
  m_squareCallsDrawn += SquareProgram(call);
  m_plainCallsDrawn += !call.radial && !call.grey;
  m_geometry.Draw(first, end - first);
}

namespace {

template <class T>
void Put(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The vertices and indices of a call or a piece, from its first to the next one's first.
template <class Part>
std::span<const CanvasVertex> VerticesOf(const CanvasBatch::Taken& taken, const std::vector<Part>& parts, size_t at) {
  const size_t first = parts[at].firstVertex;
  const size_t end = at + 1 < parts.size() ? parts[at + 1].firstVertex : taken.vertices.size();
  return std::span(taken.vertices).subspan(first, end - first);
}

template <class Part>
std::span<const uint32_t> IndicesOf(const CanvasBatch::Taken& taken, const std::vector<Part>& parts, size_t at) {
  const size_t first = parts[at].firstIndex;
  const size_t end = at + 1 < parts.size() ? parts[at + 1].firstIndex : taken.indices.size();
  return std::span(taken.indices).subspan(first, end - first);
}

Rect PixelsAround(const Mat4& toClipSpace, std::span<const CanvasVertex> vertices, Vec2 size) {
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const CanvasVertex& vertex : vertices) {
    const Vec4 clip = toClipSpace * Vec4(vertex.position, 1);
    if (clip.w <= 1e-6f) return {Vec2(0), size};
    const Vec2 share = (Vec2(clip) / clip.w + 1.f) * 0.5f;
    low = glm::min(low, share);
    high = glm::max(high, share);
  }
  if (low.x > high.x) return {};
  const Vec2 min = glm::floor(low * size) - 1.f, max = glm::ceil(high * size) + 1.f;
  return Rect{min, max - min}.Intersection({Vec2(0), size});
}

}  // namespace

std::pair<size_t, size_t> CanvasBatch::PiecesOf(const Taken& taken, size_t call) {
  const auto at = [&](size_t index) {
    return size_t(std::ranges::lower_bound(taken.pieces, index, {}, &Piece::firstIndex) - taken.pieces.begin());
  };
  const size_t end = call + 1 < taken.calls.size() ? taken.calls[call + 1].firstIndex : taken.indices.size();
  return {at(taken.calls[call].firstIndex), at(end)};
}

std::string CanvasBatch::KeyOf(const Taken& taken, size_t at, size_t piece) {
  const Call& call = taken.calls[at];
  std::string key;
  Put(key, taken.toClipSpace);
  Put(key, call.texture.get());
  Put(key, call.clip);
  Put(key, std::array<bool, 8>{taken.depthTest, call.atlas, call.largeAndPlain, call.square, call.radial, call.grey,
                               call.mayTurnGrey, false});
  // A texture's pixels by its version; the atlas's entries hold while its generation does, and its scale takes them
  // onto its rows.
  Put(key, call.texture ? call.texture->Version() : 0u);
  if (call.atlas) {
    Put(key, CanvasAtlas::Shared().Generation());
    Put(key, CanvasAtlas::Shared().UvScale());
  }
  const std::span<const CanvasVertex> vertices = VerticesOf(taken, taken.pieces, piece);
  key.append(reinterpret_cast<const char*>(vertices.data()), vertices.size_bytes());
  // Counted from the piece's first vertex, which earlier pieces move.
  const auto first = uint32_t(taken.pieces[piece].firstVertex);
  for (const uint32_t index : IndicesOf(taken, taken.pieces, piece)) Put(key, index - first);
  return key;
}

bool CanvasBatch::DrawsFromItsVertices(const Taken& taken, size_t call) {
  return !taken.calls[call].atlas && !taken.calls[call].texture;
}

bool CanvasBatch::DrawsACameraPicture(const Taken& taken, size_t call) {
  return !taken.calls[call].atlas && dynamic_cast<const RenderTexture*>(taken.calls[call].texture.get());
}

Rect CanvasBatch::PixelsOf(const Taken& taken, size_t call, Vec2 size) {
  return PixelsAround(taken.toClipSpace, VerticesOf(taken, taken.calls, call), size);
}

Rect CanvasBatch::PixelsOfPiece(const Taken& taken, size_t piece, Vec2 size) {
  return PixelsAround(taken.toClipSpace, VerticesOf(taken, taken.pieces, piece), size);
}

void CanvasBatch::Ready(bool joinsOthers) {
  m_readying = true;
  for (Call call : m_added.calls) {
    // A picture painted for the pixels it covers, a title's whole background among them, took 30-100 ms of the frame
    // that first showed it. What a camera draws into has nothing to paint.
    if (call.texture && !dynamic_cast<const RenderTexture*>(call.texture.get())) {
      call.texture->SendToDevice();
      m_readiedTextures.push_back(call.texture);
    }
    // A picture of its own is drawn alone in its call while what would join it is faded out, as a popup opens with
    // its rays first and its title after.
    if (call.texture) ShaderFor({.texture = call.texture, .clip = call.clip});
    for (const bool grey : {false, call.mayTurnGrey}) {
      call.grey |= grey;
      ShaderFor(call);
      if (!joinsOthers || call.atlas) continue;
      Call joined = call;
      joined.atlas = true;
      ShaderFor(joined);
    }
  }
  m_readying = false;
  Clear();
}

std::vector<std::shared_ptr<const Texture>> CanvasBatch::LetGoOfReadied() {
  for (Program& program : m_programs) program.readied = false;
  return std::exchange(m_readiedTextures, {});
}

void CanvasBatch::ReadyDriver() {
  CanvasMesh general, plain;
  general.vertices.assign(3, {.paint = Paint::Atlas});
  general.indices = {0, 1, 2};
  plain.vertices.assign(3, {});
  plain.indices = {0, 1, 2};
  plain.bounds.size = Vec2(2 * std::sqrt(kLargeArea));
  Begin(Mat4(1), false);
  Add(general, Mat4(1), {}, {});
  Add(plain, Mat4(1), {}, {});
  Flush();
}

gpu::Shader& CanvasBatch::ShaderFor(const Call& call) {
  const bool texture = call.texture != nullptr, clipped = call.clip != CanvasClip{};
  return ProgramAt(SquareProgram(call) * 32 + texture * 16 + call.atlas * 8 + call.radial * 4 + call.grey * 2 +
                   clipped);
}

std::string CanvasBatch::FragmentShaderAt(size_t at) {
  const bool square = at & 32, texture = at & 16, atlas = at & 8, radial = at & 4, grey = at & 2, clipped = at & 1;
  return fmt::format(kFragmentSwitches, texture, atlas, radial, grey, clipped, square, kFragmentShader);
}

gpu::Shader& CanvasBatch::ProgramAt(size_t at) {
  Program& program = m_programs[at];
  program.usedInFrame = Time::Frame();
  program.made = true;
  program.readied |= m_readying;
  std::optional<gpu::Shader>& shader = program.shader;
  if (!shader) shader.emplace("canvas", kVertexShader, FragmentShaderAt(at));
  return *shader;
}

void CanvasBatch::FrameShown(double left) {
  if (++m_framesShown > 1 && gpu::Stats().programsCompiled == m_compiledBefore) {
    if (m_aheadTook <= left + m_leftSinceAhead) {
      const auto began = std::chrono::steady_clock::now();
      if (ReadyAnotherProgram())
        m_aheadTook = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      m_leftSinceAhead = 0;
    } else {
      m_leftSinceAhead += std::max(left, 0.0);
    }
  }
  m_compiledBefore = gpu::Stats().programsCompiled;
}

bool CanvasBatch::ReadyAnotherProgram() {
  for (size_t at = 0; m_readiesAhead && at < m_programs.size(); ++at) {
    // The cheaper program of a large square panel reads no texture.
    const bool square = at & 32, texture = at & 16;
    if (m_programs[at].made || (square && texture)) continue;
    // Loaded here, it would only be given back again.
    m_programs[at].made = gpu::IsKept(kVertexShader, FragmentShaderAt(at));
    if (m_programs[at].made) continue;
    // Given back at once: what makes it quick to make again is the program that the driver kept, while the memory
    // that the driver holds for it would count at the title. Where none is kept, as the folder cannot be written or
    // is full, the screen that takes it would compile it again, so none is made ahead after it.
    m_readiesAhead = ProgramAt(at).IsKept();
    m_programs[at].shader.reset();
    return true;
  }
  return false;
}

void CanvasBatch::Clear() {
  m_added.vertices.clear();
  m_added.indices.clear();
  m_added.calls.clear();
  m_added.pieces.clear();
}

}  // namespace quellin
