#pragma once

#include <deque>

#include "engine/base/event.h"
#include "engine/tasks/task.h"
#include "net/nats/messages.h"

namespace quellin {

// The player's tournament points, and the results that change them. A result waits until the player is in the lobby
// with no popup open, is shown once, and counts when its popup closes.
class TournamentPointRating final : public Tracked {
 public:
  // At sign-in: also takes the bus's results from now on.
  void SetRating(int season, int week);
  void SetTournamentPoint(int season, int week);
  int MySeasonTP() const { return m_mySeasonTP; }
  int MyWeekTP() const { return m_myWeekTP; }

  void Receive_TournamentResult(const NatsRecords::TournamentPointInfo& info);
  // At the end of every scene start.
  void CheckTournamentResult();

 private:
  // Waits for the lobby to be free, then shows the oldest result.
  void ShowChangeTournamentPoint() { m_wait = ShowTournamentResultPopup(); }
  Task<> ShowTournamentResultPopup();
  void CancelTournamentResultPopup();
  void OnResultClosed();

  int m_mySeasonTP = 0, m_myWeekTP = 0;
  std::deque<NatsRecords::TournamentPointInfo> m_tournamentPointQueue;  // the first stays until its popup closes
  Task<> m_wait;
  AnyRef m_popup;
};

}  // namespace quellin
