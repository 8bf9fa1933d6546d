#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "avatar/animation/animation_base.h"
#include "data/assets/asset_kinds.h"
#include "data/json/animation_tables.h"
#include "engine/base/asset.h"
#include "engine/render/sprite.h"

namespace quellin {

class Image;
class Sprite;
class Text;
class TextMesh;

// Shows one card on a face: the face's material looks through a window onto a card atlas of 9 columns.
class CardMaterial final : public CacheObject {
 public:
  // By face index: 0 and 53 are the back, and a card byte c is 26 - c for clubs, 52 - c for hearts and spades and
  // 78 - c for diamonds.
  static constexpr std::array<int, 54> cardList{52, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 38, 37, 36, 35,
                                                34, 33, 32, 31, 30, 29, 28, 27, 26, 51, 50, 49, 48, 47, 46, 45, 44, 43,
                                                42, 41, 40, 39, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  52};
  static constexpr int kColumns = 9;
  static constexpr float kCellWidth = 0.111f, kCellHeight = 0.165f;

  // The shift of the atlas window for a face index; out of range is the back.
  static Vec2 Shift(int index);
  void SetCard(int index);
};

// A dealt card: three copies of a face and a back, one shown at a time, moved by the clips of its animator.
class CardControl : public AnimationBase {
 public:
  static constexpr float h = 0.08f;  // the lift during a turn
  static constexpr int kUnset = INT32_MIN;

  void Describe(Fields& fields) override;

  virtual void InitAsync();
  bool IsAnimPlay() const;
  // 0, 1 or 2; anything else changes nothing.
  void SetCardVisible(int i);
  void SetNormalizeTime(float f);
  void SetCard(int index);
  int CardIndex() const { return cardIndex; }
  // Called by the clips' events.
  void TurnOpen();
  void TurnClose();
  void DoTurnOpen(float time);
  void DoTurnClose(float time);

  float GetAnimationSpeed() const override { return DEALER_ANIMATION_SPEED; }

  Vec3 currentEulerAngles{0};
  Vec3 oriPos{0};

 protected:
  void OnEnable() override;
  // Finds the six children.
  void FindFaces();

  std::array<Ref<SceneObject>, 3> m_backs;
  std::array<Ref<CardMaterial>, 3> m_faces;
  int cardIndex = kUnset;

 private:
  Routine Turn(bool open, float time);
  void SetZ(float z);

  Routine m_turn;
};

// Its clips are chosen by kind from a table.
template <class T>
class CardControl_Base : public CardControl {
 public:
  static constexpr std::string_view DEFAULT_IDLE = kDefaultState;

  void InitAsync() override;
  using CardControl::StartAction;
  std::string StartAction(T type, int index);
  virtual std::string GetAnimName(T type, int index) = 0;
  virtual ResourceType AnimationResourceType() const = 0;
  // Back to rest, and hidden.
  void ResetDefault();
  // Until the state has played that far, or to its end.
  Wait WaitAtionEnd(float nomaltime);

 private:
  Routine Reset();
};

// A card that also has a state, which plays a clip of its own.
template <class T1, class T2>
class CardControlAnimState : public CardControl_Base<T2> {
 public:
  T1 CurrentCardState() const { return m_cardState; }
  void SetCurrentCardState(T1 state) {
    m_cardState = state;
    this->Object()->SetActive(true);
    AnimationBase::StartAction(GetAnimNameByState(state));
  }
  int MyIndex = -1;
  bool IsAnimPlayByType(T1 state) const { return m_cardState == state && this->IsAnimPlay(); }

  virtual void SetCardState(int index, T1 state) = 0;
  virtual std::string GetAnimNameByState(T1 state) = 0;

 protected:
  T1 m_cardState{};
};

NAMED_ENUM(HOLDEM_CARD_STATE, None = -1, FOLD_CLOSE, FOLD_OPEN, Turn_OPEN, BRING, SQUEEZE, SQUEEZE_1, SQUEEZE_2,
           SQUEEZE_3, SQUEEZE_4, SQUEEZE_5, SQUEEZE_6, Max);

class CardControl_Holdem final : public CardControlAnimState<HOLDEM_CARD_STATE, CardControl_Holdem_AnimType> {
 public:
  using HOLDEM_CARD_STATE = quellin::HOLDEM_CARD_STATE;

  void SetCardState(int index, HOLDEM_CARD_STATE state) override;
  std::string GetAnimNameByState(HOLDEM_CARD_STATE state) override;
  std::string GetAnimName(CardControl_Holdem_AnimType type, int index) override;
  ResourceType AnimationResourceType() const override { return ResourceType::CardAnimation_Holdem; }
  float GetAnimationSpeed() const override;
  // The clip kind of a state; none for the others.
  static std::optional<CardControl_Holdem_AnimType> TypeOfState(HOLDEM_CARD_STATE state);

 protected:
  void DoneStartAction() override { m_currentAnimProperty = nullptr; }

 private:
  const CardControl_Holdem_AnimProperty* m_currentAnimProperty = nullptr;
};

class CardControl_Baccara final : public CardControl_Base<CardControl_Baccara_AnimType> {
 public:
  void Describe(Fields& fields) override;
  std::string GetAnimName(CardControl_Baccara_AnimType type, int index) override;
  ResourceType AnimationResourceType() const override { return ResourceType::CardAnimation_Baccara; }
  float GetAnimationSpeed() const override;

  float INGAME_PLAYER_ANIMATION_SPEED = 1;

 protected:
  void DoneStartAction() override { m_currentAnimProperty = nullptr; }

 private:
  const CardControl_Baccara_AnimProperty* m_currentAnimProperty = nullptr;
};

class CardControl_Blackjack final : public CardControl_Base<CardControl_BlackJack_AnimType> {
 public:
  std::string GetAnimName(CardControl_BlackJack_AnimType type, int index) override;
  ResourceType AnimationResourceType() const override { return ResourceType::CardAnimation_BlackJack; }
  float GetAnimationSpeed() const override { return DEALER_ANIMATION_SPEED; }

 protected:
  void DoneStartAction() override { m_currentAnimProperty = nullptr; }

 private:
  const CardControl_Blackjack_AnimProperty* m_currentAnimProperty = nullptr;
};

// How many cards of the shoe are gone.
class CardCountUI final : public Component {
 public:
  static constexpr int DECK_CARDS_COUNT = 52;

  void Describe(Fields& fields) override;
  void SetCardCount(int used, int total);
  void BringCard();
  void ResetCards();

 private:
  void Refresh();

  Ref<Text> m_countCard;
  Ref<TextMesh> UsedCardCount, TotalCardCount;
  int usedCount = 0, totalCount = DECK_CARDS_COUNT;
};

// The card that the dealer holds; the dealer's clips move it between the hand and the table.
class CardDummy final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(Hand); }
  void OnHand();
  void OffHand();

 private:
  void OnCreate() override;

  Ref<SceneObject> Hand;
  Vec3 ori{0};
  Quat rot{};
};

// The two cards that a folded player had, beside the betting bar.
class FoldCards final : public Component {
 public:
  void Describe(Fields& fields) override;
  // Card bytes; 0 is none.
  void SetCardImage(uint8_t card0, uint8_t card1);
  void ActiveFoldCards();
  void DeactiveFoldCards();

 private:
  Ref<Image> m_card0, m_card1;
  std::vector<AssetRef<Sprite>> m_cardSprs;
  uint8_t m_currentCard0 = 0, m_currentCard1 = 0;
};

}  // namespace quellin
