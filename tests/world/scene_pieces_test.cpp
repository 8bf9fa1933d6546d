/*
 * Checks how two scene components choose what to show. BackgroundLoader builds a kind's name from
 * the scene's name and either makes that object under a given place or logs an error.
 * GroundTournamentFlagController picks one flag from its list by tournament kind, among the lobby
 * flags or the table flags depending on the scene. The tests set the scene before they step, so
 * that the components find it in place.
 */
#include "world/scene_pieces.h"

#include "app/game_data.h"
#include "engine/scene/scene.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_names.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using SceneLoaderTest = DataTest;

TEST_F(SceneLoaderTest, AsksForTheKindsNamedAfterTheSceneAndOnlyLogsWhenTheyAreMissing) {
  Scenes::Activate(Scenes::Create("Street-Main"), LoadMode::Single);
  const auto loader = Make<BackgroundLoader>();
  loader->tf_Map = SceneObject::Create("Map");
  // The hyphen of the scene's name becomes an underscore: Street-Main gives Street_Main_Background
  // and Street_Main_CharacterGround.
  ExpectError("Not Exist ResoruceType. ResourceType = Street_Main_Background");
  ExpectError("Not Exist ResoruceType. ResourceType = Street_Main_CharacterGround");
  Step();
  EXPECT_EQ(loader->tf_Map->ChildCount(), 0);

  // A kind that the table has is made under its place, and named after the scene and the place.
  loader->Load("Floor", "Appearance", nullptr);
  ExpectError("Not Exist ResoruceType. ResourceType = Floor_Appearance");
  // The second argument goes into the kind that is looked up but not into the object's name:
  // FX_Character under Map gives FX_Character_Map.
  loader->Load("FX_Character", "Apperence", loader->tf_Map);
  ASSERT_EQ(loader->tf_Map->ChildCount(), 1);
  EXPECT_EQ(loader->tf_Map->Child(0)->Name(), "FX_Character_Map");
}

class TournamentFlagTest : public DataTest {
 protected:
  using TOURNAMENT_TYPE = GroundTournamentFlagController::TOURNAMENT_TYPE;

  // A lobby flag and a table flag for each of three kinds, all shown.
  Ref<GroundTournamentFlagController> Flags() {
    const auto controller = Make<GroundTournamentFlagController>();
    // This order fixes the positions in the vectors that Shown returns: KXWT first, Free second,
    // SitAndGo third.
    for (const TOURNAMENT_TYPE type : {TOURNAMENT_TYPE::KXWT, TOURNAMENT_TYPE::Free, TOURNAMENT_TYPE::SitAndGo}) {
      controller->_tournamentFlags.push_back({.tournamentType = type,
                                              .m_indoor = SceneObject::Create("Indoor"),
                                              .m_ingame = SceneObject::Create("Ingame")});
    }
    // The list has to be filled before this step, after which the tests read the flags.
    Step();
    return controller;
  }
  // Reads one side of the entries at a time, so a test can check both the side that changes and
  // the side that must not.
  static std::vector<bool> Shown(const GroundTournamentFlagController& controller, bool ingame) {
    std::vector<bool> shown;
    for (const auto& entry : controller._tournamentFlags)
      shown.push_back((ingame ? entry.m_ingame : entry.m_indoor)->IsActive());
    return shown;
  }
};

TEST_F(TournamentFlagTest, ShowsTheFreeLobbyFlagOutsideATournamentAndThePlayedKindsTableFlagInOne) {
  SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Indoor_KX_1F));
  const auto lobby = Flags();
  EXPECT_EQ(Shown(*lobby, false), (std::vector{false, true, false}));
  EXPECT_EQ(Shown(*lobby, true), (std::vector{true, true, true})) << "the table's flags are left alone";

  TournamentData played;
  played.ticketType = 2;
  GameData::Instance()->tournamentData = played;
  // Stops the test unless ticketType 2 counts as KXWT, because the expected table flags below,
  // with only the first shown, rest on that.
  ASSERT_EQ(GroundTournamentFlagController::Shown(), TOURNAMENT_TYPE::KXWT);
  SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Game_Holdem_T1));
  const auto table = Flags();
  EXPECT_EQ(Shown(*table, true), (std::vector{true, false, false}));
  EXPECT_EQ(Shown(*table, false), (std::vector{true, true, true}));
}

}  // namespace
}  // namespace quellin
