#include "scenes/mini_game/ui_mini_game.h"

#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class MiniGameTest : public UiTest {
 protected:
  Ref<UI_MiniGame> game =
      Instantiate(LoadTemplate("scenes/mini_game/mini_game"), Instantiate(LoadTemplate("kit/canvas")))
          ->GetComponent<UI_MiniGame>();
  float AlphaOf(const std::string& panel) { return game->Object()->Find(panel)->GetComponent<CanvasGroup>()->Alpha(); }
};

// A panel that comes fades in over 0.3 s; a close fades the one shown out before the first panel is back.
TEST_F(MiniGameTest, APanelFadesInAndTheCloseFadesItOutFirst) {
  Step();
  game->ShowChooseLevelPanel();
  EXPECT_EQ(AlphaOf("Levels"), 0);
  RunFor(0.15s);
  EXPECT_NEAR(AlphaOf("Levels"), 0.5f, 0.05f);
  RunFor(0.15s);
  EXPECT_EQ(AlphaOf("Levels"), 1);

  game->Close();
  RunFor(0.15s);
  EXPECT_NEAR(AlphaOf("Levels"), 0.5f, 0.05f);
  EXPECT_TRUE(game->Object()->Find("Levels")->IsActive()) << "still fading";
  RunFor(0.2s);
  EXPECT_FALSE(game->Object()->Find("Levels")->IsActive());
  EXPECT_EQ(AlphaOf("Invite"), 1) << "the first panel is back";
}

// The view loaded by its address comes under the parent it is given, on its first panel, and goes at the end of the
// start-up check as one that the player has not entered.
TEST_F(MiniGameTest, AViewLoadedByItsAddressStandsUnderItsParentAndGoesAtTheEndOfTheCheck) {
  const Ref<SceneObject> parent = Instantiate(LoadTemplate("kit/canvas"));
  const Ref<UI_MiniGame> loaded = Await(UI_MiniGame::MiniGameInit(parent));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Object()->Parent(), parent);
  Step();
  EXPECT_EQ(loaded->Object()->Find("Invite")->GetComponent<CanvasGroup>()->Alpha(), 1);
  loaded->PatchEndAction();
  RunFor(0.5s);
  EXPECT_FALSE(loaded) << "closed and gone";
}

}  // namespace
}  // namespace quellin
