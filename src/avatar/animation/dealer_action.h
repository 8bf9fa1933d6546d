#pragma once

#include "avatar/animation/character_animation_base.h"
#include "data/json/animation_tables.h"
#include "net/models/game_kinds.h"

namespace quellin {

class DealerSetting;

// A dealer who only idles. The three below also deal.
class DealerAction : public CharacterAnimationBase {
 public:
  // These five go to the `DealerSetting` beside it.
  void SetDealer(int index, GAMETYPE type);
  void SetRandomDealer(GAMETYPE type);
  bool IsSetDealer(int index) const;
  void ActiveDealer(bool isAcitve);
  bool IsMan() const;

  // Also picks the gender's row of the idle blend.
  void SetData(std::string_view para, float value) override;
  float GetAnimationSpeed() const override { return DEALER_ANIMATION_SPEED + animationExtraSpeed; }
  // Sets what is added to a dealer's speed, from now on.
  void SetAmimationSpeed(float v) override;
  AnimationStateMachineType StateMachineType() const override { return AnimationStateMachineType::None; }

 protected:
  void OnCreate() override;
  // Without that clip, the action counts as finished.
  std::string StartClip(const AnimationClipList* row, int index);
  static const AnimationConditionInfo& RequireClip(const AnimationClipList* row, int index);

 private:
  Ref<DealerSetting> m_dealerSetting;
};

// An index picks one of the clips of a kind; -1 is the first.
template <class Table>
class DealerActionBase : public DealerAction {
 public:
  using Kind = Table::Kind;

  // Both give the condition, for a prop that is to keep in step; it is empty when there is no such clip.
  using DealerAction::StartAction;
  std::string StartAction(Kind type, int index) { return StartClip(GetProperty(type), index); }
  std::string StartAction(Kind type, VoiceDealerType voicetype, int index) {
    if (GetProperty(type)) PlaySound(voicetype);
    return StartAction(type, index);
  }

  // In seconds of the clip. Both throw when there is no such clip or marker.
  float GetEventFrame(Kind type, int index, int eventframe) const {
    return RequireClip(GetProperty(type), index).EventFrame.at(eventframe);
  }
  float GetLength(Kind type, int index) const { return RequireClip(GetProperty(type), index).AnimLength; }

 private:
  static const AnimationClipList* GetProperty(Kind type) {
    const Ref<Table> table = Table::Instance();
    return table ? table->GetDealerAnimProperty(type) : nullptr;
  }
};

class Holdem_DealerAction final : public DealerActionBase<Holdem_DealerAnim_Table> {
 public:
  AnimationStateMachineType StateMachineType() const override { return AnimationStateMachineType::Dealer_Holdem; }
};

class BlackJack_DealerAction final : public DealerActionBase<BlackJack_DealerAnim_Table> {
 public:
  AnimationStateMachineType StateMachineType() const override { return AnimationStateMachineType::Dealer_BlackJack; }
};

class Baccara_DealerAction final : public DealerActionBase<Baccara_DealerAnim_Table> {
 public:
  AnimationStateMachineType StateMachineType() const override { return AnimationStateMachineType::Dealer_Baccara; }

 private:
  void InitCharacterAnimationEventHandler() override;
};

}  // namespace quellin
