/*
 * Drives two popups through the calls a table makes and reads back what they show. The reservation
 * tests share a fixture that opens the popup over five seats, records what its OK hands back, and
 * compares the look of a seat after clicks and server updates. The notice tests step frame by
 * frame and check exact alpha values, so they depend on 60 frames a second.
 */
#include "data/lang.h"
#include "engine/render/canvas.h"
#include "engine/text/text.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/common/popups/popup_seat_reserve.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using Look = PopupSeatReserve::SeatLook;

// A reservePos of -1, the default, stands for a player who has reserved no seat.
BaseUser Seated(int reservePos = -1) {
  BaseUser user;
  user.userInfo = UserInfo{.nickname = "x"};
  user.reservePos = reservePos;
  return user;
}

// The player sits at seat 0; another at seat 2 has reserved seat 3.
class SeatReserveTest : public UiTest {
 protected:
  SeatReserveTest() {
    // The fallback -9 is neither a seat nor the -1 of no selection, so an OK that passes no int
    // shows up in the list.
    popup = Popups()->ShowPopup<PopupSeatReserve>(
        POPUP_TYPE::SeatReserve,
        {this, [this](const Parameters& chosen) { reserved.push_back(ParameterAt<int>(chosen).value_or(-9)); }});
    popup->posIndex = 0;
    // The place in the list is the seat number and nullopt an empty seat, which leaves 1 and 4
    // free.
    popup->UpdateUserList({Seated(), std::nullopt, Seated(3), std::nullopt, std::nullopt});
  }

  std::vector<Look> Looks() const {
    std::vector<Look> looks;
    for (int seat = 0; seat < 5; ++seat) looks.push_back(popup->LookOf(seat));
    return looks;
  }

  Ref<PopupSeatReserve> popup;
  std::vector<int> reserved;
};

TEST_F(SeatReserveTest, OnlyAFreeSeatCanBeChosenAndTheOkGivesIt) {
  EXPECT_EQ(Looks(), (std::vector{Look::Taken, Look::Free, Look::Taken, Look::Taken, Look::Free}));
  EXPECT_EQ(popup->Message(), Lang::GET_UI("POPUP_SEAT_RESERVATION_DESC_1"));
  EXPECT_FALSE(popup->IsYesEnabled());

  popup->OnClickSeat(3);
  EXPECT_FALSE(popup->IsYesEnabled()) << "reserved by another";
  EXPECT_EQ(popup->LookOf(3), Look::Taken);
  popup->OnClickSeat(1);
  EXPECT_TRUE(popup->IsYesEnabled());
  EXPECT_EQ(popup->LookOf(1), Look::Selected);
  EXPECT_EQ(popup->LookOf(3), Look::Taken) << "the seat left keeps its own look";

  popup->ActionOK();
  EXPECT_EQ(reserved, std::vector{1});
  EXPECT_EQ(popup->SelectedIndex(), -1);
}

TEST_F(SeatReserveTest, AReservationOrAMoveFromTheServerRedrawsTheSeats) {
  popup->OnClickSeat(4);
  // The whole user at seat 2 is replaced, so the reservation moves from 3 to 4, the seat selected
  // above.
  popup->UpdateUser(2, Seated(4));  // RESERVEPOS
  EXPECT_EQ(popup->LookOf(3), Look::Free) << "the old reservation is given up";
  EXPECT_EQ(popup->LookOf(4), Look::Taken);
  EXPECT_FALSE(popup->IsYesEnabled()) << "the seat chosen has just been reserved";

  popup->UpdateUser(2, 4);  // CHANGEPOS: the reservation came true
  EXPECT_EQ(popup->LookOf(2), Look::Free);
  EXPECT_EQ(popup->LookOf(4), Look::Taken);
  // Seat 7 would reserve seat 1 if it were let in, so the look of seat 1 tells whether it was.
  popup->UpdateUser(7, Seated(1));
  popup->UpdateUser(-1, 9);
  EXPECT_EQ(popup->LookOf(1), Look::Free) << "seats from outside the table are ignored";
}

class CleanUpNoticeTest : public UiTest {};

// The notice fades from the frame its close is asked in, and is gone a quarter of a second of fading later.
TEST_F(CleanUpNoticeTest, AClosedNoticeFadesAtOnceAndGoesAfterAQuarterOfASecond) {
  const Ref<PopupCleaningRoom> notice = PopupCleaningRoom::CreateInstance();
  ASSERT_TRUE(notice);
  notice->Show();
  Step();
  const Ref<CanvasGroup> cover = notice->Object()->Find("CleaningRoom/Background")->GetComponent<CanvasGroup>();
  notice->Close();
  // A quarter of a second is 15 frames: Close takes the first fifteenth and the next 14 steps
  // reach 0. IsClose turns true one frame after that.
  EXPECT_NEAR(cover->Alpha(), 1 - 1 / 15.f, 1e-4f);
  Step(14);
  EXPECT_EQ(cover->Alpha(), 0);
  EXPECT_FALSE(notice->IsClose());
  Step();
  EXPECT_TRUE(notice->IsClose());
}

// The line fades out over half a second from the frame it is shown in, back in over the next half, and so on.
TEST_F(CleanUpNoticeTest, TheLineBlinksOutAndBackEachSecond) {
  const Ref<PopupCleaningRoom> notice = PopupCleaningRoom::CreateInstance();
  ASSERT_TRUE(notice);
  const Ref<Text> line = notice->Object()->Find("CleaningRoom/Background/Line")->GetComponent<Text>();
  notice->Show();
  // Half a second is 30 frames, so each frame moves alpha by 2/60. Frame 10 gives 1 - 20/60, frame
  // 35 is 5 frames into the return at 10/60, and frame 65 is 5 into the next fade.
  EXPECT_NEAR(line->Alpha(), 1 - 2 / 60.f, 1e-4f) << "the first frame already fades";
  Step(9);
  EXPECT_NEAR(line->Alpha(), 1 - 20 / 60.f, 1e-4f);
  Step(25);
  EXPECT_NEAR(line->Alpha(), 10 / 60.f, 1e-4f) << "coming back";
  Step(30);
  EXPECT_NEAR(line->Alpha(), 1 - 10 / 60.f, 1e-4f) << "going again";
  notice->Close();
}

}  // namespace
}  // namespace quellin
