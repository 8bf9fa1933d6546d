#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/function_ref.h"
#include "engine/base/math.h"

// A thin layer over OpenGL ES 3.0. Make and use its objects only while a frame is being drawn: a headless run has no
// context until it takes a screenshot. The context then lasts as long as the process, so they may be kept.
// Colours are sRGB values throughout, and what a shader writes has its alpha multiplied in.
namespace quellin::gpu {

// Programs are kept in `folder` once linked, in the driver's own form, and later made from there instead of being
// compiled again: compiling the first of a process costs its first frame some 10 ms in the software driver. A kept
// program that is cut short, changed or made for other sources, or that the driver no longer takes, after an update
// say, is compiled and kept anew. An empty folder, as at start, keeps none. The name of each starts with a digest of
// the driver and of this build's `ProgramTexts`.
void KeepProgramsIn(std::filesystem::path folder);
// Once beside each text that programs are made from: a build whose programs are made from other texts makes other
// programs, and loads none that this one keeps.
struct ProgramTexts {
  ProgramTexts(std::initializer_list<std::string_view> texts);
};
// Removes from the folder of `KeepProgramsIn` the programs that builds of other texts, or for another driver, kept
// there, which no program of this build can load, and those kept before their names began with the build, each once
// it has been neither written nor loaded for `kOtherBuildsKeptFor`. It takes nothing else: no file of another name, no
// folder, no link, nor what a link leads to. Those of a build still in use stay: where an older and a newer client
// share a data folder, or one client is started on two drivers in turn, each start removed what the other had kept, and
// each then compiled all of its programs again, its first frame's among them.
inline constexpr std::chrono::hours kOtherBuildsKeptFor{24 * 30};
void RemoveProgramsOfOtherBuilds();
// Whether a program of these sources is kept there, as far as its file shows without being read.
bool IsKept(std::string_view vertexSource, std::string_view fragmentSource);

// Adds "#version 300 es" and the default precisions. Attributes name their place with `layout(location = N)`.
class Shader {
 public:
  // Throws with the compiler's message.
  Shader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;
  ~Shader();

  void Use() const;
  // Whether the driver's program is kept in the folder of `KeepProgramsIn`: loaded from it, or written there once made.
  bool IsKept() const { return m_kept; }

  // The shader must be in use. A uniform that it lacks is ignored, and so is a value that it holds already: a program
  // keeps its uniforms while others are in use, and the driver takes each call however little it changes.
  void Set(std::string_view uniform, int value);
  void Set(std::string_view uniform, float value);
  void Set(std::string_view uniform, Vec2 value);
  void Set(std::string_view uniform, Vec3 value);
  void Set(std::string_view uniform, Vec4 value);
  void Set(std::string_view uniform, Color value);
  void Set(std::string_view uniform, const Mat4& value);
  void Set(std::string_view uniform, std::span<const Vec4> values);
  void Set(std::string_view uniform, std::span<const Mat4> values);

 private:
  struct Uniform {
    std::string name;
    int location = -1;
    std::vector<std::byte> value;  // as last sent
  };
  // The uniform's location, when the program has it and `value` is not what it holds, which it then holds; else -1.
  int Changed(std::string_view uniform, std::span<const std::byte> value);
  template <class T>
  int Changed(std::string_view uniform, const T& value) {
    return Changed(uniform, std::as_bytes(std::span(&value, 1)));
  }

  unsigned m_program = 0;
  bool m_kept = false;
  std::vector<Uniform> m_uniforms;
  size_t m_next = 0;
};

// Every type reaches the shader as floats; `UnitByte` as 0..1.
enum class AttributeType { Float, UnitByte, Byte };

struct Attribute {
  int components = 0;
  size_t offset = 0;
  AttributeType type = AttributeType::Float;
};

// Indexed triangles in the memory of the graphics device.
class Geometry {
 public:
  // The attributes take the locations 0, 1, 2 and so on.
  Geometry(size_t vertexSize, std::initializer_list<Attribute> attributes);
  Geometry(const Geometry&) = delete;
  Geometry& operator=(const Geometry&) = delete;
  ~Geometry();

  // `streamed` tells the driver that the data will be replaced after a draw or two.
  void Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices, bool streamed = false);

  void Draw() const { Draw(0, m_indexCount); }
  // `instances` times over, each with its `gl_InstanceID`.
  void Draw(size_t firstIndex, size_t indexCount, int instances = 1) const;

 private:
  unsigned m_array = 0, m_vertices = 0, m_indices = 0;
  size_t m_indexCount = 0;
};

enum class Blend { Opaque, Alpha, Additive };
enum class Cull { None, Back, Front };

struct DrawState {
  Blend blend = Blend::Alpha;
  bool depthTest = false;
  bool depthWrite = false;
  // A triangle faces the viewer when its corners run clockwise on screen.
  Cull cull = Cull::None;
};

void Apply(const DrawState& state);

// Turns what is drawn into the current target upside down, one `height` pixels high, or upright again with 0, so that
// its rows are kept from the top as the window's on a software driver are, which rasterises, interpolates and rounds
// the edges and colours of each triangle as it lies there: a picture that the window takes is then drawn as the window
// draws the same. Viewports, scissors and triangles' faces are turned with it, and programs turn their clip space by
// `ToTarget` and the rows of `gl_FragCoord` by `Rows`; pixels are still counted from the bottom left.
void DrawUpsideDown(int height);
// The height given, or 0.
int UpsideDownHeight();
// Whether the rows of the current target are kept from the top: a window's, or a target drawn upside down.
bool RowsFromTop();
// `toClip` followed by what turns the target upside down.
Mat4 ToTarget(Mat4 toClip);
// The scale and offset that take the row of `gl_FragCoord` to the row counted from the bottom.
Vec2 Rows();

// Confines drawing and clearing to these pixels of the current target, counted from its bottom left.
void SetViewport(const Rect& pixels);
// Confines drawing and clearing further, within the viewport, until the next `SetViewport`.
void SetScissor(const Rect& pixels);
// Clears the colour within the viewport and scissor, and the depth with it where `depth`: a software driver clears a
// part of the target by drawing over it, one pass for both.
void ClearColor(Color color, bool depth = false);
void ClearDepth();

struct Statistics {
  // Of the frame drawn last.
  int drawCalls = 0;
  int triangles = 0;
  // Of the colour or the depth, each counted once.
  int clears = 0;
  // Copies of a picture's depth that the driver made.
  int depthCopies = 0;
  // Held by the graphics device now.
  int liveTextures = 0;
  // Made and not yet destroyed, on the device or not: a headless run draws only its screenshots.
  int textures = 0;
  // The shader compiler's tables, which a software driver keeps in main memory (about 6 MB), from the first shader
  // compiled until `kCompilerIdleFrames` frames have compiled none.
  bool holdsCompiler = false;
  // Since the process started, not counting those made from kept programs, and those.
  int programsCompiled = 0;
  int programsLoaded = 0;
  // Since the process started: values sent to programs' uniforms, leaving out those that a program held already.
  int uniformsSent = 0;
  // Since the process started: copies of static meshes with their lamps' light worked out for their vertices.
  int lightsBaked = 0;
  // Since the process started: pictures of what holds still in a view made, and frames drawn over one, those that made
  // it included.
  int stillKept = 0;
  int keptStillShown = 0;
  // The same, of such pictures with the first calls of the screen's canvases drawn over them (`KeptStill::Over`).
  int overKept = 0;
  int keptOverShown = 0;
  // Since the process started: copies of a picture that the driver drew with a program, pixel by pixel on its drawing
  // threads, rather than copied as they lie.
  int copiesDrawn = 0;
  // Since the process started: batches with something drawn in them sent to a software driver, each a pass of its
  // threads over what they cover; and copies into a target that it made once all that it was sent had been drawn,
  // where it had yet to draw into the picture copied or the target, or to draw with the target: each such copy waits
  // on the calling thread (`Copying`).
  int batchesSent = 0;
  int copiesWaited = 0;
  // Syncs on a software driver's work, made and not yet deleted (see `SendBatch`).
  int syncs = 0;
  // Since the process started: waits until the driver had drawn all that it was sent (`Finish`).
  int finishes = 0;
};

// About a second. The tables are made again by the next shader, so a burst of them pays for that once.
inline constexpr int kCompilerIdleFrames = 60;

// Called before a change that a software driver meets by sending what was drawn so far as a batch of its own: the
// target drawn to changing, a texture drawn with being written, or the target being drawn into being drawn with.
void SendBatch();

// Sends what was drawn so far as a batch, then `batches` more, each of them what `draw` draws sent alone, and says
// whether the first was not yet drawn once the last was sent. A software driver keeps each batch, with the pictures
// that it drew into and with, until it takes it up again for another, and takes up the first of those drawn that it
// keeps: while the first of these keeps its threads busy, each that follows takes up the next that it keeps. It keeps
// `kDriverBatches` at most, and once it keeps that many it waits for its first before each batch, however many of the
// others are drawn, for as long as it lives: so no more than `kDriverBatches - 1` are sent at once.
inline constexpr int kDriverBatches = 64;
enum class SentBehind {
  All,     // the first was still being drawn once the last was sent
  NotAll,  // the first was drawn before the last was sent
  // Nothing was sent behind the first, drawn by the calling thread as it was sent: a driver that draws each batch on
  // the thread that sends it, and keeps none, or a graphics card (for which nothing at all is drawn).
  Nothing,
};
SentBehind SendEachBehindTheFirst(int batches, FunctionRef<void()> draw);
// Called once a copy has been made into the target bound, counted as one batch that a software driver may keep,
// however many rectangles it has. The driver makes some copies only once all that it was sent before is drawn, and
// others behind what it is still drawing, even into a target that it has yet to draw into; which, cannot be told from
// here, so a copy is never taken to have waited.
void Copied();
// The most batches that a software driver may have been sent, none of them drawn, as it began another, as far as
// this knows: those with something drawn in them and copies, sent after the last batch that was seen drawn (waited for
// before a long batch, a frame shown that was drawn, or everything at a `Finish`). It keeps no more batches than one
// beyond that.
int MostInFlight();

// What a software driver may have yet to draw of a picture, or of the window: of its waits for all that it was sent,
// counted from 1, the one that draws what was last drawn into it, and what last drew with it; yet to come where that is
// the next. Before a copy from or into a picture that it has yet to draw into, or into one that it has yet to draw
// with, and before a draw with a picture that it has yet to draw into, it draws all that it was sent.
struct Pending {
  unsigned drawnInto = 0, drawnWith = 0;
};
// Drawing goes into the picture that `target` is of from now on, or into the window where null. It outlives that.
void DrawInto(Pending* target);

// Called after a draw or clear into the target bound (`Statistics::batchesSent`); as a draw is to read `picture`; and
// as `from` is copied into the target bound (`Statistics::copiesWaited`).
void Drawn();
void Reading(Pending& picture);
void Copying(const Pending& from);

// Returns once the driver has drawn all that was sent to it.
void Finish();

// Called as pictures of that many bytes are given back on the device.
void Freed(size_t bytes);
// Bytes given back since the last `TakeFreed`, which starts the count again.
size_t TakeFreed();

// Called once a frame has been shown: hands the compiler's tables back once frames stop compiling shaders.
void FrameShown();

Statistics& Stats();

// Whether the pixels are drawn by the processor, as they are without a graphics card. Needs a context.
bool IsDrawnInSoftware();

// The most columns or rows that a texture may have. Needs a context.
int LargestTextureSide();

}  // namespace quellin::gpu
