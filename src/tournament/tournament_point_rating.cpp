/*
 * Holds the player's season and week points and shows queued results one at a time. A result from
 * the bus joins the queue, a waiting task shows the first one when the lobby is free, and closing
 * the popup takes over its totals, removes it and checks for the next. The front of the queue is
 * therefore the result being waited for or shown, and must stay in place until OnResultClosed.
 */
#include "tournament/tournament_point_rating.h"

#include "core/debug.h"
#include "engine/scene/scene.h"
#include "net/nats/nats_executer.h"
#include "profile/player_host.h"
#include "tournament/popup_tournament_result.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

bool IsPlaying() {
  const IPlayerHost::Whereabouts place = PlayerWhereabouts();
  return place.isSlotScene || place.isTableGameScene;
}

bool IsShowTournamentResult() {
  return PlayerWhereabouts().isMainMenuActive && !PopupManager::Instance()->IsPopupVisible();
}

}  // namespace

void TournamentPointRating::SetRating(int season, int week) {
  SetTournamentPoint(season, week);
  // They were the results of whoever was signed in before.
  CancelTournamentResultPopup();
  // Cleared after the wait is cancelled, because the waiting task reads the front of the queue
  // when it wakes.
  m_tournamentPointQueue.clear();

  auto& results = IPlayerHost::Current()->GetNatsExecuter()->RecvTournamentAction;
  // Without this, a second sign-in would add the handler again and queue each result twice.
  results.Clear();
  results.Add(this, &TournamentPointRating::Receive_TournamentResult);
  Scenes::Loaded().AddOnce(this, &TournamentPointRating::CancelTournamentResultPopup);
}

void TournamentPointRating::SetTournamentPoint(int season, int week) {
  m_mySeasonTP = season;
  m_myWeekTP = week;
}

void TournamentPointRating::Receive_TournamentResult(const NatsRecords::TournamentPointInfo& info) {
  m_tournamentPointQueue.push_back(info);
  Debug::Log("[TP_LOG] Enqueue Popup");
  // Elsewhere the result just stays queued until a later check.
  if (!IsPlaying() && PlayerWhereabouts().isMainMenuActive) CheckTournamentResult();
}

void TournamentPointRating::CheckTournamentResult() {
  // The wait is over as soon as the popup is up, so the popup has to be tested as well.
  const bool isBusy = !m_wait.IsDone() || m_popup;
  Debug::Log("[TP_LOG] Check Popup : {} : {}", isBusy, m_tournamentPointQueue.empty());
  if (!isBusy && !m_tournamentPointQueue.empty()) ShowChangeTournamentPoint();
}

Task<> TournamentPointRating::ShowTournamentResultPopup() {
  Debug::Log("[TP_LOG] Wait Popup");
  co_await NextFrame();
  co_await Until([] { return IsPlaying() || IsShowTournamentResult(); });
  // Play began before the lobby was free. The result stays first in the queue for a later check.
  if (IsPlaying()) co_return;

  Debug::Log("[TP_LOG] Show Popup");
  // One handler serves the three callbacks, so whichever runs, the result is counted.
  const PopupButtonDelegate closed{this, &TournamentPointRating::OnResultClosed};
  const auto popup = PopupManager::Instance()->ShowPopup<PopupTournamentResult>(POPUP_TYPE::PopupTournamentResult,
                                                                                closed, closed, closed);
  m_popup = popup;
  if (!popup) co_return;
  popup->isNotAvailableBackKey = true;  // it runs no callback, so the result would come again
  popup->UpdateTournamentResult(m_tournamentPointQueue.front());
}

void TournamentPointRating::CancelTournamentResultPopup() {
  if (m_wait.IsDone()) return;
  Debug::Log("[TP_LOG] Cancel Popup");
  m_wait.Cancel();
}

void TournamentPointRating::OnResultClosed() {
  // Released first, or the check at the end would still find the popup busy.
  m_popup = {};
  if (m_tournamentPointQueue.empty()) return;
  // The totals that the popup rolled in: the result's are from before its points.
  const NatsRecords::TournamentPointInfo& shown = m_tournamentPointQueue.front();
  SetTournamentPoint(PopupTournamentResult::NewTotal(shown.seasonPoint, shown.addTp),
                     PopupTournamentResult::NewTotal(shown.weekPoint, shown.addTp));
  // Comes after the totals are taken, since the reference above points into this element.
  m_tournamentPointQueue.pop_front();
  CheckTournamentResult();
}

}  // namespace quellin
