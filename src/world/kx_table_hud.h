#pragma once

#include <optional>
#include <vector>

#include "net/models/room_info.h"
#include "world/event_collider.h"

namespace quellin {

class CanvasGroup;
class Image;
class Text;
struct INFOADD;
struct INFOREMOVE;
struct RELAYINFO;
struct RELAYROOM;
struct TournamentGetInfoResponse;

// The board above a hold'em table of the casino floors. A cash table shows its least buy-in and opens the hold'em
// lobby for its rule; a tournament table shows its round, follows the table over the relay server, and lets the player
// watch. It fades in and out at three alpha units a second.
class KX_TableHUD final : public EventColliderAction {
 public:
  NAMED_ENUM(TableHUDType, None = -1, Holdem, Tournament);
  static constexpr float kFadeSpeed = 3;

  void Describe(Fields& fields) override;

  // No room hides the board at once.
  void InitTableHUD(const std::optional<RoomInDoorInfo>& info);
  void Show() override;
  void Hide() override;
  void DirectHide();
  // Up and drawn: not hidden under the screen's buttons or panels.
  bool IsBoardShown() const;

  void OnClickHUD();
  void OnClickObserve();

  TableHUDType tableHUDType() const { return m_tableHUDType; }
  void SetTableHUDType(TableHUDType type);
  const std::optional<RoomInDoorInfo>& RoomData() const { return m_roomData; }

  void Receive_INFOADD(const INFOADD& packet);
  void Receive_INFOREMOVE(const INFOREMOVE&) {}
  void Receive_RELAYINFO(const RELAYINFO& packet);
  void Receive_RELAYROOM(const RELAYROOM& packet);
  void Receive_TournamentGetInfo(const TournamentGetInfoResponse& response);

 private:
  void OnDestroy() override { ReleaseRoomSocket(); }
  void OnEnable() override;
  void OnDisable() override;
  // The board stands in the world, behind the screen's buttons and panels: where any lies over it, it is not drawn.
  // Asked once the cameras have moved for the frame, so that the board is judged where it is drawn.
  void ShowBoard();
  Ref<CanvasGroup> MyCanvasGroup();
  Task<> BindCashTable(RoomInDoorInfo info);
  Routine Fade(bool in);
  void ConnectRoomSocket();
  void RegisterHandlers();
  void SendRelayRequest();
  void ReleaseRoomSocket();
  void MarkRoom(bool isListed);

  std::vector<Ref<SceneObject>> m_contents;  // by type
  Ref<SceneObject> m_board, m_loadingTimer, m_observeButton;
  Ref<Image> m_valueIcon;
  Ref<Text> m_valueText, m_roundText;
  Ref<CanvasGroup> m_myCanvasGroup;

  std::optional<RoomInDoorInfo> m_roomData;
  TableHUDType m_tableHUDType = TableHUDType::None;
  bool m_destroyRoom = false;
  bool m_ownsSocket = false;
  Routine m_coFade;
};

}  // namespace quellin
