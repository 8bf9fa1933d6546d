#include "engine/render/frame.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/canvas_batch.h"
#include "engine/render/canvas_tree.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

// Shows between the viewports of the cameras, and behind the overlays when there is no camera.
constexpr Color kNothing = Color::FromRgb(0x0B0E1C);

bool Sees(const Camera& camera, const Canvas& canvas) {
  if (canvas.Space() == CanvasSpace::World) return Layers::Holds(camera.layers, canvas.Object()->Layer());
  return canvas.GetCamera().Get() == &camera;
}

class Composer {
 public:
  void Draw() {
    // Before the canvases that a camera with a target sees are fitted to its picture.
    CameraView::FitTargets();
    Canvas::FitAll();
    const auto canvases = Canvas::InDrawOrder();
    m_canvases.assign(canvases.begin(), canvases.end());
    const auto cameras = Camera::All();
    BuildMeshes(cameras);

    for (const Camera* camera : cameras) {
      if (!camera->target) continue;
      const RenderTexture::Scope scope(*camera->target);
      Draw(*camera);
    }
    if (Screen::AntiAliasing() > 1 && !std::ranges::all_of(cameras, [](Camera* each) { return bool(each->target); })) {
      DrawSmoothed(cameras);
      DrawScreenCanvases();
      return;
    }
    m_smoothed = nullptr;
    KeptStill::Over* over = TakeScreenCanvases(cameras);
    DrawOnScreen(cameras, over);
    if (!over) {
      DrawScreenCanvases();
      return;
    }
    DrawTaken(over->drawn, m_takenCalls.size());
    m_taken.clear();
  }

 private:
  // What the frame paints into the atlas is painted before anything is drawn from it: a software driver finishes every
  // draw that reads a texture before the texture may be written, so a frame that painted as it drew waited for each
  // draw before it in turn. In the order of drawing; a canvas that several cameras see is built for the first. Those
  // that show nothing are noted, so that no camera draws them in its turn: a camera that draws only its bounds draws
  // whole where it has canvases to draw. The views of the pictures look at their parts once each camera with a target
  // knows that, and after everything in the frame has moved, before the other canvases are built.
  void BuildMeshes(std::span<Camera* const> cameras) {
    m_built.clear();
    m_blank.clear();
    for (const bool intoTexture : {true, false}) {
      for (const Camera* camera : cameras) {
        if (bool(camera->target) != intoTexture) continue;
        for (const Canvas* canvas : m_canvases) {
          if (!Sees(*camera, *canvas) || std::ranges::find(m_built, canvas) != m_built.end()) continue;
          if (!quellin::BuildMeshes(*canvas, camera)) m_blank.push_back(canvas);
          m_built.push_back(canvas);
        }
      }
      if (!intoTexture) continue;
      for (Camera* camera : cameras) {
        camera->SetDrawsCanvases(std::ranges::any_of(m_canvases, [&](const Canvas* canvas) {
          return Sees(*camera, *canvas) && std::ranges::find(m_blank, canvas) == m_blank.end();
        }));
      }
      CameraView::TakeParts();
    }
    for (const Canvas* canvas : m_canvases) {
      if (canvas->Space() == CanvasSpace::Screen) quellin::BuildMeshes(*canvas, nullptr);
    }
  }

  static void UseWholeScreen() { gpu::SetViewport({.size = Screen::Size()}); }

  void DrawScreenCanvases() {
    for (const Canvas* canvas : m_canvases) {
      if (canvas->Space() == CanvasSpace::Screen) canvas->Draw(nullptr);
    }
  }

  // Where the screen shows one camera alone, which covers it and keeps its still picture, the screen's canvases are
  // joined into their calls before it draws, and it is handed them to keep over its picture: the calls that it does
  // not draw are drawn after it. Null, with nothing taken, elsewhere. A full atlas may be emptied as they are drawn,
  // which would leave the calls taken before it drawing from what it no longer holds.
  KeptStill::Over* TakeScreenCanvases(std::span<Camera* const> cameras) {
    const auto onScreen = [](const Camera* camera) { return !camera->target; };
    const auto first = std::ranges::find_if(cameras, onScreen);
    if (first == cameras.end() || std::count_if(first, cameras.end(), onScreen) > 1 || !(*first)->keepStill ||
        !CoversTheScreen(**first) || CanvasAtlas::Shared().IsFull()) {
      return nullptr;
    }
    m_taken.clear();
    {
      // Until the canvases are taken, also where one of them throws.
      struct Taking {
        explicit Taking(std::vector<std::unique_ptr<CanvasBatch::Taken>>& taken) {
          CanvasBatch::Shared().TakeInto(&taken);
        }
        ~Taking() { CanvasBatch::Shared().TakeInto(nullptr); }
      } taking(m_taken);
      DrawScreenCanvases();
    }
    m_takenCalls.clear();
    for (size_t taken = 0; taken < m_taken.size(); ++taken) {
      for (size_t call = 0; call < m_taken[taken]->calls.size(); ++call) m_takenCalls.emplace_back(taken, call);
    }
    m_over.keys.clear();
    m_over.pixels.clear();
    m_over.calls.clear();
    m_over.firstPieces.clear();
    m_over.plainCalls = 0;
    m_over.drawn = 0;
    for (const auto& [taken, call] : m_takenCalls) {
      const CanvasBatch::Taken& calls = *m_taken[taken];
      const bool picture = CanvasBatch::DrawsACameraPicture(calls, call);
      const auto [first, end] = CanvasBatch::PiecesOf(calls, call);
      m_over.firstPieces.push_back(m_over.keys.size());
      for (size_t piece = first; piece < end; ++piece) {
        m_over.keys.push_back(picture ? std::string() : CanvasBatch::KeyOf(calls, call, piece));
        m_over.pixels.push_back(CanvasBatch::PixelsOfPiece(calls, piece, Screen::Size()));
      }
      m_over.calls.push_back(CanvasBatch::PixelsOf(calls, call, Screen::Size()));
      const bool plain = picture || CanvasBatch::DrawsFromItsVertices(calls, call);
      if (plain && m_over.plainCalls + 1 == m_over.calls.size()) ++m_over.plainCalls;
    }
    return &m_over;
  }

  // The calls taken from `first` to before `last`, in their order.
  void DrawTaken(size_t first, size_t last) {
    CanvasBatch& batch = CanvasBatch::Shared();
    while (first < last) {
      const auto [taken, call] = m_takenCalls[first];
      const size_t end = std::min(last, first + m_taken[taken]->calls.size() - call);
      batch.Draw(*m_taken[taken], call, call + (end - first));
      first = end;
    }
  }

  // Whether the camera writes the colour and depth of every pixel of the screen before it draws anything.
  static bool CoversTheScreen(const Camera& camera) {
    if (camera.clear != CameraClear::Color) return false;
    const Rect pixels = camera.PixelRect();
    return Vec2i(glm::round(pixels.min)) == Vec2i(0) && Vec2i(glm::round(pixels.Max())) == Vec2i(Screen::Size());
  }

  void DrawOnScreen(std::span<Camera* const> cameras, KeptStill::Over* over = nullptr) {
    UseWholeScreen();
    // A software driver clears as a pass over every pixel, which the first camera's own clear or its kept picture
    // would write again at once.
    const auto first = std::ranges::find_if(cameras, [](const Camera* camera) { return !camera->target; });
    if (first == cameras.end() || !CoversTheScreen(**first)) {
      gpu::ClearColor(kNothing, !cameras.empty());
    }
    for (const Camera* camera : cameras) {
      if (!camera->target) Draw(*camera, over);
    }
    UseWholeScreen();
  }

  void DrawSmoothed(std::span<Camera* const> cameras) {
    if (!m_smoothed || m_smoothed->Samples() != Screen::AntiAliasing()) {
      m_smoothed = std::make_shared<RenderTexture>(Screen::Size(), Screen::AntiAliasing());
    }
    m_smoothed->Resize(Screen::Size());
    {
      const RenderTexture::Scope scope(*m_smoothed);
      DrawOnScreen(cameras);
    }
    UseWholeScreen();
    m_smoothed->CopyToTarget();
  }

  void Draw(const Camera& camera, KeptStill::Over* over = nullptr) {
    const SceneObject& eye = *camera.Object();
    m_extras.clear();
    for (const Canvas* canvas : m_canvases) {
      if (!Sees(camera, *canvas) || std::ranges::find(m_blank, canvas) != m_blank.end()) continue;
      // The canvases of one view are equally far; rounding must not decide their order.
      const Canvas& placed = canvas->Space() == CanvasSpace::Camera ? canvas->Root() : *canvas;
      const float distance = glm::dot(placed.Object()->Position() - eye.Position(), eye.Forward());
      m_extras.push_back({canvas->SortingOrder(), distance, [canvas, &camera] { canvas->Draw(&camera); }});
    }
    camera.Draw(m_extras, over);
  }

  std::vector<const Canvas*> m_canvases, m_built, m_blank;
  std::vector<SortedDraw> m_extras;
  std::shared_ptr<RenderTexture> m_smoothed;
  // The screen's canvases joined into calls before the camera under them draws, and each call by its place in them.
  std::vector<std::unique_ptr<CanvasBatch::Taken>> m_taken;
  std::vector<std::pair<size_t, size_t>> m_takenCalls;
  KeptStill::Over m_over{.draw = [this](size_t first, size_t last) { DrawTaken(first, last); },
                         .drawPieces =
                             [this](size_t call, size_t first, size_t last) {
                               const auto [taken, at] = m_takenCalls[call];
                               const size_t own = CanvasBatch::PiecesOf(*m_taken[taken], at).first;
                               CanvasBatch::Shared().DrawPieces(*m_taken[taken], at,
                                                                own + first - m_over.firstPieces[call],
                                                                own + last - m_over.firstPieces[call]);
                             }};
};

// Asked for by `ReadyToDrawAtTheNextDraw`. The draw of a frame shown takes it first; the handler of the frame's draw
// takes it where no frame is drawn, and finds nothing to do after one that was.
struct ReadyAsked : Tracked {
  ReadyAsked() { Engine::On(Phase::Draw).Add(this, &ReadyAsked::Take); }
  void Take() {
    if (std::exchange(asked, false)) ReadyToDraw();
  }
  bool asked = false;
};

}  // namespace

void DrawFrame() {
  Service<ReadyAsked>().Take();
  gpu::Stats().drawCalls = gpu::Stats().triangles = gpu::Stats().clears = gpu::Stats().depthCopies = 0;
  Service<Composer>().Draw();
}

namespace {

// The templates of `ReadyToDrawCopiesOf`, each with what fills its copies.
struct Arriving {
  std::vector<Ref<SceneObject>> roots;
  std::vector<Callback<void(Ref<SceneObject>)>> fills;
  std::vector<Ref<SceneObject>> places;
};

// The objects of `ReadyToDrawWhenShown`.
struct ShownLater {
  std::vector<Ref<SceneObject>> objects;
};

// The texts of `ReadyToDrawGlyphsOf`.
struct GlyphsLater {
  struct Each {
    Ref<Text> text;
    std::string characters;
    float least = 1, most = 1;
    std::vector<std::string> alsoShown;
  };
  std::vector<Each> texts;
};

// The objects of `ReadyToDrawScaled`.
struct ScaledLater {
  struct Each {
    Ref<SceneObject> object;
    float least = 1, most = 1;
  };
  std::vector<Each> objects;
};

// The root of the screen's canvas that `object` stands on, and how much larger than its units it is drawn there, before
// the canvas's own scale; none on a world's canvas, which is painted for what its camera makes of it, which only a
// frame knows.
std::optional<std::pair<const Canvas*, float>> ZoomOnScreen(const SceneObject& object) {
  const Ref<Canvas> canvas = Canvas::Of(object);
  if (!canvas || canvas->Root().Space() != CanvasSpace::Screen) return std::nullopt;
  const Canvas& root = canvas->Root();
  // A flat canvas may have no depth at all, which could not be inverted.
  Mat4 toWorld = root.Object()->WorldMatrix();
  if (toWorld[2] == Vec4(0)) toWorld[2] = Vec4(root.Object()->Forward(), 0);
  const Mat4 toCanvas = glm::inverse(toWorld) * object.WorldMatrix();
  const float zoom = std::max(glm::length(Vec3(toCanvas[0])), glm::length(Vec3(toCanvas[1])));
  if (!(zoom > 0)) return std::nullopt;
  return std::pair(&root, zoom);
}

// At each step of size that the text takes on its canvas between the two scales, as a frame would build its mesh.
void ReadyGlyphs(const Text& text, std::string_view characters, float least, float most,
                 std::span<const std::string> alsoShown = {}) {
  const auto zoomed = ZoomOnScreen(*text.Object());
  if (!zoomed) return;
  const auto [root, zoom] = *zoomed;
  const std::string shown = text.ShownText() + std::string(characters);
  for (int step = ScaleStep(zoom * least); step <= ScaleStep(zoom * most); ++step) {
    text.ReadyGlyphs(shown, root->ScaleFactor() * ScaleOfStep(step), alsoShown);
  }
}

void ReadyGlyphs(const GlyphsLater::Each& each) {
  ReadyGlyphs(*each.text, each.characters, each.least, each.most, each.alsoShown);
}

// The same for every graphic at and below `shown`, each text with every place within a pixel that it may stand at. An
// object that stands at no size, which only its clip brings in, is readied as though it stood at a scale of one.
void ReadyScaled(SceneObject& shown, float least, float most) {
  const Vec3 standing = shown.LocalScale();
  const bool fromNothing = standing.x == 0 || standing.y == 0;
  if (fromNothing) shown.SetLocalScale(1);
  for (const Ref<Graphic>& graphic : shown.GetComponentsInChildren<Graphic>(Inactive::Include)) {
    if (const auto* text = dynamic_cast<const Text*>(graphic.Get())) {
      ReadyGlyphs(*text, "", least, most);
      continue;
    }
    const auto zoomed = ZoomOnScreen(*graphic->Object());
    if (!zoomed) continue;
    const auto [root, zoom] = *zoomed;
    for (int step = ScaleStep(zoom * least); step <= ScaleStep(zoom * most); ++step) {
      graphic->CurrentMesh(root->ScaleFactor() * ScaleOfStep(step));
    }
  }
  if (fromNothing) shown.SetLocalScale(standing);
}

// Each template of `ReadyToDrawCopiesOf` with its copy on the stage.
using StagedCopies = std::vector<std::pair<const SceneObject*, Ref<SceneObject>>>;

// What shows `object`: the objects that stand for it in the staged copies of the template that holds it, one in each
// place where the template is readied, or itself.
std::vector<Ref<SceneObject>> ShownFor(const Ref<SceneObject>& object, const StagedCopies& copies) {
  std::vector<Ref<SceneObject>> shown;
  for (const auto& [root, copy] : copies) {
    std::string path;
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
      if (at.Get() == root) {
        if (const Ref<SceneObject> found = path.empty() ? copy : copy->Find(path)) shown.push_back(found);
        break;
      }
      path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
  }
  if (shown.empty()) shown.push_back(object);
  return shown;
}

// Copies of those templates that are shown on a screen's canvas (a popup that the scene opens later, with no loading
// screen before it), on a canvas of their own while their programs are made, or below the object where the scene
// shows them: laid out as a frame would lay them out, each control with the look it starts with, and filled once laid
// out, as a list fills its rows for the size of its view, and laid out again. The stage is null when there is none;
// the copies placed in the scene are added to `placed`.
Ref<SceneObject> StageCopiesOf(const Arriving& arriving, StagedCopies& copies, std::vector<Ref<SceneObject>>& placed) {
  Ref<SceneObject> stage;
  std::vector<std::pair<Ref<SceneObject>, const Callback<void(Ref<SceneObject>)>*>> filled;
  for (size_t at = 0; at < arriving.roots.size(); ++at) {
    const Ref<SceneObject>& place = arriving.places[at];
    if (!place && !arriving.roots[at]->Rectangle()) continue;
    if (!place && !stage) {
      stage = SceneObject::Create("ReadiedCopies");
      stage->AddComponent<Canvas>();
      stage->AddComponent<CanvasScaler>();
    }
    const Ref<SceneObject> copy = Instantiate(arriving.roots[at], place ? place : stage);
    copy->SetActive(true);
    copies.emplace_back(arriving.roots[at].Get(), copy);
    if (place) placed.push_back(copy);
    if (arriving.fills[at]) filled.emplace_back(copy, &arriving.fills[at]);
  }
  if (!stage && placed.empty()) return stage;
  Canvas::FitAll();
  Engine::On(Phase::Layout)();
  if (filled.empty()) return stage;
  for (const auto& [copy, fill] : filled) (*fill)(copy);
  Engine::On(Phase::Layout)();
  return stage;
}

}  // namespace

void ReadyToDraw() {
  if (!Screen::ShowsFrames()) return;
  // For a camera that keeps its still picture, as home's does once the player rests there.
  RenderTexture::ReadyCopies();
  const CanvasAtlas::ReadyStep readying;
  // The pictures that the last step painted are held until this one has found again those that it still takes in.
  const auto paintedBefore = CanvasBatch::Shared().LetGoOfReadied();
  Arriving& arriving = Service<Arriving>();
  for (size_t at = arriving.roots.size(); at-- > 0;) {
    // A template whose place has gone is shown nowhere; a null reference has no identity.
    const Ref<SceneObject>& place = arriving.places[at];
    if (arriving.roots[at] && (place.Id() == AnyRef().Id() || place)) continue;
    arriving.roots.erase(arriving.roots.begin() + static_cast<std::ptrdiff_t>(at));
    arriving.fills.erase(arriving.fills.begin() + static_cast<std::ptrdiff_t>(at));
    arriving.places.erase(arriving.places.begin() + static_cast<std::ptrdiff_t>(at));
  }
  for (const Camera* camera : Camera::All()) camera->ReadyToDraw(arriving.roots);
  StagedCopies copies;
  std::vector<Ref<SceneObject>> placed;
  const Ref<SceneObject> stage = StageCopiesOf(arriving, copies, placed);
  std::vector<Ref<SceneObject>>& shownLater = Service<ShownLater>().objects;
  std::erase_if(shownLater, [](const Ref<SceneObject>& object) { return !object; });
  std::vector<const SceneObject*> hidden;
  for (const Ref<SceneObject>& object : shownLater) {
    if (!object->IsActive()) hidden.push_back(object.Get());
  }
  Canvas::FitAll();
  const auto canvases = Canvas::InDrawOrder();
  const auto cameras = Camera::All();
  std::vector<ScaledLater::Each>& scaledLater = Service<ScaledLater>().objects;
  std::erase_if(scaledLater, [](const ScaledLater::Each& each) { return !each.object; });
  std::vector<GlyphsLater::Each>& glyphsLater = Service<GlyphsLater>().texts;
  std::erase_if(glyphsLater, [](const GlyphsLater::Each& each) { return !each.text; });
  const auto readyAll = [&] {
    for (const Canvas* canvas : canvases) {
      const Camera* seeing = nullptr;
      if (canvas->Space() != CanvasSpace::Screen) {
        const auto seen =
            std::ranges::find_if(cameras, [canvas](const Camera* camera) { return Sees(*camera, *canvas); });
        if (seen == cameras.end()) continue;
        seeing = *seen;
      }
      // A canvas that fills the atlas is readied only up to there, and so are those after it: it grows for the rest,
      // as the first frame drawn would.
      const bool joinsOthers = stage && canvas->Object() == stage;
      ReadyPrograms(*canvas, seeing, joinsOthers, hidden);
      if (CanvasAtlas::Shared().GrowWhileReadying()) ReadyPrograms(*canvas, seeing, joinsOthers, hidden);
    }
    for (const ScaledLater::Each& each : scaledLater) {
      for (const Ref<SceneObject>& shown : ShownFor(each.object, copies)) {
        if (!shown) continue;
        ReadyScaled(*shown, each.least, each.most);
        if (CanvasAtlas::Shared().GrowWhileReadying()) ReadyScaled(*shown, each.least, each.most);
      }
    }
    // Last, so that what the canvases show now comes first in the atlas.
    for (const GlyphsLater::Each& each : glyphsLater) {
      ReadyGlyphs(each);
      if (CanvasAtlas::Shared().GrowWhileReadying()) ReadyGlyphs(each);
    }
  };
  const int generation = CanvasAtlas::Shared().Generation();
  readyAll();
  // An atlas that started again forgot what was readied before it did; it grows, if it fills again.
  if (CanvasAtlas::Shared().Generation() != generation) readyAll();
  if (stage) stage->DestroyNow();
  for (const Ref<SceneObject>& copy : placed) {
    if (copy) copy->DestroyNow();
  }
}

void ReadyToDrawAtTheNextDraw() {
  if (Screen::ShowsFrames()) Service<ReadyAsked>().asked = true;
}

void ReadyToDrawCopiesOf(Ref<SceneObject> root, Callback<void(Ref<SceneObject>)> fill, Ref<SceneObject> under) {
  Arriving& arriving = Service<Arriving>();
  // Each place of a template is readied: the reels of a machine share their symbols' templates, each at its size.
  for (size_t at = 0; at < arriving.roots.size(); ++at) {
    if (arriving.roots[at] != root || arriving.places[at].Id() != under.Id()) continue;
    arriving.fills[at] = std::move(fill);
    return;
  }
  arriving.roots.push_back(std::move(root));
  arriving.fills.push_back(std::move(fill));
  arriving.places.push_back(std::move(under));
}

void ReadyToDrawWhenShown(Ref<SceneObject> hidden) {
  std::vector<Ref<SceneObject>>& objects = Service<ShownLater>().objects;
  if (std::ranges::find(objects, hidden) == objects.end()) objects.push_back(std::move(hidden));
}

void ReadyToDrawGlyphsOf(Ref<Text> text, std::string characters, float least, float most,
                         std::vector<std::string> alsoShown) {
  std::vector<GlyphsLater::Each>& texts = Service<GlyphsLater>().texts;
  std::erase_if(texts, [&](const GlyphsLater::Each& each) { return each.text == text; });
  texts.push_back({std::move(text), std::move(characters), least, most, std::move(alsoShown)});
}

void PaintGlyphsOf(const Ref<Text>& text, std::string_view characters, float least, float most,
                   std::span<const std::string> alsoShown) {
  if (!text || !Screen::ShowsFrames()) return;
  ReadyGlyphs(*text, characters, least, most, alsoShown);
  if (CanvasAtlas::Shared().GrowKeepingEverything()) ReadyGlyphs(*text, characters, least, most, alsoShown);
}

void ReadyToDrawScaled(Ref<SceneObject> object, float least, float most) {
  std::vector<ScaledLater::Each>& objects = Service<ScaledLater>().objects;
  std::erase_if(objects, [&](const ScaledLater::Each& each) { return each.object == object; });
  objects.push_back({std::move(object), least, most});
}

void ForgetCopiesToReady() {
  CanvasBatch::Shared().LetGoOfReadied();
  Service<Arriving>().roots.clear();
  Service<Arriving>().fills.clear();
  Service<Arriving>().places.clear();
  Service<ShownLater>().objects.clear();
  Service<GlyphsLater>().texts.clear();
  Service<ScaledLater>().objects.clear();
}

}  // namespace quellin
