/*
 * Fills a message popup with one tournament and leads the player back to it. SetTournament has to
 * run before the re-entry button can do anything, since it keeps the copy of the data that
 * OnClickReentry hands to the lobby's main menu. SetChipsShort touches the message alone and needs
 * no tournament.
 */
#include "tournament/popup_tournament.h"

#include "app/game_master.h"
#include "data/lang.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"

namespace quellin {

REGISTER_COMPONENT(PopupTournament);

void PopupTournament::Describe(Fields& fields) {
  PopupMsg::Describe(fields);
  REQUIRED_FIELDS(_tournamentRound, _tournamentIcon, _reentryButton);
  fields.Action("OnClickReentry", &PopupTournament::OnClickReentry);
}

void PopupTournament::SetTournament(const TournamentData& data, bool isReentry) {
  _tournamentRound->SetText(data.NormalizationRound());
  _tournamentRound->Object()->SetActive(true);
  _tournamentIcon->SetSprite(data.GetTournamentLogo(false));
  _reentryButton->SetActive(isReentry && data.enterTime > DateTime::UtcNow());
  _tournamentData = data;
}

void PopupTournament::SetChipsShort(Decimal bigBlind, Decimal chips) {
  // The popup's message is a text key here: the chips choose its variant, the variant is looked
  // up, and then the amounts go in.
  SetMsgText(FormatText(Lang::GET_UI(Lang::AgreeKey(DataProperty().MSG_String, chips)), Format("N0", bigBlind),
                        Format("N0", chips)));
}

// Into the tournament's own page of the lobby, where another entry is bought.
void PopupTournament::OnClickReentry() {
  const Ref<MasterCanvas> lobby = MasterCanvas::Instance();
  // Leaves before OnClose, so the popup stays open when there is nowhere to go.
  if (!_tournamentData || !lobby) return;
  if (const Ref<MainMenu> menu = lobby->mainMenu) {
    menu->ShowTournamentPanel({_tournamentData->GetMainPrizeSeq(), *_tournamentData});
  }
  OnClose();
}

}  // namespace quellin
