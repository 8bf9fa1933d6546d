/*
 * Checks how a window lays out the reels it builds and how a win line runs across them. Building
 * needs a ReelWindows area with a size and a reelMask inside it, so both fixtures' tests set these
 * up before BuildWindowAsync. The layout tests then read the reels back in order of rid, and the
 * line test goes on to initialise the machine and its line display before setting a line.
 */
#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/window/slot_machine.h"
#include "tests/support/engine_test.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

// A window of 1000 by 600 whose reels the builder makes from the shared reel templates.
class SlotMachineWindowTest : public EngineTest {
 protected:
  SlotMachineWindowTest() {
    const Ref<SceneObject> area = SceneObject::Create("ReelWindows", window->Object());
    area->AddComponent<RectTransform>()->SetSizeDelta({1000, 600});
    SceneObject::Create("reelMask", area)->AddComponent<RectTransform>();
  }

  std::vector<Ref<Reel>> Build(int width, int height) {
    Await(window->BuildWindowAsync(width, height));
    std::vector<Ref<Reel>> reels = window->TrReel()->GetComponentsInChildren<Reel>(Inactive::Include);
    // The hierarchy holds the reels in drawing order, last reel first, so they are sorted by rid
    // to make an index here mean the reel's number.
    std::ranges::sort(reels, {}, [](const Ref<Reel>& reel) { return reel->rid; });
    return reels;
  }

  Ref<SlotMachine> window = Make<SlotMachine>(nullptr, "Window0");
};

TEST_F(SlotMachineWindowTest, ReelsStopInTurnFromTheLeftAndTheLastIsDrawnFirst) {
  const std::vector<Ref<Reel>> reels = Build(5, 3);
  ASSERT_EQ(reels.size(), 5u);
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(reels[r]->MaxSpinCount(), 2 + 2 * r);
    // Five reels share 1000, so one is 200 wide and reel 2 sits at 0: the centres run from -400 to
    // 400.
    EXPECT_EQ(reels[r]->Object()->LocalPosition().x, (r - 2) * 200.f);
    EXPECT_EQ(reels[r]->Cells().size(), 3u);
  }
  EXPECT_EQ(reels[4]->Object()->SiblingIndex(), 0);
  EXPECT_EQ(reels[0]->Object()->SiblingIndex(), 4);
}

TEST_F(SlotMachineWindowTest, AnEvenNumberOfReelsSitsAboutTheMiddle) {
  const std::vector<Ref<Reel>> reels = Build(4, 3);
  std::vector<float> xs;
  for (const Ref<Reel>& reel : reels) xs.push_back(reel->Object()->LocalPosition().x);
  EXPECT_EQ(xs, (std::vector<float>{-375, -125, 125, 375})) << "reels of 250, offset by half of one";
}

TEST_F(SlotMachineWindowTest, AWindowOfOneCellReelsMakesAReelPerCellInColumns) {
  // Has to be set before Build, which reads it to choose between a reel per column and a reel per
  // cell. Numbers run down a column first: reel 7 of three rows is column 7 / 3 = 2, row 7 % 3 =
  // 1.
  window->spinType = eReelSpinType::OneByOne;
  const std::vector<Ref<Reel>> reels = Build(5, 3);
  ASSERT_EQ(reels.size(), 15u);
  EXPECT_EQ(reels[7]->Cells().front()->Coord(), (CellCoord{2, 1}));
  EXPECT_TRUE(reels[7]->Cells().front()->IsResultRow());
  EXPECT_NE(reels[7]->Object()->Name().find('7'), std::string::npos);
}

// A window made beside a playing machine, with lines over its cells.
class SlotMachineLinesTest : public SlotSceneTest {
 protected:
  SlotMachineLinesTest() { Open("tests/slots/lines/Lines-90.scene"); }
};

// A line runs 100 out past the first and the last reel, whose cells are a third of the window apart; a machine of one
// reel has only the way in.
TEST_F(SlotMachineLinesTest, ALineCrossesEveryReelAndRunsOutPastTheEnds) {
  struct Case {
    int reels;
    std::string line;
    std::vector<float> xs;
  };
  // With three reels the centres lie at -333, 0 and 333, a whole number since the points are
  // compared exactly. The 100 is measured from the end cells' centres, giving -433 and 433. A
  // single reel is centred at 0, so its line starts at -100 and ends there.
  for (const Case& c : {Case{1, "1", {-100, 0}}, Case{3, "1,0,2", {-433, -333, 0, 333, 433}}}) {
    const Ref<SlotMachine> made = Make<SlotMachine>(window->Object()->Parent(), "Window5");
    const Ref<SceneObject> area = SceneObject::Create("ReelWindows", made->Object());
    area->AddComponent<RectTransform>()->SetSizeDelta({1000, 600});
    SceneObject::Create("reelMask", area)->AddComponent<RectTransform>();
    Await(made->BuildWindowAsync(c.reels, 3));
    Await(made->InitMachine(main));
    const Ref<SceneObject> display = Instantiate(LoadTemplate("tests/slots/lines/win_lines_fixture"), made->Object());
    const Ref<DisplayWinLines> lines = display->GetComponent<DisplayWinLines>();
    lines->Init(made, main);
    RunFor(0.1s);
    Await(lines->SetLines({c.line}, {}));
    std::vector<float> xs;
    for (const Vec2& point : lines->Lines().front()->Points()) xs.push_back(point.x);
    EXPECT_EQ(xs, c.xs) << c.reels << " reels";
    // Removed at once, so that the next case does not build beside a window of the same name.
    made->Object()->DestroyNow();
  }
}

}  // namespace
}  // namespace quellin
