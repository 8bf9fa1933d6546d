/*
 * Shows cards, turns them over and picks the clips that move them. A hold'em, baccarat or
 * blackjack card goes from an action kind or a state to GetAnimName, which looks up the clip's
 * name in that game's table and also records the table entry; the name then goes to AnimationBase.
 * The recorded entry sets the playing speed in hold'em and baccarat until DoneStartAction clears
 * it. The shoe counter, the dealer's held card and the folded pair at the end stand apart from
 * that path.
 */
#include "tables/common/cards/card_control.h"

#include <cmath>
#include <numbers>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/fade.h"
#include "engine/render/3d/flats.h"
#include "engine/render/3d/material.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/image.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

constexpr std::array<std::string_view, 3> kBacks{"Orl-Props-Card-0-B", "Orl-Props-Card-1-B", "Orl-Props-Card-2-B"};
constexpr std::array<std::string_view, 3> kFaces{"Orl-Props-Card-0-F", "Orl-Props-Card-1-F", "Orl-Props-Card-2-F"};
constexpr float kFaceUp = 0, kFaceDown = -180;
// The first two are relative to the hand; kDummyOnTable is a position in the scene, used once the
// card has no parent.
constexpr Vec3 kDummyInHand{-0.0314f, 0.034f, 0.0205f}, kDummyAngles{0, 90, 0};
constexpr Vec3 kDummyOnTable{0.2095f, 0.9274f, -0.501f};

// Besides returning the name, this writes the entry found into the caller's m_currentAnimProperty.
// With no table or no entry it stores null and returns an empty string, so an older entry can't
// linger.
template <class Property, class Table, class T>
std::string NameFrom(const Property*& current, T type, int index) {
  current = Table::Instance() ? Table::Instance()->GetAnimProperty(type) : nullptr;
  return current ? current->GetAnimName(index) : std::string();
}

}  // namespace

REGISTER_COMPONENT(CardMaterial);
REGISTER_COMPONENT(CardControl);
REGISTER_COMPONENT(CardControl_Holdem);
REGISTER_COMPONENT(CardControl_Baccara);
REGISTER_COMPONENT(CardControl_Blackjack);
REGISTER_COMPONENT(CardCountUI);
REGISTER_COMPONENT(CardDummy);
REGISTER_COMPONENT(FoldCards);

// CardMaterial

Vec2 CardMaterial::Shift(int index) {
  // Index 1 gives cell 25, so column 7 and row 2, a shift of 0.777 and 0.67. The integer division
  // is meant to drop the remainder, and v counts down from 1 because rows are numbered from the
  // top.
  const int cell = index >= 0 && index < std::ssize(cardList) ? cardList[index] : cardList[0];
  return {static_cast<float>(cell % kColumns) * kCellWidth, 1 - static_cast<float>(cell / kColumns) * kCellHeight};
}

void CardMaterial::SetCard(int index) {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer) return;
  const Vec2 shift = Shift(index);
  renderer->Overrides().Set(MaterialKey::kShiftU, shift.x);
  renderer->Overrides().Set(MaterialKey::kShiftV, shift.y);
}

// CardControl

void CardControl::Describe(Fields& fields) { AnimationBase::Describe(fields); }

// A child that isn't found leaves a null entry, so users of m_faces check each one. The first face
// also tells whether the search has been done.
void CardControl::FindFaces() {
  for (size_t i = 0; i < 3; ++i) {
    m_backs[i] = Object()->FindDescendant(kBacks[i]);
    const Ref<SceneObject> face = Object()->FindDescendant(kFaces[i]);
    m_faces[i] = face ? face->GetOrAddComponent<CardMaterial>() : nullptr;
  }
}

// Only a card whose index is still kUnset gets the back on its faces and copy 0 shown. Any index
// set earlier, even 0, leaves faces and visibility as they are.
void CardControl::InitAsync() {
  if (!m_faces[0]) FindFaces();
  if (cardIndex != kUnset) return;
  for (const Ref<CardMaterial>& face : m_faces) {
    if (face) face->SetCard(0);
  }
  SetCardVisible(0);
}

// The pose at this moment becomes the rest pose: SetZ keeps its x and y angles, and Turn lifts
// from its position and comes back to it.
void CardControl::OnEnable() {
  AnimationBase::OnEnable();
  currentEulerAngles = Object()->Euler();
  Object()->SetEuler(currentEulerAngles);
  oriPos = Object()->LocalPosition();
}

// True once the current state has played to its end, not while it is running; false without an
// animator.
bool CardControl::IsAnimPlay() const {
  const Ref<Animator> animator = MyAnimator();
  return animator && animator->CurrentState().normalizedTime >= 1;
}

void CardControl::SetCardVisible(int i) {
  if (i < 0 || i > 2) return;
  for (int k = 0; k < 3; ++k) {
    GameUtil::SafeActive(m_backs[k], k == i);
    GameUtil::SafeActive(m_faces[k], k == i);
  }
}

void CardControl::SetNormalizeTime(float f) {
  if (const Ref<Animator> animator = MyAnimator()) animator->SetNormalizedTime(f);
}

void CardControl::SetCard(int index) {
  if (!m_faces[0]) FindFaces();
  cardIndex = index;
  // All three copies get the face, so SetCardVisible can switch between them later without setting
  // the card again.
  for (const Ref<CardMaterial>& face : m_faces) {
    if (face) face->SetCard(index);
  }
}

void CardControl::SetZ(float z) {
  currentEulerAngles.z = z;
  Object()->SetEuler(currentEulerAngles);
}

void CardControl::TurnOpen() { SetZ(kFaceUp); }
void CardControl::TurnClose() { SetZ(kFaceDown); }
void CardControl::DoTurnOpen(float time) { Restart(m_turn, Turn(true, time)); }
void CardControl::DoTurnClose(float time) { Restart(m_turn, Turn(false, time)); }

// Opening runs z from -180 to 0 and closing from 0 to -180, while a half sine lifts the card. At r
// = 0.5 both stand at -90 degrees and the full lift of 0.08.
Routine CardControl::Turn(bool open, float time) {
  co_await SteppedAhead(time, [this, open](float r) {
    SetZ(open ? kFaceDown + 180 * r : -180 * r);
    Object()->SetLocalPosition(oriPos + Vec3(0, 1, 0) * (h * std::sin(std::numbers::pi_v<float> * r)));
  });
  // Sets the exact end pose, so it doesn't depend on the last step's r or on the rounding of the
  // sine.
  SetZ(open ? kFaceUp : kFaceDown);
  Object()->SetLocalPosition(oriPos);
}

// CardControl_Base

template <class T>
void CardControl_Base<T>::InitAsync() {
  this->FindFaces();
  this->cardIndex = 0;
  CardControl::InitAsync();
  const Ref<Animator> animator = this->template MyAnimator<Animator>();
  // The controller is loaded only when the animator has none. The loaded object merely carries it,
  // so the controller must be taken before that object is destroyed.
  if (animator && !animator->Controller()) {
    if (const Ref<Animator> loaded =
            ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<Animator>(AnimationResourceType())) {
      animator->SetController(loaded->Controller());
      loaded->Object()->Destroy();
    }
  }
}

template <class T>
std::string CardControl_Base<T>::StartAction(T type, int index) {
  Debug::Log("type : {}, index : {}, CardControl : {}", EnumName(type), index, this->Object()->Name());
  // Must come before the clip starts, since the lookup records the entry that GetAnimationSpeed
  // reads.
  std::string name = GetAnimName(type, index);
  AnimationBase::StartAction(name);
  return name;
}

template <class T>
void CardControl_Base<T>::ResetDefault() {
  // A card that is inactive in the scene is left as it is, without going back to idle.
  if (this->Object()->IsActiveInHierarchy()) this->Start(Reset());
}

template <class T>
Routine CardControl_Base<T>::Reset() {
  if (const Ref<Animator> animator = this->template MyAnimator<Animator>()) animator->Play(DEFAULT_IDLE);
  // Leaves a frame between asking for the idle state and hiding the object.
  co_await NextFrame();
  this->Object()->SetActive(false);
}

template <class T>
Wait CardControl_Base<T>::WaitAtionEnd(float nomaltime) {
  // Capped at the clip's end: 1.5 waits until 1. The wait holds a Ref and also ends when the card
  // or its animator is gone.
  const float until = std::min(nomaltime, 1.f);
  return Until([card = Ref<CardControl_Base<T>>(this), until] {
    const Ref<Animator> animator = card ? card->template MyAnimator<Animator>() : nullptr;
    return !animator || animator->CurrentState().normalizedTime >= until;
  });
}

// The template's members are defined in this .cpp, so a new kind of clip needs its own line here
// to link.
template class CardControl_Base<CardControl_Holdem_AnimType>;
template class CardControl_Base<CardControl_Baccara_AnimType>;
template class CardControl_Base<CardControl_BlackJack_AnimType>;

// The three tables' cards

std::optional<CardControl_Holdem_AnimType> CardControl_Holdem::TypeOfState(HOLDEM_CARD_STATE state) {
  using Type = CardControl_Holdem_AnimType;
  switch (state) {
    case HOLDEM_CARD_STATE::FOLD_CLOSE:
      return Type::Table_Fold_Close;
    case HOLDEM_CARD_STATE::FOLD_OPEN:
      return Type::Table_Fold_Open;
    case HOLDEM_CARD_STATE::Turn_OPEN:
      return Type::Table_TurnCard;
    case HOLDEM_CARD_STATE::BRING:
      return Type::Table_CardBring_Holdem;
    case HOLDEM_CARD_STATE::SQUEEZE:
      return Type::Table_Squeeze_Holdem;
    default:
      break;
  }
  // Relies on the six squeezes being consecutive in both enums: SQUEEZE_3 is two past SQUEEZE_1,
  // so it gives the kind two past Table_Squeeze_Holdem_1.
  if (state >= HOLDEM_CARD_STATE::SQUEEZE_1 && state <= HOLDEM_CARD_STATE::SQUEEZE_6) {
    return Type{ToInt(Type::Table_Squeeze_Holdem_1) + ToInt(state) - ToInt(HOLDEM_CARD_STATE::SQUEEZE_1)};
  }
  return std::nullopt;
}

void CardControl_Holdem::SetCardState(int index, HOLDEM_CARD_STATE state) {
  SetCard(index);
  // None changes the face alone; the state, the clip and whether the card is shown stay as they
  // were.
  if (state != HOLDEM_CARD_STATE::None) SetCurrentCardState(state);
}

std::string CardControl_Holdem::GetAnimNameByState(HOLDEM_CARD_STATE state) {
  const std::optional<CardControl_Holdem_AnimType> type = TypeOfState(state);
  // MyIndex, not the card's face index, picks among the clip names. A state without a kind gives
  // an empty name and leaves the recorded entry untouched.
  return type ? GetAnimName(*type, MyIndex) : std::string();
}

std::string CardControl_Holdem::GetAnimName(CardControl_Holdem_AnimType type, int index) {
  return NameFrom<CardControl_Holdem_AnimProperty, CardControl_Holdem_AnimTable>(m_currentAnimProperty, type, index);
}

float CardControl_Holdem::GetAnimationSpeed() const {
  // With no entry recorded, hold'em falls back to the default speed, whereas baccarat uses the
  // dealer's.
  if (!m_currentAnimProperty) return DEFAULT_ANIMATION_SPEED;
  return m_currentAnimProperty->SpeedType == CardControlSpeed_Type::Player ? DEFAULT_ANIMATION_SPEED
                                                                           : DEALER_ANIMATION_SPEED;
}

void CardControl_Baccara::Describe(Fields& fields) {
  CardControl::Describe(fields);
  OPTIONAL_FIELDS(INGAME_PLAYER_ANIMATION_SPEED);
}

std::string CardControl_Baccara::GetAnimName(CardControl_Baccara_AnimType type, int index) {
  return NameFrom<CardControl_Baccara_AnimProperty, CardControl_Baccara_AnimTable>(m_currentAnimProperty, type, index);
}

float CardControl_Baccara::GetAnimationSpeed() const {
  return m_currentAnimProperty && m_currentAnimProperty->SpeedType == CardControlSpeed_Type::Player
             ? INGAME_PLAYER_ANIMATION_SPEED
             : DEALER_ANIMATION_SPEED;
}

std::string CardControl_Blackjack::GetAnimName(CardControl_BlackJack_AnimType type, int index) {
  return NameFrom<CardControl_Blackjack_AnimProperty, CardControl_BlackJack_AnimTable>(m_currentAnimProperty, type,
                                                                                       index);
}

// CardCountUI

void CardCountUI::Describe(Fields& fields) { OPTIONAL_FIELDS(m_countCard, UsedCardCount, TotalCardCount); }

void CardCountUI::SetCardCount(int used, int total) {
  usedCount = used;
  totalCount = total;
  Refresh();
}

void CardCountUI::BringCard() {
  ++usedCount;
  Refresh();
}

void CardCountUI::ResetCards() {
  usedCount = 0;
  Refresh();
}

// The count can appear as two separate numbers, as one text such as "11/52", or both, depending on
// which fields are set.
void CardCountUI::Refresh() {
  if (UsedCardCount) UsedCardCount->SetText(std::to_string(usedCount));
  if (TotalCardCount) TotalCardCount->SetText(std::to_string(totalCount));
  if (m_countCard) m_countCard->SetText(fmt::format("{}/{}", usedCount, totalCount));
}

// CardDummy

void CardDummy::OnCreate() {
  ori = Object()->Position();
  rot = Object()->Rotation();
}

void CardDummy::OnHand() {
  if (!Hand) return;
  // The parent is set first because the angles and position that follow are measured from the
  // hand.
  Object()->SetParent(Hand);
  Object()->SetLocalEuler(kDummyAngles);
  Object()->SetLocalPosition(kDummyInHand);
}

void CardDummy::OffHand() {
  Object()->SetParent(nullptr);
  Object()->SetPosition(kDummyOnTable);
  Object()->SetRotation(Quat{});
}

// FoldCards

void FoldCards::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_card0, m_card1);
  OPTIONAL_FIELDS(m_cardSprs);
}

void FoldCards::SetCardImage(uint8_t card0, uint8_t card1) {
  m_currentCard0 = card0;
  m_currentCard1 = card1;
  // Card bytes come from the server: one beyond the sprites shows nothing.
  const auto sprite = [this](uint8_t card) { return card < m_cardSprs.size() ? m_cardSprs[card] : AssetRef<Sprite>(); };
  m_card0->SetSprite(sprite(card0));
  m_card1->SetSprite(sprite(card1));
}

// Both bytes must be nonzero: one missing card hides the pair, as does calling this before
// SetCardImage.
void FoldCards::ActiveFoldCards() { Object()->SetActive(m_currentCard0 != 0 && m_currentCard1 != 0); }
void FoldCards::DeactiveFoldCards() { Object()->SetActive(false); }

}  // namespace quellin
