#pragma once

#include <string>

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/widgets/input_field.h"
#include "instant/common/crash_hud.h"
#include "tests/support/ui_test.h"

namespace quellin {

class InstantHudTest : public UiTest {
 protected:
  // The game's scene under a root of its own, a second after it opened.
  Ref<SceneObject> OpenGame(const std::string& game) {
    const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
    Instantiate(LoadTemplate(game), root);
    RunFor(1s);
    return root;
  }
  template <class Hud>
  Ref<Hud> Open(const std::string& game) {
    OpenGame(game);
    return Scenes::FindComponent<Hud>();
  }

  // As a player types into the bet field and leaves it.
  static void Type(Ref<CrashHudBettingBase> betting, const std::string& text) {
    const Ref<InputField> field = betting->Object()->FindDescendant("InputBetValue")->GetComponent<InputField>();
    field->SetText(text);
    field->EditEnded(field->GetText());
  }
  void Press(Ref<CrashHudBettingBase> betting, const std::string& button) {
    Click(Target(button).In(betting->Object()->Name()));
  }
};

}  // namespace quellin
