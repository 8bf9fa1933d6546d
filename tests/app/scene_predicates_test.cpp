#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_names.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// What the game master says of the scene loaded last, and of the coin the player plays in.
class ScenePredicatesTest : public UiTest {
 protected:
  ScenePredicatesTest() { Await(m_master->InitMasterCanvas()); }

  static void Enter(SceneType scene) {
    SceneManager::Instance()->SetSceneName(std::string(SceneNames::GetSceneName(scene)));
  }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
};

// The streets are the main street and the pub's; a table is a pub's where the player plays in a coin past the club's,
// or at the pub's own table, whatever the coin.
TEST_F(ScenePredicatesTest, TheStreetsAndThePubsTable) {
  using enum SceneType;
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  struct Case {
    SceneType scene;
    bool street, table, pubAtGold;
  };
  for (const Case& each : {Case{Street_Main, true, false, false},
                           {Street_Holdem_Pub, true, false, false},
                           {Indoor_Holdem_Pub_1, false, false, false},
                           {Indoor_KX_1F, false, false, false},
                           {Home, false, false, false},
                           {Game_Holdem_Pub_1, false, true, true},
                           {Game_Holdem_1F, false, true, false},
                           {Game_Holdem_Tournament, false, true, false}}) {
    SCOPED_TRACE(EnumName(each.scene));
    Enter(each.scene);
    EXPECT_EQ(GameMaster::isStreetScene(), each.street);
    EXPECT_EQ(GameMaster::isTableGameScene(), each.table);
    EXPECT_EQ(GameMaster::IsIndoorHoldemPub(), each.scene == Indoor_Holdem_Pub_1);
    MainMenuProfile::Instance()->houseKind = Houses::kGold;
    EXPECT_EQ(m_master->IsTableGamePub(), each.pubAtGold);
  }

  Enter(Game_Holdem_1F);
  for (const auto [coin, pub] : {std::pair{ToInt(WalletKind::Club), false},
                                 {ToInt(WalletKind::Big), true},
                                 {Houses::kSilver, false},
                                 {Houses::kDefault, true}}) {
    MainMenuProfile::Instance()->houseKind = coin;
    EXPECT_EQ(m_master->IsTableGamePub(), pub) << "coin " << coin;
  }
}

}  // namespace
}  // namespace quellin
