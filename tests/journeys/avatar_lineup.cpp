/*
 * Stages the player's own avatar, five others, a dealer and a seated player in one scene, then
 * drives them by keys, clicks and animation tables. Lay builds it all in order: tables, language,
 * UI managers, the master with its assembler, then the scene, whose background and ground go to
 * the master before an avatar is made. The test walks and rides first, and calls Seat only after
 * that. At the end it plays the rows of both animation tables at two speeds and compares what
 * Markers collects with what InOrder predicts.
 */
#include "app/game_master.h"
#include "avatar/animation/dealer_action.h"
#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "avatar/mounts/mount_script.h"
#include "data/all_tables.h"
#include "data/assets/resource_table.h"
#include "data/json/animation_tables.h"
#include "data/lang.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/3d/camera.h"
#include "engine/scene/scene.h"
#include "net/models/user.h"
#include "tests/support/journey.h"
#include "tests/support/ui_test.h"
#include "world/background.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground.h"
#include "world/character_nav.h"
#include "world/input/player_raycast.h"

namespace quellin {

// A spot on the ground that sends the player's avatar to itself when it is clicked, as the lobby's way-finder does.
class WalkHere final : public Component, public IRaycastObject {
 public:
  bool isMaintain() const override { return false; }
  void OnClickDownObject() override {}
  // The avatar sets off on release, not on the press. Its destination is this object's own
  // position rather than the point that was hit, so a test can measure the arrival against that
  // position.
  void OnClickUpObject() override {
    GameMaster::Instance()->playerParts->action->SetMoveDestination(Object()->Position());
  }
};

REGISTER_COMPONENT(WalkHere);

namespace {

constexpr std::string_view kOwnLooks =
    R"({"body":1,"face":2,"hair":3,"bodyUp":4,"bodyDown":2,"feet":2,"glasses":1,"wrist_l":1,
        "colorHair":"#2C2C2C","colorEye":"#006CE0"})";

// As the world server sends its players: the fifth has a colour that is no colour, items and a mount that no table
// has.
constexpr std::array<std::string_view, 5> kOthers{
    R"({"n64":"","x":-2.6,"y":0,"z":-1.5,"r":160,"isMount":false,"mountId":0,"userInfo":{"nickname":"Mina","gender":1,
        "body":2,"face":1,"hair":2,"bodyUp":3,"bodyDown":3,"feet":3,"ears":2,"neck":1,"colorHair":"#B30C00","colorEye":"12"}})",
    R"({"n64":"","x":2.6,"y":0,"z":-1.3,"r":200,"isMount":true,"mountId":2,"userInfo":{"nickname":"Oskar","gender":0,
        "body":3,"face":1,"hair":5,"bodyUp":7,"bodyDown":4,"feet":10,"mustache":2,"colorHair":"#523300","colorEye":"3"}})",
    R"({"n64":"","x":-1.3,"y":0,"z":-1.1,"r":170,"isMount":true,"mountId":3,"userInfo":{"nickname":"Lucía","gender":1,
        "body":0,"face":2,"hair":4,"bodyUp":1,"bodyDown":1,"feet":2,"glasses":2,"wristR":2,"colorHair":"#9700F1","colorEye":"#1E9E6A"}})",
    R"({"n64":"","x":1.3,"y":0,"z":-1.1,"r":190,"isMount":false,"mountId":0,"userInfo":{"nickname":"Teodora","gender":1,
        "body":1,"face":1,"hair":0,"bodyUp":6,"feet":10,"neck":2,"colorHair":"#FFB000","colorEye":"20"}})",
    R"({"n64":"","x":0,"y":0,"z":-2.2,"r":180,"isMount":true,"mountId":4242,"userInfo":{"nickname":"Ravi","gender":0,
        "body":2,"face":1,"hair":9999,"bodyUp":2,"bodyDown":1,"feet":77,"glasses":31337,"colorHair":"#nothex","colorEye":"#0A0B0C0D0E"}})",
};

class AvatarLineup : public Journey {
 protected:
  void Lay() {
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    m_master = GameMaster::FindOrCreate();
    ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<CharacterAssembler>(
        ResourceType::CharacterAssembler, m_master->Object());
    Await(SceneLoad("tests/avatar/Lineup.scene").Finished());
    m_master->background = Scenes::Find("/Background")->GetComponent<Background>();
    m_ground = m_master->characterGround = Scenes::Find("/CharacterGround")->GetComponent<CharacterGround>();

    const EquipItem looks = FromJson<EquipItem>(kOwnLooks);
    // The avatar is stored on the master as well as here, because WalkHere reaches it through the
    // master's playerParts.
    m_own = m_master->playerParts = CharacterAssembler::Instance()->RefineCreatePlayerAsync(
        true, "Player", false, m_master->Object(), "Ana", Gender::Woman,
        CharacterAssembler::ConvertPlayerPartsInfo(looks));
    m_own->SetAction(false, true, m_ground->GetPlayerPos(0));
    m_own->mountId = 1;
    m_own->playerCameras->ShowFreeLookCamera();
    // The raycaster works with the avatar's own main camera, so it can be enabled only once that
    // avatar exists.
    Scenes::Find("/Raycast")->GetComponent<PlayerRaycastController>()->Enable(m_own->playerCameras->mainCamera);

    for (const std::string_view record : kOthers) {
      MetaUser player = FromJson<MetaUser>(record);
      // The key is derived from the nickname, and the test finds each player again by encoding the
      // same nickname. The nicknames in kOthers therefore have to stay distinct.
      player.n64 = EncodeBase64(player.userInfo->nickname);
      m_ground->AddPlayer(player);
    }
    m_dealer = Scenes::Find("/Stand")->GetComponentInChildren<Holdem_DealerAction>();
    m_dealer->SetDealer(1, GAMETYPE::TEXASHOLDEM);

    RunFor(2.5s);  // the riders get on
  }

  // At a table the seated are tagged as the player is, so this one sits down once the walking is done.
  void Seat() {
    const Ref<SceneObject> stool = Scenes::Find("/Stool");
    m_seated = CharacterAssembler::Instance()->RefineCreateTablePlayerParts(
        true, stool, {stool->Position(), stool->Euler().y}, "Ben", Gender::Man,
        CharacterAssembler::ConvertPlayerPartsInfo(FromJson<IItemConvertible>(
            R"({"body":3,"face":2,"hair":1,"bodyUp":5,"bodyDown":4,"feet":1,"glasses":1,"colorHair":"#855100","colorEye":"5"})")));
    m_seated->action->MyCharacterType = CharacterAction::CharacterType::Player;
  }

  Vec3 OwnPlace() const { return m_own->Object()->Position(); }

  // Keeps every marker and the end of the action that was just started, in the order that they come.
  std::vector<int> Markers(CharacterAnimationBase& figure, float length) {
    std::vector<int> seen;
    WaitUntil(
        "the action ends",
        [&] {
          // The frames are read before the end is tested, so a poll in which the last markers and
          // the end arrive together still records them.
          for (const int frame : figure.CompletedFrames()) {
            // Only the first sighting of a frame is kept, so a frame that several polls report
            // appears once, and one that comes late shows up out of order in the comparison.
            if (std::ranges::count(seen, frame) == 0) seen.push_back(frame);
          }
          return figure.IsFinishedLastAnimation(CharacterAnimationBase::kEnd);
        },
        Seconds(length * 2 + 8));  // a resting row ends with its loop, which is longer than the row says
    return seen;
  }

  // The expected list is 0 up to markers - 1, followed by kEnd: three markers give 0, 1, 2, kEnd,
  // and a row without markers gives kEnd alone.
  static std::vector<int> InOrder(size_t markers) {
    std::vector<int> frames(markers);
    std::iota(frames.begin(), frames.end(), 0);
    frames.push_back(CharacterAnimationBase::kEnd);
    return frames;
  }

  Ref<GameMaster> m_master;
  Ref<CharacterGround> m_ground;
  Ref<CharacterParts> m_own, m_seated;
  Ref<Holdem_DealerAction> m_dealer;
};

TEST_F(AvatarLineup, avatar_lineup) {
  Lay();
  // An assertion rather than an expectation, since the lines below use the players that are found
  // without checking them again.
  for (const std::string_view name : {"Mina", "Oskar", "Lucía", "Teodora", "Ravi"})
    ASSERT_TRUE(m_ground->GetPlayerNav(EncodeBase64(name))) << name;
  const Ref<CharacterParts> odd = m_ground->GetPlayerNav(EncodeBase64("Ravi"))->MyCharacterParts();
  // Ravi's record says "#nothex" for the hair. The fallback 0xFFB000 is the same number that
  // Teodora's record spells out as "#FFB000".
  EXPECT_EQ(odd->GetPartsInfo(AvatarItemScriptData::Kind::HairColor)->id, 0xFFB000) << "the palette's first";
  // His record claims to be riding mount 4242, which must leave him on foot, while Oskar's mount 2
  // is accepted just below.
  EXPECT_FALSE(odd->IsEquipMount() || odd->CheckMount());
  EXPECT_TRUE(m_ground->GetPlayerNav(EncodeBase64("Oskar"))->MyCharacterParts()->isMount());
  Screenshot("lineup");

  // By keys: up to the planter, which stops the avatar, along it and past it.
  HoldKey(Key::W, 1.5s);
  // The first push has to end short of z = -0.5. Holding D then carries the avatar sideways beyond
  // x = 2, and a second push of the same 1.5 seconds gets it past z = 1.
  EXPECT_LT(OwnPlace().z, -0.5f) << "the planter is in the way";
  HoldKey(Key::D, 1.2s);
  HoldKey(Key::W, 1.5s);
  EXPECT_GT(OwnPlace().z, 1) << "past the planter";
  EXPECT_GT(OwnPlace().x, 2);
  Screenshot("round-by-keys");

  // By a click: round the planter again, to the spot beyond it.
  m_own->MyNavMeshAgent()->Warp({0, 0, -4});
  RunFor(0.5s);
  const Vec3 spot = Scenes::Find("/Spot")->Position();
  // The screen position depends on where the camera stands at this moment, so it is worked out
  // after the pause that follows the warp.
  ClickAt(Vec2(m_own->playerCameras->mainCamera->WorldToScreen(spot)));
  float widest = 0;
  WaitUntil("the avatar reaches the spot", [&] {
    // The sideways distance is sampled during the wait, because the final position says nothing
    // about the way taken.
    widest = std::max(widest, std::abs(OwnPlace().x));
    return glm::distance(OwnPlace(), spot) < 0.3f;
  });
  EXPECT_GT(widest, 2) << "it went round";

  // Riding, with the button.
  const float onFoot = m_own->MyNavMeshAgent()->speed;
  Click("Ride");
  WaitUntil("the avatar rides", [&] { return m_own->isMount(); });
  RunFor(2s);
  EXPECT_FLOAT_EQ(m_own->MyNavMeshAgent()->speed, onFoot * 1.5f);
  HoldKey(Key::S, 1s);
  Screenshot("riding");
  Click("Ride");
  WaitUntil("the avatar is on foot", [&] { return !m_own->CheckMount(); });
  EXPECT_FLOAT_EQ(m_own->MyNavMeshAgent()->speed, onFoot);

  Seat();
  m_own->MyNavMeshAgent()->Warp({2.8f, 0, 0.6f});
  m_seated->action->PlayerStartAction(GamePlayerAnimType::Bring, GamePlayerAnimType::None, 0, false);
  m_dealer->StartAction(Holdem_DealerAnimType::DealTheCards_Flop_0, 0);
  RunFor(0.7s);
  Screenshot("acting");

  // Every seated and dealer action reaches its markers and its end, also at a hundred times the speed.
  for (const float scale : {1.0f, 100.0f}) {
    // At a scale of 100, a frame of 1/60 second would advance an animation by about 1.7 seconds.
    // Several markers can then fall into one step, and all of them must still be reported in
    // order.
    Time::SetScale(scale);
    int actions = 0;
    for (const GamePlayerAnim_Property& row : GamePlayerAnim_Table::Instance()->TableList()) {
      for (int index = 0; index < std::ssize(row.ConditionList); ++index) {
        SCOPED_TRACE(fmt::format("{} {} at {}", EnumName(row.TYPE), index, scale));
        // The length returned here only sets the time limit in Markers: a 3 second action may take
        // 14 seconds. The dealer's limit comes from AnimLength in its row instead.
        const float length = m_seated->action->PlayerStartAction(row.TYPE, GamePlayerAnimType::None, index, false);
        ++actions;
        EXPECT_EQ(Markers(*m_seated->action, length), InOrder(row.ConditionList[index].EventFrame.size()));
      }
    }
    for (const Holdem_DealerAnim_Property& row : Holdem_DealerAnim_Table::Instance()->TableList()) {
      for (int index = 0; index < std::ssize(row.ConditionList); ++index) {
        SCOPED_TRACE(fmt::format("dealer {} {} at {}", EnumName(row.TYPE), index, scale));
        m_dealer->StartAction(row.TYPE, index);
        ++actions;
        EXPECT_EQ(Markers(*m_dealer, row.ConditionList[index].AnimLength),
                  InOrder(row.ConditionList[index].EventFrame.size()));
      }
    }
    // The loops would pass without checking anything if the tables were empty, so the number of
    // actions played is checked too, separately for each speed.
    EXPECT_GT(actions, 60) << "every row of both tables";
  }
  // The loop leaves the time scale at 100, and the pause before the last screenshot is meant to
  // run at normal speed.
  Time::SetScale(1);
  RunFor(0.5s);
  Screenshot("after");
}

}  // namespace
}  // namespace quellin
