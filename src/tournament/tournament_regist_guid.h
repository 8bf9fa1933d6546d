#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "net/models/tournament_data.h"

namespace quellin {

class Button;
class Text;

// A badge of the lobby that counts down the last half hour before the entry of a tournament that the player has
// joined closes, and offers to go to it.
class TournamentRegistGuid final : public Component {
 public:
  static constexpr double kShownMinutes = 30;  // before the entry closes

  void Describe(Fields& fields) override;

  // Whether the tournament has started is not the guide's concern.
  void UpdateRegistTournament(const TournamentData& tournament, bool isStart);
  const std::optional<TournamentData>& data() const { return m_data; }
  // None ends the countdown.
  void data(std::optional<TournamentData> tournament);
  void StartTime();
  // Hides the guide; it keeps its tournament.
  void EndTime();

  void OnClickTournament();
  void OnClickCloseCheckPopup();
  void MoveTournamentList();

 private:
  void OnCreate() override;
  Routine CountDown();
  // False once the guide has ended.
  bool Step();

  Ref<Text> m_tournamentName, m_remainingTime;
  Ref<Button> m_background;
  Ref<SceneObject> m_content;
  TimeSpan m_leftTime;
  // The entry's close, once the first step inside the window has taken it.
  DateTime m_targetTime;
  std::optional<TournamentData> m_data;
  Routine m_countDown;
};

}  // namespace quellin
