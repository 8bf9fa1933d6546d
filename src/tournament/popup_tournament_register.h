#pragma once

#include "ui/popups/popup_msg.h"

namespace quellin {

class Image;
class TournamentData;

// The question before a registration, with the entry fee: nothing, tickets, coins, or coins and tickets.
class PopupTournamentRegister final : public PopupMsgBase {
 public:
  // Ticket types above this show the picture of ticket 4.
  static constexpr int kLastTicketPicture = 1000, kSharedTicketPicture = 4;

  void Describe(Fields& fields) override;

  void SetTournamentRegister(const TournamentData& data);
  // Always quoted, whatever the row or the template says.
  void SetMsgText(std::string_view text) override;

  static std::string TicketSpriteName(int ticketType);

 private:
  Ref<Text> m_fee, m_miniTicketCount;
  Ref<Image> m_feeIcon, m_coinIcon, m_miniTicketIcon;
  Ref<SceneObject> m_ticketGroup, m_miniTicketGroup, m_feeGroup;
};

}  // namespace quellin
