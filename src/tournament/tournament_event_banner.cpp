/*
 * Names the kind of tournament on each banner page and turns a click into a lobby screen. A click
 * on a page of a tournament that is not free passes its main prize number and its data to the
 * tournament screen; other clicks go to the scheduler.
 */
#include "tournament/tournament_event_banner.h"

#include "engine/base/enum.h"
#include "engine/text/text.h"
#include "lobby/lobby_screens.h"

namespace quellin {

REGISTER_COMPONENT(TournamentBanerItem);
REGISTER_COMPONENT(TournamentEventBanner);

void TournamentBanerItem::Describe(Fields& fields) {
  ScrollBannerItem::Describe(fields);
  REQUIRED_FIELDS(eventType);
}

void TournamentBanerItem::InitBannerItem(int centerPageIndex, int Max, const TournamentBannerEventData& data) {
  ScrollBannerItem::InitBannerItem(centerPageIndex, Max, data);
  eventType->SetText(EnumName(data.m_data.GetTournamentType()));
}

void TournamentBanerItem::UpdateBanner() { eventType->SetText(EnumName(m_currentData.m_data.GetTournamentType())); }

void TournamentEventBanner::OnClickBanner(int index) {
  // The range is checked first, since the type is read from the list at this index.
  if (index < 0 || index >= std::ssize(m_dataList) ||
      m_dataList[index].m_data.GetTournamentType() == TournamentData::TOURNAMENT_TYPE::Free) {
    PushLobbyScreen(GAME_UI_MODE::UI_TournamentScheduler);
    return;
  }
  const TournamentData& tournament = m_dataList[index].m_data;
  PushLobbyScreen(GAME_UI_MODE::UI_Tournament, {tournament.GetMainPrizeSeq(), tournament});
}

}  // namespace quellin
