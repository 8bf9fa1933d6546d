#pragma once

#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace quellin {

// Something on screen: an object, or a path such as "Dialog/Buy". The steps of a path may skip levels, and leave out
// the suffix of a copy's name.
class Target {
 public:
  using Place = std::source_location;

  Target(const char* path, Place place = Place::current()) : Target(std::string(path), place) {}
  Target(std::string path, Place place = Place::current()) : m_path(std::move(path)), m_place(place) {}
  Target(Ref<SceneObject> object, Place place = Place::current()) : m_object(object), m_place(place) {}
  template <std::derived_from<Component> T>
  Target(Ref<T> component, Place place = Place::current()) : Target(component->Object(), place) {}

  // Only below an object with that path.
  Target In(std::string path) const;

  // A label with exactly these words, and one that has them among others.
  friend Target Words(std::string words, Place place);
  friend Target WordsWith(std::string part, Place place);

 private:
  friend class Driver;

  bool Matches(const SceneObject& object) const;
  std::string Describe() const;

  std::string m_path, m_within;
  std::optional<std::string> m_words;
  bool m_partial = false;
  Ref<SceneObject> m_object;
  Place m_place;
};

Target Words(std::string words, Target::Place place = Target::Place::current());
Target WordsWith(std::string part, Target::Place place = Target::Place::current());

// Acts as a player does, with hit-tested pointer events and keys, and steps the engine as it goes. Whatever cannot be
// done in time ends the test, which then tells what is on screen and leaves a picture. The screen starts at 1280x720.
class Driver {
 public:
  Driver();
  ~Driver();

  // Shown means active, not faded out, and on the screen and within its masks at least in part. It may be covered.
  bool IsShown(const Target& target) const;
  // Whether a click would reach it now, and its control is usable.
  bool IsClickable(const Target& target) const;
  std::vector<Ref<SceneObject>> AllShown(const Target& target) const;
  Ref<SceneObject> WaitFor(const Target& target, Seconds limit = 30s);
  void WaitForGone(const Target& target, Seconds limit = 30s);
  void WaitUntil(std::string_view what, FunctionRef<bool()> condition, Seconds limit = 30s,
                 Target::Place place = Target::Place::current());

  // The component at or below the target, once that is shown.
  template <class T>
  Ref<T> Get(const Target& target) {
    return WaitFor(target)->GetComponentInChildren<T>();
  }
  // The words shown at and below the target, one entry a label; and the same with spaces between.
  std::vector<std::string> TextsOf(const Target& target);
  std::string TextOf(const Target& target);
  std::vector<std::string> AllTexts() const;

  // These wait until the target is clickable and at rest, and turn the wheel if it has to be scrolled into view.
  void Click(const Target& target, Seconds limit = 10s);
  void Hover(const Target& target);
  void Hold(const Target& target, Seconds time);
  // A press and a release within one frame, as a touchpad's tap or a slow frame gives them.
  void Tap(const Target& target, Seconds limit = 10s);
  // By canvas units, with y up. The pointer rests before it lets go, so nothing is flung.
  void Drag(const Target& target, Vec2 by);
  // Positive notches scroll down.
  void Scroll(const Target& target, float notches);
  // Clicks a field and replaces its text.
  void Fill(const Target& target, std::string_view text);

  // In screen pixels, whatever is there. Each takes a frame, a click two.
  Vec2 CenterOf(const Target& target);
  void MovePointer(Vec2 point);
  void PointerDown(Vec2 point);
  void PointerUp(Vec2 point);
  void ClickAt(Vec2 point);
  // Two clicks at its centre, the second before any reply to the first can come.
  void DoubleClick(const Target& target);
  void TapAt(Vec2 point);

  void Type(std::string_view text);
  void Press(Key key, Key modifier = Key::None);
  // Each pressed and let go in turn within one frame, as a fast typist's keys come in when frames are slow.
  void PressWithinAFrame(std::initializer_list<Key> keys);
  void HoldKey(Key key, Seconds time);

  void SetScreenSize(Vec2i size);
  // To build/shots/TEST/NN-name.png.
  void Screenshot(std::string_view name);

 private:
  Vec2 Reach(const Target& target, Seconds limit = 10s);
  std::vector<Ref<SceneObject>> AllActive(const Target& target) const;
  [[noreturn]] void Fail(const std::string& problem, Target::Place place);

  int m_screenshots = 0;
};

}  // namespace quellin
