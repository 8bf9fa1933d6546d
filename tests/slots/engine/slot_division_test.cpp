#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "data/all_tables.h"
#include "data/lang.h"
#include "engine/scene/rect_transform.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "slots/engine/division/slot_division_manager.h"
#include "tests/support/practice_test.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// The split screen over the signed-in lobby, with its profile bar and side panels.
class SlotDivisionTest : public PracticeTest {
 protected:
  SlotDivisionTest() {
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    SignIn();
    master = GameMaster::FindOrCreate();
    Await(master->InitMasterCanvas());
  }

  float ProfileX() const { return MainMenuProfile::Instance()->Object()->Rectangle()->AnchoredPosition().x; }
  float RightPanelX() const {
    const Ref<SidePanel> side = master->masterCanvas()->mainMenu->sidePanel;
    return side->Object()->Find("RightArea/RightPanel")->Rectangle()->AnchoredPosition().x;
  }
  Event<bool>& GoButtonAction() const { return master->masterCanvas()->mainMenu->goButton->OnclickGoButtonAction_Slot; }

  Ref<GameMaster> master;
};

// The split screen slides the profile bar and the right panel away; the go button's menu brings them back while it is
// open. Once the split screen has gone they are back, and the button no longer reaches it.
TEST_F(SlotDivisionTest, TheGoButtonsMenuShowsTheProfileWhileItIsOpen) {
  const float shown = ProfileX();  // the template's inset from the screen's corner
  const Ref<SlotDivisionManager> division = Make<SlotDivisionManager>();
  RunFor(0.5s);
  EXPECT_EQ(ProfileX(), shown - 1000);
  EXPECT_EQ(RightPanelX(), 2200);

  GoButtonAction()(false);  // the menu opens
  RunFor(0.5s);
  EXPECT_EQ(ProfileX(), shown);
  EXPECT_EQ(RightPanelX(), 0);
  GoButtonAction()(true);  // and closes
  RunFor(0.5s);
  EXPECT_EQ(ProfileX(), shown - 1000);
  EXPECT_EQ(RightPanelX(), 2200);

  division->Object()->Destroy();
  RunFor(0.5s);
  EXPECT_EQ(ProfileX(), shown);
  GoButtonAction()(true);
  RunFor(0.5s);
  EXPECT_EQ(ProfileX(), shown) << "heard after the split screen has gone";
  EXPECT_EQ(RightPanelX(), 0);
}

}  // namespace
}  // namespace quellin
