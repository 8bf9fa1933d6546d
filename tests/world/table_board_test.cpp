#include "app/game_data.h"
#include "engine/assets/template.h"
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

}  // namespace
}  // namespace quellin
