/*
 * Checks three lobby rules as tables of inputs and expected results: the scene for a game, the
 * placing of the avatar picture and the grade of a balance. No screen is built for them. The scene
 * rule also reads the entrance from the shared GameData, so each case sets it first.
 */
#include "app/game_data.h"
#include "core/config.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu_kx.h"
#include "lobby/profile/main_menu_profile.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using enum SceneType;

class LobbyRulesTest : public DataTest {};

TEST_F(LobbyRulesTest, ChoosesTheTableSceneByTheEntrance) {
  struct Case {
    SceneType entrance, game, scene;
  };
  // The pub entrance turns both card games into its own hold'em scene. Paradise has scenes of its
  // own for the two baccara games and leaves the others as they are.
  const Case cases[] = {
      {Indoor_Holdem_Pub_1, Game_Baccara_Multi, Game_Holdem_Pub_1},
      {Indoor_Holdem_Pub_1, Game_Blackjack_Multi, Game_Holdem_Pub_1},
      {Indoor_Paradise, Game_Baccara_Multi, Game_Baccara_Multi_Paradise},
      {Indoor_Paradise, Game_Baccara, Game_Baccara_Paradise},
      {Indoor_Paradise, Game_Holdem_1F, Game_Holdem_1F},
      {Indoor_Main, Game_Blackjack_Multi, Game_Blackjack_Multi},
      {Indoor_Paradise, Slot, Slot},
  };
  for (const Case& c : cases) {
    GameData::Instance()->entranceTableLocation = c.entrance;
    EXPECT_EQ(MasterCanvas::GetTableGameScene(c.game), c.scene) << EnumName(c.entrance) << " " << EnumName(c.game);
  }
}

TEST_F(LobbyRulesTest, PlacesTheAvatarPictureByTheScreensShape) {
  struct Case {
    float ratio;
    bool shown;
    float schedulerScale, offset, scale;
  };
  // The ratios sit on either side of the limits: 1.549 hides the picture and 1.55 shows it, and
  // from 1.6 to 1.61 the scale drops from 1.15 to 1.
  const Case cases[] = {
      {1.549f, false, 0.7f, 0, 1},  {1.55f, true, 0.8f, -360, 1.15f}, {1.6f, true, 0.8f, -310, 1.15f},
      {1.61f, true, 0.8f, -400, 1}, {1.84f, true, 0.8f, -480, 1},     {16.0f / 9, true, 0.8f, -400, 1},
  };
  for (const Case& c : cases) {
    const auto place = MainMenu_KX::PlaceLobbyCharacter(c.ratio);
    EXPECT_EQ(place.shown, c.shown) << c.ratio;
    EXPECT_FLOAT_EQ(place.schedulerScale, c.schedulerScale) << c.ratio;
    // A hidden picture has no place to check, so the offset and scale in its case are not
    // compared.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(place.offset, c.offset) << c.ratio;
    EXPECT_FLOAT_EQ(place.scale, c.scale) << c.ratio;
  }
}

TEST_F(LobbyRulesTest, GradesBalancesByTheirSize) {
  // Each limit belongs to the higher grade: 100 million is already grade 1, one less is still 0.
  EXPECT_EQ(MainMenuProfile::GetGrade(99'999'999), 0);
  EXPECT_EQ(MainMenuProfile::GetGrade(100'000'000), 1);
  EXPECT_EQ(MainMenuProfile::GetGrade(999'999'999), 1);
  EXPECT_EQ(MainMenuProfile::GetGrade(1'000'000'000), 2);
}

}  // namespace
}  // namespace quellin
