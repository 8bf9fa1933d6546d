#pragma once

#include <optional>

#include "net/models/tournament_data.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

class Decimal;
class Image;
class SceneObject;
class Text;

// A message about one tournament, under its round and logo; while entries are open, a way back into it.
class PopupTournament final : public PopupMsg {
 public:
  void Describe(Fields& fields) override;

  // `isReentry`: the player may buy another entry. The button shows only until the entries close.
  void SetTournament(const TournamentData& data, bool isReentry);
  // Fills the message's big blind ({0}) and the chips left ({1}), the words agreeing with the chips.
  void SetChipsShort(Decimal bigBlind, Decimal chips);
  void OnClickReentry();

 private:
  Ref<Text> _tournamentRound;
  Ref<Image> _tournamentIcon;
  Ref<SceneObject> _reentryButton;
  std::optional<TournamentData> _tournamentData;
};

}  // namespace quellin
