/*
 * Lays out the fee part of a registration question for one tournament. SetTournamentRegister takes
 * a case by the kind of fee, hides what that case does not use, and fills in the icons and amounts
 * that remain. Ticket pictures come from the ticket atlas by type, coin pictures from the coin
 * manager by house.
 */
#include "tournament/popup_tournament_register.h"

#include "core/scene/game_util.h"
#include "core/text/string_utility.h"
#include "data/assets/resource_table.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "net/models/tournament_data.h"
#include "net/models/tournament_ticket_data.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

using Fee = TournamentData::TOURNAMENT_FEE;

std::shared_ptr<Sprite> TicketSprite(int ticketType) {
  return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
      ResourceType::Atlas_Ticket, PopupTournamentRegister::TicketSpriteName(ticketType));
}

}  // namespace

REGISTER_COMPONENT(PopupTournamentRegister);

void PopupTournamentRegister::Describe(Fields& fields) {
  PopupMsgBase::Describe(fields);
  OPTIONAL_FIELDS(m_fee, m_feeIcon, m_coinIcon, m_miniTicketIcon, m_miniTicketCount, m_ticketGroup, m_miniTicketGroup,
                  m_feeGroup);
}

// Types up to the limit name their own picture: 1000 gives 1000, while 1001 falls back to 4.
std::string PopupTournamentRegister::TicketSpriteName(int ticketType) {
  return FormatText(TournamentTicketData::TICKET_FORMAT,
                    ticketType > kLastTicketPicture ? kSharedTicketPicture : ticketType);
}

void PopupTournamentRegister::SetMsgText(std::string_view text) {
  if (m_msgText) m_msgText->SetText(StringUtility::AddQuotationMarks(text));
}

void PopupTournamentRegister::SetTournamentRegister(const TournamentData& data) {
  const auto setIcon = [](const Ref<Image>& image, std::shared_ptr<Sprite> sprite, bool nativeSize) {
    // The image fields are optional, so a layout may lack this one.
    if (!image) return;
    image->SetSprite(std::move(sprite));
    if (nativeSize) image->SetNativeSize();
  };
  // The cases switch parts off and never on again, so the groups have to be active before the
  // call.
  switch (data.Fee()) {
    case Fee::FREE:
      GameUtil::SafeActive(m_feeGroup, false);
      GameUtil::SafeActive(m_ticketGroup, false);
      return GameUtil::SafeActive(m_miniTicketGroup, false);
    case Fee::TICKET:
      GameUtil::SafeActive(m_coinIcon, false);
      GameUtil::SafeActive(m_miniTicketGroup, false);
      setIcon(m_feeIcon, TicketSprite(data.ticketType), true);
      // The fee text counts tickets in this case, but coins in the two below.
      return GameUtil::SafeText(m_fee, Format("N0", static_cast<int>(data.ticketCost)));
    case Fee::COIN:
      GameUtil::SafeActive(m_ticketGroup, false);
      GameUtil::SafeActive(m_miniTicketGroup, false);
      setIcon(m_coinIcon, ClientCoinManager::Instance()->GetCoinSprite(data.houseSeq), false);
      return GameUtil::SafeText(m_fee, Format("N0", data.joinCost));
    // The coins take the main fee text and the tickets the mini counter: a cost of 500 coins and 2
    // tickets puts 500 in m_fee and 2 in m_miniTicketCount.
    case Fee::BOTH:
      GameUtil::SafeActive(m_ticketGroup, false);
      setIcon(m_coinIcon, ClientCoinManager::Instance()->GetCoinSprite(data.houseSeq), false);
      setIcon(m_miniTicketIcon, TicketSprite(data.ticketType), false);
      GameUtil::SafeText(m_miniTicketCount, Format("N0", static_cast<int>(data.ticketCost)));
      GameUtil::SafeText(m_fee, Format("N0", data.joinCost));
      if (m_feeIcon) m_feeIcon->SetNativeSize();
      return;
    // A fee of another kind leaves the popup as it was laid out.
    default:
      return;
  }
}

}  // namespace quellin
