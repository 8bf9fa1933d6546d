/*
 * Fills the result popup from one point record and rolls the two totals to their new values. The
 * record carries the totals from before the result, so these are written first, and NewTotal works
 * out the figures that the rolls end on. The season and the week roll in separate routines that
 * run side by side. The popup changes no stored points itself.
 */
#include "tournament/popup_tournament_result.h"

#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "net/models/tournament_data.h"
#include "ui/controls/texts.h"

namespace quellin {

REGISTER_COMPONENT(PopupTournamentResult);

namespace {

// How long one digit turns before it settles.
constexpr Seconds kDigitSeconds = 0.3s;

// A total below 1 reads 0.
std::string Total(int before, int addTp) { return std::to_string(PopupTournamentResult::NewTotal(before, addTp)); }

}  // namespace

void PopupTournamentResult::Describe(Fields& fields) {
  PopupMsg::Describe(fields);
  REQUIRED_FIELDS(m_tournamentRound, m_tournamentName, m_seasonPoint, m_weeklyPoint, m_changePoint, m_season, m_weekly,
                  m_tournamentIcon);
}

// The name is put into the tournament logo format to find the sprite, so a ticket type without a
// case of its own, 0 included, gets the free logo.
std::string PopupTournamentResult::GetLogoName(int ticket) {
  switch (ticket) {
    case 1:
      return "Special";
    case 2:
      return "KXWT";
    case 3:
      return "Royal";
    default:
      return "Free";
  }
}

void PopupTournamentResult::UpdateTournamentResult(const NatsRecords::TournamentPointInfo& info) {
  SetMsgText(FormatText(Lang::GET_UI("POPUP_TOURNAMENT_RESULT_DESC"), std::to_string(info.ranking)));
  m_tournamentRound->SetText(info.tournamentName);
  m_tournamentName->SetText(std::to_string(info.round));
  m_seasonPoint->SetText(std::to_string(info.seasonPoint));
  m_weeklyPoint->SetText(std::to_string(info.weekPoint));
  m_tournamentIcon->SetSprite(ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
      ResourceType::Atlas_UI_Icons, FormatText(TournamentData::TOURNAMENT_LOGO_FORMAT, GetLogoName(info.ticketType))));
  m_season->SetText(FormatText("Season {0}", info.season));
  m_weekly->SetText(FormatText("Weekly {0}", info.week));

  // Zero counts as a rise for the colour and the plus sign, but gets no arrow.
  const bool isUp = info.addTp >= 0;
  const Color color = isUp ? ColorUtil::KX_TP_UP : ColorUtil::KX_TP_DOWN;
  // The {0} is left open here, and the roll puts its digits there.
  const std::string counter = info.addTp > 0   ? "{0} <size=18>▲</size>"
                              : info.addTp < 0 ? "{0} <size=18>▼</size>"
                                               : "{0}";
  // A loss brings its own minus sign. With a season total of 30 and -50 points, this reads -50,
  // and the season rolls from 30 to 0 with a down arrow, as totals stop at 0.
  m_changePoint->SetText(FormatText(isUp ? "+{0}" : "{0}", Format("N0", info.addTp)));
  for (const Ref<Text>& text : {m_weeklyPoint, m_seasonPoint, m_changePoint}) text->SetColor(color);

  // Not shown when filled: the totals stay as they were.
  if (!Object()->IsActiveInHierarchy()) return;
  // Restart takes the place of a roll still running from an earlier fill, so two rolls do not
  // write to one text.
  Restart(m_seasonRoll, CoChangeAmountText(m_seasonPoint, Total(info.seasonPoint, info.addTp), counter));
  Restart(m_weeklyRoll, CoChangeAmountText(m_weeklyPoint, Total(info.weekPoint, info.addTp), counter));
}

// The arguments are taken by value because the routine goes on over later frames, when the
// caller's temporary strings are gone.
Routine PopupTournamentResult::CoChangeAmountText(Ref<Text> target, std::string amount, std::string format) {
  co_await RollDigits(target, std::move(amount), kDigitSeconds, std::move(format));
  co_await NextFrame();
}

}  // namespace quellin
