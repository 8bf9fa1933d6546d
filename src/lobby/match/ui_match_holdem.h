#pragma once

#include <climits>
#include <vector>

#include "data/csv/coin_script.h"
#include "lobby/match/match_room_info.h"
#include "net/http/routes/room.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Button;
class HoldemMatchRoomItem;
class MatchHoldemScrollView;
class ReddotComponent;
class Text;
class Toggle;

// The hold'em lobby: for one coin, the server's bet rules as rows to join, the rules that take a private room, and the
// private rooms that the player was invited to. It refreshes the rules every 3 s while it is open.
//
// Parameters: [coin], [coin, true] for the invited rooms, or [coin, false, bet rule] to buy into that rule at once.
class UI_MatchHoldem_KX final : public GameUISequence {
 public:
  using HoldemMatchRoomInfo = quellin::HoldemMatchRoomInfo;
  NAMED_ENUM(MatchHoldemPanelState, None = -1, Room, CreateCustom, CustomRoom);

  static constexpr Seconds UPDATE_BETRULE_TIME{3.f};
  static constexpr int kNoRule = INT_MIN;

  // A table-size box.
  struct PeopleButtons {
    void Describe(Fields& fields);
    void InitBtn(Callback<void(peopleScale)> callback, peopleScale flags);
    void InitCheckBox(peopleScale flags);
    void SwitchingCheck();

    Ref<SceneObject> checkImage;
    Ref<Button> checkButton;
    peopleScale scale = peopleScale::None;
    Callback<void(peopleScale)> clickAction;
    bool m_isCheck = false;
  };

  UI_MatchHoldem_KX() { IsAddUI = true; }

  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence> next) override;
  void Close() override { OnClickClose(); }
  void OnClickClose();

  MatchHoldemPanelState panelState() const { return m_panelState; }
  void panelState(MatchHoldemPanelState state);
  void ChangePanelState();

  void UpdateList();
  void UpdateRoomList();
  void UpdateInviteRoomList();
  void UpdateCreateRoomList();
  void UpdateCheck(peopleScale flag);
  // A table-size box's click.
  void CheckPeople(int box);
  void ForceInviteRoom();
  void ChangeWalletToggle(bool isOn);
  void RequestRoom();
  void FailedRequestGameRule();
  void DirectBuyIn(const HoldemMatchRoomInfo* row);
  static void AddRangeHoldemMatchRoomInfo(std::vector<HoldemMatchRoomInfo>& target,
                                          const std::vector<BetRule2ScriptData>& rules);

  void OnClickCreateCustomRoom();
  void OnClickInvitedRoom(bool isOn);
  void OnClickEntryBaccarat();
  void OnClickEntryForSingle();
  bool CheckRule(int type);

 private:
  void Receive_WebRoom(const GameServerDataRoomInfoResponse& response);
  void OnRulesArrived();
  Routine CoUpdateRule();
  void EnterBaccarat(GAMETYPE type, bool isEntry, const char* logLine);
  void ShowTitle();

  std::vector<Ref<SceneObject>> m_matchHoldemPanels;
  Ref<Text> m_uiTitleText;
  Ref<HoldemMatchRoomItem> m_directBuyInItem;
  Ref<MatchHoldemScrollView> m_matchScrollView, m_createCustomRoomList, m_customRoomList;
  Ref<SceneObject> m_createCustomRoomBtn;
  Ref<Toggle> m_inviteRoomCheckBtn, m_changeWalletToggle;
  Ref<ReddotComponent> reddotComp;
  std::vector<PeopleButtons> peopleButtons;

  MatchHoldemPanelState m_panelState = MatchHoldemPanelState::None;
  std::vector<GameServerData::RoomInfo> roomInfos, inviteRoomInfos;
  std::vector<HoldemMatchRoomInfo> matchRoomInfos;
  CoinMultipleScriptData m_selectedCoinData;
  int m_selectSID = kNoRule;
  Routine m_coUpdateRule;
  peopleScale currentflag = peopleScale::All;
  bool m_isStarted = false;
};

}  // namespace quellin
