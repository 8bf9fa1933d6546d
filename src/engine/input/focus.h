#pragma once

#include <string_view>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace quellin {

// For a component whose object can be the selected one.
class FocusHandler {
 public:
  virtual bool CanTakeFocus() const { return true; }
  // A press on one that does not leaves the focus with the control that it lies in, as a field keeps it when the
  // button inside it that shows the password is clicked.
  virtual bool TakesFocusOnPress() const { return CanTakeFocus(); }
  // Whether Tab and the arrows stop here.
  virtual bool IsTabStop() const { return CanTakeFocus(); }
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // A key went down or repeats. Giving true keeps it from moving the focus.
  virtual bool OnKey(const Device::KeyChange&) { return false; }
  virtual void OnText(std::string_view) {}
  virtual void OnComposition(std::string_view) {}

 protected:
  ~FocusHandler() = default;
};

// For a component that can bring a descendant into view when the keyboard moves there.
class FocusRevealer {
 public:
  virtual void Reveal(const RectTransform& descendant) = 0;
  // The arrows found no control further that way within it: shows more of what lies there, as a list whose rows come
  // into being as they come into view needs. Gives whether there was more to show; if so, the focus stays.
  virtual bool RevealBeyond(Vec2 /*direction*/) { return false; }

 protected:
  ~FocusRevealer() = default;
};

// The selected object, which gets the keys. A press selects the control it hits that takes the focus, or nothing. Tab
// moves among the controls that the pointer could reach, so it stays inside a dialog; after that the arrows move too.
namespace Focus {

Ref<SceneObject> Selected();
void Select(Ref<SceneObject> object);

// True from a Tab to the next press. Only then do buttons show the focus and answer Return and Space, so that a game's
// own keys do not also work the button that was clicked last.
bool IsByKeyboard();

// Tab is left to the owner until it gives it back or is destroyed.
void ClaimTab(AnyRef owner);
void ReleaseTab(AnyRef owner);

// Hides the key from `Input::WentDown` for this frame: Escape that closed a list must not also close the screen.
void Consume(Key key);

}  // namespace Focus
}  // namespace quellin
