/*
 * Fills one card from a tournament and keeps a copy, so that a click can open it and the start
 * time can be written anew later. Init may run again on the same card. While the card is enabled,
 * the clock manager can call UpdateTimeText through UpdateGMTTimer.
 */
#include "lobby/menu/special_tournament_notice.h"

#include "core/time/switching_date_time_manager.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "lobby/lobby_screens.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

REGISTER_COMPONENT(SpecialTournamentNotice);

void SpecialTournamentNotice::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_startDate, m_prizeValue, m_overPrizeText, titleText, m_coinIcon, m_tournamentTicket, m_bannerGTD,
                  m_bannerBG, m_specialBanner, m_royalBanner, m_overprize);
  fields.Action("OnClickBanner", &SpecialTournamentNotice::OnClickBanner);
}

void SpecialTournamentNotice::Init(const TournamentData& data) {
  Object()->SetActive(true);
  titleText->SetText(data.name);
  m_noticeData = data;
  m_starttime = data.startTime;
  // Reads m_starttime, so it has to follow the assignment above.
  UpdateTimeText();
  m_coinIcon->SetSprite(data.GetTournamentMainPrizeIcon());
  m_prizeValue->SetText(ClientCoinManager::ConvertCoinToString(data.GetActualPrizePool(PrizeType::Point)));
  // Any type but Royal gets the special pictures.
  const OpenTournamentBanner& look =
      data.Type() == TournamentData::TOURNAMENT_TYPE::Royal ? m_royalBanner : m_specialBanner;
  m_bannerBG->SetSprite(look.Background());
  m_bannerGTD->SetSprite(look.GTD());
  m_tournamentTicket->SetSprite(look.Ticket());
  m_overprize->SetActive(data.HasTag(TournamentData::TAGS::Overprize));
  // The cast drops the fraction: 0.255 shows as 25%.
  const int share = static_cast<int>((data.Overprize() * 100).ToDouble());
  m_overPrizeText->SetText(fmt::format("{} {}%", Lang::GET_UI("SIDE_TOURNAMENT_TITLE_GUARANTEE"), share));
  Subscribe();
}

void SpecialTournamentNotice::UpdateTimeText() {
  // Without a clock manager the text stays as it was.
  if (const auto clock = SwitchingDateTimeManager::Instance()) {
    m_startDate->SetText(clock->ConvertTimeToString(m_starttime, "yyyy MM-dd HH:mm"));
  }
}

void SpecialTournamentNotice::OnClickBanner() {
  PushLobbyScreen(GAME_UI_MODE::UI_Tournament, {m_noticeData.GetMainPrizeSeq(), m_noticeData});
}

void SpecialTournamentNotice::Subscribe() {
  if (const auto clock = SwitchingDateTimeManager::Instance()) {
    // Removed before it is added, since both Init and OnEnable come here; the card is thus
    // registered once.
    clock->UpdateGMTTimer.Remove(this, &SpecialTournamentNotice::UpdateTimeText);
    clock->UpdateGMTTimer.Add(this, &SpecialTournamentNotice::UpdateTimeText);
  }
}

void SpecialTournamentNotice::OnEnable() { Subscribe(); }

void SpecialTournamentNotice::OnDisable() {
  // The manager may already be gone when the scene is torn down.
  if (const auto clock = SwitchingDateTimeManager::Instance()) {
    clock->UpdateGMTTimer.Remove(this, &SpecialTournamentNotice::UpdateTimeText);
  }
}

}  // namespace quellin
