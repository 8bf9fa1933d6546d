#pragma once

#include <vector>

#include "lobby/match/match_room_info.h"
#include "lobby/menu/main_menu.h"
#include "net/models/tournament_data.h"

namespace quellin {

class BottomNoticeArea;
class PackageBannerScroll;
class TournamentEventBanner;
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
  // The hold'em rules of the club tables.
  void OnClickHouseRuleGameList();
  // The hold'em lobby of the selected coin.
  void OnClickTableGamePanel();
  void OnClickKXPBanner();
  void OnClickTournamentBanner_BRINDLE();
  void OnClickPakcage_BRINDLE();

  // Where the avatar's picture goes at a width-to-height ratio of the screen.
  struct LobbyCharacterPlace {
    bool shown = false;
    float schedulerScale = 1;
    float offset = 0;  // from the scheduler button
    float scale = 1;
  };
  static LobbyCharacterPlace PlaceLobbyCharacter(float ratio);
  // The earliest notice of that type in a reply's special list, or null.
  static const TournamentData* EarliestNotice(const std::vector<TournamentData>& list,
                                              TournamentData::TOURNAMENT_TYPE type, int defaultCoin, DateTime now);

  Ref<SceneObject> gameMenu;  // shows at the tables only

 private:
  void OnStarted() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override { FitLobbyCamera(); }
  // Gives the avatar's lobby camera what home's view sees through the picture's place on the screen.
  void FitLobbyCamera();
  void FirstJoinGame();
  Routine CoOpenSettings(Parameters parameters);
  void TimerShow(int seconds);
  void SetLobbySlotButton(bool isActive);
  // At a table the clock leaves the top's middle, where the dealer stands.
  void PlaceClock(bool atTable);
  void ReceiveHomeTournaments(const TournamentGetListByTimeResponse& response);
  void Receive_GetTournamentList(const TournamentGetListResponse& response);
  void ShowEarliestNotices(const std::vector<TournamentData>& specials);
  // Each notice is made the first time it is asked for, under the notices' place.
  Ref<SpecialTournamentNotice> GetSpecialTournamentNotice();
  Ref<SpecialTournamentNotice> GetRoyalTournamentNotice();
  Ref<SpecialTournamentNotice> MakeTournamentNotice() const;
  void KeepOpeningNoticeOnTop();
  void ShowHomePanel();
  // The Brindle edition's column: the time left to the next entry, and the tournament banner, with no pages.
  void TournamentDataInit_BRINDLE(const TournamentData* tournamentData, const TournamentData* royalData,
                                  const TournamentData* spacialData);
  // The column's open tables and players, over the bet levels of the selected coin.
  void BannerInit_BRINDLE();
  void ShowTableCounts_BRINDLE();
  void PackageBannerInit_BRINDLE();
  // The Brindle edition's column shows at home only; in the closet the avatar shows as the closet ends.
  void SetHome_WN();
  void SetStreet_WN() { HideBanner_WN(); }
  void SetTableGame_WN() { HideBanner_WN(); }
  void SetSlot_WN() { HideBanner_WN(); }
  void SetRanking_WN() { HideBanner_WN(); }
  void SetClosetMount_WN(bool isClose);
  void HideBanner_WN();

  Ref<SceneObject> backgroundImage_KX, m_tournamentSchedulerButton, m_tournamentNoticeParent, m_tableGameOpenNotice;
  Ref<SceneObject> m_tournametGraphic_IOS, m_tournametGraphic, m_lobbyPlayerCameraImage, m_baccaratTestButton;
  Ref<SceneObject> m_lobbySlotButton, m_bannerBRINDLE, m_lobbyClockPlace, m_tableClockPlace;
  Ref<BottomNoticeArea> m_bottomNoticeArea;
  Ref<TournamentEventBanner> m_tournamentEventBanner;
  Ref<PackageBannerScroll> m_packageBanner;
  Ref<Text> m_tournametTimerText, m_tableCountText, m_tablegamePeopleCountText;
  std::vector<HoldemMatchRoomInfo> m_roomInfos;  // one for each bet level of the selected coin
  // Made on first use under the notices' parent.
  Ref<SpecialTournamentNotice> m_specialTournamentNotice, m_royalTournamentNotice;
  Ref<Text> TimerText;
  bool m_lobbyCharacterShowCheck = false;  // wide enough for the avatar's picture
};

}  // namespace quellin
