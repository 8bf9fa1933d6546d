#pragma once

#include <string>
#include <vector>

#include "lobby/lobby_kinds.h"
#include "net/nats/messages.h"
#include "ui/stack/game_ui_sequence.h"
#include "world/background.h"

namespace quellin {

class BottomBanners;
class EventScheduler;
class ExtraContents;
class GoButton;
class HomeCamera;
class MainMenuProfile;
class MinimapUI;
class MountButton;
class SidePanel;
class TournamentRegistGuid;
struct GameServerDataRoomInfoRequest;
struct GameServerDataRoomInfoResponse;

// The lobby's root screen, `UI_Main`: the controls that stay over every scene, and the ways into the other screens.
class MainMenu : public GameUISequence, public ITopAreaObject {
 public:
  MainMenu();
  // The lobby canvas's. Empty before that is built, and while quitting.
  static Ref<MainMenu> Instance();

  void Describe(Fields& fields) override;

  // Layouts: main_menu.cpp

  // Switches to the layout of a place, and runs the checks that go with arriving there.
  void SetUIByGameType(Background::GameType type);
  virtual void SetForHome();
  virtual void SetForStreet();
  virtual void SetForTableGame(Background::GameType type);
  virtual void SetForSlot();
  virtual void SetForClosetMount(bool isClose);
  void SetForHide();
  virtual void InitWebGl();

  // Closes the open side panel.
  void ClearPanel(bool isFast);
  void ResetMoveStickPos();
  void SetPlayerCamera();
  static void PlayMainMenuBGM();
  // The first logs an error before the second, or the first home layout, has made it.
  Ref<MinimapUI> miniMap() const;
  Ref<MinimapUI> GetMiniMap();

  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence>) override {}
  void EndGameSequenceForRoot(Ref<GameUISequence> togameseq) override;
  void Close() override;
  std::vector<Ref<SceneObject>> GetTopAreaTrans() const override;
  void ReturnTopAreaTrans();

  // Commands: main_menu_commands.cpp

  // Makes that screen the only one above the menu, or closes it when it is showing. False, and nothing happens, within
  // a quarter of a second of the last call.
  bool OnClickMenuButton(GAME_UI_MODE mode, const Parameters& parameters = {});

  // These three take a coin's `houseSeq`, or nothing.
  void ShowTournamentPanel(const Parameters& datas = {});
  void ShowSitAndGoPanel(const Parameters& datas = {});
  void ShowHoldemPanel(const Parameters& parameter = {});
  void ShowSlotPanel();
  void ShowBaccaraPanel();
  void ShowBlackjackPanel();
  void ShowTicketPanel(bool isStreet);
  // 0 is the big wheel, 1 the lotto.
  void ShowMachinePanel(int index);
  void ShowUIClub(const Parameters& parameters = {});
  void OnClickClub();
  void OnClickTicket();
  void OnClickEmotion();
  void OnClickQuest();
  void Click_FriendsUI(int index);

  void OnClickCloset();
  void OnClickCloset(ClosetMountTab val);
  void OnClickRanking();
  virtual Routine CoOpenClosetMount();
  Routine CoOpenClosetMount(ClosetMountTab val);
  // The closet awaits this as part of its closing.
  virtual Routine CoCloseClosetMount(GAME_UI_TYPE openType);
  Routine CoOpenRanking();
  virtual Routine CoCloseRanking();

  void OnClickBtn_ShowFriends();
  void OnClickBtn_ShowFriendsRequest();
  void OnClickBtn_ShowMail();
  // An empty name is the player's own.
  void OnClickBtn_ShowProfile(const std::string& nickName, ProfileState state);
  void OnClickBtn_ShowProfileMainMenu();
  // A nickname and a layer, as an int.
  void ShowProfileUI(const Parameters& parameters);
  void OnClickBuyIn();
  void OnClickSetting();
  void OnClickBtnDownload();

  // A line from the message bus, for the lobby chat.
  void UpdateChatText(const PlayerChat& chat);
  // Drops the lines of one channel from the lobby chat.
  void RemoveChats(PlayerChat::TOPIC_KIND channel);

  // Asks at which hold'em tables the player still has a seat.
  void RequestRoom();
  // That question, as any screen asks it.
  static GameServerDataRoomInfoRequest KeptRoomsRequest();
  void Receive_WebRoom(const GameServerDataRoomInfoResponse& response);

  Ref<HomeCamera> homeCamera;  // enters itself while it is enabled
  Ref<SceneObject> sightStick, moveStick, menuButtons;
  Ref<GoButton> goButton;
  Ref<MainMenuProfile> mainMenuProfile;
  Ref<SidePanel> sidePanel;
  Ref<TournamentRegistGuid> registTournament;
  Ref<ExtraContents> extraContents;
  Ref<MountButton> mountButton;
  Ref<BottomBanners> bottomBanners;
  Ref<EventScheduler> eventScheduler;

  // Raised by the settings: a volume and whether it is muted; the custom bet amounts.
  Event<float, bool> onUpdateMusic, onUpdateSound, onUpdateVoice;
  Event<const std::vector<int>&> onUpdateBetCustom;

 protected:
  // Once, when the game master is ready. An override calls this one first.
  virtual void OnStarted();
  void OnDestroy() override;

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine StartWhenReady();
  void InitExtraContents();
  void HideWorldControls();
  // The floor's mini-map shows only in the scenes that are walked; tables and slot machines hide it.
  void HideMiniMap();
  void ShowMiniMap();
  void SetMountButton(bool shown);

  void CheckEventDate();
  void CheckReceiveBuyinRakeback(bool isCheck);
  void CheckContinueGame(bool isCheck);
  void CheckPlayTime(Background::GameType type);
  void WarnOfPlayTime(int hours);

  void ShowGameList(GAME_UI_MODE mode, const Parameters& parameters);
  // After a game's list is opened: the go-button bar shows its game menu.
  void OnClickGame();
  Routine CoClickCoolDown();
  Routine OpenCloset(Parameters parameters);
  Routine FinishClosing(bool deselect);
  Routine ToggleScreen(GAME_UI_MODE mode, Parameters parameters);
  Task<> OpenBuyIn();

  Ref<MinimapUI> m_minimap;
  Ref<SceneObject> m_contentBackground;
  Vec2 _moveStickPosOrigin{0};
  bool isClicked = false;
  bool m_isBuyInWaiting = false;  // a top-up waits for the servers' word on the table
};

}  // namespace quellin
