#include "engine/base/not_yet.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"

namespace quellin {

void GoButton::CloseMenu() { NotYet("GoButton::CloseMenu"); }
void GoButton::DeactiveAllSelectedIcon(bool) { NotYet("GoButton::DeactiveAllSelectedIcon"); }
void GoButton::MoveScene(SceneType, Callback<>) { NotYet("GoButton::MoveScene"); }
void GoButton::OnClickWorldButton() { NotYet("GoButton::OnClickWorldButton"); }
void MainMenu::ClearPanel(bool) { NotYet("MainMenu::ClearPanel"); }
void MainMenu::SetForHide() { NotYet("MainMenu::SetForHide"); }
Ref<MainMenu> MainMenu::Instance() { return NotYet("MainMenu::Instance"), nullptr; }
void MainMenu::SetUIByGameType(Background::GameType) { NotYet("MainMenu::SetUIByGameType"); }
void MainMenu::ShowUIClub(Parameters const&) { NotYet("MainMenu::ShowUIClub"); }
void MasterCanvas::Describe(Fields&) { NotYet("MasterCanvas::Describe"); }
void MasterCanvas::HideSceneBridge() { NotYet("MasterCanvas::HideSceneBridge"); }
void MasterCanvas::SceneAddClubSettingRoom(Callback<>) { NotYet("MasterCanvas::SceneAddClubSettingRoom"); }
void MasterCanvas::SceneAddFittingRoom(Callback<>) { NotYet("MasterCanvas::SceneAddFittingRoom"); }
void MasterCanvas::SceneToClubSettingRoom(Callback<>) { NotYet("MasterCanvas::SceneToClubSettingRoom"); }
void MasterCanvas::SceneToGameBaccara(Callback<>) { NotYet("MasterCanvas::SceneToGameBaccara"); }
void MasterCanvas::SceneToGameBaccaraMulti(Callback<>) { NotYet("MasterCanvas::SceneToGameBaccaraMulti"); }
void MasterCanvas::SceneToGameBlackjackMulti(Callback<>) { NotYet("MasterCanvas::SceneToGameBlackjackMulti"); }
void MasterCanvas::SceneToGameHoldemMulti(Callback<>) { NotYet("MasterCanvas::SceneToGameHoldemMulti"); }
void MasterCanvas::SceneToGameHoldemTournament(Callback<>, SceneType) {
  NotYet("MasterCanvas::SceneToGameHoldemTournament");
}
void MasterCanvas::SceneToHoldemPub(Callback<>, int) { NotYet("MasterCanvas::SceneToHoldemPub"); }
void MasterCanvas::SceneToHome(Callback<>, bool) { NotYet("MasterCanvas::SceneToHome"); }
void MasterCanvas::SceneToIndoor(Callback<>) { NotYet("MasterCanvas::SceneToIndoor"); }
void MasterCanvas::SceneToIntro(Callback<>, bool) { NotYet("MasterCanvas::SceneToIntro"); }
void MasterCanvas::SceneToKX_1F(Callback<>) { NotYet("MasterCanvas::SceneToKX_1F"); }
void MasterCanvas::SceneToKX_2F(Callback<>) { NotYet("MasterCanvas::SceneToKX_2F"); }
void MasterCanvas::SceneToKX_3F(Callback<>) { NotYet("MasterCanvas::SceneToKX_3F"); }
void MasterCanvas::SceneToParadise(Callback<>) { NotYet("MasterCanvas::SceneToParadise"); }
void MasterCanvas::SceneToPubStreet(Callback<>) { NotYet("MasterCanvas::SceneToPubStreet"); }
void MasterCanvas::SceneToStadium(Callback<>) { NotYet("MasterCanvas::SceneToStadium"); }
void MasterCanvas::SceneToStreet(Callback<>) { NotYet("MasterCanvas::SceneToStreet"); }
void MasterCanvas::SceneToTournamentEnter(Callback<>) { NotYet("MasterCanvas::SceneToTournamentEnter"); }
void MasterCanvas::SceneToTournamentWinner(Callback<>) { NotYet("MasterCanvas::SceneToTournamentWinner"); }
void MasterCanvas::SetMainMenuType() { NotYet("MasterCanvas::SetMainMenuType"); }
void MasterCanvas::ShowProfile() { NotYet("MasterCanvas::ShowProfile"); }
void MasterCanvas::UnloadAddClubSettingRoom(Callback<>) { NotYet("MasterCanvas::UnloadAddClubSettingRoom"); }
void MasterCanvas::UnloadAddFittingRoom(Callback<>) { NotYet("MasterCanvas::UnloadAddFittingRoom"); }
void SidePanel::ChangeChannel(std::string const&) { NotYet("SidePanel::ChangeChannel"); }
void SidePanel::FinishAutoMove() { NotYet("SidePanel::FinishAutoMove"); }
void SidePanel::ShowLeftPanel(bool) { NotYet("SidePanel::ShowLeftPanel"); }
void SidePanel::ShowRightPanel(bool) { NotYet("SidePanel::ShowRightPanel"); }
void SidePanel::ShowRightTop() { NotYet("SidePanel::ShowRightTop"); }

}  // namespace quellin
