/*
 * Keeps a tournament's overlay in step with the clock and with the player counts it is handed.
 * Init resets the shown state and builds the blind clock; while the level display is active,
 * OnLateUpdate then measures the joined tournament's times against UTC and passes seconds to
 * SetGamingTime and SetReentryTime, which turn them into texts and level changes.
 * RefreshTournamentData brings counts and the average, and the first average starts the routine
 * that swaps the two boxes. That routine and the entry countdown share isSequencePause, so
 * SetReentryTime has to keep it current.
 */
#include "tournament/ingame/tournament_ingame_ui.h"

#include <cmath>

#include "app/game_data.h"
#include "core/debug.h"
#include "core/text/color_util.h"
#include "data/csv/script.h"
#include "data/csv/tournament_scripts.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "net/http/routes/tournament.h"
#include "net/models/tournament_data.h"
#include "tournament/ingame/side_tournament_detail_info.h"
#include "tournament/ingame/tournament_wait_popup.h"
#include "tournament/tournament_regist_guid.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

namespace {

constexpr float kBlinkScale = 1.3f;
constexpr Seconds kBlinkOut = 0.4s, kBlinkBack = 0.2s, kNoticeSlide = 0.7s;
// Where the box was: the notice takes its place.
constexpr Vec2 kNoticePlace{0, 0};

// Minutes and seconds; whole hours are not written.
std::string MinutesAndSeconds(double seconds) {
  // Minutes wrap at the hour: 3725 s gives 62 % 60 and 5, so "02:05". A negative time reads as
  // "00:00".
  const auto whole = static_cast<int64_t>(std::max(seconds, 0.0));
  return fmt::format("{:02}:{:02}", whole / 60 % 60, whole % 60);
}

}  // namespace

REGISTER_COMPONENT(TournamentIngameUI);

void TournamentIngameUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_levelObj, m_playerInfo, m_blindValue, m_blindLevelValue, m_avgChipsValue, m_remainTime,
                  m_reentryTime, m_tournamentMoveIcon, m_reentryBox, m_avgChipsBox, m_info, m_infoBackground,
                  m_sideinfo, m_tableMoveNotice, m_reentryAndAvgChips, m_guideObject);
  fields.Action("OnClickBox", &TournamentIngameUI::OnClickBox);
}

void TournamentIngameUI::OnCreate() { DeactiveTournamentUI(); }

void TournamentIngameUI::DeactiveTournamentUI() {
  ActiveTableMoveNotice(false);
  // OnLateUpdate checks this object, so hiding it also stops the clock.
  m_levelObj->SetActive(false);
  m_info->Deactive();
  m_infoBackground->SetActive(false);
}

void TournamentIngameUI::Init(const TournamentData& data, bool) {
  Object()->SetActive(true);
  if (const Ref<MasterCanvas> lobby = MasterCanvas::Instance(); lobby && lobby->mainMenu) {
    if (lobby->mainMenu->registTournament) lobby->mainMenu->registTournament->EndTime();
  }
  m_levelObj->SetActive(true);
  // An empty average shows as "-" and does not start the swapping of the boxes.
  UpdateBlindLevel(Lang::GET_UI("TOURNAMENT_BLINDLEVEL_READY"), "");
  m_remainTime->SetText("00:00");
  m_sideinfo->InitUpdatePlayer(FormatText("{0} / {1} ", data.joinPlayer, data.playingUserCount), data);
  m_sideinfo->UpdateMinMaxAvg(0, 0, 1000);
  m_sideinfo->ActionUpdateAvg = {this, [this] {
                                   // Looked up again at each call, since the joined tournament may
                                   // have changed or gone since Init.
                                   const TournamentData* joined = GameData::Instance()->JoinedTournament();
                                   if (!joined) return;
                                   UpdateBlindLevel(
                                       FormatText("{0} / {1}", joined->playingUserCount, joined->joinPlayer),
                                       m_sideinfo->currentAvgToString());
                                 }};
  m_clock = TournamentBlindClock::Of(data, GetScript<TournamentBlindScript>());
  // The clock's levels start at 1, so 0 makes its first step call SetLevel. Clearing m_gamingTime
  // likewise lets the first second through.
  m_level = 0;
  m_gamingTime.reset();
  ShowBlinds(data.blindStartLevel);
  if (const TournamentData* joined = GameData::Instance()->JoinedTournament()) {
    m_info->Init(*joined);
    m_infoBackground->SetActive(true);
    m_sideinfo->Init(*joined);
  }
  // Comes after ShowBlinds, which sets m_currentBB when it finds the row.
  m_sideinfo->UpdateBB(m_currentBB);
}

// The row is found by the joined tournament's blind type. Without that tournament, the script or
// the row, both the text and m_currentBB stay as they were.
void TournamentIngameUI::ShowBlinds(int level) {
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  const TournamentBlindScript* blinds = GetScript<TournamentBlindScript>();
  const TournamentBlindScriptData* row = data && blinds ? blinds->GET(data->blindType, level) : nullptr;
  // A level without a row keeps the blinds of the last one shown.
  if (!row) return Debug::LogWarning("no blinds of level {}", level);
  m_blindValue->SetText(fmt::format("{} / {} / {}", ClientCoinManager::ConvertCoinToString(row->sb),
                                    ClientCoinManager::ConvertCoinToString(row->bb),
                                    ClientCoinManager::ConvertCoinToString(row->ante)));
  m_currentBB = row->bb;
}

// Changes the number, the blinds and the side panel together. The clock compares its own level
// with m_level, so a level set from outside holds until a later clock step works out a different
// one.
void TournamentIngameUI::SetLevel(int level) {
  m_level = level;
  m_blindLevelValue->SetText(FormatText(Lang::GET_UI("TOURNAMENT_DETAIL_LEVEL"), level));
  ShowBlinds(level);
  m_sideinfo->UpdateLevelData(level);
}

void TournamentIngameUI::UpdateBlindLevel(const std::string& blindLevelText, std::string avgChips) {
  m_playerInfo->SetText(blindLevelText);
  if (avgChips.empty()) {
    avgChips = "-";
  } else {
    // The first average that is not empty starts the swapping; later calls return at once.
    ConvertWithReentryAndAvgChips();
  }
  m_avgChipsValue->SetText(avgChips);
  Debug::Log("Update Blind level : {} AvgChipsValue : {}", blindLevelText, avgChips);
}

// The clock, from the joined tournament's start.
void TournamentIngameUI::OnLateUpdate() {
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  if (!data || !m_levelObj->IsActive()) return;
  const DateTime now = DateTime::UtcNow();
  const double played = (now - data->startTime).TotalSeconds();
  // Until the start nothing counts down: the entry time is passed at its full length, and level 1
  // shows its full first interval.
  if (played < 0) {
    if (data->enterTime > data->startTime) SetReentryTime((data->enterTime - data->startTime).TotalSeconds());
    if (m_level != 1) SetLevel(1);
    m_remainTime->SetText(MinutesAndSeconds(m_clock.firstInterval));
    return;
  }
  SetGamingTime(played);
  SetReentryTime((data->enterTime - now).TotalSeconds());
}

// Redraws at most once for each whole second: 75.2 and 75.9 both truncate to 75, so the second
// call returns. The level is worked out afresh from the time, not counted up, so a jump over
// several levels lands straight on the right one.
void TournamentIngameUI::SetGamingTime(double seconds) {
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  if (seconds < 0 || !data) return;
  const double whole = std::trunc(seconds);
  if (m_gamingTime == whole) return;
  // A sit-and-go stands still while it waits for its players.
  if (data->IsSitAndGo() && data->state == TournamentData::State::Wait) return;
  m_gamingTime = whole;
  const bool early = DateTime::UtcNow() < data->enterTime || data->IsSitAndGo();
  const double left = m_clock.SecondsToNextLevel(seconds, early);
  m_remainTime->SetText(MinutesAndSeconds(left));
  m_sideinfo->UpdateHour(MinutesAndSeconds(left));
  if (isGameStart) {
    Blink(m_remainTime, m_isBlinking, left);
  } else {
    // First step after the start: it hides the background of the wait popup and lets OnClickBox
    // respond.
    isGameStart = true;
    m_infoBackground->SetActive(false);
  }
  if (const int level = m_clock.Level(seconds, early); level != m_level) SetLevel(level);
}

// Red, outlined and pulsing in the last minute; only a change of minute restyles the text.
void TournamentIngameUI::Blink(Ref<Text> text, bool& isBlinking, double seconds) {
  // The flag belongs to the caller, so the level clock and the entry time change style
  // independently of each other.
  const bool lastMinute = seconds < 60;
  if (lastMinute == isBlinking) return;
  isBlinking = lastMinute;
  // The pulse loops without end, so it has to be killed before the scale can settle back at 1.
  Tweens::Kill(text->Object());
  text->SetOutline(lastMinute ? 2 : 0, ColorUtil::KX_BLACK);
  text->SetColor(lastMinute ? ColorUtil::KX_BLINK_RED : ColorUtil::KX_WHITE);
  if (lastMinute) {
    ScaleTo(text->Object(), kBlinkScale, kBlinkOut).SetLoops(-1, LoopKind::Yoyo);
  } else {
    ScaleTo(text->Object(), 1, kBlinkBack);
  }
}

// The time left to enter, as minutes (however many) and seconds, red in its last minute.
void TournamentIngameUI::SetReentryTime(double seconds) {
  // Set before the early returns, because the box routine reads it between its waits.
  isSequencePause = seconds <= 0;
  // Until an average has arrived, the ready text stands in for the countdown.
  if (!m_sequenceBuilt) {
    m_reentryTime->SetText(Lang::GET_UI("TOURNAMENT_BLINDLEVEL_READY"));
    m_reentryTimeValue = std::trunc(seconds);
    return;
  }
  if (seconds <= 0) {
    m_reentryTime->SetText("00:00");
    m_reentryTimeValue = 0;
    return;
  }
  const double whole = std::trunc(seconds);
  if (m_reentryTimeValue == whole) return;
  m_reentryTimeValue = whole;
  const auto total = static_cast<int64_t>(whole);
  m_reentryTime->SetText(fmt::format("{:02}:{:02}", total / 60, total % 60));
  Blink(m_reentryTime, m_isReentryBlinking, seconds);
}

// Once for the overlay: the time to enter and the average take turns, five seconds each, until entry closes; then the
// average stays.
void TournamentIngameUI::ConvertWithReentryAndAvgChips() {
  if (m_sequenceBuilt) return;
  m_sequenceBuilt = true;
  const float h = m_reentryBox->Size().y;
  m_reentryBox->Object()->SetActive(true);
  m_avgChipsBox->Object()->SetActive(true);
  // Entry has already closed, so a single swap brings in the average and no loop is started.
  if (isSequencePause) {
    m_reentryBox->SetAnchoredPosition({0, 0});
    m_avgChipsBox->SetAnchoredPosition({0, h});
    Restart(m_currentSequence, CoSwap(m_avgChipsBox, m_reentryBox));
    return;
  }
  Restart(m_currentSequence, CoReentryAndAvgChips());
}

// One round is 5 s of entry time, a 0.25 s swap, 5 s of average and a swap back. isSequencePause
// is read when a box is at rest, and each exit leaves the average in view.
Routine TournamentIngameUI::CoReentryAndAvgChips() {
  const float h = m_reentryBox->Size().y;
  m_reentryBox->SetAnchoredPosition({0, 0});
  m_avgChipsBox->SetAnchoredPosition({0, h});
  while (true) {
    co_await Delay(REENTRY_VIEW_TIME);
    co_await CoSwap(m_avgChipsBox, m_reentryBox);
    co_await Delay(AVG_CHIP_VIEW_TIME);
    if (isSequencePause) co_return;
    co_await CoSwap(m_reentryBox, m_avgChipsBox);
    // Entry closed during the slide back, so the entry time is in view again; it gets its usual 5
    // s and is swapped out before the routine ends.
    if (isSequencePause) {
      co_await Delay(REENTRY_VIEW_TIME);
      co_await CoSwap(m_avgChipsBox, m_reentryBox);
      co_return;
    }
  }
}

// Both boxes are placed first, so a swap starts right wherever the last one left them. The Refs
// are taken by value because the routine goes on after the call returns.
Routine TournamentIngameUI::CoSwap(Ref<RectTransform> in, Ref<RectTransform> out) {
  const float h = m_reentryBox->Size().y;
  in->SetAnchoredPosition({0, h});
  out->SetAnchoredPosition({0, 0});
  SlideYTo(in->Object(), 0, RIGHT_INFO_SLIDE_TIME);
  // Both slides last equally long, so waiting for this one covers the other.
  co_await SlideYTo(out->Object(), -h, RIGHT_INFO_SLIDE_TIME);
  out->SetAnchoredPosition({0, h});
}

// The place in view is y 0. Once a slide has moved the box away, this is false until the box is
// back.
bool TournamentIngameUI::IsReentryShown() const {
  return m_reentryBox->Object()->IsActive() && m_reentryBox->AnchoredPosition().y == 0;
}

// The side panel gets the ranks and counts before its average is read back, so that the text shown
// is the one after the refresh.
void TournamentIngameUI::RefreshTournamentData(int u, int j, const TounamentRealtimeRankingGetResponse& res) {
  m_sideinfo->CallRenewalInfO(res.Ranks, true, false);
  SetActiveWaitPopup(true, u, j);
  m_sideinfo->UpdatePlayerCountAvg(FormatText("{0} / {1}", u, j), j);
  UpdateBlindLevel(FormatText("{0} / {1}", u, j), m_sideinfo->currentAvgToString());
}

// True refreshes the popup's counts and does not open it, which is left to Init. False ignores the
// counts.
void TournamentIngameUI::SetActiveWaitPopup(bool isActive, int userCount, int joinCount) {
  if (isActive) return m_info->UpdateEnroll(userCount, joinCount);
  m_info->Deactive();
  m_infoBackground->SetActive(false);
}

// A table move is coming: the box steps aside for the notice.
void TournamentIngameUI::ActiveTableMoveNotice(bool isActive) {
  // A slide still running would go on moving the box after it is put back at 0.
  Tweens::Kill(m_reentryAndAvgChips->Object());
  if (isActive) {
    // The distance is the box's own width: one 300 wide goes to x 300. Switching the notice off
    // puts it back without a slide.
    SlideXTo(m_reentryAndAvgChips->Object(), m_reentryAndAvgChips->Size().x, kNoticeSlide);
  } else {
    m_reentryAndAvgChips->SetAnchoredPosition({0, 0});
  }
  m_tableMoveNotice->SetAnchoredPosition(kNoticePlace);
  m_tableMoveNotice->Object()->SetActive(isActive);
}

void TournamentIngameUI::ChangeMoveNoticeIcon(ROOM_LEVEL roomLevel) {
  m_tournamentMoveIcon->SetSprite(PopupManager::GetPopupIcon(
      roomLevel == ROOM_LEVEL::READY_4 ? POPUP_ICON::Tournament_0 : POPUP_ICON::Tournament_1));
}

void TournamentIngameUI::ActiveTouranmentInfo(bool isActive) {
  // Taken by reference, so the mark stays with the stored tournament and later calls return at the
  // check below.
  std::optional<TournamentData>& data = GameData::Instance()->tournamentData;
  if (!data || data->isAcitveGuide) return;
  data->isAcitveGuide = true;
  if (m_guideObject->IsActive() != isActive) m_guideObject->SetActive(isActive);
}

void TournamentIngameUI::UpdateTableBB(Decimal BB) { m_sideinfo->UpdateBB(BB); }

void TournamentIngameUI::OnClickBox() {
  // Before the clock's first step, or with no room level, a tap does nothing and the guide is left
  // as it is.
  if (!isGameStart || GameData::Instance()->LastRoomLevel == ROOM_LEVEL::NONE) return;
  if (m_sideinfo->IsActive()) {
    m_sideinfo->Close();
  } else {
    // The level goes in first, so that the panel opens on the current one.
    m_sideinfo->UpdateLevelData(m_level);
    m_sideinfo->Show();
  }
  m_guideObject->SetActive(false);
}

std::string TournamentIngameUI::LevelText() const { return m_blindLevelValue->GetText(); }
std::string TournamentIngameUI::RemainTimeText() const { return m_remainTime->GetText(); }
std::string TournamentIngameUI::PlayersText() const { return m_playerInfo->GetText(); }

}  // namespace quellin
