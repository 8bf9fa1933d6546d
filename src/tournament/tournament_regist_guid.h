#pragma once

#include "engine/base/not_yet.h"
#include "engine/scene/component.h"
#include "net/models/tournament_data.h"

namespace quellin {

// Counts down, in the lobby, to the next tournament that the player has joined.
class TournamentRegistGuid final : public Component {
 public:
  const std::optional<TournamentData>& data() const { return m_data; }
  void UpdateRegistTournament(const TournamentData&, bool) { NotYet("TournamentRegistGuid::UpdateRegistTournament"); }
  void StartTime() { NotYet("TournamentRegistGuid::StartTime"); }
  void EndTime() { NotYet("TournamentRegistGuid::EndTime"); }

 private:
  std::optional<TournamentData> m_data;
};

}  // namespace quellin
