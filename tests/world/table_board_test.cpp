#include "app/game_data.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "net/http/routes/tournament.h"
#include "tests/support/ui_test.h"
#include "world/kx_table_hud.h"

namespace quellin {
namespace {

using State = GameData::InGamePlayerState;

// A tournament table's board, asked to watch: the player counts as an observer until the answer.
class TableBoardTest : public UiTest {
 protected:
  TableBoardTest() {
    m_board->InitTableHUD(RoomInDoorInfo{.roomName = "T-1", .tournamentSeq = 12, .tournamentRound = 3});
    m_board->Object()->SetActive(true);  // as shown, without its relay
    GameData::Instance()->SetInGamePlayerState(State::Observer_Start);
  }
  static bool IsObserving() { return GameData::Instance()->IsInGamePlayerState(State::Observer_Start); }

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

// The board in the world before the camera, and a button on the screen moved over it and away, as a drag of the view
// carries the board under the top bar and back.
TEST_F(TableBoardTest, TheBoardIsNotDrawnWhereAButtonOnTheScreenLiesOverIt) {
  const Ref<SceneObject> eye = SceneObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  eye->SetPosition({0, 0.3f, -3});
  eye->LookAt({0, 0.3f, 0});
  const Ref<Canvas> world = Make<Canvas>();
  world->SetSpace(CanvasSpace::World);
  m_board->Object()->SetParent(world->Object());
  m_board->Object()->SetPosition(Vec3(0));
  const Ref<Canvas> screen = Make<Canvas>();
  screen->SetSortingOrder(100);
  const auto button = Make<RectTransform>(screen->Object());
  button->Object()->AddComponent<Image>();
  button->SetAnchors({0, 0}, {0, 0});
  const Ref<SceneObject> shown = m_board->Object()->Find("Board");
  Step(2);
  const Rect drawn = Pointer::ScreenRect(*m_board->Object()->Rectangle());
  ASSERT_GT(drawn.size.y, 20);
  const auto placeButton = [&](Vec2 at) {
    button->SetOffsets(at, at + Vec2(40));
    Step(2);
  };
  placeButton({drawn.min.x - 400, drawn.min.y});
  EXPECT_TRUE(shown->IsActive()) << "clear of the button";
  placeButton({drawn.Center().x, drawn.Max().y - 4});
  EXPECT_FALSE(shown->IsActive()) << "its top edge under the button";
  placeButton({drawn.min.x - 400, drawn.min.y});
  EXPECT_TRUE(shown->IsActive()) << "back once the button is clear";
}

}  // namespace
}  // namespace quellin
