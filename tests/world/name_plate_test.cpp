#include "core/text/color_util.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/render/canvas.h"
#include "engine/render/panel.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "net/http/routes/player.h"
#include "net/models/room_info.h"
#include "net/models/user.h"
#include "tests/support/near.h"
#include "tests/world/street_test.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"

namespace quellin {
namespace {

// The text-mesh plate, above the player's avatar in a street.
class WorldPlateTest : public StreetTest {
 protected:
  WorldPlateTest() {
    MakeOwnAvatar();
    Step();
  }

  Ref<TextMesh> Label(std::string_view path) const { return m_plate->Object()->Find(path)->GetComponent<TextMesh>(); }

  Ref<CharacterHUD> m_plate = Instantiate(LoadTemplate("world/hud/character_hud_mesh"))->GetComponent<CharacterHUD>();
};

TEST_F(WorldPlateTest, MeshPlateShowsNameLevelAndBadgeButKeepsNoSymbol) {
  m_plate->SetName("Zoë");
  m_plate->SetLevel("12");
  EXPECT_EQ(m_plate->GetName(), "Zoë");
  EXPECT_EQ(Label("Info/Level")->GetText(), "12");

  m_plate->SetSymbol(7, 3, false);
  EXPECT_FALSE(m_plate->Object()->Find("Badge")->IsActive());
  m_plate->SetSymbol(7, 3, true);
  EXPECT_TRUE(m_plate->Object()->Find("Badge")->IsActive());
  EXPECT_EQ(m_plate->GetSymbol(), 0);
  EXPECT_EQ(m_plate->GetFrame(), 0);

  for (const bool own : {true, false}) {
    m_plate->IsOwn = own;
    m_plate->SetNameColor(1);
    EXPECT_EQ(Label("Info/Name")->GetColor(),
              own ? ColorUtil::PLAYER_NAME_UI_COLOR[1] : ColorUtil::OTHER_PLAYER_NAME_UI_COLOR[1]);
  }

  m_plate->SetCoin(500, CharacterHUD_Base::GOODS_TYPE::Comp);
  EXPECT_EQ(Label("Wallet/Value")->GetColor(), ColorUtil::COMP_COLOR);
  m_plate->SetCoin(500, CharacterHUD_Base::GOODS_TYPE::Cash);
  EXPECT_EQ(Label("Wallet/Value")->GetColor(), ColorUtil::CASH_COLOR);
  EXPECT_TRUE(m_plate->Object()->Find("Wallet/Coin")->GetComponent<SpriteRenderer>()->sprite);
  EXPECT_EQ(Label("Wallet/Value")->GetText(), "") << "this kind leaves the amount to its template";
}

TEST_F(WorldPlateTest, MeshPlateStandsAboveTheHeadAndFacesTheCameraOnlyInTheStreet) {
  m_plate->Object()->SetParent(m_master->playerParts->Object());
  m_plate->SetPosition(m_master->playerParts, true);
  const Vec3 lifted = m_plate->Object()->LocalPosition();
  EXPECT_FLOAT_EQ(lifted.x, 0);
  EXPECT_FLOAT_EQ(lifted.z, 0);
  EXPECT_GT(lifted.y, 1.2f) << "above the head";

  const Vec3 at = m_plate->Object()->Position();
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction()(at + Vec3(0, 0, -5));
  EXPECT_THAT(m_plate->Object()->Forward(), Near({0, 0, 1}));

  m_master->background->gameType = Background::GameType::HolemMulti;
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction()(at + Vec3(5, 0, 0));
  EXPECT_THAT(m_plate->Object()->Forward(), Near({0, 0, 1})) << "kept at a table";

  m_master->background->gameType = Background::GameType::Street;
  m_plate->SetEnabled(false);
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction()(at + Vec3(5, 0, 0));
  EXPECT_THAT(m_plate->Object()->Forward(), Near({0, 0, 1})) << "a disabled plate does not listen";
  m_plate->SetEnabled(true);
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction()(at + Vec3(5, 0, 0));
  EXPECT_THAT(m_plate->Object()->Forward(), Near({-1, 0, 0}));
}

TEST_F(WorldPlateTest, ThePlayersOwnPlateIsMadeOnceAndFilledFromTheOwnRecord) {
  const auto plates = Make<CharacterGroundHUD>();
  const auto own = [](std::string_view nickname, int symbol) {
    return FromJson<MetaUser>(
        fmt::format(R"({{"userInfo":{{"nickname":"{}","symbol":{},"frame":2}}}})", nickname, symbol));
  };
  Await(plates->CheckPlayerHUD(own("Marlow", 3)));
  const Ref<CharacterHUD_Base> plate = m_master->playerHUD;
  ASSERT_TRUE(plate);
  EXPECT_TRUE(plate->IsOwn);
  EXPECT_EQ(plate->TargetTrans(), m_master->playerParts->Object());
  EXPECT_EQ(plate->GetName(), "Marlow");
  EXPECT_EQ(plate->GetSymbol(), 3);
  EXPECT_TRUE(plate->Object()->IsActive());

  plate->HideHUD();
  Await(plates->CheckPlayerHUD(own("Marlow", 5)));
  EXPECT_EQ(m_master->playerHUD, plate) << "kept";
  EXPECT_EQ(plate->GetSymbol(), 5);
  EXPECT_TRUE(plate->Object()->IsActive());
}

// Another player walking 40 units from the player, the farthest at which a world plate shows.
TEST_F(WorldPlateTest, AWorldPlateShowsWithinFortyUnitsOfThePlayerAndComesBackFromThePoolBlank) {
  const auto plates = Make<CharacterGroundHUD>();
  const auto walker = [](std::string_view nickname, int symbol) {
    MetaUser user = FromJson<MetaUser>(
        fmt::format(R"({{"userInfo":{{"nickname":"{}","level":9,"symbol":{},"frame":2}}}})", nickname, symbol));
    user.n64 = EncodeBase64(nickname);
    return user;
  };
  const Ref<CharacterParts> other = Assemble("{}");
  other->Object()->SetPosition({0, 0, 40});
  const MetaUser ana = walker("Ana", 4);
  Await(plates->AddCharacterHUD(other, ana));
  const Ref<CharacterHUD_Base> plate = plates->FindCharacterHUD(ana.n64);
  ASSERT_TRUE(plate);
  EXPECT_TRUE(plate->Object()->IsActive()) << "at the limit";
  EXPECT_EQ(plate->GetSymbol(), 4);
  EXPECT_EQ(plates->GetCharacterHUDSymbol("Ana"), 4);

  other->Object()->SetPosition({0, 0, 40.01f});
  plates->CalculateCharactersDistance(other->action, ana.n64);
  EXPECT_FALSE(plate->Object()->IsActive()) << "just beyond it";
  EXPECT_TRUE(plates->FindCharacterHUD(ana.n64)) << "hidden, not released";

  // While a room is open on top, the distance counts from where the player stood.
  other->Object()->SetPosition({0, 0, 10});
  m_master->lastPlayerPosition = {0, 0, 60};
  plates->CalculateCharactersDistance(other->action, ana.n64);
  EXPECT_FALSE(plate->Object()->IsActive());
  m_master->lastPlayerPosition = Vec3(0);
  plates->CalculateCharactersDistance(other->action, ana.n64);
  EXPECT_TRUE(plate->Object()->IsActive());

  plates->RemoveCharacterHUD(ana.n64);
  EXPECT_EQ(plates->GetCharacterHUDSymbol("Ana"), -1);
  const MetaUser bo = walker("Bo", 0);
  Await(plates->AddCharacterHUD(other, bo));
  EXPECT_EQ(plates->FindCharacterHUD(bo.n64), plate) << "from the pool";
  EXPECT_EQ(plate->GetName(), "Bo");
  EXPECT_EQ(plate->GetSymbol(), 0) << "the reset's, not Ana's";
}

// A player at a slot machine gets a plate of the playing kind, which counts no symbol as the first and writes that back
// into the record; every playing plate goes back to the pool at once, and the walkers' plates stay.
TEST_F(WorldPlateTest, ASlotPlayersPlateTakesTheFirstSymbolForNoneAndEveryPlayingPlateGoesBackAtOnce) {
  const auto plates = Make<CharacterGroundHUD>();
  const Ref<CharacterParts> seated = Assemble("{}");
  SlotPlayer cleo{.nickname = "Cleo", .frameIcon = 2, .level = 14};
  plates->AddCharacterHUD(seated, cleo, "Cleo");
  const Ref<CharacterHUD_Base> plate = plates->FindPlayGameCharacterHUD("Cleo");
  ASSERT_TRUE(plate);
  EXPECT_EQ(cleo.symbolIcon, 1) << "written back into the record";
  EXPECT_EQ(plate->GetSymbol(), 1);
  EXPECT_EQ(plate->GetFrame(), 2);
  EXPECT_EQ(plate->GetName(), "Cleo");
  EXPECT_EQ(plate->Object()->Find("Body/Info/Level/Value")->GetComponent<Text>()->GetText(), "14");
  EXPECT_FALSE(plate->IsOwn);
  EXPECT_TRUE(plate->Object()->IsActive());
  EXPECT_FALSE(plates->FindCharacterHUD("Cleo")) << "not a walker's plate";

  SlotPlayer again{.nickname = "Cleo", .symbolIcon = 6, .level = 15};
  plates->AddCharacterHUD(seated, again, "Cleo");
  EXPECT_EQ(plates->FindPlayGameCharacterHUD("Cleo"), plate) << "the same key keeps its plate";
  EXPECT_EQ(plate->GetSymbol(), 6);

  Await(plates->AddCharacterHUD(Assemble("{}"), RoomUserInfo{.nickname = "Dex"}, "Dex", false));
  MetaUser walker = FromJson<MetaUser>(R"({"userInfo":{"nickname":"Fay"}})");
  walker.n64 = EncodeBase64("Fay");
  Await(plates->AddCharacterHUD(Assemble("{}"), walker));
  const Ref<CharacterHUD_Base> dex = plates->FindPlayGameCharacterHUD("Dex");
  ASSERT_TRUE(dex && plates->FindCharacterHUD(walker.n64));

  plates->DisableAllPlayGameCharacterHUD();
  EXPECT_FALSE(plates->FindPlayGameCharacterHUD("Cleo"));
  EXPECT_FALSE(plates->FindPlayGameCharacterHUD("Dex"));
  EXPECT_FALSE(plate->Object()->IsActive());
  EXPECT_EQ(plate->GetName(), "");
  EXPECT_EQ(plate->GetSymbol(), 0);
  EXPECT_TRUE(plates->FindCharacterHUD(walker.n64)) << "the walkers' plates are another set";
  SlotPlayer eli{.nickname = "Eli", .symbolIcon = 3};
  plates->AddCharacterHUD(seated, eli, "Eli");
  const Ref<CharacterHUD_Base> reused = plates->FindPlayGameCharacterHUD("Eli");
  EXPECT_TRUE(reused == plate || reused == dex) << "from the pool";
}

// The flat plate's fades step its alpha by 4 a second and end exactly at the end they aim for.
TEST_F(WorldPlateTest, AFlatPlateFadesAtFourASecondToExactlyItsEnd) {
  const Ref<CharacterHUD_2D> plate =
      Instantiate(LoadTemplate("world/hud/character_hud"))->GetComponent<CharacterHUD_2D>();
  const Ref<CanvasGroup> group = plate->GetComponent<CanvasGroup>();
  ASSERT_TRUE(plate && group);
  const auto fade = [&](Routine routine) {
    const double start = Time::Now();
    const Routine running = plate->Start(std::move(routine));
    EXPECT_TRUE(RunUntil([&] { return !running.IsRunning(); }, 5s));
    return Time::Now() - start;
  };
  for (const auto& [from, fadeIn, seconds] :
       {std::tuple{0.f, true, 0.25}, std::tuple{1.f, false, 0.25}, std::tuple{0.5f, false, 0.125}}) {
    group->SetAlpha(from);
    EXPECT_NEAR(fade(fadeIn ? plate->FadeIn() : plate->FadeOut()), seconds, 2 / 60.0) << from << fadeIn;
    EXPECT_EQ(group->Alpha(), fadeIn ? 1 : 0) << from << fadeIn;
  }
  group->SetAlpha(0);
  plate->Start(plate->FadeIn());
  RunFor(0.125s);
  EXPECT_NEAR(group->Alpha(), 0.5f, 4 / 60.f) << "half way at half time";
}

// Seated players in a row away from the camera: their plates would pile on one another.
class WorldPlateStackTest : public WorldPlateTest {
 protected:
  WorldPlateStackTest() {
    m_camera->SetTag("MainCamera");
    m_camera->AddComponent<Camera>();
    m_camera->SetPosition({0, 1.8f, -5});
    m_camera->LookAt({0, 1.4f, 0});
  }

  void Seat(const std::string& key, Vec3 at) {
    m_seated[key] = Assemble("{}");
    m_seated[key]->Object()->SetPosition(at);
    Await(m_plates->AddCharacterHUD(m_seated[key], RoomUserInfo{.nickname = key}, key, false));
  }
  // A player walking the floor, level 9.
  Ref<CharacterParts> Walk(const std::string& name, Vec3 at) {
    MetaUser walker = FromJson<MetaUser>(fmt::format(R"({{"userInfo":{{"nickname":"{}","level":9}}}})", name));
    walker.n64 = EncodeBase64(name);
    const Ref<CharacterParts> parts = Assemble("{}");
    parts->Object()->SetPosition(at);
    Await(m_plates->AddCharacterHUD(parts, walker));
    return parts;
  }
  Ref<CharacterHUD_2D> WalkerPlate(const std::string& name) const {
    return m_plates->FindCharacterHUD(EncodeBase64(name)).As<CharacterHUD_2D>();
  }
  Ref<CharacterHUD_2D> Plate(std::string_view key) const {
    return m_plates->FindPlayGameCharacterHUD(key).As<CharacterHUD_2D>();
  }
  // The box round a plate as drawn, on the view with x in the units of y.
  std::pair<Vec2, Vec2> Drawn(std::string_view key) const {
    const Ref<Camera> view = Camera::Main();
    Vec2 low(1e9f), high(-1e9f);
    for (const Vec3& corner : Plate(key)->Object()->Rectangle()->WorldCorners()) {
      const Vec2 point = Vec2(view->WorldToViewport(corner)) * Vec2(view->Aspect(), 1);
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    return {low, high};
  }
  // From the middle of its bottom edge to the middle of its top, on the view, against its height as laid out on a
  // 1080-line screen.
  static float DrawnHeight(const CharacterHUD_2D& plate) {
    const RectTransform& rect = *plate.Object()->Rectangle();
    const auto corners = rect.WorldCorners();
    const Ref<Camera> view = Camera::Main();
    const Vec3 bottom = view->WorldToViewport((corners[0] + corners[3]) / 2.f);
    const Vec3 top = view->WorldToViewport((corners[1] + corners[2]) / 2.f);
    return (top.y - bottom.y) / (rect.Size().y / 1080);
  }

  Ref<SceneObject> m_camera = SceneObject::Create("Camera");
  Ref<CharacterGroundHUD> m_plates = Make<CharacterGroundHUD>();
  std::map<std::string, Ref<CharacterParts>> m_seated;
};

TEST_F(WorldPlateStackTest, APlateThatANearerOneWouldCoverRisesAboveIt) {
  for (const auto& [key, at] :
       {std::pair{"near", Vec3(0, 0, 0)}, {"behind", Vec3(0.2f, 0, 1.5f)}, {"aside", Vec3(2.5f, 0, 0)}})
    Seat(key, at);
  Step(3);

  const auto plate = [&](std::string_view key) { return Plate(key); };
  ASSERT_TRUE(plate("near") && plate("near")->IsBodyShown());
  EXPECT_EQ(plate("near")->Lift(), 0) << "the nearest keeps its place";
  EXPECT_EQ(plate("aside")->Lift(), 0) << "nothing covers it";
  ASSERT_GT(plate("behind")->Lift(), 0);
  EXPECT_GE(Drawn("behind").first.y, Drawn("near").second.y) << "clear of the nearer one";

  m_seated["near"]->Object()->SetPosition({-2.5f, 0, 0});
  Step(3);
  EXPECT_EQ(plate("behind")->Lift(), 0) << "back down once nothing covers it";

  // A neighbour a little to the side leans away, still over its own head, instead of climbing.
  m_seated["near"]->Object()->SetPosition({0, 0, 1.4f});
  Step(3);
  EXPECT_EQ(plate("behind")->Lift(), 0);
  EXPECT_GT(plate("behind")->Aside(), 0) << "away from the one on its left";
  EXPECT_GE(Drawn("behind").first.x, Drawn("near").second.x) << "clear of it";

  // Once the neighbour has gone, it stands over its own head again.
  m_seated["near"]->Object()->SetPosition({-2.5f, 0, 0});
  Step(3);
  EXPECT_EQ(plate("behind")->Lift(), 0);
  EXPECT_EQ(plate("behind")->Aside(), 0) << "nothing to lean away from";
}

// A plate leaning away from the one beside it keeps to that side while the head there bobs, though straight up it
// would climb no higher: swung from side to side with each bob, it could not be read.
TEST_F(WorldPlateStackTest, APlateLeaningAsideKeepsToItsSideWhileTheHeadBesideItBobs) {
  Seat("behind", Vec3(0.2f, 0, 1.5f));
  Seat("near", Vec3(0, 0, 1.4f));
  RunFor(0.5s);
  ASSERT_GT(Plate("behind")->Aside(), 0);
  for (int frame = 0; frame < 8; ++frame) {
    m_seated["near"]->Object()->SetPosition(frame % 2 == 0 ? Vec3(0.02f, 0, 1.36f) : Vec3(0.01f, 0, 1.38f));
    Step();
    EXPECT_GT(Plate("behind")->Aside(), 0) << "frame " << frame;
  }
}

// And as the neighbour walks away, bobbing back and forth, it goes back over its head once, not back and forth at the
// edge of the neighbour's plate, also where each bob moves that plate further than the side's lead.
TEST_F(WorldPlateStackTest, APlateLeaningAsideGoesBackOverItsHeadOnceAsItsNeighbourLeaves) {
  for (const float bob : {0.02f, 0.05f, 0.08f}) {
    SCOPED_TRACE(bob);
    Seat("behind", Vec3(0.2f, 0, 1.5f));
    Seat("near", Vec3(0, 0, 1.4f));
    RunFor(0.5s);
    ASSERT_GT(Plate("behind")->Aside(), 0);
    int turns = 0;
    bool leaning = true;
    for (int frame = 0; frame < 150; ++frame) {
      m_seated["near"]->Object()->SetPosition({-0.01f * float(frame) + (frame % 2 == 0 ? -bob : bob), 0, 1.4f});
      Step();
      turns += (Plate("behind")->Aside() > 0) != leaning;
      leaning = Plate("behind")->Aside() > 0;
    }
    EXPECT_FALSE(leaning) << "over its head once the neighbour has gone";
    EXPECT_EQ(turns, 1) << "back and forth";
  }
}

// Moves its camera where the frame's cameras move, as a follow camera does.
class CameraStep final : public Component {
 public:
  Vec3 to{0};

 private:
  void OnEnable() override { Engine::On(Phase::Cameras).Add(this, &CameraStep::Move); }
  void OnDisable() override { Engine::On(Phase::Cameras).Remove(this, &CameraStep::Move); }
  void Move() { Object()->SetPosition(to); }
};

// A camera that passes a plate within a frame, as one following a player does past a walker at a low frame rate,
// sees its front: the plate turns to where the camera stands once it has moved, and is drawn there.
TEST_F(WorldPlateStackTest, APlateFacesTheCameraWhereItHasMovedForTheFrame) {
  Seat("passed", Vec3(0.6f, 0, 0));
  RunFor(0.5s);
  const Ref<CharacterHUD_2D> plate = Plate("passed");
  ASSERT_TRUE(plate->IsBodyShown());
  // From beyond the plate back behind it, in one frame.
  m_camera->AddComponent<CameraStep>()->to = {0, 1.8f, -5};
  m_camera->SetPosition({0, 1.8f, 1});
  Step();
  const Vec3 eye = m_camera->Position();
  ASSERT_EQ(eye.z, -5);
  EXPECT_GT(glm::dot(plate->Object()->Forward(), plate->Object()->Position() - eye), 0) << "its front to the camera";
}

// A walker's plate over its own head needs no line; moved to clear a nearer plate, it draws one down to its head.
TEST_F(WorldPlateStackTest, AWalkersPlateDrawsALineToItsHeadOnlyWhenMoved) {
  const Ref<CharacterParts> bo = Walk("Bo", Vec3(0.2f, 0, 1.5f));
  const Ref<CharacterHUD_2D> plate = WalkerPlate("Bo");
  const Ref<SceneObject> line = plate->Object()->Find("Leader");
  RunFor(0.5s);
  ASSERT_EQ(plate->Lift(), 0);
  EXPECT_FALSE(line->IsActiveInHierarchy()) << "in its own place";

  Seat("near", Vec3(0));
  RunFor(0.5s);
  ASSERT_GT(plate->Lift(), 0);
  ASSERT_TRUE(line->IsActiveInHierarchy()) << "risen over the nearer plate";
  const Ref<Camera> view = Camera::Main();
  const Vec2 end(view->WorldToViewport(line->Find("Dot")->Position()));
  const Vec2 brow(
      view->WorldToViewport(bo->GetPartsInfo(CharacterParts::Kind::Eyebrows)->tf_Bone->Child(0)->Position()));
  EXPECT_LT(glm::distance(end, brow), 0.05f) << "down to its head";
}

// At a step from the camera a plate in the world's own scale would cover the face below it, and at the far end of
// its reach its name would be a few pixels high.
TEST_F(WorldPlateStackTest, APlateIsDrawnNearItsDesignSizeAtEveryDistance) {
  const auto drawnHeight = [&](std::string_view key) { return DrawnHeight(*Plate(key)); };
  // From the top of the head to the plate's bottom edge, in heights of the template's plate as drawn there.
  const auto gap = [&](std::string_view key) {
    const auto corners = Plate(key)->Object()->Rectangle()->WorldCorners();
    const Ref<Camera> view = Camera::Main();
    const PlayerPartsInfo* head = m_seated[std::string(key)]->GetPartsInfo(CharacterParts::Kind::Eyebrows);
    const float top = view->WorldToViewport(head->tf_Bone->Child(0)->Position()).y;
    const float bottom = view->WorldToViewport((corners[0] + corners[3]) / 2.f).y;
    const float height = view->WorldToViewport((corners[1] + corners[2]) / 2.f).y - bottom;
    return (bottom - top) / (height * 84 / Plate(key)->Object()->Rectangle()->Size().y);
  };
  std::map<std::string, float> drawn, gaps;
  for (const auto& [key, at] :
       {std::pair{"close", Vec3(0, 0, -3.5f)}, {"middle", Vec3(2, 0, 0)}, {"far", Vec3(-2, 0, 6)}}) {
    Seat(key, at);
    Step(2);
    ASSERT_TRUE(Plate(key)->IsBodyShown()) << key << " is within the template's reach";
    drawn[key] = drawnHeight(key);
    gaps[key] = gap(key);
  }
  EXPECT_NEAR(drawn["close"], 1, 0.05f);
  EXPECT_NEAR(drawn["far"], 0.75f, 0.05f);
  EXPECT_GT(drawn["middle"], drawn["far"]);
  EXPECT_LE(drawn["middle"], drawn["close"] + 0.05f);
  // Near the camera the plate is drawn smaller than the world would draw it, and so is its gap above the head: a
  // plate there stays by its own head instead of floating among those behind it.
  for (const auto& [key, share] : gaps) {
    EXPECT_GT(share, 0.3f) << key << " clear of the head";
    EXPECT_LT(share, 1.3f) << key;
  }

  // Out of reach the plate stays where it last stood; one that comes back close to the camera is drawn at its size
  // there in the frame it comes back, not at the size it had where it stood.
  m_seated["far"]->Object()->SetPosition({-2, 0, 9});
  Step(2);
  ASSERT_FALSE(Plate("far")->IsBodyShown());
  m_seated["far"]->Object()->SetPosition({-1, 0, -3.5f});
  Step();
  ASSERT_TRUE(Plate("far")->IsBodyShown());
  EXPECT_NEAR(drawnHeight("far"), 1, 0.05f);
}

// Near the camera and off to one side, a plate that the plates' stacking moves up or aside in a frame comes nearer the
// camera or goes farther from it: it is drawn at its size where it is moved to in that frame, not at the size it had
// where it stood.
TEST_F(WorldPlateStackTest, APlateTheStackingMovesIsDrawnAtItsSizeWhereItIsMovedTo) {
  const Ref<CharacterParts> passing = Walk("passing", Vec3(0, 0, -3.2f));
  Walk("moved", Vec3(-1.4f, 0, -3));
  const Ref<CharacterHUD_2D> moved = WalkerPlate("moved");
  RunFor(0.5s);
  // A walker passes in front of it, from its right to its left: it leans away, climbs, then leans the other way.
  bool leant = false, climbed = false;
  for (int frame = 0; frame < 40; ++frame) {
    passing->Object()->SetPosition(passing->Object()->Position() - Vec3(0.05f, 0, 0));
    Step();
    leant = leant || moved->Aside() != 0;
    climbed = climbed || moved->Lift() > 0;
    EXPECT_NEAR(DrawnHeight(*moved), 1, 0.03f)
        << "frame " << frame << ", lift " << moved->Lift() << ", aside " << moved->Aside();
  }
  EXPECT_TRUE(leant && climbed);
}

// A plate behind a row of the screen's round buttons, whose gaps fall on the plate's corners and middle, fades out as
// one under a single button does: else its name shows through between them.
TEST_F(WorldPlateStackTest, APlateBehindTheScreensButtonsFadesOutThoughTheirGapsFallOnItsCornersAndMiddle) {
  Seat("under", Vec3(0, 0, 0));
  RunFor(0.5s);
  const Ref<CharacterHUD_2D> plate = Plate("under");
  ASSERT_TRUE(plate->IsBodyShown());
  ASSERT_FALSE(plate->IsCovered());
  const Rect box = Pointer::ScreenRect(*plate->Object()->Rectangle());
  const auto screen = Make<Canvas>();
  for (const float from : {0.1f, 0.6f}) {
    const auto button = Make<RectTransform>(screen->Object());
    button->SetAnchors({0, 0}, {0, 0});
    const Vec2 low = box.min + box.size * Vec2(from, 0.2f);
    button->SetOffsets(low, low + box.size * Vec2(0.3f, 0.6f));
    button->Object()->AddComponent<Panel>();
  }
  ASSERT_TRUE(screen->GraphicAt(box.min + box.size * Vec2(0.25f, 0.5f))) << "the buttons lie over the plate";
  for (const Vec2& share : {Vec2(0), Vec2(1), Vec2(0, 1), Vec2(1, 0), Vec2(0.5f)})
    ASSERT_FALSE(screen->GraphicAt(box.min + box.size * share)) << "a gap at " << share.x << ", " << share.y;
  RunFor(1s);
  EXPECT_TRUE(plate->IsCovered());
  EXPECT_EQ(plate->Object()->GetComponent<CanvasGroup>()->Alpha(), 0);

  screen->Object()->Destroy();
  RunFor(1s);
  EXPECT_FALSE(plate->IsCovered()) << "back once they are gone";
  EXPECT_EQ(plate->Object()->GetComponent<CanvasGroup>()->Alpha(), 1);
}

// A shown plate that a panel comes over goes out at once: fading, it would show half clear over the panel.
TEST_F(WorldPlateStackTest, APlateThatAPanelComesOverGoesOutAtOnce) {
  Seat("walker", Vec3(0, 0, 0));
  RunFor(0.5s);
  const Ref<CharacterHUD_2D> plate = Plate("walker");
  ASSERT_EQ(plate->Object()->GetComponent<CanvasGroup>()->Alpha(), 1);
  const auto screen = Make<Canvas>();
  Make<RectTransform>(screen->Object())->Object()->AddComponent<Panel>()->Object()->Rectangle()->Stretch();
  Step();
  EXPECT_TRUE(plate->IsUnderControls());
  EXPECT_EQ(plate->Object()->GetComponent<CanvasGroup>()->Alpha(), 0);
}

// Among many plates, which are asked about the screen's controls a few a frame, one that comes into sight behind a
// panel is asked at once and fades in from nothing: it never shows for a moment over the panel.
TEST_F(WorldPlateStackTest, APlateThatComesIntoSightBehindAPanelNeverShowsOverIt) {
  for (int i = 0; i < 9; ++i) Seat(fmt::format("p{}", i), Vec3(i - 4.f, 0, 2));
  const auto screen = Make<Canvas>();
  Make<RectTransform>(screen->Object())->Object()->AddComponent<Panel>()->Object()->Rectangle()->Stretch();
  RunFor(0.5s);
  Seat("late", Vec3(0, 0, -1));
  float most = 0;
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    most = std::max(most, Plate("late")->Object()->GetComponent<CanvasGroup>()->Alpha());
  }
  EXPECT_TRUE(Plate("late")->IsBodyShown());
  EXPECT_TRUE(Plate("late")->IsCovered());
  EXPECT_LT(most, 0.1f);
}

// Among many plates, asked about the screen's controls a few a frame in turns, one that walks towards the camera and
// passes a nearer plate each frame still gets its turn: a panel that comes over it puts it out within a round of turns.
TEST_F(WorldPlateStackTest, APlateThatPassesANearerOneEachFrameStillGoesOutUnderAPanel) {
  constexpr int kStanding = 12;
  constexpr size_t kRound = (kStanding + 1 + 3) / 4;
  for (const int start : {9, 10, 11, 12}) {
    SCOPED_TRACE(start);
    for (int i = 0; i < kStanding; ++i) Seat(fmt::format("p{:02}", i), Vec3(2.f * (i % 3 - 1), 0, 0.4f * i));
    Seat("mover", Vec3(0.3f, 0, 0.4f * start + 0.2f));
    RunFor(0.5s);
    ASSERT_FALSE(Plate("mover")->IsUnderControls());
    const auto screen = Make<Canvas>();
    Make<RectTransform>(screen->Object())->Object()->AddComponent<Panel>()->Object()->Rectangle()->Stretch();
    size_t frames = 0;
    for (; frames < 2 * kRound && !Plate("mover")->IsUnderControls(); ++frames) {
      m_seated["mover"]->Object()->SetPosition(m_seated["mover"]->Object()->Position() - Vec3(0, 0, 0.4f));
      Step();
    }
    EXPECT_TRUE(Plate("mover")->IsUnderControls());
    EXPECT_LE(frames, kRound);
    screen->Object()->Destroy();
    m_plates->RemoveAllCharacterHUD();
    m_plates->RemoveAllPlayGameCharacterHUD();
    for (auto& [key, seated] : m_seated) seated->Object()->Destroy();
    m_seated.clear();
    Step();
  }
}

// A queue straight away from the camera: the plates that would have to climb too far fade out rather than pile up,
// and the nearer are drawn over the farther.
TEST_F(WorldPlateStackTest, PlatesThatCannotClimbClearFadeOutAndTheNearerAreDrawnOverTheFarther) {
  std::vector<std::string> queue;
  for (int i = 0; i < 8; ++i) {
    queue.push_back(fmt::format("p{}", i));
    Seat(queue.back(), Vec3(0.05f * i, 0, 0.8f * i));
  }
  RunFor(1s);

  std::vector<std::string> clear;
  for (const std::string& key : queue) {
    const Ref<CharacterHUD_2D> plate = Plate(key);
    ASSERT_TRUE(plate->IsBodyShown()) << key;
    const float alpha = plate->Object()->GetComponent<CanvasGroup>()->Alpha();
    EXPECT_EQ(alpha, plate->IsCovered() ? 0 : 1) << key << " has finished fading";
    EXPECT_EQ(plate->Object()->GetComponent<CanvasGroup>()->BlocksRaycasts(), !plate->IsCovered()) << key;
    if (!plate->IsCovered()) clear.push_back(key);
  }
  EXPECT_FALSE(Plate("p0")->IsCovered()) << "the nearest always shows";
  EXPECT_LT(clear.size(), queue.size()) << "some could not climb clear";
  EXPECT_GE(clear.size(), 2u) << "those that could did";
  for (size_t a = 0; a < clear.size(); ++a) {
    for (size_t b = a + 1; b < clear.size(); ++b) {
      const auto [lowA, highA] = Drawn(clear[a]);
      const auto [lowB, highB] = Drawn(clear[b]);
      const bool overlap = lowA.x < highB.x && lowB.x < highA.x && lowA.y < highB.y && lowB.y < highA.y;
      EXPECT_FALSE(overlap) << clear[a] << " and " << clear[b];
    }
  }
  for (size_t i = 1; i < queue.size(); ++i)
    EXPECT_GT(Plate(queue[i - 1])->Object()->SiblingIndex(), Plate(queue[i])->Object()->SiblingIndex())
        << queue[i - 1] << " is nearer than " << queue[i];

  // Spread out along the row, every plate finds its place again.
  for (size_t i = 0; i < queue.size(); ++i) m_seated[queue[i]]->Object()->SetPosition({1.2f * i - 4, 0, 0});
  RunFor(1s);
  for (const std::string& key : queue) {
    EXPECT_FALSE(Plate(key)->IsCovered()) << key;
    EXPECT_EQ(Plate(key)->Object()->GetComponent<CanvasGroup>()->Alpha(), 1) << key;
  }
}

// A plate stacked over a nearer one, or leaning away from one beside it, which three more then come between: it can no
// longer climb clear, and fades where it stood, at its lift and to its side, behind them, rather than leap to the top
// of its climb or back over its head as it goes.
TEST_F(WorldPlateStackTest, APlateThatCanNoLongerClimbClearFadesWhereItStood) {
  struct Case {
    std::string nearKey, farKey;
    Vec3 near, far;
    float betweenX;
    bool leans;
  };
  for (const auto& [nearKey, farKey, near, far, betweenX, leans] :
       {Case{"near", "far", Vec3(0, 0, 0), Vec3(0.1f, 0, 1.6f), 0, false},
        Case{"nigh", "off", Vec3(0, 0, 1.4f), Vec3(0.2f, 0, 1.5f), 0.2f, true}}) {
    SCOPED_TRACE(farKey);
    Seat(nearKey, near);
    Seat(farKey, far);
    RunFor(0.5s);
    const Ref<CharacterHUD_2D> plate = Plate(farKey);
    const float height = Drawn(farKey).second.y - Drawn(farKey).first.y;
    const auto drawnAt = [&] { return Drawn(farKey).first / height; };
    ASSERT_FALSE(plate->IsCovered());
    const float lift = plate->Lift(), aside = plate->Aside();
    const Vec2 before = drawnAt();
    ASSERT_GT(leans ? aside : lift, 0) << (leans ? "leaning away from the one beside it"
                                                 : "stacked over the nearer one");

    for (int i = 1; i <= 3; ++i) Seat(fmt::format("{}{}", farKey, i), Vec3(betweenX + 0.025f * i, 0, 0.4f * i));
    Step();
    ASSERT_TRUE(plate->IsCovered());
    for (int frame = 0; frame < 15; ++frame) {
      EXPECT_NEAR(plate->Lift(), lift, 1e-4f) << "frame " << frame;
      EXPECT_NEAR(plate->Aside(), aside, 1e-4f) << "frame " << frame;
      EXPECT_NEAR(drawnAt().x, before.x, 0.05f) << "frame " << frame;
      EXPECT_NEAR(drawnAt().y, before.y, 0.05f) << "frame " << frame;
      Step();
    }
    EXPECT_EQ(plate->Object()->GetComponent<CanvasGroup>()->Alpha(), 0) << "gone";
    for (const auto& [key, seated] : m_seated) seated->Object()->SetPosition({0, 0, -100});
    Step();
  }
}

// Nine players round a table, seen as from the spot beside it: each name stands over its own head, the neighbours'
// side by side rather than in a tower that climbs out of reach.
TEST_F(WorldPlateStackTest, AroundAFullTableEverySeatedNameShowsClearOfTheOthers) {
  m_camera->SetPosition({0, 2.6f, -4.5f});
  m_camera->LookAt({0, 1, 0.5f});
  std::vector<std::string> seats;
  for (int seat = 0; seat < 9; ++seat) {
    const float angle = glm::radians(-160.f + 40 * seat);
    seats.push_back(fmt::format("Seat{}", seat));
    Seat(seats.back(), Vec3(1.4f * std::cos(angle), 0, 0.9f * std::sin(angle) + 0.5f));
  }
  RunFor(1s);
  for (const std::string& key : seats) {
    EXPECT_TRUE(Plate(key)->IsBodyShown()) << key;
    EXPECT_FALSE(Plate(key)->IsCovered()) << key;
    // Never farther aside than half its width: it is still over its own head.
    const auto [low, high] = Drawn(key);
    const Vec3 head = Camera::Main()->WorldToViewport(m_seated[key]->Object()->Position());
    EXPECT_LT(std::abs((low.x + high.x) / 2 - head.x * Camera::Main()->Aspect()), (high.x - low.x) * 0.55f) << key;
  }
  // Each name sits just over the head it names: no other head lies nearer the middle of its bottom edge, and its own
  // is within a plate and a half below it. Else, at a full table, one cannot tell whose name is whose.
  const auto brow = [&](const std::string& key) {
    const Vec3 at = Camera::Main()->WorldToViewport(
        m_seated[key]->GetPartsInfo(CharacterParts::Kind::Eyebrows)->tf_Bone->Child(0)->Position());
    return Vec2(at.x * Camera::Main()->Aspect(), at.y);
  };
  for (const std::string& key : seats) {
    const auto [low, high] = Drawn(key);
    const Vec2 foot((low.x + high.x) / 2, low.y);
    EXPECT_LT(foot.y - brow(key).y, 1.5f * (high.y - low.y)) << key << " floats above its head";
    for (const std::string& other : seats)
      EXPECT_LE(glm::distance(foot, brow(key)), glm::distance(foot, brow(other))) << key << " is nearer " << other;
  }
  // And a line from each name ends on the head it names, nearer it than any other: heads closer on the screen than a
  // plate's width are told apart by more than the height of their names.
  for (const std::string& key : seats) {
    const Ref<SceneObject> line = Plate(key)->Object()->Find("Leader");
    ASSERT_TRUE(line->IsActiveInHierarchy()) << key;
    const Vec3 at = Camera::Main()->WorldToViewport(line->Find("Dot")->Position());
    const Vec2 end(at.x * Camera::Main()->Aspect(), at.y);
    const auto [low, high] = Drawn(key);
    EXPECT_LT(end.y, low.y) << key << ": below its name";
    EXPECT_LT(glm::distance(end, brow(key)), 0.5f * (high.y - low.y)) << key << ": on its head";
    for (const std::string& other : seats)
      if (other != key)
        EXPECT_LT(glm::distance(end, brow(key)), glm::distance(end, brow(other))) << key << ", " << other;
  }
  for (size_t a = 0; a < seats.size(); ++a) {
    for (size_t b = a + 1; b < seats.size(); ++b) {
      const auto [lowA, highA] = Drawn(seats[a]);
      const auto [lowB, highB] = Drawn(seats[b]);
      EXPECT_FALSE(lowA.x < highB.x && lowB.x < highA.x && lowA.y < highB.y && lowB.y < highA.y)
          << seats[a] << " and " << seats[b];
    }
  }
}

// A seated player's plate carries the name alone, as wide as it needs; back in the pool and given to a walker, the
// plate has its symbol, level and width again.
TEST_F(WorldPlateStackTest, ASeatedPlateIsTheNameAloneUntilItGoesBackToThePool) {
  Seat("Bo", Vec3(0));
  const Ref<CharacterHUD_2D> seated = Plate("Bo");
  const Vec2 seatedSize = seated->Object()->Rectangle()->Size();
  EXPECT_TRUE(seated->IsSeated());
  EXPECT_FALSE(seated->Object()->Find("Body/Symbol")->IsActive());
  EXPECT_FALSE(seated->Object()->Find("Body/Info/Level")->IsActive());
  EXPECT_LT(seatedSize.x, 150) << "as narrow as a short name";
  EXPECT_LT(seatedSize.y, 84);
  Await(m_plates->AddCharacterHUD(m_seated["Bo"], RoomUserInfo{.nickname = "Bartholomew"}, "Bo", false));
  EXPECT_GT(seated->Object()->Rectangle()->Size().x, seatedSize.x) << "wider for a longer name";

  m_plates->DisablePlayGameCharacterHUD("Bo");
  MetaUser walker = FromJson<MetaUser>(R"({"userInfo":{"nickname":"Bo","level":9,"symbol":4}})");
  walker.n64 = EncodeBase64("Bo");
  Await(m_plates->AddCharacterHUD(m_seated["Bo"], walker));
  const Ref<CharacterHUD_2D> walking = m_plates->FindCharacterHUD(walker.n64).As<CharacterHUD_2D>();
  ASSERT_EQ(walking, seated) << "from the pool";
  EXPECT_FALSE(walking->IsSeated());
  EXPECT_TRUE(walking->Object()->Find("Body/Symbol")->IsActive());
  EXPECT_TRUE(walking->Object()->Find("Body/Info/Level")->IsActive());
  EXPECT_EQ(walking->Object()->Rectangle()->Size(), Vec2(300, 84)) << "the template's";
}

}  // namespace
}  // namespace quellin
