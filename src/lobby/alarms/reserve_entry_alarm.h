#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "net/socket/packets/client.h"

namespace quellin {

class Image;
class RectTransform;
class Text;
struct INFOADD;
struct RELAYROOM;
struct RESERVATIONCOUNT;
struct ROOMADD;

// Carries a seat reservation at a hold'em level: watches the level on the reserve socket, slides a banner in when the
// server allows entry, and on the player's yes buys in with the reserved coin and moves to the table, after the current
// one if the player sits at another.
class ReserveEntryAlarm final : public Component {
 public:
  static constexpr Seconds DURATION_TIME{0.5f};

  void Describe(Fields& fields) override;

  void InitRoomListUI();
  void CancelReserve();
  // The player leaves for the title: the reservation ends and its banner goes at once, since the title stops every
  // slide that is under way and would leave it in view for the next player.
  void CancelReserveAtOnce();
  void OnClickAlarm();
  void OpenAlarm();
  void CloseAlarm();
  void DeactiveAlarm();
  void CheckReserveEntry();
  void JoinRoom();

  bool IsUnableCreateRoom() const { return m_isUnableCreateRoom; }

 private:
  void OnCreate() override;

  // The reserve socket's open action.
  void OpenReserveSocket();
  void InitReserveSocketAddHandler();
  void PlayRoomSocket();
  void Receive_RELAYROOM(const RELAYROOM& cmd);
  void Receive_RESERVATIONCOUNT(const RESERVATIONCOUNT& cmd);
  void Receive_INFOADD(const INFOADD&) {}
  void InitRoomSocketConnect();
  // The room socket's open and play actions.
  void OpenRoomSocket();
  void InitRoomSocketAddHandler();
  void PlayRoomAction();
  void EntryRoom();
  void Receive_ROOMADD(const ROOMADD& cmd);
  Task<> JoinHoldemProcess();
  static int PayingCoin();
  void ReserveSocketRemoveHandler();
  void RoomSocketRemoveHandler();
  void ListenToSidePanel(bool listen);
  void Ready(bool isUnableCreateRoom);

  Ref<RectTransform> m_slide;
  Ref<Text> m_buyinValue;
  Ref<Image> m_buyinCoin;  // the mark of the reserved level's money
  Tween m_alarmAnim;
  bool m_isReserveEntryAfterThisGame = false;
  int sid = 0;
  bool m_isUnableCreateRoom = false;
  bool m_isReadyEntry = false;
  ROOMADDCMD m_roomInfo;
};

}  // namespace quellin
