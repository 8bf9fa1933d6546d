#include "tournament/popup_tournament_result.h"

#include "engine/base/format.h"
#include "engine/base/not_yet.h"
#include "engine/text/markup.h"

namespace quellin {

REGISTER_COMPONENT(PopupTournamentResult);

void PopupTournamentResult::UpdateTournamentResult(const NatsRecords::TournamentPointInfo& info) {
  SetMsgText(FormatText(MsgText(), EscapeMarkup(info.tournamentName), info.ranking, info.totalPlayerCount, info.addTp));
  NotYet("PopupTournamentResult::RollPoints");
}

}  // namespace quellin
