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
#include "engine/base/not_yet.h"
#include "engine/text/text.h"
#include "net/models/tournament_data.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

namespace {

constexpr float kBlinkScale = 1.3f;
constexpr Seconds kBlinkOut = 0.4s, kBlinkBack = 0.2s;

std::string BlindAmount(Decimal value) { return ClientCoinManager::ConvertCoinToString(value, false, "#,0.#####", 5); }

// Minutes and seconds; whole hours are not written.
std::string MinutesAndSeconds(double seconds) {
  const auto whole = static_cast<int64_t>(std::max(seconds, 0.0));
  return fmt::format("{:02}:{:02}", whole / 60 % 60, whole % 60);
}

const TournamentData* Joined() {
  const std::optional<TournamentData>& data = GameData::Instance()->tournamentData;
  return data ? &*data : nullptr;
}

}  // namespace

REGISTER_COMPONENT(TournamentIngameUI);

void TournamentIngameUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_levelObj, m_playerInfo, m_blindValue, m_blindLevelValue, m_avgChipsValue, m_remainTime);
}

void TournamentIngameUI::OnCreate() { DeactiveTournamentUI(); }

void TournamentIngameUI::DeactiveTournamentUI() { m_levelObj->SetActive(false); }

void TournamentIngameUI::Init(const TournamentData& data, bool) {
  Object()->SetActive(true);
  m_levelObj->SetActive(true);
  UpdateBlindLevel(Lang::GET_UI("TOURNAMENT_BLINDLEVEL_READY"), "");
  m_remainTime->SetText("00:00");
  m_clock = TournamentBlindClock::Of(data, GetScript<TournamentBlindScript>());
  m_level = 0;
  m_gamingTime.reset();
  ShowBlinds(data.blindStartLevel);
}

void TournamentIngameUI::ShowBlinds(int level) {
  const TournamentData* data = Joined();
  const TournamentBlindScript* blinds = GetScript<TournamentBlindScript>();
  const TournamentBlindScriptData* row = data && blinds ? blinds->GET(data->blindType, level) : nullptr;
  // A level without a row keeps the blinds of the last one shown.
  if (!row) return Debug::LogWarning("no blinds of level {}", level);
  m_blindValue->SetText(
      fmt::format("{} / {} / {}", BlindAmount(row->sb), BlindAmount(row->bb), BlindAmount(row->ante)));
  m_currentBB = row->bb;
}

void TournamentIngameUI::SetLevel(int level) {
  m_level = level;
  m_blindLevelValue->SetText(FormatText(Lang::GET_UI("TOURNAMENT_DETAIL_LEVEL"), level));
  ShowBlinds(level);
}

void TournamentIngameUI::UpdateBlindLevel(const std::string& blindLevelText, std::string avgChips) {
  m_playerInfo->SetText(blindLevelText);
  if (avgChips.empty()) avgChips = "-";
  m_avgChipsValue->SetText(avgChips);
  Debug::Log("Update Blind level : {} AvgChipsValue : {}", blindLevelText, avgChips);
}

// The clock, from the joined tournament's start.
void TournamentIngameUI::OnLateUpdate() {
  const TournamentData* data = Joined();
  if (!data || !m_levelObj->IsActive()) return;
  const double played = (DateTime::UtcNow() - data->startTime).TotalSeconds();
  if (played < 0) {
    if (m_level != 1) SetLevel(1);
    m_remainTime->SetText(MinutesAndSeconds(m_clock.firstInterval));
    return;
  }
  SetGamingTime(played);
}

void TournamentIngameUI::SetGamingTime(double seconds) {
  const TournamentData* data = Joined();
  if (seconds < 0 || !data) return;
  const double whole = std::trunc(seconds);
  if (m_gamingTime == whole) return;
  // A sit-and-go stands still while it waits for its players.
  if (data->IsSitAndGo() && data->state == TournamentData::State::Wait) return;
  m_gamingTime = whole;
  const bool early = DateTime::UtcNow() < data->enterTime || data->IsSitAndGo();
  const double left = m_clock.SecondsToNextLevel(seconds, early);
  m_remainTime->SetText(MinutesAndSeconds(left));
  if (isGameStart) {
    Blink(left);
  } else {
    isGameStart = true;
  }
  if (const int level = m_clock.Level(seconds, early); level != m_level) SetLevel(level);
}

// Red, outlined and pulsing in the last minute of a level.
void TournamentIngameUI::Blink(double seconds) {
  const bool lastMinute = seconds < 60;
  if (lastMinute == m_isBlinking) return;
  m_isBlinking = lastMinute;
  Tweens::Kill(m_remainTime->Object());
  m_remainTime->SetOutline(lastMinute ? 2 : 0, ColorUtil::KX_BLACK);
  m_remainTime->SetColor(lastMinute ? ColorUtil::KX_BLINK_RED : ColorUtil::KX_WHITE);
  if (lastMinute) {
    ScaleTo(m_remainTime->Object(), kBlinkScale, kBlinkOut).SetLoops(-1, LoopKind::Yoyo);
  } else {
    ScaleTo(m_remainTime->Object(), 1, kBlinkBack);
  }
}

std::string TournamentIngameUI::LevelText() const { return m_blindLevelValue->GetText(); }
std::string TournamentIngameUI::BlindText() const { return m_blindValue->GetText(); }
std::string TournamentIngameUI::RemainTimeText() const { return m_remainTime->GetText(); }
std::string TournamentIngameUI::PlayersText() const { return m_playerInfo->GetText(); }

void TournamentIngameUI::RefreshTournamentData(int, int, const TounamentRealtimeRankingGetResponse&) {
  NotYet("TournamentIngameUI::RefreshTournamentData");
}

void TournamentIngameUI::ActiveTableMoveNotice(bool) { NotYet("TournamentIngameUI::ActiveTableMoveNotice"); }

}  // namespace quellin
