#pragma once

#include <vector>

#include "lobby/menu/main_menu.h"
#include "net/models/tournament_data.h"

namespace quellin {

class BottomNoticeArea;
class CameraView;
class SpecialTournamentNotice;
class Text;
struct TournamentGetListByTimeResponse;
struct TournamentGetListResponse;

// The main menu of this edition: a home with the player's avatar, a clock, tournament notices and the ways into the
// games. The Brindle edition has a column of banners instead.
class MainMenu_KX final : public MainMenu, public IResolutionAction {
 public:
  static Ref<MainMenu_KX> Instance() { return MainMenu::Instance().As<MainMenu_KX>(); }

  void Describe(Fields& fields) override;

  void SetForHome() override;
  void SetForStreet() override;
  void SetForTableGame(Background::GameType type) override;
  void SetForSlot() override;
  void SetForClosetMount(bool isClose) override;
  void SetForRanking(bool isClose);
  void OnChangeResolution(const ResolutionInfo& device) override;
  void ActionAndroidBackkey() override;

  using MainMenu::CoOpenClosetMount;
  Routine CoOpenClosetMount() override;
  Routine CoCloseClosetMount(GAME_UI_TYPE openType) override;
  Routine CoCloseRanking() override;

  // `Special` is the special notice, anything else the royal one. Null hides it.
  void SetTournamentNotice(TournamentData::TOURNAMENT_TYPE type, const TournamentData* data);

  void OnClickTournamentScheduler();
  // The hold'em lobby of the selected coin.
  void OnClickTableGamePanel();
  void OnClickKXPBanner();
  void OnClickTournamentBanner_BRINDLE();
  void OnClickPakcage_BRINDLE();

  Ref<SceneObject> gameMenu;  // shows at the tables only

 private:
  void OnStarted() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quellin
