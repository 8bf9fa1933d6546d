#include "app/game_master.h"
#include "engine/assets/template.h"
#include "engine/widgets/button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "scenes/extra_contents.h"
#include "tests/support/ui_test.h"
#include "world/panels/minimap_ui.h"

namespace quellin {
namespace {

class MainMenuBrowserTest : public UiTest {
 protected:
  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
};

// The browser build's menu goes on the stack hidden, with its minimap made and put away.
TEST_F(MainMenuBrowserTest, TheBrowserMenuIsOnTheStackHiddenWithItsMinimapPutAway) {
  const auto menu = Instantiate(LoadTemplate("lobby/main_menu_kx"), Instantiate(LoadTemplate("kit/canvas")))
                        ->GetComponent<MainMenu>();
  menu->InitWebGl();
  EXPECT_TRUE(Screens()->IsHaveGameSequence(GAME_UI_MODE::UI_Main));
  EXPECT_FALSE(menu->IsActive());
  const Ref<MinimapUI> minimap = menu->miniMap();
  ASSERT_TRUE(minimap);
  EXPECT_FALSE(minimap->Object()->Find("Frame")->IsActiveInHierarchy());
  EXPECT_EQ(minimap->Object()->Parent()->Parent(), menu->sidePanel->GetPanel(SidePanel::PanelKind::RightPanel));
}

// The menu shows how far a pack's download has got, in its row of buttons, and the indicator opens the packs.
TEST_F(MainMenuBrowserTest, TheDownloadIndicatorOpensThePacks) {
  const auto menu = Instantiate(LoadTemplate("lobby/main_menu_kx"), Instantiate(LoadTemplate("kit/canvas")))
                        ->GetComponent<MainMenu>();
  menu->InitWebGl();
  ASSERT_TRUE(menu->extraContents);
  EXPECT_EQ(menu->extraContents->Object()->Parent(), menu->menuButtons);
  menu->extraContents->SetActiveDownload(true);
  menu->extraContents->Object()->Find("Holder")->GetComponent<Button>()->Clicked();
  Step();
  EXPECT_TRUE(Screens()->IsCurrentUISequence(GAME_UI_MODE::ExtraContentsPanel));
}

}  // namespace
}  // namespace quellin
