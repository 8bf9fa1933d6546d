/*
 * Opens a chooser over two cards, presses it or lets its countdown run out, and checks what it
 * tells its listener. The fixture gathers each told value in `told`, so comparing the whole vector
 * proves both the value and that it came once. A round starts with Active, and its fades and
 * countdown are passed with RunFor.
 */
#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "net/socket/packets/card.h"
#include "tables/holdem/canvas/holdem_result_card_select_panel.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using OpenType = CARD::CardOpenType;

class HoldemResultCardSelectTest : public UiTest {
 protected:
  HoldemResultCardSelectTest() {
    chooser = Instantiate(LoadTemplate("tables/holdem/canvas/card_select"), Instantiate(LoadTemplate("kit/canvas")))
                  ->GetComponent<HoldemResultCardSelectPanel>();
    chooser->SetCardData({14, 40}, {this, [this](int value) { told.push_back(value); }});
  }

  // The sprite is read without a null check, so the path must lead to an image that has one.
  std::string Face(const char* choice, const char* card) {
    const Ref<SceneObject> image = chooser->Object()->Find(std::string("Group/Choices/") + choice + "/" + card);
    return image->GetComponent<Image>()->GetSprite()->name;
  }

  Ref<HoldemResultCardSelectPanel> chooser;
  std::vector<int> told;
};

TEST_F(HoldemResultCardSelectTest, EachChoiceShowsItsCardsAndIsToldOnce) {
  EXPECT_EQ(Face("Second", "Card0"), "Card-0");
  EXPECT_EQ(Face("Second", "Card1"), "Card-40");
  EXPECT_EQ(Face("First", "Card0"), "Card-14");
  EXPECT_EQ(Face("First", "Card1"), "Card-0");

  chooser->Active();
  chooser->OnClickSelect(1);
  EXPECT_TRUE(told.empty()) << "a press while it fades in";
  RunFor(0.3s);
  Click("Second");
  Click("Both", 0.1s);  // it is fading out
  RunFor(6s);
  EXPECT_EQ(told, std::vector<int>{static_cast<int>(OpenType::OPEN_LEFT)}) << "and the countdown tells nothing more";
  EXPECT_FALSE(IsShown("Second"));
}

TEST_F(HoldemResultCardSelectTest, NoAnswerInTimeKeepsTheCardsHiddenAndAStrayIndexOnlyCloses) {
  chooser->Active();
  RunFor(2.5s);
  EXPECT_EQ(TextOf("Timer"), "3");
  RunFor(3s);
  EXPECT_EQ(told, std::vector<int>{static_cast<int>(OpenType::OPEN_ALL_BACK)});

  told.clear();
  chooser->Active();
  RunFor(0.3s);
  // Index 7 matches no choice, so nothing is told. The waits of this round add up to 5.6 s, past
  // the 5.5 s by which the first round had its default answer, so the countdown must have stopped
  // too.
  chooser->OnClickSelect(7);
  RunFor(0.3s);
  EXPECT_FALSE(chooser->IsAccepting());
  RunFor(5s);
  EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace quellin
