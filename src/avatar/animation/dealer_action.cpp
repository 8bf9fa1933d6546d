/*
 * Adds a dealer's speed, gender and table clips to the marker handling of CharacterAnimationBase.
 * StartClip and RequireClip treat a missing clip differently: the first counts the action as
 * finished, the second throws. Choosing or showing a dealer needs the DealerSetting found in
 * OnCreate; IsMan alone copes without it and gives false.
 */
#include "avatar/animation/dealer_action.h"

#include "tables/common/seats/dealer_setting.h"

namespace quellin {

REGISTER_COMPONENT(DealerAction);
REGISTER_COMPONENT(Holdem_DealerAction);
REGISTER_COMPONENT(BlackJack_DealerAction);
REGISTER_COMPONENT(Baccara_DealerAction);

void DealerAction::OnCreate() {
  CharacterAnimationBase::OnCreate();
  m_dealerSetting = GetComponent<DealerSetting>();
}

void DealerAction::SetDealer(int index, GAMETYPE type) { m_dealerSetting->SetDealer(index, type); }
void DealerAction::SetRandomDealer(GAMETYPE type) { m_dealerSetting->SetRandomDealer(type); }
bool DealerAction::IsSetDealer(int index) const { return m_dealerSetting->IsSetDealer(index); }
void DealerAction::ActiveDealer(bool isAcitve) { m_dealerSetting->ActiveDealer(isAcitve); }
bool DealerAction::IsMan() const { return m_dealerSetting && m_dealerSetting->IsMan(); }

void DealerAction::SetData(std::string_view para, float value) {
  CharacterAnimationBase::SetData(para, value);
  // Names the base class, as the virtual SetData would call itself without end.
  CharacterAnimationBase::SetData("idleY", IsMan() ? 1 : 0);
}

// Lasts over later actions, unlike the base version: 0.2 gives 1.25 + 0.2 = 1.45 until another
// value is set.
void DealerAction::SetAmimationSpeed(float v) {
  animationExtraSpeed = v;
  ApplyAnimationSpeed();
}

std::string DealerAction::StartClip(const AnimationClipList* row, int index) {
  std::string condition = row ? row->GetAnimName(index) : "";
  // The end stays listed, because StartAction returns on a blank name before it would clear the
  // list.
  if (condition.empty()) SetCompletedAnimation(0);
  StartAction(condition);
  return condition;
}

const AnimationConditionInfo& DealerAction::RequireClip(const AnimationClipList* row, int index) {
  const AnimationConditionInfo* clip = row ? (*row)[index] : nullptr;
  if (!clip) throw std::out_of_range("the dealer has no such clip");
  return *clip;
}

void Baccara_DealerAction::InitCharacterAnimationEventHandler() {
  CharacterAnimationBase::InitCharacterAnimationEventHandler(IsMan() ? AnimationStateMachineType::Dealer_Baccara_Man
                                                                     : AnimationStateMachineType::Dealer_Baccara);
}

}  // namespace quellin
