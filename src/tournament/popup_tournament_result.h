#pragma once

#include <algorithm>
#include <string>

#include "engine/tasks/routine.h"
#include "net/nats/messages.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

class Image;
class Text;

// How a finished tournament has changed the player's points: the place, the tournament, and the season's and the
// week's totals, which roll from the old figure to the new one digit by digit from the right.
class PopupTournamentResult final : public PopupMsg {
 public:
  void Describe(Fields& fields) override;

  void UpdateTournamentResult(const NatsRecords::TournamentPointInfo& info);
  // The logo's kind for a ticket type.
  static std::string GetLogoName(int ticket);
  // A total after a result's points, which never reads below 0.
  static int NewTotal(int before, int addTp) { return std::max(before + addTp, 0); }

 private:
  // Writes `amount` into `format` from its last character to its first, each turning through the digits for a moment
  // before it settles.
  Routine CoChangeAmountText(Ref<Text> target, std::string amount, std::string format);

  // The title is the message popup's own. The names are crossed over: `m_tournamentRound` shows the name and
  // `m_tournamentName` the round.
  Ref<Text> m_tournamentRound, m_tournamentName, m_seasonPoint, m_weeklyPoint, m_changePoint, m_season, m_weekly;
  Ref<Image> m_tournamentIcon;
  Routine m_seasonRoll, m_weeklyRoll;
};

}  // namespace quellin
