#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/asset.h"
#include "engine/base/decimal.h"
#include "tables/holdem/canvas/holdem_amount_panel.h"

namespace quellin {

class CanvasGroup;
class Image;
class MainHUD;
class Sprite;
class Text;
class Toggle;

// The middle of the hold'em table: the board, the pot (in coins or big blinds, with its worth in the player's
// currency), whose turn it is, the player's role, the player's own cards with the hand and the chance of winning, the
// win mark, the crown, the auto-fold sign and the switch of the my-turn sound. It also carries the player's own HUD.
class HoldemPublicCardPanel final : public HoldemAmountPanel {
 public:
  static constexpr int kCardPlaces = 5;
  // `SetShowdownCard` and `UpdateHandName` without a hand.
  static constexpr int kNoHand = 2147483647;

  void Describe(Fields& fields) override;

  // Cards. `SetCard` drops the no-cards from the list it is given.
  void InitCard();
  void ResetCard();
  void SetCard(std::vector<uint8_t>& cards);
  void AddCard(const std::vector<uint8_t>& cards);
  const std::vector<uint8_t>& CurrentCards() const { return m_currentCards; }
  // In screen pixels, the top edge of the board's cards on show; none while the board shows no card.
  std::optional<float> ShownCardsTop() const;

  // Fades of 0.2 s.
  void Show();
  void Hide();
  bool IsShown() const { return m_isShow; }
  void ChangePosY(bool isTopView);

  // The pot. Without `isDirect` the amount rolls into place, and every write stops the roll before it.
  void ActiveTotalBetting(Decimal value, bool isDirect);
  void DeactiveTotalBetting() { ResetTotalBet(); }
  void ResetTotalBet();
  void UpdateCurrencyValue();
  void UpdateBBText(Decimal chip, Decimal currentBB, bool isDirect);
  void ChangeBBText();
  void UpdateBBValue(Decimal BB) { m_currentBBValue = BB > 0 ? BB : 1; }
  void SetBBState(bool isbb);
  bool IsShowBBValue() const { return !m_showPot; }
  Decimal PotValue() const { return m_potValue; }
  void OnClickPotBtn();
  Callback<void(bool)> OnClickChangeBBAction;

  void SetCurrentTurn(const std::string& name);
  // `turn` counts from the dealer, who is 0, among those in the hand.
  void UpdateRoleName(int participants, int turn);
  void DeactiveRoleName();

  void ActiveShowdownCard(bool isActive);
  int SetShowdownCard(const std::vector<uint8_t>& cards, bool isHandsName, bool isTop,
                      const std::vector<uint8_t>& publicCards, double ratio);
  // 10 less the category of the hand, or `kNoHand`.
  int UpdateHandName(const std::vector<uint8_t>& cards, bool isTop);
  void UpdateWinRatio(double ratio);
  void ResetWinRatio();
  void ActiveWin();

  void SetCrown(bool isActive);
  bool IsCrownShown() const { return m_crown && m_crown->IsActive(); }
  void SetAutoFold(bool isActive);

  void SettingReservationMyTurnSound();
  void DoTimerActiveAction();
  void DoTimerDeactiveAction();
  void HideReservationSoundBtn();
  bool IsReservationSoundShown() const;
  void OnClickReservationBtn(bool isOn);

  Ref<MainHUD> MyHUD() const { return m_myHUD; }

 private:
  void OnCreate() override;
  void ShowReservationSound(bool isShown);
  void OnDisable() override;
  void OnDestroy() override;

  void WritePot(const std::string& text);
  void RollPot(const std::string& text);
  Routine Fade(bool isIn);
  void SetAlpha(float alpha);
  Routine OpenCard(int place);
  Routine CoolDown();
  void ShowFace(int place, uint8_t card);

  Ref<CanvasGroup> m_canvasGroup;
  std::vector<Ref<Image>> m_cardImages;
  std::vector<AssetRef<Sprite>> m_cardImageSprite, m_bigCardSprite;
  std::vector<Ref<SceneObject>> placeList;
  std::vector<float> posList;
  float m_boardY = 0;  // where the template puts the board
  std::vector<uint8_t> m_currentCards, m_originCards;
  std::array<Routine, kCardPlaces> m_cardOpen;

  Ref<Text> m_potTitle, m_potText, m_currentTurn;
  Ref<RectTransform> m_turnPlate;  // under the turn's line, as wide as what it says
  bool m_showPot = true;
  Decimal m_currentBBValue = 1;
  Routine m_bBChangeCo, m_potRoll;

  Ref<MainHUD> m_myHUD;
  Ref<CanvasGroup> m_myCorner;  // on the own HUD's object
  Ref<RectTransform> m_myRt;
  std::array<float, 2> TARGET_Y{250, 480};
  Routine m_fadeRoutine;

  Ref<SceneObject> m_showDownGroup;
  std::vector<Ref<Image>> m_handCardImgs;
  Ref<Text> m_handNameText, m_winRatioText;
  Ref<SceneObject> m_winObj;

  Ref<Image> m_blindRole, m_blindRoleBack;
  std::vector<AssetRef<Sprite>> m_blindRoleSprs, m_blindRoleBackSprs;

  Ref<SceneObject> m_crown, m_autoFoldGroup;
  std::vector<Ref<SceneObject>> m_autoFoldRandomImages;
  Ref<Toggle> reservationSoundBtn;
  bool reservationSound = true;
};

}  // namespace quellin
