#pragma once

#include "net/socket/packets/holdem.h"

namespace quellin {

// Every table is shown turned so that the player sits in front of the camera. This converts the server's seats into
// the screen's. A number that is no seat, such as -1 for none, stays as it is.
class SeatRotation {
 public:
  static constexpr int kSeats = 9, kMiddleSeat = 4;
  static constexpr bool IsSeat(int index) { return index >= 0 && index < kSeats; }

  SeatRotation() = default;
  SeatRotation(int serverSeat, int screenSeat) : m_offset((screenSeat - serverSeat + kSeats) % kSeats) {}

  int RotateIndex() const { return m_offset; }
  int GetRotate(int index) const { return IsSeat(index) ? (index + m_offset) % kSeats : index; }
  int GetReverseRotate(int index) const { return IsSeat(index) ? (index - m_offset + kSeats) % kSeats : index; }

  // Lists by seat come out with nine entries, but a missing `coinList` stays missing. Hands come out sorted by seat.
  // Hands and winners that name no seat are dropped.
  void RotatePos(INFO& packet) const;
  void RotatePos(HOLDEM_CARDINIT& packet) const;
  void RotatePos(SHOWDOWNRESULT& packet) const;
  void RotatePos(RESULT& packet) const;

 private:
  void RotateHands(std::vector<CARD>& hands) const;

  int m_offset = 0;
};

}  // namespace quellin
