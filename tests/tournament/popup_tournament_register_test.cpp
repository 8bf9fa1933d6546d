/*
 * Opens the registration popup with different prices and checks which parts of the fee are shown,
 * then how its message is quoted. ShowFor builds the tournament data and steps once before the
 * parts are read, and CloseIt lets one popup fade out before the next opens, so that a lookup by
 * path does not meet the old one.
 */
#include "tournament/popup_tournament_register.h"

#include "data/lang.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "net/models/tournament_data.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class PopupTournamentRegisterTest : public UiTest {
 protected:
  PopupTournamentRegisterTest() { Await(Lang::INITAsync(true)); }

  // The ticket cost is held in eight bits, so a count above 255 would wrap in the cast.
  Ref<PopupTournamentRegister> ShowFor(int64_t coins, int tickets, int ticketType = 2) {
    TournamentData data;
    data.houseSeq = 3;
    data.joinCost = Decimal(coins);
    data.ticketCost = static_cast<uint8_t>(tickets);
    data.ticketType = ticketType;
    const auto popup = Popups()->ShowPopup<PopupTournamentRegister>(POPUP_TYPE::TournamentJoin);
    popup->SetTournamentRegister(data);
    Step();
    return popup;
  }
  void CloseIt() {
    Popups()->ClosePopup();
    RunFor(0.5s);  // it fades out
  }
  bool Shows(std::string_view path) { return IsShown(std::string(path)); }
  std::string SpriteOf(std::string_view path) {
    const auto& sprite = Get<Image>(std::string(path))->GetSprite();
    return sprite ? sprite->name : "";
  }
};

TEST_F(PopupTournamentRegisterTest, TheFeeShowsCoinsTicketsBothOrNothing) {
  ShowFor(1500, 2);
  EXPECT_EQ(TextOf("Fee/Amount"), "1,500");
  EXPECT_EQ(TextOf("MiniTicket/Count"), "2");
  EXPECT_TRUE(Shows("Fee/Coin") && Shows("MiniTicket/Icon"));
  EXPECT_FALSE(Shows("Fee/Ticket/Icon"));
  EXPECT_EQ(SpriteOf("MiniTicket/Icon"), "Ticket-Tournament-2");
  Screenshot("coins_and_tickets");
  CloseIt();

  // Without coins the ticket count takes over the main amount and the small ticket is hidden. Type
  // 1005 shows picture 4, so the picture's number is not always the type itself.
  ShowFor(0, 3, 1005);
  EXPECT_EQ(TextOf("Fee/Amount"), "3");
  EXPECT_FALSE(Shows("Fee/Coin") || Shows("MiniTicket/Icon"));
  EXPECT_EQ(SpriteOf("Ticket/Icon"), "Ticket-Tournament-4");
  CloseIt();

  ShowFor(200, 0);
  EXPECT_EQ(TextOf("Fee/Amount"), "200");
  EXPECT_FALSE(Shows("Fee/Ticket/Icon") || Shows("MiniTicket/Icon"));
  CloseIt();

  ShowFor(0, 0);
  EXPECT_FALSE(Shows("Fee/Amount"));
}

TEST_F(PopupTournamentRegisterTest, TheMessageIsQuotedLineByLine) {
  const auto popup = ShowFor(0, 0);
  // Each line with text gets its own pair of quotes; the blank line between them stays blank.
  popup->SetMsgText("Register?\n\nIt starts soon.");
  EXPECT_EQ(popup->MsgText(), "\"Register?\"\n\n\"It starts soon.\"");
}

}  // namespace
}  // namespace quellin
