#pragma once

#include <optional>

#include "core/cache_object.h"
#include "engine/base/date_time.h"
#include "engine/base/enum.h"
#include "net/models/tournament_data.h"

namespace quellin {

class Image;
class Text;

// Stands over a tournament's table until the player is seated: what the tournament is, what it pays and costs, how
// many have entered, and the time to its start, then to the end of entry.
class TournamentWaitPopup final : public CacheObject {
 public:
  NAMED_ENUM(LEFT_TIME_STATE, atStartTime, atEnterTime);

  void Describe(Fields& fields) override;

  void Init(const TournamentData& data);
  void UpdateEnroll(int gameCount, int joinCount);
  void Deactive();

  LEFT_TIME_STATE TimeState() const { return m_timeState; }
  void SetTimeState(LEFT_TIME_STATE state);
  // Seconds left.
  void SetCurrentTime(double seconds);
  void UpdateTimer(TimeSpan time);
  void BetLevelUpTime(TimeSpan time) { UpdateTimer(time); }
  void SetBuyinIcon();
  // Only the caption; the arguments are not used.
  void ActiveTimeGroup(bool isActive, double timeValue);

  bool IsInit() const { return isInit; }
  std::string EnrollmentText() const;

 private:
  void OnLateUpdate() override;

  LEFT_TIME_STATE m_timeState = LEFT_TIME_STATE::atStartTime;
  Ref<Text> m_tournamentType, m_tournamentRound, m_prizePool, m_startChips, m_startBlind, m_enrollment, m_gameStartTime;
  Ref<Image> m_prizeCoinIcon;
  Ref<Text> m_joinCostTicket;
  Ref<Image> m_joinCostTicketIcon;
  Ref<Text> m_joinCostPoint;
  Ref<Image> m_joinCostPointIcon;
  Ref<Text> m_timeText, m_timeDescText;
  TimeSpan m_leftTime;
  bool isInit = false;
  std::optional<TournamentData> m_data;
  double m_currentTime = 0;
};

}  // namespace quellin
