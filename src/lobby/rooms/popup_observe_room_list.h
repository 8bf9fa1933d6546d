#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/virtual_list.h"
#include "lobby/match/match_room_info.h"
#include "net/models/tournament_data.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/tournament.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Animator;
class CanvasGroup;
class Image;
class RoomSocketHandler;
class Sprite;
class Text;

NAMED_ENUM(ObserveRoomListType, None = -1, List, Detail);
NAMED_ENUM(ObserveRoomItemType, None = -1, Entry, Observe);

struct ObserveRoomContext {
  int TotalCount = 0;
  Callback<void(const std::string&)> OnClickRoomDetail;  // none in a bet level's list
  // The mark of the money the listed tables play for; a row keeps its template's mark while there is none.
  std::shared_ptr<Sprite> CoinIcon;
};

// A table that can be watched: its chip leader, the leader's chips, the players and the chips on it.
class ObserveRoomItem final : public ListCell<RELAYROOMDATA, ObserveRoomContext> {
 public:
  void Describe(Fields& fields) override;
  void UpdateContent(const RELAYROOMDATA& data) override;

  void OnClickEntry();
  void OnClickItem();

  const RELAYROOMDATA& Info() const { return m_info; }
  ObserveRoomItemType observeRoomItemType() const { return m_observeRoomItemType; }
  void observeRoomItemType(ObserveRoomItemType type);

 private:
  void ChangeObserveRoomItemType();

  Ref<Text> chipLeader, leaderChip, players, tableChip;
  Ref<Image> m_leaderChipIcon, m_tableChipIcon;
  Ref<SceneObject> m_entrytBtn, m_observeBtn, m_underLine;
  ObserveRoomItemType m_observeRoomItemType = ObserveRoomItemType::None;
  RELAYROOMDATA m_info;
};

class ObserveRoomScrollView final : public VirtualList<RELAYROOMDATA, ObserveRoomContext> {
 public:
  void Describe(Fields& fields) override;
  void UpdateData(std::vector<RELAYROOMDATA> items, Callback<void(const std::string&)> onClickRoomDetail);
  void IsEmptyList(bool isEmpty);
  // Rows written from now on carry this mark beside their amounts.
  void CoinIcon(std::shared_ptr<Sprite> icon) { GetContext().CoinIcon = std::move(icon); }

 protected:
  float CellSize() const override { return cellSize; }

 private:
  float cellSize = 100;
  Ref<SceneObject> m_emptyList, m_bottomGuide;
};

// One player of a tournament table, by rank; a friend's name is green.
class ObserveRoomDetailItem final : public Component {
 public:
  void Describe(Fields& fields) override;
  void UpdateContent(const RELAYUSERINFO& info, bool isActiveUnderline, const std::shared_ptr<Sprite>& chipIcon);
  void HideContent();

 private:
  Ref<Text> m_rank, m_nickname, chip;
  Ref<Image> m_chipIcon;
  Ref<SceneObject> underline;
};

class ObserveRoomDetail final : public Component {
 public:
  void Describe(Fields& fields) override;
  // A table with more players than rows shows the first of them.
  void InitRoomDetail(const std::vector<RELAYUSERINFO>& players);
  void CoinIcon(std::shared_ptr<Sprite> icon) { m_coinIcon = std::move(icon); }

 private:
  std::vector<Ref<ObserveRoomDetailItem>> m_detailItems;
  std::shared_ptr<Sprite> m_coinIcon;
};

// Where a player picks a hold'em table to watch: the tables of a tournament, or of a bet level, as the relay server
// reports them while the popup is open. Choosing one closes the popup and takes the player there as an observer.
class PopupObserveRoomList final : public PopupBase {
 public:
  static constexpr const char* UI_OBSERVE_TITLE_FORMAT = "UI_OBSERVE_ROOM_{0}_TITLE";

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;

  void InitRoomList(const TournamentData& tournamentData);
  void InitRoomList(const HoldemMatchRoomInfo& tableGameRoomInfo);

  void OnClickRoomDetail(const std::string& roomName);
  void OnClickClose();
  // A table picked by a player who sits at another: it is watched once the seat is left.
  void ReserveObserveMove(const RELAYROOMDATA& room);
  // Asks the relay server to stop its reports, unless a join begun meanwhile has taken the shared socket elsewhere.
  static void StopRoomReports();

  ObserveRoomListType observeRoomListType() const { return m_observeRoomListType; }
  void observeRoomListType(ObserveRoomListType value);

  void Receive_RELAYINFO(const RELAYINFO& cmd);
  void Receive_RELAYROOM(const RELAYROOM& cmd);
  void Receive_INFOADD(const INFOADD& cmd);
  void Receive_INFOREMOVE(const INFOREMOVE&) {}

 private:
  void OnDestroy() override;

  void InitRoomListUI();
  void OpenRoomSocket() { InitRoomSocketAddHandler(); }
  static bool IsSocketOurs(const Ref<RoomSocketHandler>& socket);
  void InitRoomSocketAddHandler();
  void PlayRoomSocket();
  void ChangeObserveRoomView(ObserveRoomListType changeValue, const Callback<>& callback);
  void CloseAction();
  void RoomSocketRemoveHandler();
  void MoveObserveRoom();
  void MoveObserveTournament();
  static void MoveObserveTournament(const TournamentData& tournament);
  static void MoveObserveTexasHoldem();
  static void PlayWithTheTablesCoin(int houseSeq);
  Ref<CanvasGroup> PanelOf(ObserveRoomListType type) const;
  static Ref<quellin::RoomSocketHandler> m_roomSocketHandler();

  Ref<Animator> m_animator;
  Ref<Text> m_title;
  Ref<ObserveRoomScrollView> m_observeRoomScrollView;
  Ref<ObserveRoomDetail> m_observeRoomDetailView;
  Ref<CanvasGroup> m_roomListPanel, m_roomDetailPanel;
  Ref<SceneObject> m_loadingTimer;

  Callback<> m_changeObserveRoomView;
  std::string m_currentDetailRoomName;
  std::map<std::string, std::vector<RELAYUSERINFO>> m_roomDetailInfos;
  int m_houseSeq = 0;
  TournamentData m_tournamentData;
  HoldemMatchRoomInfo m_tableGameRoomData;
  GAMETYPE m_observeGameType = GAMETYPE::TEXASHOLDEM;
  ObserveRoomListType m_observeRoomListType = ObserveRoomListType::None;
  bool m_isSocketInUse = false;
};

}  // namespace quellin
