/*
 * Runs the lobby badge that counts down to the close of a joined tournament's entry. Setting a
 * tournament through data() starts a routine that calls Step once a second, and setting none ends
 * it. Step stays quiet until the last half hour, then shows the badge and updates the time, until
 * the entry closes or the player is on another screen.
 */
#include "tournament/tournament_regist_guid.h"

#include "app/game_master.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

constexpr int kDefaultHouse = 101;  // whose joined tournaments are looked up next

}  // namespace

REGISTER_COMPONENT(TournamentRegistGuid);

void TournamentRegistGuid::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_tournamentName, m_remainingTime, m_background, m_content);
  fields.Action("OnClickTournament", &TournamentRegistGuid::OnClickTournament);
  fields.Action("OnClickCloseCheckPopup", &TournamentRegistGuid::OnClickCloseCheckPopup);
}

void TournamentRegistGuid::OnCreate() {
  m_background->Clicked.Clear();
  m_background->Clicked.Add(this, &TournamentRegistGuid::OnClickCloseCheckPopup);
  m_content->SetActive(false);
}

void TournamentRegistGuid::UpdateRegistTournament(const TournamentData& tournament, bool) {
  m_tournamentName->SetText(tournament.NormalizationRound());
  data(tournament);
}

void TournamentRegistGuid::data(std::optional<TournamentData> tournament) {
  m_data = std::move(tournament);
  // Setting a tournament again restarts the countdown, so there is one routine at a time.
  m_data ? StartTime() : EndTime();
}

void TournamentRegistGuid::StartTime() { Restart(m_countDown, CountDown()); }

void TournamentRegistGuid::EndTime() {
  OnClickCloseCheckPopup();
  m_content->SetActive(false);
  m_countDown.Stop();
}

Routine TournamentRegistGuid::CountDown() {
  // StartTime can be called from outside before a tournament is set, and Step reads it unchecked.
  if (!m_data) co_return;
  while (Step()) co_await RealDelay(1s);
}

bool TournamentRegistGuid::Step() {
  const DateTime now = DateTime::UtcNow();
  // Too early to show, but the routine goes on polling: with entry closing at 12:00, the badge
  // appears just after 11:30.
  if (m_data->enterTime >= now.AddMinutes(kShownMinutes)) return true;
  m_content->SetActive(true);
  const Ref<GameUIManager> screens = GameUIManager::Instance();
  // Ends the whole countdown, not just this step; a new StartTime is needed to bring the badge
  // back.
  if (!screens->IsLastGameUISequence() && !screens->IsHaveGameSequence(GAME_UI_MODE::UI_StreetCanvas)) {
    EndTime();
    return false;
  }
  m_leftTime = m_targetTime - now;
  const TimeSpan shown = m_leftTime > TimeSpan() ? m_leftTime : TimeSpan();
  // Minutes are the whole span cut to an integer, so 29 minutes and 5 seconds read 29:05. A span
  // below zero has been raised to 00:00.
  m_remainingTime->SetText(fmt::format("{:02}:{:02}", static_cast<int>(shown.TotalMinutes()), shown.Seconds()));
  if (m_leftTime > TimeSpan()) return true;
  // The target has passed but the entry closes later than it, so the later time becomes the target
  // and the count goes on.
  if (m_data->enterTime > m_targetTime) {
    m_targetTime = m_data->enterTime;
    return true;
  }
  // This empties m_data and stops the countdown from within its own step, so nothing below may
  // read the tournament.
  data(std::nullopt);
  GameMaster::Instance()->CheckOpenTournament(kDefaultHouse);
  return false;
}

void TournamentRegistGuid::OnClickTournament() {
  m_background->Object()->SetActive(true);
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::TournamentCheck, {this, &TournamentRegistGuid::MoveTournamentList},
                                      {this, &TournamentRegistGuid::OnClickCloseCheckPopup});
}

void TournamentRegistGuid::OnClickCloseCheckPopup() { m_background->Object()->SetActive(false); }

void TournamentRegistGuid::MoveTournamentList() {
  // The countdown may have dropped the tournament while the question was still open.
  if (!m_data) return;
  GameMaster::Instance()->masterCanvas()->mainMenu->ShowTournamentPanel({m_data->GetMainPrizeSeq(), m_data->seq});
}

}  // namespace quellin
