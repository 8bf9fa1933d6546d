#include "world/character_ground.h"

#include "app/game_master.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "net/models/user.h"
#include "tests/avatar/avatar_test.h"
#include "tests/support/near.h"
#include "world/background.h"
#include "world/cameras/player_cameras.h"
#include "world/character_nav.h"
#include "world/indoor_table_game_room.h"
#include "world/input/player_raycast.h"

namespace quellin {
namespace {

using GameType = Background::GameType;

// A street with the player's avatar at its centre.
class CharacterGroundTest : public AvatarTest {
 protected:
  CharacterGroundTest() {
    m_master->background = SceneObject::Create("Background")->AddComponent<Background>();
    m_master->background->gameType = GameType::Street;
    m_master->playerParts = Assemble("{}");
    m_ground->movableCharacterTransform = SceneObject::Create("Players");
  }

  // As the world server sends a player.
  static MetaUser Player(std::string_view nickname, Vec3 at, std::string_view looks = R"("hair":2)") {
    MetaUser player = FromJson<MetaUser>(fmt::format(R"({{"x":{},"y":{},"z":{},"userInfo":{{"nickname":"{}",{}}}}})",
                                                     at.x, at.y, at.z, nickname, looks));
    player.n64 = EncodeBase64(nickname);
    return player;
  }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
  Ref<CharacterGround> m_ground = Make<CharacterGround>();
};

// The pointer's ray meets another player's body, on the layer that it looks at, until the player leaves.
TEST_F(CharacterGroundTest, AnotherPlayersBodyTakesThePointersRayUntilTheyLeave) {
  m_ground->AddPlayer(Player("Zoë", {2, 0, 1}));
  const auto aimedAt = [] {
    const auto hit = Raycast(Ray{{2, 0.9f, -5}, {0, 0, 1}}, 500, Layers::Mask({"OtherPlayer"}));
    return hit ? hit->collider->GetComponent<PlayerRaycastObject>() : nullptr;
  };
  const Ref<PlayerRaycastObject> zoe = aimedAt();
  ASSERT_TRUE(zoe);
  EXPECT_EQ(zoe->Object(), m_ground->GetPlayerNav(EncodeBase64("Zoë"))->Object());
  m_ground->RemovePlayer(EncodeBase64("Zoë"));
  Step();
  EXPECT_FALSE(aimedAt());
}

// The minimap films another player's marker alone, and the main camera all of the player but the marker, the parts put
// on when the player changes clothes too.
TEST_F(CharacterGroundTest, TheMinimapShowsAnotherPlayerByTheMarkerAlone) {
  const auto cameras = Instantiate(LoadTemplate("world/player_cameras"))->GetComponent<PlayerCameras>();
  m_ground->AddPlayer(Player("Zoë", {2, 0, 1}));
  m_ground->AddPlayer(Player("Zoë", {2, 0, 1}, R"("hair":4,"bodyUp":2,"feet":2)"));
  const auto zoe = m_ground->GetPlayerNav(EncodeBase64("Zoë"))->MyCharacterParts();
  ASSERT_EQ(Shown(zoe, Kind::Hair), "Hair-4");
  const auto renderers = zoe->GetComponentsInChildren<Renderer>();
  ASSERT_GT(renderers.size(), 4u);
  for (const auto& renderer : renderers) {
    const int layer = renderer->Object()->Layer();
    const bool isMarker = renderer == zoe->miniMapMarker;
    EXPECT_EQ(cameras->minimapCamera->layers.Holds(layer), isMarker) << renderer->Object()->Path();
    EXPECT_EQ(cameras->mainCamera->layers.Holds(layer), !isMarker) << renderer->Object()->Path();
  }
}

// A player seated at a table of the floor shows no marker, so the minimap films nothing of them, dressed anew too; the
// main camera films them whole.
TEST_F(CharacterGroundTest, TheMinimapShowsNothingOfAPlayerSeatedAtATable) {
  const auto cameras = Instantiate(LoadTemplate("world/player_cameras"))->GetComponent<PlayerCameras>();
  const auto table = Instantiate(LoadTemplate("world/kx_1f/holdem_spot"))->GetComponent<IndoorTableGameRoom>();
  table->SetRoomInfo(RoomInDoorInfo{.number = 7, .users = {RoomUserInfo{.nickname = "Ida", .hair = 2}}});
  ASSERT_TRUE(Await(table->CreateCharacter(0)));
  table->SetRoomInfo(
      RoomInDoorInfo{.number = 7, .users = {RoomUserInfo{.nickname = "Ida", .bodyUp = 2, .feet = 2, .hair = 4}}});
  const Ref<CharacterParts> ida = Await(table->CreateCharacter(0));
  ASSERT_EQ(Shown(ida, Kind::Hair), "Hair-4");
  const auto renderers = ida->GetComponentsInChildren<Renderer>();
  ASSERT_GT(renderers.size(), 4u);
  EXPECT_FALSE(ida->miniMapMarker->IsActive());
  for (const auto& renderer : renderers) {
    if (renderer == ida->miniMapMarker) continue;
    const int layer = renderer->Object()->Layer();
    EXPECT_FALSE(cameras->minimapCamera->layers.Holds(layer)) << renderer->Object()->Path();
    EXPECT_TRUE(cameras->mainCamera->layers.Holds(layer)) << renderer->Object()->Path();
  }
}

// Nor does it film the players' name plates and the places' arrows on the world's canvas, which stand facing the main
// camera and would lie across the markers edge on.
TEST_F(CharacterGroundTest, TheMinimapLeavesOutTheWorldsCanvas) {
  const auto cameras = Instantiate(LoadTemplate("world/player_cameras"))->GetComponent<PlayerCameras>();
  const int layer = Instantiate(LoadTemplate("ui/world_canvas_manager"))->Layer();
  EXPECT_FALSE(cameras->minimapCamera->layers.Holds(layer));
  EXPECT_TRUE(cameras->mainCamera->layers.Holds(layer));
}

TEST_F(CharacterGroundTest, AddsEachPlayerOnceUnderTheKeyOfTheNickname) {
  m_ground->AddPlayer(Player("Zoë", {2, 0, 1}));
  ASSERT_TRUE(m_ground->IsGroundExistPlayer("Zoë"));
  const Ref<CharacterNav> zoe = m_ground->GetPlayerNav(EncodeBase64("Zoë"));
  EXPECT_EQ(zoe->Object()->Name(), EncodeBase64("Zoë"));
  EXPECT_THAT(zoe->Object()->Position(), Near({2, 0, 1}));
  EXPECT_EQ(Shown(zoe->MyCharacterParts(), Kind::Hair), "Hair-2");

  // Sent again: dressed anew, not built anew.
  m_ground->AddPlayer(Player("Zoë", {5, 0, 5}, R"("hair":4)"));
  EXPECT_EQ(m_ground->GetPlayerNav(EncodeBase64("Zoë")), zoe);
  EXPECT_EQ(Shown(zoe->MyCharacterParts(), Kind::Hair), "Hair-4");
  EXPECT_EQ(m_ground->movableCharacterTransform->ChildCount(), 1);

  for (const GameType elsewhere : {GameType::Home, GameType::HolemMulti}) {
    m_master->background->gameType = elsewhere;
    m_ground->AddPlayer(Player("Ida", {1, 0, 1}));
    EXPECT_FALSE(m_ground->IsGroundExistPlayer("Ida")) << EnumName(elsewhere);
  }

  m_master->background->gameType = GameType::Street;
  m_ground->AddPlayer(Player("Ida", {1, 0, 1}));
  m_ground->RemoveAllPlayers();
  EXPECT_FALSE(m_ground->IsGroundExistPlayer("Zoë") || m_ground->IsGroundExistPlayer("Ida"));
  Step();
  EXPECT_EQ(m_ground->movableCharacterTransform->ChildCount(), 0);
}

// The way that assembles in the background adds an absent player where the other way would, but leaves one already
// there as it is and gives the body nothing to take the pointer's ray.
TEST_F(CharacterGroundTest, AddingInTheBackgroundLeavesAPresentPlayerAlone) {
  m_ground->AddPlayerAsync(Player("Zoë", {2, 0, 1}));
  const Ref<CharacterNav> zoe = m_ground->GetPlayerNav(EncodeBase64("Zoë"));
  ASSERT_TRUE(zoe);
  EXPECT_THAT(zoe->Object()->Position(), Near({2, 0, 1}));
  EXPECT_EQ(Shown(zoe->MyCharacterParts(), Kind::Hair), "Hair-2");
  EXPECT_FALSE(zoe->Object()->GetComponent<PlayerRaycastObject>());

  m_ground->AddPlayerAsync(Player("Zoë", {5, 0, 5}, R"("hair":4)"));
  EXPECT_EQ(m_ground->GetPlayerNav(EncodeBase64("Zoë")), zoe);
  EXPECT_EQ(Shown(zoe->MyCharacterParts(), Kind::Hair), "Hair-2");
  EXPECT_THAT(zoe->Object()->Position(), Near({2, 0, 1}));
  EXPECT_EQ(m_ground->movableCharacterTransform->ChildCount(), 1);

  m_master->background->gameType = GameType::Home;
  m_ground->AddPlayerAsync(Player("Ida", {1, 0, 1}));
  EXPECT_FALSE(m_ground->IsGroundExistPlayer("Ida"));
}

TEST_F(CharacterGroundTest, HidesTheFarAndShowsTheNearWithRoomBetween) {
  m_ground->AddPlayer(Player("Far", {32, 0, 0}));
  const Ref<CharacterNav> far = m_ground->GetPlayerNav(EncodeBase64("Far"));
  const auto cullAt = [&](float x) {
    far->Object()->SetPosition({x, 0, 0});
    m_ground->CalculateCharactersDistance();
    return far->IsActiveInHierarchy();
  };
  EXPECT_TRUE(cullAt(32)) << "shown, and not yet beyond 35";
  EXPECT_FALSE(cullAt(36));
  EXPECT_FALSE(cullAt(32)) << "hidden, and not yet within 30";
  EXPECT_TRUE(cullAt(29));

  // While a room covers the street, from where the player left it.
  m_master->lastPlayerPosition = {100, 0, 0};
  EXPECT_FALSE(cullAt(29));
  EXPECT_TRUE(cullAt(90));
}

TEST_F(CharacterGroundTest, FallsBackToTheDefaultPoint) {
  m_ground->gatePos = {{.position = {1, 0, 0}}, {.position = {2, 0, 0}}, {.position = {3, 0, 0}}};
  for (int i = 0; i < 10; ++i) EXPECT_GT(m_ground->GetGatePos(-1).position.x, 0);
  EXPECT_EQ(m_ground->GetGatePos(3).position, Vec3(0));
  EXPECT_EQ(m_ground->GetGatePos(3).cameraRotationY, 0.25f);
  EXPECT_EQ(m_ground->GetPlayerPos(0).cameraRotationY, 0.25f);
}

TEST_F(CharacterGroundTest, AMoveCountsFromTheLastPositionTheServerConfirmed) {
  const Ref<CharacterNav> nav = m_master->playerParts->action;
  m_master->playerParts->SetAction(false, true, {{4, 0, 4}});
  EXPECT_EQ(nav->LastSyncPos.Value(), Vec3(4, 0, 4)) << "a teleport counts as confirmed";
  nav->Object()->SetPosition({5, 0, 4});
  EXPECT_FALSE(nav->IsChangedCoordinate()) << "exactly a metre";
  nav->Object()->SetPosition({5.01f, 0, 4});
  EXPECT_TRUE(nav->IsChangedCoordinate());
  nav->SyncCoordinate({5, 0, 4});
  EXPECT_FALSE(nav->IsChangedCoordinate());

  // Off any ground, as when culled, a destination is jumped to.
  nav->SetMoveDestination({7, 0, 9});
  EXPECT_THAT(nav->Object()->Position(), Near({7, 0, 9}));
  EXPECT_FALSE(nav->IsMove());
}

}  // namespace
}  // namespace quellin
