/*
 * Rewrites packets in place from server seats to screen seats: lists ordered by seat are
 * reslotted, and entries that carry their own seat index are filtered and renumbered. Each call
 * turns the packet again, so one call per packet is the rule. With server seat 7 shown at 4 the
 * offset is 6, so seat 7 becomes 13 % 9 = 4.
 */
#include "tables/holdem/seat_rotation.h"

#include <algorithm>

namespace quellin {
namespace {

// Entry i goes to slot GetRotate(i) of a list of nine; whatever lies beyond the ninth names no seat and goes.
template <class T>
std::vector<T> Reslot(const SeatRotation& rotation, std::vector<T> list) {
  std::vector<T> slots(SeatRotation::kSeats);
  for (int seat = 0; seat < std::min(static_cast<int>(list.size()), SeatRotation::kSeats); ++seat) {
    slots[rotation.GetRotate(seat)] = std::move(list[seat]);
  }
  return slots;
}

}  // namespace

void SeatRotation::RotatePos(INFO& packet) const {
  packet.dealerIndex = GetRotate(packet.dealerIndex);
  packet.nextIndex = GetRotate(packet.nextIndex);
  packet.userList = Reslot(*this, std::move(packet.userList));
}

void SeatRotation::RotatePos(HOLDEM_CARDINIT& packet) const {
  packet.cardList = Reslot(*this, std::move(packet.cardList));
}

void SeatRotation::RotatePos(SHOWDOWNRESULT& packet) const { RotateHands(packet.cardList); }

void SeatRotation::RotatePos(RESULT& packet) const {
  // Must come before the renumbering: GetRotate passes a non-seat through unchanged.
  std::erase_if(packet.list, [](const WINER& winner) { return !IsSeat(winner.index); });
  for (WINER& winner : packet.list) winner.index = GetRotate(winner.index);
  RotateHands(packet.cardList);
  // Reslot would turn an empty list into nine default entries.
  if (!packet.coinList.empty()) packet.coinList = Reslot(*this, std::move(packet.coinList));
}

void SeatRotation::RotateHands(std::vector<CARD>& hands) const {
  std::erase_if(hands, [](const CARD& hand) { return !IsSeat(hand.index); });
  for (CARD& hand : hands) hand.index = GetRotate(hand.index);
  std::ranges::stable_sort(hands, {}, &CARD::index);
}

}  // namespace quellin
