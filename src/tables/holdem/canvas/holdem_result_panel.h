#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/asset.h"
#include "net/socket/packets/holdem.h"
#include "tables/holdem/canvas/holdem_amount_panel.h"

namespace quellin {

class Camera;
class CanvasGroup;
class Image;
class Sprite;
class Text;

// In place of the board when a hand ends without a showdown: who won, with which hand or uncontested, the amount
// won, the viewer's rake and payback, the winner's two cards and the board with the winning five framed and the rest
// faded. Then the panel slides to the winner's seat.
class HoldemResultPanel final : public HoldemAmountPanel {
 public:
  using Users = std::vector<std::optional<User>>;

  void Describe(Fields& fields) override;

  // `topPlayerIndex` is the winner's seat, `myIndex` the viewer's, `dealerCard` the board (0 where none is dealt) and
  // `pot` the table's, which leaves out a bet that nobody matched: the amount won is what the winner took of it.
  void Show(const Users& users, int topPlayerIndex, int myIndex, const std::vector<uint8_t>& dealerCard,
            const RESULT& result, bool isBBState, Decimal BB, Decimal pot);
  // What `winner` took from the table's `pot`: their `coin` less what came back to them unmatched.
  static Decimal WonFromThePot(const RESULT& result, const WINER& winner, Decimal pot);
  // The panel shows no mileage.
  void SetMileage(const RESULT&) {}
  Routine CoClose();
  // Started by the end of the closing clip.
  void MoveResultPanel();
  void ClosePanel();
  // On its way out, the panel goes at once.
  void Finish();
  void ActiveTotalBetting(Decimal value, bool isBBState, Decimal BBValue);

  // Runs each time the panel has closed.
  const Callback<>& AfterAction() const { return m_afterAction; }
  void SetAfterAction(Callback<> action) { m_afterAction = std::move(action); }
  Ref<SceneObject> Window() const { return m_window; }

  std::string HandNameText() const;
  std::string PlayerNameText() const;
  std::string PotText() const;
  std::string RakeText() const;
  std::string PaybackText() const;
  // Of the two hole cards, then the five places of the board.
  std::vector<bool> WinningPlaces() const;
  std::vector<float> CardAlphas() const;

 private:
  void ResetUI();
  void ResetCards();
  void SetSymbol(const Users& users, const RESULT& result);
  void ShowCard(Ref<Image> image, uint8_t card);
  Routine CoShow(Users users, int topPlayerIndex, int myIndex, std::vector<uint8_t> dealerCard, RESULT result,
                 bool isBBState, Decimal BB, Decimal pot);
  Routine coShowDefaultCard(Ref<Image> card);
  Routine CoRollAmount(std::string amount);
  void StartCard(Ref<Image> image, int index, bool isPlayer, uint8_t card, bool fullBoard,
                 const std::vector<int>& cardSetList);

  Ref<Text> m_handNameText;
  std::vector<Ref<Image>> m_playerCards, m_dealerCards;
  std::vector<Ref<SceneObject>> m_playerWinCardFrames, m_dealerWinCardFrames;
  std::vector<AssetRef<Sprite>> m_cardImageSprs;
  Ref<Text> m_playerNameText;
  Ref<Image> m_potIcon;
  Ref<Text> m_potValueText;
  Ref<Text> m_playerRakeText, m_playerPaybackText;
  Ref<Image> Symbol, Frame;
  Ref<SceneObject> m_window;

  Callback<> m_afterAction;
  Routine m_show, m_potRoll;
  std::vector<Routine> m_cardRoutines;
};

}  // namespace quellin
