#include "app/game_master.h"
#include "engine/assets/template.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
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

}  // namespace
}  // namespace quellin
