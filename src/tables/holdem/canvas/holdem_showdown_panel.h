#pragma once

#include <map>
#include <vector>

#include "engine/base/asset.h"
#include "net/socket/packets/holdem.h"
#include "tables/common/results/win_result.h"
#include "tables/holdem/canvas/holdem_amount_panel.h"

namespace quellin {

class Camera;
class CanvasGroup;
class Image;
class Sprite;
class Text;

// In place of the board while all hands are face up: the leader's two cards, the board, the leading hand and who
// holds it, and the pot. The result marks the winning five and fades the rest; then the panel slides to the winner
// and closes.
class HoldemShowdownPanel final : public HoldemAmountPanel {
 public:
  using Hands = std::vector<std::pair<int, std::vector<uint8_t>>>;  // seat, cards; in the order given

  void Describe(Fields& fields) override;

  // `ratio`, the leader's chance, is not shown.
  void InitCardset(const Hands& allPlayerCards, std::vector<uint8_t> dealerCards, int topIndex, double ratio);
  void UpdatePanel(const UserInfo& user, int topIndex);
  // Drops the no-cards from the list, which the caller sees.
  void SetDealerCard(std::vector<uint8_t>& cards);
  void ActiveTotalBetting(WinResult::CHIP_KIND kind, Decimal value, bool isBBState, Decimal BBValue);
  void SetResult(int topPlayerIndex, int myIndex, const RESULT& result, bool isBBstate, Decimal BB);
  void Show();
  void Hide();
  Routine CoHide();
  void MoveResultPanel();
  void ClosePanel();
  void DeactivePanel();
  // On its way out, the panel goes at once.
  void Finish();
  // Higher over the table seen from above; the canvas makes it smaller there, clear of the seats' boxes.
  void ChangePosY(bool isTopView);
  Ref<SceneObject> Window() const { return m_window; }

  // Of a hand's rank, 0 the royal flush; past the end, the first.
  std::string GetHandName(int rank) const;
  std::string HandNameText() const;
  std::string WinnerNameText() const;
  std::string PotText() const;
  // The places whose cards make the winning hand: the two hole cards, then the board.
  std::vector<bool> WinningPlaces() const;

 private:
  void ResetUI();
  void FirstShow();
  void ResetCards();
  void ShowCard(Ref<Image> image, uint8_t card);
  // A street dealt while the panel was away drops into its place.
  Routine CoDealCard(Ref<Image> card);
  void UpdateHandName(const std::vector<uint8_t>& playerCards, const std::vector<uint8_t>& dealerCards);
  const std::vector<uint8_t>* CardsOf(int seat) const;

  Ref<Text> m_handNameText;
  std::vector<Ref<Image>> m_playerCardImages, m_dealerCardImages;
  std::vector<AssetRef<Sprite>> m_cardSprs;
  std::vector<Ref<SceneObject>> m_playerWinCardFrames, m_dealerWinCardFrames;
  Ref<Text> m_playerRakeText, m_playerPaybackText;
  Ref<SceneObject> m_addInfo;
  Ref<Image> m_wins1Symbol, m_wins1Frame;
  Ref<Text> m_wins1NameText;
  Ref<SceneObject> m_window;
  Ref<Text> m_potText;

  Hands m_allPlayerCards;
  std::vector<uint8_t> m_dealerCards;
  int m_currentCardCount = 0;  // the last place of the board that is in place
  Routine m_potRoll;
  std::vector<Routine> m_cardRoutines;
};

}  // namespace quellin
