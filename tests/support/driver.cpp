/*
 * Finds objects in the scenes by path, words or reference, and acts on them by posting input
 * events and stepping the engine so that they take effect. `AllActive` turns a target into
 * candidates, `ShownArea` tells what can be seen of each, and `Obstacle` whether a click in its
 * middle would arrive. `Reach` joins these into a wait for a point that is free and at rest, which
 * clicks, taps, holds and drags start from. A wait that runs out ends in `Fail`, which reports the
 * screen and throws.
 */
#include "tests/support/driver.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/selectable.h"

namespace quellin {
namespace {

constexpr Vec2i kUsualScreen{1280, 720};
constexpr int kDragFrames = 12, kRestFrames = 30;

void Advance(int frames = 1) {
  while (frames-- > 0) Engine::Get().Step();
}

// Rounded up, so that any time above zero gets at least one frame.
int FramesIn(Seconds time) { return static_cast<int>(std::ceil(time.value / Time::kFrame)); }

bool AdvanceUntil(FunctionRef<bool()> condition, Seconds limit) {
  // Asks before the first step and again after the last: a limit of two frames steps twice and
  // asks three times. No frame passes once the condition holds, so callers may rely on what it
  // saw.
  for (int framesLeft = FramesIn(limit); !condition(); Advance()) {
    if (framesLeft-- == 0) return false;
  }
  return true;
}

bool IsNamed(const SceneObject& object, std::string_view name) {
  // Suffixes come off one at a time until the name fits, so a copy of a copy is found under the
  // plain name and under the first copy's.
  std::string_view own = object.Name();
  while (own != name && own.ends_with(kCopySuffix)) own.remove_suffix(kCopySuffix.size());
  return own == name;
}

// Whether the path's steps are found, in order, at or above the object.
bool LiesOn(const SceneObject* object, std::string_view path) {
  // Matched from the last step upwards, an object using up one step at most. For "Dialog/Buy", an
  // object Buy in Row in Dialog takes "Buy", Row is passed over, and Dialog takes the rest. An
  // empty path has no steps and so fits any object, which `Matches` relies on for targets without
  // `In`.
  std::vector<std::string> steps = Split(path, '/', EmptyParts::Drop);
  for (; object && !steps.empty(); object = object->Parent().Get()) {
    if (IsNamed(*object, steps.back())) steps.pop_back();
  }
  return steps.empty();
}

// What the screen's edges and the masks leave of the object; nothing when it is hidden.
std::optional<Rect> ShownArea(const SceneObject& object) {
  if (!object.IsActiveInHierarchy()) return std::nullopt;
  Rect area{Vec2(0), Screen::Size()};
  // Without a rectangle or a canvas there is nothing to measure, so an active object counts as
  // shown on the whole screen.
  if (!object.Rectangle() || !Canvas::Of(object)) return area;

  // A holder without a size still has a place.
  const Rect own = Pointer::ScreenRect(*object.Rectangle());
  area = area.Intersection({own.min, glm::max(own.size, 1.f)});
  // Whether groups and masks further up still count. A group that ignores its parents ends the
  // one, a canvas with its own sorting the other. The canvas is looked at after the mask, so a
  // mask on the canvas's own object still cuts.
  bool masked = true, grouped = true;
  for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
    const auto group = each->GetComponent<CanvasGroup>();
    if (grouped && group && group->IsEnabled()) {
      if (group->Alpha() <= 0) return std::nullopt;
      grouped = !group->IgnoresParentGroups();
    }
    const auto mask = each->GetComponent<Mask>();
    if (masked && mask && mask->IsEnabled()) area = area.Intersection(Pointer::ScreenRect(*each->Rectangle()));
    const auto canvas = each->GetComponent<Canvas>();
    if (canvas && !canvas->IsEnabled()) return std::nullopt;
    if (canvas && canvas->OverridesSorting()) masked = false;
  }
  // The area was widened to at least a pixel above, so an object scaled to nothing would pass by
  // its size alone.
  const Vec3 scale = object.WorldScale();
  return area.size.x > 0 && area.size.y > 0 && scale.x * scale.y != 0 ? std::optional(area) : std::nullopt;
}

std::string_view WordsOf(const SceneObject& object) {
  const Ref<Text> text = object.GetComponent<Text>();
  return text && text->IsEnabled() && text->Alpha() > 0 ? std::string_view(text->ShownText()) : std::string_view();
}

void CollectTexts(const SceneObject& root, std::vector<std::string>& texts) {
  root.Search(
      [&](SceneObject& each) {
        if (!WordsOf(each).empty() && ShownArea(each)) texts.emplace_back(WordsOf(each));
        return false;
      },
      Inactive::Skip);
}

Ref<PressHandler> HandlerOf(Ref<SceneObject> object) { return object->GetComponentInParent<PressHandler>(); }

// Empty when a click in the middle of the object reaches it.
std::string Obstacle(Ref<SceneObject> object) {
  const std::optional<Rect> area = ShownArea(*object);
  if (!area || !object->Rectangle()) return "is not shown";
  if (!Pointer::IsEnabled()) return "gets no input";
  const Ref<SceneObject> hit = Pointer::ObjectAt(area->Center());
  if (!hit) return "does not take the pointer";
  if (!hit->IsWithin(object) && !object->IsWithin(hit) && !(HandlerOf(hit) && HandlerOf(hit) == HandlerOf(object))) {
    return "is covered by " + hit->Path();
  }
  const Ref<Selectable> control = HandlerOf(hit).As<Selectable>();
  // A label on a button passes, since both lead to the button's handler. A button that takes no
  // pointer itself fails here: the hit goes to the panel behind it, whose handler is another.
  if (!hit->IsWithin(object) && HandlerOf(hit) != HandlerOf(object)) return "does not take the pointer";
  return control && !control->IsUsable() ? "is disabled" : "";
}

// Gives false unless the object is in a scroll view that the wheel can bring closer to it.
bool TurnWheelTowards(const SceneObject& object) {
  if (!object.Rectangle()) return false;
  const Vec2 center = Pointer::ScreenRect(*object.Rectangle()).Center();
  for (const Ref<ScrollView> view : object.GetComponentsInParent<ScrollView>()) {
    const std::optional<Rect> area = ShownArea(*view->Viewport()->Object());
    if (!area || area->Contains(center)) continue;
    // With y up, a target at y 100 under a view centred on 400 lies further down, so the wheel
    // turns by -0.25. No frame is stepped here; the waiting loop does that and asks again.
    const bool forward = view->Scrolls(kVertical) ? center.y < area->Center().y : center.x > area->Center().x;
    Input::Post(Device::PointerMove{area->Center()});
    Input::Post(Device::WheelTurn{{0, forward ? -0.25f : 0.25f}});
    return true;
  }
  return false;
}

}  // namespace

Target Words(std::string words, Target::Place place) {
  Target target("", place);
  target.m_words = std::move(words);
  return target;
}

Target WordsWith(std::string part, Target::Place place) {
  Target target = Words(std::move(part), place);
  target.m_partial = true;
  return target;
}

Target Target::In(std::string path) const {
  Target narrowed = *this;
  narrowed.m_within = std::move(path);
  return narrowed;
}

// Words count first, then the object itself if there is no path, then the path. A path's last step
// must name the object: `LiesOn` alone would also accept whatever lies below "Dialog/Buy". Without
// a slash, `rfind` gives `npos`, which plus one wraps to 0, so the whole path is compared.
bool Target::Matches(const SceneObject& object) const {
  if (m_words) {
    if (!(m_partial ? Contains(WordsOf(object), *m_words) : WordsOf(object) == *m_words)) return false;
  } else if (m_path.empty()) {
    if (m_object.Get() != &object) return false;
  } else if (!IsNamed(object, std::string_view(m_path).substr(m_path.rfind('/') + 1)) || !LiesOn(&object, m_path)) {
    return false;
  }
  return LiesOn(&object, m_within);
}

std::string Target::Describe() const {
  const std::string what = m_words ? fmt::format("the text \"{}\"", *m_words) : m_object ? m_object->Path() : m_path;
  return m_within.empty() ? what : what + " in " + m_within;
}

Driver::Driver() { Screen::SetResolution(kUsualScreen); }
Driver::~Driver() { Screen::SetResolution(kUsualScreen); }

std::vector<Ref<SceneObject>> Driver::AllActive(const Target& target) const {
  // An object named by itself is where it is: searching every scene for it made a check of all the controls on a
  // screen take time in the square of the objects.
  if (!target.m_words && target.m_path.empty() && target.m_within.empty()) {
    if (target.m_object && target.m_object->IsActiveInHierarchy()) return {target.m_object};
    return {};
  }
  std::vector<Ref<SceneObject>> found;
  for (const Ref<SceneObject> holder : Scenes::Holders()) {
    holder->Search(
        [&](SceneObject& each) {
          if (target.Matches(each)) found.emplace_back(&each);
          return false;
        },
        Inactive::Skip);
  }
  return found;
}

std::vector<Ref<SceneObject>> Driver::AllShown(const Target& target) const {
  std::vector<Ref<SceneObject>> found = AllActive(target);
  std::erase_if(found, [](Ref<SceneObject> object) { return !ShownArea(*object); });
  return found;
}

bool Driver::IsShown(const Target& target) const { return !AllShown(target).empty(); }

bool Driver::IsClickable(const Target& target) const {
  return std::ranges::any_of(AllActive(target), [](Ref<SceneObject> object) { return Obstacle(object).empty(); });
}

Ref<SceneObject> Driver::WaitFor(const Target& target, Seconds limit) {
  WaitUntil(target.Describe(), [&] { return IsShown(target); }, limit, target.m_place);
  // The wait has just seen it shown and no frame has passed since, so the list is not empty. Of
  // several matches, the first is taken.
  return AllShown(target).front();
}

void Driver::WaitForGone(const Target& target, Seconds limit) {
  WaitUntil(target.Describe() + " to go", [&] { return !IsShown(target); }, limit, target.m_place);
}

void Driver::WaitUntil(std::string_view what, FunctionRef<bool()> condition, Seconds limit, Target::Place place) {
  if (!AdvanceUntil(condition, limit)) Fail(fmt::format("waited {} s for {}", limit.value, what), place);
}

std::vector<std::string> Driver::TextsOf(const Target& target) {
  std::vector<std::string> texts;
  CollectTexts(*WaitFor(target), texts);
  return texts;
}

std::string Driver::TextOf(const Target& target) { return Join(TextsOf(target), " "); }

std::vector<std::string> Driver::AllTexts() const {
  std::vector<std::string> texts;
  for (const Ref<SceneObject> holder : Scenes::Holders()) CollectTexts(*holder, texts);
  return texts;
}

Vec2 Driver::Reach(const Target& target, Seconds limit) {
  std::optional<Vec2> point;
  std::string problem;
  int framesMoving = 0;
  const auto isReady = [&] {
    const std::vector<Ref<SceneObject>> candidates = AllActive(target);
    // At rest means less than half a pixel from the point of the check before, so a target has to
    // be free in two checks running. The first sighting counts as moving too; one that never rests
    // is taken at its 61st.
    const std::optional<Vec2> previous = std::exchange(point, std::nullopt);
    for (const Ref<SceneObject> object : candidates) {
      if (!Obstacle(object).empty()) continue;
      point = ShownArea(*object)->Center();
      // Something that bobs or pulses for ever is clicked on the move.
      return (previous && glm::distance(*previous, *point) < 0.5f) || ++framesMoving > 60;
    }
    problem = candidates.empty() ? "is not there" : Obstacle(candidates.back());
    // Stops at the first candidate whose view could be turned, so one check turns the wheel once
    // at most.
    std::ranges::any_of(candidates, [](Ref<SceneObject> object) { return TurnWheelTowards(*object); });
    return false;
  };
  // A target that is free but still moving when the time runs out is used all the same. Only
  // without a point does this fail, and `Fail` does not return, so the point below is there.
  if (!AdvanceUntil(isReady, limit) && !point) Fail(target.Describe() + " " + problem, target.m_place);
  return *point;
}

void Driver::Click(const Target& target, Seconds limit) { ClickAt(Reach(target, limit)); }
void Driver::Tap(const Target& target, Seconds limit) { TapAt(Reach(target, limit)); }
void Driver::Hover(const Target& target) { MovePointer(Reach(target)); }

void Driver::Hold(const Target& target, Seconds time) {
  const Vec2 point = Reach(target);
  PointerDown(point);
  Advance(FramesIn(time));
  PointerUp(point);
}

void Driver::Drag(const Target& target, Vec2 by) {
  // Canvas units become pixels by the scale of the canvas under the start: 100 units at a scale of
  // 1.5 move the pointer 150 pixels.
  const Vec2 from = Reach(target), to = from + by * Canvas::Of(*Pointer::ObjectAt(from))->ScaleFactor();
  PointerDown(from);
  for (int frame = 1; frame <= kDragFrames; ++frame) MovePointer(Lerp(from, to, float(frame) / kDragFrames));
  Advance(kRestFrames);
  PointerUp(to);
}

void Driver::Scroll(const Target& target, float notches) {
  MovePointer(CenterOf(target));
  Input::Post(Device::WheelTurn{{0, -notches}});
  Advance(kRestFrames);
}

void Driver::Fill(const Target& target, std::string_view text) {
  Click(target);
  Press(Key::A, Key::LeftControl);
  Press(Key::Backspace);
  Type(text);
}

Vec2 Driver::CenterOf(const Target& target) { return ShownArea(*WaitFor(target))->Center(); }

void Driver::MovePointer(Vec2 point) {
  Input::Post(Device::PointerMove{point});
  Advance();
}

void Driver::PointerDown(Vec2 point) {
  Input::Post(Device::PointerMove{point});
  Input::Post(Device::PointerChange{point, true});
  Advance();
}

void Driver::PointerUp(Vec2 point) {
  Input::Post(Device::PointerChange{point, false});
  Advance();
}

void Driver::ClickAt(Vec2 point) {
  PointerDown(point);
  PointerUp(point);
}

void Driver::DoubleClick(const Target& target) {
  // Taken once and not through `Reach`, which would wait for the control to be usable again: a
  // button that turns busy at the first click would never get the second.
  const Vec2 point = CenterOf(target);
  ClickAt(point);
  ClickAt(point);
}

void Driver::TapAt(Vec2 point) {
  Input::Post(Device::PointerMove{point});
  Input::Post(Device::PointerChange{point, true});
  Input::Post(Device::PointerChange{point, false});
  Advance();
}

void Driver::Type(std::string_view text) {
  // Split by character, not by byte, so that a letter of several bytes arrives whole in one event.
  for (const char32_t character : ToUtf32(text)) {
    Input::Post(Device::TypedText{ToUtf8(character)});
    Advance();
  }
}

void Driver::Press(Key key, Key modifier) {
  if (modifier != Key::None) Input::Post(Device::KeyChange{modifier, true});
  Input::Post(Device::KeyChange{key, true});
  Advance();
  Input::Post(Device::KeyChange{key, false});
  if (modifier != Key::None) Input::Post(Device::KeyChange{modifier, false});
  Advance();
}

void Driver::PressWithinAFrame(std::initializer_list<Key> keys) {
  for (const Key key : keys) {
    Input::Post(Device::KeyChange{key, true});
    Input::Post(Device::KeyChange{key, false});
  }
  Advance();
}

void Driver::HoldKey(Key key, Seconds time) {
  Input::Post(Device::KeyChange{key, true});
  Advance(FramesIn(time));
  Input::Post(Device::KeyChange{key, false});
  Advance();
}

void Driver::SetScreenSize(Vec2i size) {
  Screen::SetResolution(size);
  Advance(2);
}

void Driver::Screenshot(std::string_view name) {
  const std::string test = ReplaceAll(testing::UnitTest::GetInstance()->current_test_info()->name(), "_", "-");
  const std::filesystem::path folder = std::filesystem::path("build/shots") / test;
  // The first picture clears what an earlier run of the same test left. A first shot "shop" in the
  // test Buys_Chips becomes Buys-Chips/01-shop.png.
  if (m_screenshots == 0) std::filesystem::remove_all(folder);
  Layout::Flush();
  Screen::SaveScreenshot(folder / fmt::format("{:02}-{}.png", ++m_screenshots, name));
}

void Driver::Fail(const std::string& problem, Target::Place place) {
  std::vector<std::string> controls;
  for (const Ref<Selectable> control : Scenes::FindComponents<Selectable>()) {
    if (Obstacle(control->Object()).empty()) controls.push_back(control->Object()->Path());
  }
  // Reported at the place kept in the target or given to the wait, so the failure points to the
  // test's own line. It only records the failure; the throw below is what leaves the test.
  ADD_FAILURE_AT(place.file_name(), static_cast<int>(place.line()))
      << problem << "\nOn screen: " << Join(AllTexts(), " | ") << "\nClickable:\n  " << Join(controls, "\n  ");
  Screenshot("failed");
  throw std::runtime_error("the driver gave up; see the picture in build/shots");
}

}  // namespace quellin
