#pragma once

#include <optional>
#include <string>

#include "core/cache_object.h"
#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "net/models/game_kinds.h"
#include "tournament/ingame/tournament_blind_clock.h"

namespace quellin {

class Image;
class RectTransform;
class SideTournamentDetailInfo;
class Text;
class TournamentData;
class TournamentWaitPopup;
struct TounamentRealtimeRankingGetResponse;

// What a tournament adds over its hold'em table: the blind level with its blinds and the time to the next, counted
// down every frame and red in the last minute, the players still in play against the entries, a box that turns between
// the time left to enter and the average stack, the wait popup until the player is seated, the notice of a coming
// table move, a first-time guide, and the side panel of details that a tap on the box opens.
class TournamentIngameUI final : public CacheObject {
 public:
  static constexpr int MAX_BLIND_LEVEL = TournamentBlindClock::kMaxBlindLevel;
  static constexpr Seconds REENTRY_VIEW_TIME = 5s, AVG_CHIP_VIEW_TIME = 5s, RIGHT_INFO_SLIDE_TIME = 0.25s;

  void Describe(Fields& fields) override;

  // `isEnterTournament` changes nothing.
  void Init(const TournamentData& data, bool isEnterTournament);
  // The players text, and the average stack ("-" without one).
  void UpdateBlindLevel(const std::string& blindLevelText, std::string avgChips);
  void DeactiveTournamentUI();
  // `u` players in play of `j` entries.
  void RefreshTournamentData(int u, int j, const TounamentRealtimeRankingGetResponse& res);
  void SetActiveWaitPopup(bool isActive, int userCount, int joinCount);
  void ActiveTableMoveNotice(bool isActive);
  void ChangeMoveNoticeIcon(ROOM_LEVEL roomLevel);
  // The guide, once for each tournament.
  void ActiveTouranmentInfo(bool isActive);
  void UpdateTableBB(Decimal BB);
  void OnClickBox();
  Ref<SideTournamentDetailInfo> SideInfo() const { return m_sideinfo; }
  Ref<TournamentWaitPopup> WaitPopup() const { return m_info; }
  void SetReentryTime(double seconds);
  // The box in view: true for the time left to enter.
  bool IsReentryShown() const;

  int Level() const { return m_level; }
  void SetLevel(int level);
  // Of the level shown.
  Decimal CurrentBB() const { return m_currentBB; }
  // Seconds since the start; negative before it.
  void SetGamingTime(double seconds);

  std::string LevelText() const;
  std::string RemainTimeText() const;
  std::string PlayersText() const;
  bool IsBlinking() const { return m_isBlinking; }

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  static void Blink(Ref<Text> text, bool& isBlinking, double seconds);
  void ShowBlinds(int level);
  void ConvertWithReentryAndAvgChips();
  Routine CoReentryAndAvgChips();
  // One box comes in from above while the other leaves downward, and is parked above.
  Routine CoSwap(Ref<RectTransform> in, Ref<RectTransform> out);

  Ref<SceneObject> m_levelObj;
  Ref<Text> m_playerInfo, m_blindValue, m_blindLevelValue, m_avgChipsValue, m_remainTime, m_reentryTime;
  Ref<Image> m_tournamentMoveIcon;
  Ref<RectTransform> m_reentryBox, m_avgChipsBox, m_tableMoveNotice, m_reentryAndAvgChips;
  Ref<TournamentWaitPopup> m_info;
  Ref<SceneObject> m_infoBackground, m_guideObject;
  Ref<SideTournamentDetailInfo> m_sideinfo;
  Routine m_currentSequence;
  bool m_sequenceBuilt = false, isSequencePause = false, m_isReentryBlinking = false;
  std::optional<double> m_reentryTimeValue;  // whole seconds last shown

  std::optional<double> m_gamingTime;  // whole seconds last shown
  bool isGameStart = false, m_isBlinking = false;
  int m_level = 0;
  Decimal m_currentBB = 1;
  TournamentBlindClock m_clock;
};

}  // namespace quellin
