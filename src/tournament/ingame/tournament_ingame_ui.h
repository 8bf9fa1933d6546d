#pragma once

#include <optional>
#include <string>

#include "core/cache_object.h"
#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "tournament/ingame/tournament_blind_clock.h"

namespace quellin {

class Text;
class TournamentData;
struct TounamentRealtimeRankingGetResponse;

// What a tournament adds over its hold'em table: the blind level with its blinds and the time to the next, counted
// down every frame and red in the last minute, the players still in play against the entries, and the average stack.
class TournamentIngameUI final : public CacheObject {
 public:
  static constexpr int MAX_BLIND_LEVEL = TournamentBlindClock::kMaxBlindLevel;

  void Describe(Fields& fields) override;

  // `isEnterTournament` changes nothing.
  void Init(const TournamentData& data, bool isEnterTournament);
  // The players text, and the average stack ("-" without one).
  void UpdateBlindLevel(const std::string& blindLevelText, std::string avgChips);
  void DeactiveTournamentUI();
  // The players still in and the entries, with the live ranking.
  void RefreshTournamentData(int userCount, int joinCount, const TounamentRealtimeRankingGetResponse& ranking);
  // The notice that the table is about to move.
  void ActiveTableMoveNotice(bool isActive);

  int Level() const { return m_level; }
  void SetLevel(int level);
  // Of the level shown.
  Decimal CurrentBB() const { return m_currentBB; }
  // Seconds since the start; negative before it.
  void SetGamingTime(double seconds);

  std::string LevelText() const;
  std::string BlindText() const;
  std::string RemainTimeText() const;
  std::string PlayersText() const;
  bool IsBlinking() const { return m_isBlinking; }

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  void Blink(double seconds);
  void ShowBlinds(int level);

  Ref<SceneObject> m_levelObj;
  Ref<Text> m_playerInfo, m_blindValue, m_blindLevelValue, m_avgChipsValue, m_remainTime;

  std::optional<double> m_gamingTime;  // whole seconds last shown
  bool isGameStart = false, m_isBlinking = false;
  int m_level = 0;
  Decimal m_currentBB = 1;
  TournamentBlindClock m_clock;
};

}  // namespace quellin
