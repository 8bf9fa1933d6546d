#include "app/game_data.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "net/http/routes/tournament.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/ui_test.h"
#include "world/indoor_table_game_room.h"
#include "world/kx_table_hud.h"

namespace quellin {
namespace {

using State = GameData::InGamePlayerState;

// The main camera at `at`, looking along the floor's depth at what stands before it.
Ref<SceneObject> PlaceTheCamera(Vec3 at) {
  const Ref<SceneObject> eye = SceneObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  eye->SetPosition(at);
  eye->LookAt(at + Vec3(0, 0, 3));
  return eye;
}

// A 40 px button on the screen's own canvas, over the world, which the test moves about as a drag of the view carries
// what stands in the world under the screen's controls and away.
class ScreenButton {
 public:
  explicit ScreenButton(Ref<RectTransform> button) : m_button(std::move(button)) {
    m_button->Object()->AddComponent<Image>();
    m_button->SetAnchors({0, 0}, {0, 0});
  }
  // Its lower left corner, in screen pixels.
  void MoveTo(Vec2 at) { m_button->SetOffsets(at, at + Vec2(kSize)); }
  static constexpr float kSize = 40;

 private:
  Ref<RectTransform> m_button;
};

// A tournament table's board, asked to watch: the player counts as an observer until the answer.
class TableBoardTest : public UiTest {
 protected:
  TableBoardTest() {
    m_board->InitTableHUD(RoomInDoorInfo{.roomName = "T-1", .tournamentSeq = 12, .tournamentRound = 3});
    m_board->Object()->SetActive(true);  // as shown, without its relay
    GameData::Instance()->SetInGamePlayerState(State::Observer_Start);
  }
  static bool IsObserving() { return GameData::Instance()->IsInGamePlayerState(State::Observer_Start); }
  // The board on a canvas in the world at its origin, and a button on the screen's own canvas over the world.
  ScreenButton StandTheBoardInTheWorld() {
    const Ref<Canvas> world = Make<Canvas>();
    world->SetSpace(CanvasSpace::World);
    m_board->Object()->SetParent(world->Object());
    m_board->Object()->SetPosition(Vec3(0));
    const Ref<Canvas> screen = Make<Canvas>();
    screen->SetSortingOrder(100);
    return ScreenButton(Make<RectTransform>(screen->Object()));
  }

  Ref<KX_TableHUD> m_board = Instantiate(LoadTemplate("world/hud/table_hud"))->GetComponent<KX_TableHUD>();
};

TEST_F(TableBoardTest, AFailedLookUpShowsTheErrorAndEndsTheWatch) {
  ASSERT_EQ(m_board->tableHUDType(), KX_TableHUD::TableHUDType::Tournament);
  TournamentGetInfoResponse refused;
  refused.error = 5;
  m_board->Receive_TournamentGetInfo(refused);
  EXPECT_FALSE(IsObserving());
  WaitFor(WordsWith("could not handle the request"));
}

TEST_F(TableBoardTest, AnAnswerAfterTheBoardWasHiddenEndsTheWatchWithoutAMove) {
  m_board->DirectHide();
  TournamentGetInfoResponse running;
  running.t.seq = 12;
  m_board->Receive_TournamentGetInfo(running);
  EXPECT_FALSE(IsObserving());
}

// The board in the world before the camera, and a button on the screen moved over it and away.
TEST_F(TableBoardTest, TheBoardIsNotDrawnWhereAButtonOnTheScreenLiesOverIt) {
  PlaceTheCamera({0, 0.3f, -3});
  ScreenButton button = StandTheBoardInTheWorld();
  const Ref<SceneObject> shown = m_board->Object()->Find("Board");
  Step(2);
  const Rect drawn = Pointer::ScreenRect(*m_board->Object()->Rectangle());
  ASSERT_GT(drawn.size.y, 20);
  const auto placeButton = [&](Vec2 at) {
    button.MoveTo(at);
    Step(2);
  };
  placeButton({drawn.min.x - 400, drawn.min.y});
  EXPECT_TRUE(shown->IsActive()) << "clear of the button";
  placeButton({drawn.Center().x, drawn.Max().y - 4});
  EXPECT_FALSE(shown->IsActive()) << "its top edge under the button";
  placeButton({drawn.min.x - 400, drawn.min.y});
  EXPECT_TRUE(shown->IsActive()) << "back once the button is clear";
  // Just above the board, or reaching only into a corner that the panel rounds off, a button lies over nothing drawn.
  const float corner =
      shown->GetComponent<Image>()->Radii().y * drawn.size.y / m_board->Object()->Rectangle()->Size().y;
  ASSERT_GT(corner, 4);
  placeButton({drawn.Center().x, drawn.Max().y + 2});
  EXPECT_TRUE(shown->IsActive()) << "above its top edge";
  placeButton(drawn.Max() - Vec2(corner / 3));
  EXPECT_TRUE(shown->IsActive()) << "in its top right corner";
  placeButton(drawn.Max() - Vec2(corner / 3, corner + 4));
  EXPECT_FALSE(shown->IsActive()) << "over its right edge below the corner";
}

// A drag of the view moves the camera after the frame's late updates: the frame that it carries the board under a
// button does not draw the board there, nor keep it away the frame that it carries the board clear.
TEST_F(TableBoardTest, TheBoardIsNotDrawnTheFrameADragBringsItUnderAButton) {
  const Ref<SceneObject> eye = PlaceTheCamera({0, 0.3f, -3});
  ScreenButton button = StandTheBoardInTheWorld();
  Step(2);
  const Rect drawn = Pointer::ScreenRect(*m_board->Object()->Rectangle());
  button.MoveTo(drawn.Center() - Vec2(ScreenButton::kSize / 2));
  const Vec3 under = eye->Position(), clear = under + Vec3(4, 0, 0);
  Vec3 next = clear;
  Engine::On(Phase::Cameras).Add(this, [&] { eye->SetPosition(next); });
  Step(2);
  const Ref<SceneObject> shown = m_board->Object()->Find("Board");
  ASSERT_TRUE(shown->IsActive()) << "clear of the button";
  for (int frame = 0; frame < 3; ++frame) {
    next = under;
    Step();
    EXPECT_FALSE(shown->IsActive()) << "under the button, frame " << frame;
    next = clear;
    Step();
    EXPECT_TRUE(shown->IsActive()) << "clear again, frame " << frame;
  }
}

// A drag of the view may carry a table's glowing sign under a button on the screen from one frame to the next: it is
// not drawn there for a frame, nor kept away for one once the view has turned on.
TEST_F(UiTest, ATablesSignIsNotDrawnTheFrameADragBringsItUnderAButton) {
  const Ref<IndoorTableGameRoom> table =
      Instantiate(LoadTemplate("world/kx_1f/holdem_spot"))->GetComponent<IndoorTableGameRoom>();
  const Vec3 sign = table->sign->Position();
  const Vec3 clear = sign - Vec3(0, 0, 6), under = clear + Vec3(4, 0, 0);
  const Ref<SceneObject> eye = PlaceTheCamera(under);
  const Ref<Canvas> screen = Make<Canvas>();
  screen->SetSortingOrder(100);
  ScreenButton button(Make<RectTransform>(screen->Object()));
  button.MoveTo(Vec2(Camera::Main()->WorldToScreen(sign)) - Vec2(ScreenButton::kSize / 2));
  eye->SetPosition(clear);
  Step(2);
  ASSERT_TRUE(table->sign->IsActive()) << "clear of the button";
  // On every frame of a check period, so that one of them falls between two checks of a sparser watch.
  for (int frame = 0; frame < 8; ++frame) {
    eye->SetPosition(under);
    Step();
    EXPECT_FALSE(table->sign->IsActive()) << "under the button, frame " << frame;
    eye->SetPosition(clear);
    Step();
    EXPECT_TRUE(table->sign->IsActive()) << "clear again, frame " << frame;
  }
}

// A table's sign stands in for its board: where a button on the screen hides the board, the sign is lit, and it goes
// dark again once the board is drawn.
TEST_F(UiTest, ATablesSignIsLitWhileItsBoardIsHiddenUnderAButton) {
  const Ref<IndoorTableGameRoom> table =
      Instantiate(LoadTemplate("world/kx_1f/holdem_spot"))->GetComponent<IndoorTableGameRoom>();
  const Vec3 sign = table->sign->Position();
  PlaceTheCamera(sign - Vec3(0, 0, 6));
  const Ref<KX_TableHUD> board = Instantiate(LoadTemplate("world/hud/table_hud"))->GetComponent<KX_TableHUD>();
  table->ShowRoomInfo(board);
  board->InitTableHUD(RoomInDoorInfo{.roomName = "T-1", .tournamentSeq = 12, .tournamentRound = 3});
  const Ref<Canvas> world = Make<Canvas>();
  world->SetSpace(CanvasSpace::World);
  board->Object()->SetParent(world->Object());
  board->Object()->SetPosition(sign - Vec3(1.5f, 0.3f, 3));
  board->Object()->SetActive(true);  // as shown, without its relay
  const Ref<Canvas> screen = Make<Canvas>();
  screen->SetSortingOrder(100);
  ScreenButton button(Make<RectTransform>(screen->Object()));
  button.MoveTo({-400, -400});
  Step(2);
  const Rect drawn = Pointer::ScreenRect(*board->Object()->Rectangle());
  const Vec2 signAt = Vec2(Camera::Main()->WorldToScreen(sign));
  ASSERT_GT(drawn.size.y, 10);
  ASSERT_FALSE(drawn.Contains(signAt)) << "the board stands beside the sign";
  EXPECT_TRUE(board->IsBoardShown());
  EXPECT_FALSE(table->sign->IsActive()) << "the board is up";
  button.MoveTo(drawn.Center() - Vec2(ScreenButton::kSize / 2));
  Step(2);
  EXPECT_FALSE(board->IsBoardShown()) << "under the button";
  EXPECT_TRUE(table->sign->IsActive()) << "the board is hidden under the button";
  button.MoveTo({-400, -400});
  Step(2);
  EXPECT_TRUE(board->IsBoardShown());
  EXPECT_FALSE(table->sign->IsActive()) << "the board is up again";
}

// Nobody deals or sits out at a table of the floor: none of its seats shows the dealer's button or the sign of a
// player away.
TEST_F(UiTest, AFloorTableShowsNoDealersButtonAndNoPlayerAway) {
  const auto table = Instantiate(LoadTemplate("world/kx_1f/holdem_spot"));
  const auto seats = table->GetComponentsInChildren<HoldemPlayer>(Inactive::Include);
  ASSERT_EQ(seats.size(), 9u);
  for (const auto& seat : seats) {
    ASSERT_TRUE(seat->DealerButton && seat->OnBreakPanel);
    EXPECT_FALSE(seat->DealerButton->IsActive()) << seat->Object()->Name();
    EXPECT_FALSE(seat->OnBreakPanel->IsActive()) << seat->Object()->Name();
  }
}

}  // namespace
}  // namespace quellin
