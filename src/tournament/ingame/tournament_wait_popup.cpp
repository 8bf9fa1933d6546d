/*
 * Fills the popup shown while a player waits for a tournament, and runs its countdown. Init puts
 * the tournament in m_data, writes the texts and sets isInit, without which OnLateUpdate and
 * Deactive do nothing. OnLateUpdate then measures the deadline named by m_timeState against UTC
 * and hands the seconds to SetCurrentTime. The prize pool and the enrollment hold placeholders
 * until UpdateEnroll is called. Init and Deactive also tell the side panel when the wait begins
 * and ends.
 */
#include "tournament/ingame/tournament_wait_popup.h"

#include "core/debug.h"
#include "core/time/time_manager.h"
#include "data/csv/script.h"
#include "data/csv/tournament_scripts.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

REGISTER_COMPONENT(TournamentWaitPopup);

void TournamentWaitPopup::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_tournamentType, m_tournamentRound, m_prizePool, m_startChips, m_startBlind, m_enrollment,
                  m_gameStartTime, m_prizeCoinIcon, m_joinCostTicket, m_joinCostTicketIcon, m_joinCostPoint,
                  m_joinCostPointIcon, m_timeText, m_timeDescText);
}

void TournamentWaitPopup::Init(const TournamentData& data) {
  Object()->SetActive(true);
  // SetBuyinIcon and UpdateEnroll read m_data, so it is set before the rest is filled in.
  m_data = data;
  // A sit-and-go starts when it is full, so only the end of its entry is known.
  SetTimeState(data.IsSitAndGo() ? LEFT_TIME_STATE::atEnterTime : LEFT_TIME_STATE::atStartTime);
  const DateTime until = m_timeState == LEFT_TIME_STATE::atEnterTime ? data.enterTime : data.startTime;
  SetCurrentTime((until - DateTime::UtcNow()).TotalSeconds());
  m_tournamentType->SetText(data.name);
  m_tournamentRound->SetText(data.NormalizationRound());
  m_prizePool->SetText("-");
  m_startChips->SetText(Format("N0", data.buyin));
  m_enrollment->SetText(Lang::GET_UI("TOURNAMENT_BLINDLEVEL_READY"));
  const TournamentBlindScript* blinds = GetScript<TournamentBlindScript>();
  // The opening blinds are those of level 1; "-" stands in when the script or the row is not
  // there.
  if (const TournamentBlindScriptData* first = blinds ? blinds->GET(data.blindType, 1) : nullptr) {
    m_startBlind->SetText(FormatText("{0} / {1} / {2}", ClientCoinManager::ConvertCoinToString(first->sb),
                                     ClientCoinManager::ConvertCoinToString(first->bb),
                                     ClientCoinManager::ConvertCoinToString(first->ante)));
  } else {
    m_startBlind->SetText("-");
  }
  const bool free = data.Fee() == TournamentData::TOURNAMENT_FEE::FREE;
  // This text also carries the label of a free tournament, so it shows there even at a ticket cost
  // of 0.
  m_joinCostTicket->Object()->SetActive(data.ticketCost != 0 || free);
  m_joinCostTicket->SetText(free ? Lang::GET_UI("UI_TOURNAMENT_TICKET_BUYIN_FREE")
                                 : Format("N0", static_cast<int>(data.ticketCost)));
  m_joinCostPoint->Object()->SetActive(data.joinCost > 0);
  m_joinCostPoint->SetText(Format("n0", data.joinCost));
  // Local time is for display; the countdown compares the unconverted time with UtcNow.
  const DateTime start = data.startTime.ToLocalTime();
  m_gameStartTime->SetText(fmt::format("{:02}:{:02}", start.Hour(), start.Minute()));
  SetBuyinIcon();
  m_prizeCoinIcon->SetSprite(data.GetTournamentMainPrizeIcon());
  isInit = true;
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->WaitingTournament(true);
}

// Both icons are hidden first, since the popup can be filled again for another tournament. The two
// costs are independent, so both icons may show. Without a profile an icon appears with the sprite
// it already had.
void TournamentWaitPopup::SetBuyinIcon() {
  m_joinCostPointIcon->Object()->SetActive(false);
  m_joinCostTicketIcon->Object()->SetActive(false);
  if (!m_data) return;
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  if (m_data->joinCost > 0) {
    m_joinCostPointIcon->Object()->SetActive(true);
    if (profile) m_joinCostPointIcon->SetSprite(profile->GetWalletCoinIcon(m_data->houseSeq, false));
  }
  if (m_data->ticketCost != 0) {
    m_joinCostTicketIcon->Object()->SetActive(true);
    if (profile) m_joinCostTicketIcon->SetSprite(profile->GetTicketIcon(m_data->ticketType));
  }
}

// Changes the description and the deadline that OnLateUpdate follows; the time itself is left to
// the next SetCurrentTime.
void TournamentWaitPopup::SetTimeState(LEFT_TIME_STATE state) {
  m_timeDescText->SetText(Lang::GET_UI(state == LEFT_TIME_STATE::atEnterTime ? "TOURNAMENT_WAIT_POPUP_ENTERTIME"
                                                                             : "TOURNAMENT_INGAME_INFO_STARTTIME"));
  m_timeState = state;
}

void TournamentWaitPopup::SetCurrentTime(double seconds) {
  m_currentTime = seconds;
  const TimeSpan left = TimeSpan::FromSeconds(seconds);
  // This runs every frame of the countdown, but 75.9 and 75.2 both come to 1 minute 15, so the
  // text is written once for that second.
  if (left.Hours() == m_leftTime.Hours() && left.Minutes() == m_leftTime.Minutes() &&
      left.Seconds() == m_leftTime.Seconds()) {
    return;
  }
  // A deadline that has passed reads as zero, not as a negative time.
  m_leftTime = seconds > 0 ? left : TimeSpan();
  m_timeText->SetText(TimeManager::GetTimeStr(m_leftTime));
}

// Leaves m_leftTime alone, so the next SetCurrentTime that sees a new second writes over this
// text.
void TournamentWaitPopup::UpdateTimer(TimeSpan time) { m_timeText->SetText(TimeManager::GetTimeStr(time)); }

// Both arguments are ignored. The description changes, while m_timeState and the deadline it names
// do not.
void TournamentWaitPopup::ActiveTimeGroup(bool, double) {
  m_timeDescText->SetText(Lang::GET_UI("TOURNAMENT_INFO_UI_LEVELUP"));
}

// To the start, then to the end of entry; it never counts back.
void TournamentWaitPopup::OnLateUpdate() {
  if (!m_data || !isInit) return;
  const DateTime now = DateTime::UtcNow();
  if (m_timeState == LEFT_TIME_STATE::atStartTime) {
    if (m_data->startTime > now) {
      SetCurrentTime((m_data->startTime - now).TotalSeconds());
    } else {
      // Writes no time in this frame; the next one counts toward enterTime. Once that has passed
      // too, the last text stays.
      SetTimeState(LEFT_TIME_STATE::atEnterTime);
    }
  } else if (m_data->enterTime > now) {
    SetCurrentTime((m_data->enterTime - now).TotalSeconds());
  }
}

void TournamentWaitPopup::UpdateEnroll(int gameCount, int joinCount) {
  // Before Init there is no tournament to take the pool and the player limit from.
  if (!m_data) return;
  if (!m_prizePool || !m_enrollment) {
    Debug::LogError(
        "TournamentWaitPopup | UpdateEnroll | m_prizePool is Null = {} , m_enrollment is Null = {} | Cause : User "
        "Forced App Down?",
        !m_prizePool ? "True" : "False", !m_enrollment ? "True" : "False");
    return;
  }
  // Worked out again at each call from m_data, which the counts passed in do not change.
  m_prizePool->SetText(ClientCoinManager::ConvertCoinToString(m_data->GetActualPrizePool(PrizeType::Point)));
  m_enrollment->SetText(FormatText(Lang::GET_UI(Lang::AgreeKey("TOURNAMENT_INFO_UI_MAX", joinCount)), gameCount,
                                   joinCount, m_data->maxPlayer));
}

void TournamentWaitPopup::Deactive() {
  // TournamentIngameUI::OnCreate can reach this before Init has run. The check keeps the side
  // panel from being told of an end without a beginning, or of the same end twice.
  if (!isInit) return;
  Object()->SetActive(false);
  isInit = false;
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->WaitingTournament(false);
}

std::string TournamentWaitPopup::EnrollmentText() const { return m_enrollment->GetText(); }

}  // namespace quellin
