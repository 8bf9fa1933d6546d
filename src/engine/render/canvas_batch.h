#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/canvas_mesh.h"
#include "engine/render/gpu.h"

namespace quellin {

// What the masks above a graphic leave visible, in the space of its root canvas.
struct CanvasClip {
  static constexpr Rect kEverything{Vec2(-CanvasVertex::kFar), Vec2(2 * CanvasVertex::kFar)};

  // Where all the masks overlap.
  Rect rect = kEverything;
  // The innermost mask with round corners or a soft edge.
  Rect shaped = kEverything;
  float radius = 0, softness = 0;

  bool operator==(const CanvasClip&) const = default;
};

// Joins the meshes of a canvas into few draw calls. Panels, lines, sprites and glyphs share one; another mask,
// another texture or a very large panel starts the next. Needs a drawing context.
class CanvasBatch {
 public:
  struct Look {
    Color tint = kWhite;
    bool grey = false, additive = false;
    // Drawn grey when its control is disabled.
    bool mayTurnGrey = false;
  };

  static CanvasBatch& Shared();
  // Whether a vertex's box has square corners, no soft edge and no ring: its triangles draw all of it.
  static bool IsSquare(const CanvasVertex& vertex);

  struct Call {
    size_t firstIndex = 0, firstVertex = 0;
    std::shared_ptr<const Texture> texture;
    CanvasClip clip;
    bool atlas = false, largeAndPlain = false, square = true, radial = false, grey = false, mayTurnGrey = false;
  };

  // Where the mesh of one graphic starts among a call's.
  struct Piece {
    size_t firstIndex = 0, firstVertex = 0;
  };

  // What `Flush` draws, taken instead of drawn while `TakeInto` holds a list, to be drawn later in parts.
  struct Taken {
    Mat4 toClipSpace{1};
    bool depthTest = false;
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Call> calls;
    // In their order, each within one call.
    std::vector<Piece> pieces;
  };

  void Begin(const Mat4& canvasToClipSpace, bool depthTest);
  void Add(const CanvasMesh& mesh, const Mat4& toCanvas, const Look& look, const CanvasClip& clip);
  // Draws what has been added, or adds it to the list that `TakeInto` was given.
  void Flush();
  // Until it is given null, each `Flush` adds what it would draw to `taken`, which outlives that, and draws nothing.
  void TakeInto(std::vector<std::unique_ptr<Taken>>* taken) {
    m_taking = taken;
    m_uploaded = nullptr;
  }
  // Draws the calls from `first` to before `last` of what was taken, which stays as it is.
  void Draw(const Taken& taken, size_t first, size_t last);
  // Draws the pieces from `first` to before `last` of one call of what was taken, as that call draws them.
  void DrawPieces(const Taken& taken, size_t call, size_t first, size_t last);
  // The pieces of a call of what was taken, from the first to before the second.
  static std::pair<size_t, size_t> PiecesOf(const Taken& taken, size_t call);
  // All that a piece of a call draws from, as bytes, its texture's and the atlas's pixels by their versions: the same
  // bytes draw the same pixels over the same ones of a target of the same size, with the call's other pieces.
  static std::string KeyOf(const Taken& taken, size_t call, size_t piece);
  // Whether a call draws from nothing but its vertices, or only a picture that another camera draws into
  // (`RenderTexture`).
  static bool DrawsFromItsVertices(const Taken& taken, size_t call);
  static bool DrawsACameraPicture(const Taken& taken, size_t call);
  // The pixels of a target of `size` that a call may cover, or one of its pieces: the box round their vertices,
  // rounded out, with one more round.
  static Rect PixelsOf(const Taken& taken, size_t call, Vec2 size);
  static Rect PixelsOfPiece(const Taken& taken, size_t piece, Vec2 size);
  // Drops what has been added and not yet drawn, which what comes next hides.
  void Forget() { Clear(); }
  // Makes the programs that drawing what has been added takes, and those that it takes with its controls greyed,
  // and draws nothing. With `joinsOthers`, for a copy laid out on its own, also each with the atlas, which the glyphs
  // and sprites drawn beside it add to its calls once it shows in its place. The programs it makes are kept, however
  // long no call uses them, until `LetGoOfReadied`: a popup first opened minutes later still finds its own. The
  // pictures of their own that the calls draw are painted and sent to the device, and kept as long: a copy laid out
  // for the ready step goes, and what shows in its place later finds them painted for the same pixels.
  void Ready(bool joinsOthers = false);
  // Lets the programs and pictures that `Ready` made be given back once unused, as any other: a ready step starts with
  // it, and a scene that goes takes its own with it. The pictures come back, for a ready step to hold while it finds
  // again those that it still needs, as home's second does a frame after the first.
  std::vector<std::shared_ptr<const Texture>> LetGoOfReadied();
  // Draws triangles without area as the canvases draw, which has the driver make the code that readies triangles
  // for their programs: the software one makes it in each process, some 5-10 ms for each program that the first frame
  // spent. They take the general program and that of a large plain panel, which a fade mask at its full is.
  void ReadyDriver();
  // Makes one of the programs that no call has taken since the process started and that the driver does not keep
  // yet, has it kept (`gpu::KeepProgramsIn`) and gives it back, and says whether there was one left. Made in frames
  // that make nothing else, they are loaded in a fraction of a millisecond when a screen first shows a round corner,
  // a texture or a greyed control, where compiling one took 4-8 ms of a frame that the player sees: the compiler is
  // given back once idle, and the first program after that takes its set-up too. One kept by an earlier start is
  // left to the screen that takes it, which loads it. Where the driver keeps none of them, it makes no more.
  bool ReadyAnotherProgram();
  // Once a frame is shown, with `left` seconds of its length left: in a frame that made no program,
  // `ReadyAnotherProgram`, unless the last one took longer than that. A slow driver's start thus keeps its frames.
  // One that took longer than any frame has left waits only until the frames that waited for it, this one among them,
  // had as much left between them: one slow compile, as one that the machine's load held up, would otherwise end the
  // making ahead for good, and the title would compile what it takes in the frames that it shows.
  // None after the first frame, to whose end the start is timed: it made one there, 3-8 ms, in each start that found
  // them not all kept, and loaded one in the others.
  void FrameShown(double left);
  // Since the process started: draw calls of very large panels whose boxes all have square corners and edges that
  // their triangles draw, which take a cheaper program.
  int64_t SquareCallsDrawn() const { return m_squareCallsDrawn; }
  // The same, of draw calls with no radial gradient and nothing grey, which take a program without either.
  int64_t PlainCallsDrawn() const { return m_plainCallsDrawn; }

 private:
  static bool SquareProgram(const Call& call);

  CanvasBatch();
  // The state, geometry and atlas that drawing what was taken needs.
  void Prepare(const Taken& taken);
  // Those indices of a call, from `first` to before `end`.
  void DrawIndices(const Taken& taken, size_t call, size_t first, size_t end);
  gpu::Shader& ShaderFor(const Call& call);
  // The program at that place in `m_programs`, whose bits say what it does, and the source of its fragments.
  gpu::Shader& ProgramAt(size_t at);
  static std::string FragmentShaderAt(size_t at);
  void Clear();

  // One for each mix of the things that a call may need, made on demand. A software driver keeps each one's code and
  // tables in main memory, about 1 MB, so one that no call has used for a while is given back: a screen left behind
  // takes its own with it, and the next call that needs one makes it again from the kept program, in 1-2 ms. Those
  // that a ready step made stay (`readied`) until the next ready step or until their scene goes.
  struct Program {
    std::optional<gpu::Shader> shader;
    int64_t usedInFrame = 0;
    // Whether it was ever made, as it is given back when idle, or found kept by the driver.
    bool made = false;
    bool readied = false;
  };
  std::array<Program, 64> m_programs;
  // The pictures that `Ready` sent, until `LetGoOfReadied`.
  std::vector<std::shared_ptr<const Texture>> m_readiedTextures;
  gpu::Geometry m_geometry;
  Taken m_added;
  int64_t m_squareCallsDrawn = 0, m_plainCallsDrawn = 0;
  // Inside `Ready`: what `ShaderFor` finds or makes is kept.
  bool m_readying = false;
  std::vector<std::unique_ptr<Taken>>* m_taking = nullptr;
  // What the geometry holds: what was taken, or null for what was flushed last.
  const Taken* m_uploaded = nullptr;
  int m_compiledBefore = 0;
  // Seconds that the last `ReadyAnotherProgram` of `FrameShown` took, and the frames that could have made one.
  double m_aheadTook = 0;
  int m_framesShown = 0;
  // What the frames that waited for the next one had left between them.
  double m_leftSinceAhead = 0;
  // Until a program that `ReadyAnotherProgram` made was not kept.
  bool m_readiesAhead = true;
};

}  // namespace quellin
