#pragma once

#include "net/models/user.h"
#include "ui/keys/key_bindings.h"

namespace quellin {

class HoldemMultiHandler;
class TableGameBet;
class TableGameBettingUI;
class TournamentIngameUI;

// What the desktop keys do at a hold'em table: each betting key does what its button does, and only while the
// betting bar is shown and not given over to the showdown; before the player's turn, what its reserve button does.
class HoldemReceiver : public Tracked, public IHoldemReceiver {
 public:
  // The table's betting bar and its chip panel.
  HoldemReceiver(Ref<HoldemMultiHandler> table, Ref<TableGameBettingUI> bettingUI, Ref<TableGameBet> bet)
      : m_table(table), bettingUI(bettingUI), bet(bet) {}

  ACTION_RESULT Fold() override;
  ACTION_RESULT Call() override;
  ACTION_RESULT Bet() override;
  ACTION_RESULT Raise() override;
  ACTION_RESULT AllIn() override;
  ACTION_RESULT BetAdjust(int index) override;
  ACTION_RESULT Squeeze() override;
  ACTION_RESULT SwitchCamera(int id) override;

  bool FacesBet() const override;

 private:
  // The betting bar takes keys now; where `onTurn`, the turn is the player's as well and its buttons are open.
  bool IsBarReady(bool onTurn) const;
  // On the player's turn a betting key acts only where a click on its button would.
  bool IsTurnButtonOpen(User::BETSTATE action) const;
  // Off the player's turn the betting keys arm and disarm the actions to play when it comes.
  ACTION_RESULT Reserve(User::BETSTATE action);

  Ref<HoldemMultiHandler> m_table;
  Ref<TableGameBettingUI> bettingUI;
  Ref<TableGameBet> bet;
};

// At a tournament's table the information command, which no key is bound to, opens and closes the overlay's detail box.
class TournamentReceiver final : public HoldemReceiver {
 public:
  TournamentReceiver(Ref<HoldemMultiHandler> table, Ref<TableGameBettingUI> bettingUI, Ref<TableGameBet> bet,
                     Ref<TournamentIngameUI> tournamentInfoUI)
      : HoldemReceiver(table, bettingUI, bet), m_tournamentInfoUI(tournamentInfoUI) {}

  // Fails without an overlay.
  ACTION_RESULT ShowGameInfo() override;

 private:
  Ref<TournamentIngameUI> m_tournamentInfoUI;
};

}  // namespace quellin
