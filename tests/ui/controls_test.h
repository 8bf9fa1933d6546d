#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/scene/rect_transform.h"
#include "tests/support/data_test.h"
#include "tests/support/driver.h"
#include "ui/keys/input_handler.h"
#include "ui/keys/ui_command.h"

namespace quellin {

class SharedControlsTest : public DataTest, public Driver {
 protected:
  template <class T>
  Ref<T> The() {
    return root->GetComponentInChildren<T>(Inactive::Include);
  }

  // Binds the three kinds of key that a popup or a cover treats apart: Up holds a step that moves `position` on at
  // each repeat, Space plays (`calls`), and `openKey` asks `screens` to open a screen.
  static void BindStepSpinAndOpen(const Ref<InputHandler>& keys, int& position, int& calls, IUIManagerReceiver* screens,
                                  Key openKey, EVENT_KIND openEvent) {
    auto step = std::make_unique<UIFocusCommand>(
        FocusType::Next, [&position] { return FocusInfo{position, 0, 50}; },
        [&position](int index) { return SuccessIf(position = index); });
    keys->InitEvent(EVENT_KIND::BET_ADJUST_UP,
                    std::make_unique<HoldKeyCommand>(keys, HoldCommandIntervalSO{{0.5f, 0.1f}}, std::move(step)));
    keys->InitEvent(EVENT_KIND::SPIN, std::make_unique<ActionCommand>([&calls] { return SuccessIf(++calls); }));
    keys->InitEvent(openEvent, std::make_unique<UICommand>(screens, 1));
    keys->Bind(Key::Up, EVENT_KIND::BET_ADJUST_UP);
    keys->Bind(Key::Space, EVENT_KIND::SPIN);
    keys->Bind(openKey, openEvent);
  }

  Vec2 CenterOf(std::string_view name) {
    return Pointer::ScreenRect(*root->FindDescendant(name)->Rectangle()).Center();
  }

  void HoldDown(std::string_view name) {
    Step();
    Input::Post(Device::PointerChange{CenterOf(name), true});
  }
  void LetGo() {
    Input::Post(Device::PointerChange{Input::PointerPosition(), false});
    Step();
  }
  void SetKey(Key key, bool down) {
    Input::Post(Device::KeyChange{key, down});
    Step();
  }

  Ref<SceneObject> root = Instantiate(LoadTemplate("tests/controls"));
};

}  // namespace quellin
