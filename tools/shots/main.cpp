/*
 * Renders content to PNG files, one for each matching address. The options are read first, then
 * one short-lived engine lists the matching locations, and Shoot builds a fresh engine for each of
 * them. There the subject is staged according to its type, with a backdrop canvas or a camera
 * added where it lacks one, and the engine is stepped until the requested time has passed before
 * the screenshot is saved.
 */
#include <cmath>
#include <cstdio>
#include <map>

#include <fmt/format.h>
#include <fnmatch.h>

#include "data/all_tables.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/gpu.h"
#include "engine/render/panel.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

constexpr std::string_view kUsage =
    R"(Usage: ./dev shots [PATTERN...] [--size 1600x900] [--time SECONDS] [--show NODE]...
Draws each template, scene, atlas and picture whose address holds a pattern (* matches anything) to
build/shots/templates/. --time is how long it runs first; --show switches on an object that starts inactive.
)";

struct Options {
  std::vector<std::string> patterns, shown;
  Vec2i size{1600, 900};
  float seconds = 0.6f;

  // The type is tested first, so a pattern cannot bring in other kinds of asset. Test content is
  // left out only when no pattern is given; a pattern can still reach it.
  bool Wants(const AssetLocation& location) const {
    if (location.type != "template" && location.type != "scene" && location.type != "atlas" &&
        location.type != "sprite") {
      return false;
    }
    if (patterns.empty()) return !location.Address().starts_with("tests/");
    return std::ranges::any_of(patterns, [&](const std::string& pattern) {
      // The added stars let a pattern match in the middle of an address, and without FNM_PATHNAME
      // they also run across slashes: "lobby" finds "ui/Lobby/Panel".
      return fnmatch(("*" + pattern + "*").c_str(), location.Address().c_str(), FNM_CASEFOLD) == 0;
    });
  }
};

// An unknown option or a missing value returns nothing, which makes main print the usage; a value
// that is present but unusable throws with a message of its own.
std::optional<Options> ReadOptions(std::span<char* const> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string argument = arguments[i];
    if (!argument.starts_with("--")) {
      options.patterns.push_back(argument);
      continue;
    }
    // Each option takes one value, so the index moves on to it here, before the name is looked at.
    if (++i == arguments.size()) return std::nullopt;
    if (argument == "--show") {
      options.shown.push_back(arguments[i]);
    } else if (argument == "--size") {
      const std::string_view size = arguments[i];
      // For "1600x900" the split falls at index 4, leaving "1600" and "900" to be parsed
      // separately.
      const size_t by = size.find('x');
      if (by == std::string_view::npos)
        throw std::invalid_argument(fmt::format("--size takes WIDTHxHEIGHT, not \"{}\"", size));
      const auto side = [](std::string_view text) {
        const int32_t pixels = OptionNumber<int32_t>("--size", text);
        if (pixels < 1) throw std::invalid_argument(fmt::format("--size takes sides of 1 or more, not {}", pixels));
        return pixels;
      };
      options.size = {side(size.substr(0, by)), side(size.substr(by + 1))};
    } else if (argument == "--time") {
      options.seconds = OptionNumber<float>("--time", arguments[i]);
      // With no end the picture would never be taken.
      if (!std::isfinite(options.seconds) || options.seconds < 0)
        throw std::invalid_argument(fmt::format("--time takes 0 seconds or more, not \"{}\"", arguments[i]));
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Test content is opened as well, which is why Wants has to filter it.
void OpenContent() { Assets().Open({.withTestContent = true, .packsInstalled = true}); }

Ref<RectTransform> AddRectangle(Ref<SceneObject> parent, Vec2 position, Vec2 size) {
  const auto rectangle = SceneObject::Create("Item", parent)->AddComponent<RectTransform>();
  rectangle->SetAnchoredPosition(position);
  rectangle->SetSize(size);
  return rectangle;
}

// A canvas of the design size, behind any that a template brings.
Ref<SceneObject> MakeStage() {
  const auto stage = SceneObject::Create("Stage");
  stage->AddComponent<CanvasScaler>();
  stage->AddComponent<Canvas>()->SetSortingOrder(-1000);
  stage->AddComponent<Image>()->SetColor(Color::FromRgb(0x11162E));
  return stage;
}

// Looks at the object from the front and a little above, from where all of it is in view.
void PointCameraAt(const SceneObject& object) {
  // Both 3D renderers and interface graphics count, since a template may hold either or both.
  Bounds bounds;
  for (const Ref<Renderer> renderer : object.GetComponentsInChildren<Renderer>()) bounds.Add(renderer->WorldBounds());
  for (const Ref<Graphic> graphic : object.GetComponentsInChildren<Graphic>()) {
    if (!graphic->Rectangle()) continue;
    for (const Vec3& corner : graphic->Rectangle()->WorldCorners()) bounds.Add(corner);
  }
  // With nothing to measure, a box around the object's position keeps the distance below from
  // becoming zero.
  if (bounds.IsEmpty()) bounds = Bounds::Around(object.Position(), Vec3(4));

  const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  camera->Object()->SetTag("MainCamera");
  // Dividing the box's diagonal by the view height at distance 1 gives the distance at which the
  // view is as high as the diagonal. With a diagonal of 10 and a view height of 1.25, the camera
  // stands 8 away and clips at 0.4 and 160.
  const float distance = glm::length(bounds.Size()) / camera->ViewHeightAt(1);
  camera->nearClip = distance / 20;
  camera->farClip = distance * 20;
  camera->background = Color::FromRgb(0x1C2450);
  // The rotation must come before the position, which is worked out from the direction the camera
  // then faces.
  camera->Object()->SetEuler({22, -20, 0});
  camera->Object()->SetPosition(bounds.Center() - camera->Object()->Forward() * distance);
}

void StageTemplate(Ref<SceneObject> original) {
  // A rectangle without a canvas of its own needs one as its parent, so it goes under the stage.
  if (original->Rectangle() && !original->GetComponent<Canvas>()) {
    Instantiate(original, MakeStage());
    return;
  }
  const Ref<SceneObject> copy = Instantiate(original);
  // A template that brings a camera keeps its own view and gets neither stage nor second camera.
  if (!copy || copy->GetComponentInChildren<Camera>()) return;
  const Ref<Canvas> canvas = copy->GetComponentInChildren<Canvas>();
  // A canvas that is not in world space needs no camera placed for it, only the backdrop.
  if (canvas && canvas->Space() != CanvasSpace::World) {
    MakeStage();
  } else {
    PointCameraAt(*copy);
  }
}

// A contact sheet.
void StageSprites(const std::vector<std::shared_ptr<Sprite>>& sprites) {
  const Ref<SceneObject> stage = MakeStage();
  const Vec2 sheet = stage->Rectangle()->Size();
  const int count = sprites.size();
  // Picks columns so that cells come out roughly square. Ten sprites on a 1600 by 900 sheet give a
  // root of about 4.2, so 5 columns and 2 rows. The inner maximum keeps the clamp's range valid
  // and the column count at 1 for an empty atlas.
  const int columns = std::clamp(int(std::ceil(std::sqrt(count * sheet.x / sheet.y))), 1, std::max(count, 1));
  const Vec2 cell = sheet / Vec2(columns, (count + columns - 1) / columns);
  for (int i = 0; i < count; ++i) {
    // Cells are counted from the top left, while positions are relative to the middle with y
    // upwards, hence the shift and the flip. In the example above the first cell's centre is
    // (-640, 225).
    const Vec2 center = (cell * (Vec2(i % columns, i / columns) + 0.5f) - sheet / 2.f) * Vec2(1, -1);
    // A sprite is shown at no more than twice its size, and the cell keeps 40 units of height free
    // for the label and gaps.
    const Vec2 size = glm::min(cell - Vec2(16, 40), sprites[i]->size * 2.f);
    AddRectangle(stage, center + Vec2(0, 12), size)->Object()->AddComponent<Image>()->SetSprite(sprites[i]);
    const auto label = AddRectangle(stage, center - Vec2(0, size.y / 2), {cell.x, 24})->Object()->AddComponent<Text>();
    label->SetText(sprites[i]->name);
    label->SetFontSize(18);
    label->SetOverflow(TextOverflow::Ellipsis);
  }
}

void Stage(const AssetLocation& location) {
  const std::string& address = location.Address();
  if (location.type == "template") StageTemplate(LoadTemplate(address));
  if (location.type == "scene") LoadSceneNow(address);
  if (location.type == "atlas") StageSprites(Assets().Load<SpriteAtlas>(address)->Sprites());
  if (location.type == "sprite") StageSprites({Assets().Load<Sprite>(address)});
}

// In an engine of its own, so that nothing of one picture is left for the next.
void Shoot(const AssetLocation& location, const Options& options) {
  Engine engine;
  OpenContent();
  // Loading advances only as the engine steps. The clock is read after it, so slow tables do not
  // use up the requested time.
  for (const Task<> tables = LoadAllTables(); !tables.IsDone();) engine.Step();
  const double start = Time::RealNow();
  // Comes before staging because the contact sheet is laid out from the stage's size at that
  // moment.
  Screen::SetResolution(options.size);
  Stage(location);
  // Runs even with a time of 0, when the loop further down may not step at all.
  engine.Step();
  for (const std::string& name : options.shown) {
    for (const Ref<SceneObject> holder : Scenes::Holders()) {
      // Each holder is searched, so one name can switch on an object in several of them.
      if (const Ref<SceneObject> object = holder->FindDescendant(name)) object->SetActive(true);
    }
  }
  while (Time::RealNow() < start + options.seconds) engine.Step();

  // Slashes become dashes to keep the pictures in one flat folder: "ui/lobby" is saved as
  // "ui-lobby.png".
  const std::string file = fmt::format("build/shots/templates/{}.png", ReplaceAll(location.Address(), "/", "-"));
  Screen::SaveScreenshot(file);
  fmt::print("{}  ({} draw calls)\n", file, gpu::Stats().drawCalls);
}

std::vector<AssetLocation> FindSubjects(const Options& options) {
  const Engine engine;
  OpenContent();
  std::vector<AssetLocation> subjects;
  for (const AssetLocation* location : Assets().AllLocations()) {
    // Locations are copied because the list outlives the engine under which they were found.
    if (options.Wants(*location)) subjects.push_back(*location);
  }
  if (subjects.empty()) throw std::runtime_error("No template, scene or picture has such an address.");
  return subjects;
}

}  // namespace
}  // namespace quellin

int main(int argc, char** argv) try {
  using namespace quellin;
  const std::optional<Options> options = ReadOptions({argv + 1, argv + argc});
  if (!options) {
    fmt::print(stderr, "{}", kUsage);
    // Exit code 2 means the usage was wrong; 1 means that a picture or the run as a whole failed.
    return 2;
  }
  const TemporaryFolder data;
  SetDataFolder(data.Path());
  int failures = 0;
  for (const AssetLocation& location : FindSubjects(*options)) {
    // Caught for each picture, so one that fails is counted and the rest are still drawn.
    try {
      Shoot(location, *options);
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}: {}\n", location.Address(), error.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
