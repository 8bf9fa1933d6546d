#include "slots/engine/reels/reel.h"
#include "slots/engine/symbols/symbol.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

class SlotTurnsTest : public SlotSceneTest {
 protected:
  SlotTurnsTest() { Open("tests/slots/lines/Lines-90.scene"); }
};

// A window switched to takes the row counts of the reels that the player saw; a reel whose grid changed drops the
// symbols it had, and the others take the symbols they were showing.
TEST_F(SlotTurnsTest, AWindowSwitchedToTakesTheRowsOfTheReelsLeftBehind) {
  const Ref<SlotMachine> free = main->GetMachine(10);
  ASSERT_TRUE(free);
  for (const Ref<SlotMachine>& machine : {window, free}) {
    for (const Ref<Reel>& reel : machine->Reels()) reel->m_WindowType = ReelWindow::eWindowType::Dynamic;
  }
  ASSERT_TRUE(Await(window->getReel(0)->SetDynamicRow(2)));
  std::vector<std::string> shown;
  for (const Ref<Cell>& cell : window->getReel(1)->Cells()) {
    shown.push_back(cell->ChildSymbol() ? cell->ChildSymbol()->m_symbol_name : "");
  }
  Await(main->SetCurrentMachine(10, eState::None));
  ASSERT_EQ(main->curMachine, free);
  EXPECT_EQ(free->getReel(0)->Cells().size(), window->getReel(0)->Cells().size());
  EXPECT_EQ(free->getReel(0)->RowCount(), 2);
  EXPECT_EQ(free->getReel(1)->RowCount(), 3) << "a reel of the same rows keeps its grid";
  for (const Ref<Cell>& cell : free->getReel(0)->Cells()) {
    EXPECT_FALSE(cell->ChildSymbol() && cell->ChildSymbol()->Object()->IsActive()) << "left on the old grid";
  }
  std::vector<std::string> carried;
  for (const Ref<Cell>& cell : free->getReel(1)->Cells()) {
    carried.push_back(cell->ChildSymbol() ? cell->ChildSymbol()->m_symbol_name : "");
  }
  EXPECT_EQ(carried, shown);
}

}  // namespace
}  // namespace quellin
