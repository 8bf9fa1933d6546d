#include "app/game_start_step.h"
#include "app/scene_preparations.h"
#include "avatar/character_assembler.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "net/http/routes/interaction.h"
#include "net/models/player_emotion_info.h"
#include "scenes/mini_game/ui_mini_game.h"
#include "scenes/resource_manager.h"
#include "scenes/scene_manager.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

class SwitchAccount : public ClientJourney {
 protected:
  // As if the device had been put away for that long.
  void PutAwayFor(Seconds time) {
    Engine::Get().SetPaused(true);
    SkipTime(time);
    Engine::Get().SetPaused(false);
  }

  static size_t Count(const auto& found) { return found.size(); }
};

TEST_F(SwitchAccount, switch_account) {
  const practice::SeedAccount& marlow = Servers().settings.accounts.at(0);
  const practice::SeedAccount& odette = Servers().settings.accounts.at(1);
  ArriveHome(0);
  Screenshot("first-home");

  // What a load warms up first: each kind is ready once its loads have started, a table's also for an equipped
  // emote that no row describes.
  Master()->playerEmotionInfo->SetEmotion(PlayerEmotionInfo::Kind::TableAct, 1, 99999);
  using enum SceneType;
  using State = InGamePrepareSceneLoad::PrepareStateType;
  const std::pair<PrepareKind, SceneType> preparations[] = {{PrepareKind::Home, Home},
                                                            {PrepareKind::InGame, Game_Holdem_Tournament},
                                                            {PrepareKind::InGame, Game_Baccara},
                                                            {PrepareKind::Instancing, Indoor_KX_1F},
                                                            {PrepareKind::Street, Street_Main}};
  for (const auto& [kind, scene] : preparations) {
    const std::unique_ptr<InGamePrepareSceneLoad> preparation = MakeScenePreparation(kind);
    EXPECT_EQ(preparation->GetPrepareState(), State::Wait);
    Await(preparation->ActionPrepareState(scene));
    EXPECT_EQ(preparation->GetPrepareState(), State::Success) << EnumName(scene);
  }

  // A month later the session has expired: back to the title, signed out. The services and the copies that they
  // count outlive the scene singletons, and the way back has put the avatar and the menu away.
  const AnyRef resources = ResourceManager::Instance();
  // As if the first account had joined a tournament and tagged a player, which the next sign-in only adds to.
  Master()->joinTournamentList[0].emplace_back().seq = 7;
  Master()->userTagInfoList = std::make_unique<std::map<std::string, UserTagInfo>>();
  Master()->userTagInfoList->emplace("Tagged", UserTagInfo{.nickname = "Tagged"});
  int titleLoads = 0;
  const Tracked counter;
  Scenes::Loaded().Add(&counter, [&](Ref<Scene> scene, LoadMode) { titleLoads += scene->Name() == "Intro"; });
  PutAwayFor(std::chrono::days(31));
  WaitFor(WordsWith("session has expired"));
  RunFor(1s);
  Screenshot("expired");
  Click(Words("OK"));
  WaitForTitle();
  ASSERT_TRUE(IsShown("Choices/LogIn"));
  EXPECT_EQ(titleLoads, 1);
  EXPECT_EQ(AnyRef(ResourceManager::Instance()), resources);
  EXPECT_EQ(Count(Scenes::FindComponents<MainMenu>(Inactive::Include)), 1u);
  EXPECT_FALSE(Master()->playerParts);

  // Somebody else signs in, and nothing of the first account is left.
  Click("Choices/LogIn");
  LogIn(odette.id, odette.password);
  Screenshot("second-home");
  EXPECT_FALSE(Scenes::FindComponent<UI_MiniGame>(Inactive::Include)) << "the start-up check's game is over";
  EXPECT_EQ(GameMaster::PlayerName(), odette.nickname);
  EXPECT_FALSE(IsShown(Words(marlow.nickname)));
  EXPECT_TRUE(IsShown(Words(odette.nickname)));
  EXPECT_EQ(Count(Scenes::FindComponents<MasterCanvas>(Inactive::Include)), 1u);
  EXPECT_EQ(Count(Scenes::FindComponents<MainMenu>(Inactive::Include)), 1u);
  EXPECT_EQ(Count(Scenes::FindComponents<CharacterAssembler>(Inactive::Include)), 1u);
  EXPECT_TRUE(Master()->joinTournamentList.empty());
  EXPECT_FALSE(Master()->userTagInfoList && Master()->userTagInfoList->contains("Tagged"));

  // Three hours away keep the player at home; a second more leads back to the title, and the next start signs in by
  // itself.
  const size_t visits = Received("Log/ClientHome").size();
  PutAwayFor(10800s);
  RunFor(3s);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
  EXPECT_EQ(Received("Log/ClientHome").size(), visits);
  // The version file cannot be had this time, which holds up no part of that.
  ExpectError("Version Request Fail");
  Servers().faults.Refuse("version/*");
  PutAwayFor(10801s);
  WaitForTitle();
  EXPECT_EQ(Received("Log/ClientHome").size(), visits + 1);
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);

  // The same account signed in on another device takes over.
  RunFor(2s);
  for (int popup = 0; popup < 3 && IsShown(Words("OK")); ++popup) {
    Click(Words("OK"));
    RunFor(1s);
  }
  SignInElsewhere(odette.nickname);
  WaitFor(WordsWith("another device"));
  RunFor(2s);
  Screenshot("pushed-out");
}

// A way home that a table had started is still on its way when the player signs out: home arrives without an avatar.
TEST_F(SwitchAccount, a_move_home_after_a_sign_out) {
  ArriveHome(0);
  SignOut();
  WaitForTitle();
  ASSERT_FALSE(Master()->playerParts);
  Master()->SceneToHome(true);
  WaitForScene(SceneType::Home);
  RunFor(1s);
  EXPECT_FALSE(Master()->playerParts);
}

// Such a move that arrives while the title is still starting takes the start's step display away with the title,
// which would otherwise stay in the corner for good.
TEST_F(SwitchAccount, a_move_home_while_the_title_starts) {
  ArriveHome(0);
  SignOut();
  WaitUntil("the title's start", [] { return GameStartStep::IsCreateInstance(); });
  RunFor(1.5s);
  ASSERT_TRUE(GameStartStep::IsCreateInstance());
  Master()->SceneToHome(true);
  WaitForScene(SceneType::Home);
  RunFor(5s);
  EXPECT_FALSE(GameStartStep::IsCreateInstance());
  EXPECT_FALSE(IsShown(WordsWith("progress...")));
}

}  // namespace
}  // namespace quellin
