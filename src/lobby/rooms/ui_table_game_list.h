#pragma once

#include <functional>
#include <vector>

#include "app/game_data.h"
#include "lobby/lobby_kinds.h"
#include "lobby/rooms/room_list_panel.h"
#include "net/nats/messages.h"
#include "ui/controls/cool_down_ui.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

struct BetRule2ScriptData;
class BetInfoLevelItem_NEW;
class Button;
class Image;
class PopupBase;
class PopupBuyIn;
class Text;
class Toggle;
struct GameServerDataRoomInfoResponse;
struct ROOM;
struct ROOMADD;

// The tables of one card game at one bet level, and every way to one: join a listed table, open a new one, take any
// seat of the level, play baccarat alone, or return to a game still running. Its parameter is a `LobbyGameType`.
//
// A join's choices are kept from the click to the server's answer. Closing the window takes its handlers off the room
// socket, so no later answer moves the player.
class UI_TableGameList_NEW final : public GameUISequence, public ICoolDown {
 public:
  using GameType = LobbyGameType;
  using RoomType = TableRoomType;

  static constexpr float REFRESH_ROOMLIST_COOLDOWN = 5;

  UI_TableGameList_NEW() { IsAddUI = true; }

  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence> next) override;
  void Close() override { OnClickClose(); }
  bool CoolTime(float value) override;

  void OnClickClose();
  void OnClickRefresh();
  void RequestRoom();
  void OnClickBetLevel(int level);
  void CheckBetLevel();
  int GetLevelCache();
  std::string keyStr() const;
  void OnClickSpeed();
  void OnClickRoom(const RoomData& data);
  bool CheckRule(GAMETYPE type);
  static bool CheckEmptySeats(const std::vector<bool>& seats);
  void CreateRoomProcess() { OpenTable(true); }
  void OnClickEntry() { OpenTable(false); }
  void OnClickEntryForSingle();
  void PlayingGameContinue(const RoomData& data);
  void OnClickBuyIn();
  void GetBuyIn();
  // A friend's invitation to their table; nothing in the lobby calls it.
  void PlayTableGameDirectly(const NatsRecords::FriendInvite& invite);
  // Asks the room server for a hold'em game of the player's that is still running; nothing in the lobby calls it.
  void CheckReplayInHoldem();

  // Cleared whenever the room socket opens for a list; while set, `CheckReplayInHoldem` asks nothing.
  static inline bool isReadyJoinHoldem = false;

  // The balance that a join is checked against: that of the coin the profile bar has chosen, the coin the buy-in
  // request pays in.
  static Decimal JoinBalance();

 private:
  // What a join has chosen; the list may change under it before the server answers.
  struct Choice {
    int roomNumber = -1;
    GAMETYPE gameType = GAMETYPE::TEXASHOLDEM;
    bool isFake = false, isEntry = false, isReplay = false, isFriendRoom = false;
    int dealer = -1;
    std::string channel;
    int roomType = 1;
  };

  void OnDestroy() override;
  void OnLateUpdate() override;
  // The room socket is closed while the client is in the background, and opened again with a fresh list after.
  void OnPause() override;
  void OnResume() override;

  void Init();
  Routine OpenAtLevel();
  // A way in pressed before the list has chosen its level is kept until it has; true when `press` was kept.
  bool WaitForLevel(std::function<void()> press);
  void InitObserverMode();
  void OnObserverChanged(bool isOn);
  void SetConnect();
  void InitAddHandler();
  void RemoveHandlers();
  void Receive_WebRoom(const GameServerDataRoomInfoResponse& response);
  void Receive_Room(const ROOM& room);
  void Receive_ROOMADD(const ROOMADD& packet);
  // A row's room becomes the channel that a later new table or any-seat join also carries.
  Choice Select(const RoomData& data);
  void ConfirmJoin(Choice choice);
  Routine CoJoinRoomProcess(Choice choice);
  // A new table, or any seat of the level.
  void OpenTable(bool isCreate);
  Task<> JoinHoldemProcess(Choice choice);
  void JoinHoldemProcessDirectly(NatsRecords::FriendInvite invite);
  Task<> JoinInvitedHoldem(NatsRecords::FriendInvite invite, BetRule2ScriptData row);
  // The stored buy-in of a rule, or nothing when the player is first to be asked for one.
  std::optional<Decimal> StoredBuyIn(const BetRule2ScriptData& rule);
  [[nodiscard]] bool SetGameData(const Choice& choice);
  void Move(GAMETYPE type);
  static void HideGameMenu();

  Ref<RoomListPanel_NEW> m_roomListPanel;
  std::vector<Ref<BetInfoLevelItem_NEW>> m_betLevelItems;
  Ref<Image> m_refreshFillIcon;
  Ref<SceneObject> m_refreshMask, m_singlePlayerObj;
  // The three lines that describe the chosen level: a name and an amount each.
  Ref<Text> m_betInfo_1_Name, m_betInfo_1_Value, m_betInfo_2_Name, m_betInfo_2_Value, m_betInfo_3_Name,
      m_betInfo_3_Value;
  Ref<Button> m_buyinButton, m_speedButton, m_singleCreateButton, m_multiCreateButton, m_multiEntryButton;
  Ref<Text> m_myBuyinText, m_title;
  std::vector<Ref<SceneObject>> m_speedSignInButtons;
  Ref<Toggle> m_observer_mode_toggle;

  GAMETYPE m_cmdGameType = GAMETYPE::TEXASHOLDEM;
  GameType m_type = GameType::Holdem;
  RoomType m_roomType = RoomType::NORMAL;
  bool m_isInitSocket = false;
  bool m_isSpeedCheck = false;
  bool m_isEndCoolTime = true;
  int m_selectedRoomLevel = 0;
  int m_selectedBetRuleID = 0;
  Decimal m_buyINValue;
  bool m_isClickedYes = false;
  bool m_hasHandlers = false;
  // From opening until the first level is chosen, and the first way in pressed meanwhile.
  bool m_isChoosingLevel = false;
  std::function<void()> m_pressedBeforeLevel;
  Choice m_pending;                 // the join that the server is asked for
  std::string m_selectRoomChannel;  // of the last row chosen
  int m_selectedRoomType = 1;       // of the last new table or any-seat join
  bool m_isFriendRoom = false;      // of the last new table
  Ref<PopupBase> _questionJoinRoom;
  Ref<PopupBuyIn> m_buyinPopup;
};

}  // namespace quellin
