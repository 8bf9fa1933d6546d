/*
 * Draws the seats of a table as taken, selected or free and hands the player's choice to OkFunc.
 * UpdateUserList replaces the whole picture, while the two UpdateUser overloads apply one
 * reservation or one move to it. These calls and OnClickSeat keep three records in step:
 * m_userList for who sits where, m_reserveSeat from an occupied seat to the seat its player has
 * reserved, and m_looks for what is drawn. In all of them -1 stands for no seat. The owner sets
 * posIndex, the player's own seat, before passing the list.
 */
#include "tables/common/popups/popup_seat_reserve.h"

#include <algorithm>

#include "core/text/color_util.h"
#include "core/text/string_utility.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {
namespace {

constexpr Seconds kMarkerMove = 0.25s;

}  // namespace

REGISTER_COMPONENT(PopupSeatReserve);

void PopupSeatReserve::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_seats, m_selected, m_yesButton, m_msgText);
  OPTIONAL_FIELDS(m_seatNumbers, m_selectImgs, m_yesButtonImgs, m_animator, m_yesText, m_cancelText, m_titleText,
                  m_yesActiveColor, m_yesDeactiveColor);
  fields.Action("OnClickSeat", &PopupSeatReserve::OnClickSeat);
  fields.Action("OnClose", &PopupSeatReserve::OnClose);
}

void PopupSeatReserve::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  m_msgText->SetText(StringUtility::AddQuotationMarks(Lang::GET_UI(property.MSG_String)));
  if (m_titleText) m_titleText->SetText(Lang::GET_UI(property.Title_String));
  if (m_animator) m_animator->Play("Show");
  if (m_yesText) m_yesText->SetText(Lang::GET_UI(property.ButtonYes_String));
  if (m_cancelText) m_cancelText->SetText(Lang::GET_UI(property.ButtonNo_String));
  m_looks.assign(m_seats.size(), SeatLook::Free);
  // Nothing can be confirmed until OnClickSeat finds an available seat.
  EnableYes(false);
  m_reserveSeat.clear();
}

PopupSeatReserve::SeatLook PopupSeatReserve::LookOf(int seat) const {
  // A seat outside the table reads as taken, so a caller never sees it as available.
  return seat >= 0 && seat < std::ssize(m_looks) ? m_looks[seat] : SeatLook::Taken;
}

bool PopupSeatReserve::IsYesEnabled() const { return m_yesButton->IsInteractable(); }
std::string PopupSeatReserve::Message() const { return m_msgText->GetText(); }

void PopupSeatReserve::Look(int seat, SeatLook look) {
  // Callers rely on this check: they pass a reservePos or posIndex of -1 straight in, and nothing
  // is drawn.
  if (!IsValid(seat)) return;
  m_looks.resize(m_seats.size(), SeatLook::Free);
  m_looks[seat] = look;
  // The look's enum value is the index of its sprite, so SeatLook and m_selectImgs must keep the
  // same order.
  if (ToInt(look) < std::ssize(m_selectImgs)) m_seats[seat]->SetSprite(m_selectImgs[ToInt(look)]);
  if (seat < std::ssize(m_seatNumbers)) {
    m_seatNumbers[seat]->SetColor(look == SeatLook::Taken      ? ColorUtil::SEAT_CHANGE_UNSELECT
                                  : look == SeatLook::Selected ? ColorUtil::SEAT_CHANGE_SELECT
                                                               : ColorUtil::SEAT_CHANGE_POSSIBLE);
  }
}

void PopupSeatReserve::EnableYes(bool isEnabled) {
  m_yesButton->SetInteractable(isEnabled);
  const size_t look = isEnabled ? 1 : 0;
  if (look < m_yesButtonImgs.size()) {
    if (const Ref<Image> image = m_yesButton->GetComponent<Image>()) image->SetSprite(m_yesButtonImgs[look]);
  }
  if (m_yesText) m_yesText->SetColor(isEnabled ? m_yesActiveColor : m_yesDeactiveColor);
}

bool PopupSeatReserve::IsTakenOrReserved(int seat) const {
  if (seat >= 0 && seat < std::ssize(m_userList) && m_userList[seat]) return true;
  // Players without a reservation are stored with -1, which matches no real seat.
  return std::ranges::any_of(m_reserveSeat, [seat](const auto& entry) { return entry.second == seat; });
}

void PopupSeatReserve::UpdateUserList(std::vector<std::optional<BaseUser>> users) {
  m_userList = std::move(users);
  // SetEmptySeat writes entries for occupied seats only, so those of players who have left must go
  // first.
  m_reserveSeat.clear();
  SetEmptySeat();
  // Once the player has picked a seat the marker stays there; before that it shows their
  // reservation, or their own seat if they have none.
  if (m_selectIndex != -1) return;
  const bool seated = posIndex >= 0 && posIndex < std::ssize(m_userList) && m_userList[posIndex];
  const int reserved = seated ? m_userList[posIndex]->reservePos : -1;
  PlaceMarker(IsValid(reserved) ? reserved : posIndex, false);
}

void PopupSeatReserve::PlaceMarker(int seat, bool animate) {
  if (!IsValid(seat)) return;
  const Ref<RectTransform> at = m_seats[seat]->Rectangle();
  if (!at) return;
  const Vec2 target{at->AnchoredPosition().x, at->AnchoredPosition().y + DISTANCE};
  if (animate) {
    SlideTo(m_selected, target, kMarkerMove);
  } else {
    m_selected->SetAnchoredPosition(target);
  }
}

void PopupSeatReserve::SetEmptySeat() {
  // All seats are reset before any is marked. In a single pass, a reservation of seat 3 by the
  // player at seat 0 would be wiped when the loop reached seat 3.
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) Look(seat, SeatLook::Free);
  if (m_selectIndex != -1) Look(m_selectIndex, SeatLook::Selected);
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    const bool taken = seat < std::ssize(m_userList) && m_userList[seat];
    if (!taken) {
      m_msgText->SetText(Lang::GET_UI("POPUP_SEAT_RESERVATION_DESC_1"));
      continue;
    }
    Look(seat, SeatLook::Taken);
    const int reserved = m_userList[seat]->reservePos;
    if (reserved != -1) Look(reserved, SeatLook::Taken);
    m_reserveSeat[seat] = reserved;
  }
  Look(posIndex, SeatLook::Taken);
}

void PopupSeatReserve::UpdateUser(int startIndex, const BaseUser& user) {
  // Seats come from the server.
  if (!IsValid(startIndex)) return;
  m_userList.resize(m_seats.size());
  // The old reservation is released before the new one is drawn, so a player who reserves the same
  // seat again still leaves it taken.
  if (m_userList[startIndex] && IsValid(m_userList[startIndex]->reservePos)) {
    Look(m_userList[startIndex]->reservePos, SeatLook::Free);
  }
  m_userList[startIndex] = user;
  Look(startIndex, SeatLook::Taken);
  Look(user.reservePos, SeatLook::Taken);
  m_reserveSeat[startIndex] = user.reservePos;
  // Another player has just reserved the seat picked here, so it can no longer be confirmed.
  if (m_selectIndex != -1 && m_selectIndex == user.reservePos) EnableYes(false);
}

void PopupSeatReserve::UpdateUser(int startIndex, int endIndex) {
  if (!IsValid(startIndex) || !IsValid(endIndex)) return;
  m_userList.resize(m_seats.size());
  std::optional<BaseUser> moved = std::move(m_userList[startIndex]);
  // A move ends the reservation that the player held.
  if (moved) moved->reservePos = -1;
  m_userList[endIndex] = std::move(moved);
  // Moving from an optional leaves it holding a value, so without the reset the old seat would
  // still count as occupied.
  m_userList[startIndex].reset();
  Look(startIndex, SeatLook::Free);
  Look(endIndex, SeatLook::Taken);
  m_reserveSeat.erase(startIndex);
  m_reserveSeat[endIndex] = -1;
}

void PopupSeatReserve::OnClickSeat(int index) {
  if (!IsValid(index) || index == m_selectIndex) return;
  const bool unavailable = IsTakenOrReserved(index);
  EnableYes(!unavailable);
  // An unavailable seat can still be picked and gets the marker, but it keeps its taken look and
  // OK stays disabled.
  Look(index, unavailable ? SeatLook::Taken : SeatLook::Selected);
  // Redraws the previous choice by its present state, which may have changed since it was picked;
  // m_selectIndex must therefore be overwritten only afterwards.
  if (m_selectIndex != -1) Look(m_selectIndex, IsTakenOrReserved(m_selectIndex) ? SeatLook::Taken : SeatLook::Free);
  m_selectIndex = index;
  PlaceMarker(index, true);
}

void PopupSeatReserve::ActionOK() {
  if (m_selectIndex == -1) return;
  const bool seated = m_selectIndex < std::ssize(m_userList) && m_userList[m_selectIndex];
  if (seated && m_userList[m_selectIndex]->reservePos == -1) return;
  const int chosen = m_selectIndex;
  // Cleared before the callback, so a second OK does nothing until another seat is picked, and an
  // update made from within the callback sees no choice.
  m_selectIndex = -1;
  OkFunc(Parameters{chosen});
}

void PopupSeatReserve::OnClose() { Start(Close()); }

Routine PopupSeatReserve::Close() {
  // The popup is removed only after its closing animation has run.
  co_await PlayClose(m_animator);
  ClosePopup();
}

}  // namespace quellin
