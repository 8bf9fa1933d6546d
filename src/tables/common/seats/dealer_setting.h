#pragma once

#include <array>
#include <vector>

#include "avatar/animation/animation_base.h"
#include "engine/base/asset.h"
#include "engine/scene/component.h"
#include "net/models/game_kinds.h"

namespace quellin {

class Animator;
class AnimatorController;

// Chooses a dealer's model, controller and voice. A dealer index is a woman's below 100, and from there a man's.
class DealerSetting final : public Component {
 public:
  // The dealers that the room lists offer.
  static constexpr std::array torvenDealer{0, 1, 2, 3, 4};
  static constexpr std::array paradiseDealer{7, 8}, kxDealer{0, 1};

  void Describe(Fields& fields) override;

  void SetDealer(int index, GAMETYPE type);
  void SetRandomDealer(GAMETYPE type);
  void SetController(GAMETYPE type);
  // `isMain` is a man's model.
  void SetVoiceType(bool isMain, int index);
  void ActiveDealer(bool isActive);
  // Compares with the index among the men or the women.
  bool IsSetDealer(int index) const { return index == _activeDealerIndex; }
  bool IsMan() const { return _isMan; }

 private:
  void Choose(bool isMan, int index, GAMETYPE type);

  std::vector<Ref<SceneObject>> _womanDealers, _manDealers;
  AssetRef<AnimatorController> _WBaccaraCtrl, _MBaccaraCtrl, _WBlackjackCtrl, _WHoldemCtrl;
  Ref<Animator> _dealerAnim;
  int _activeDealerIndex = -1;
  bool _isMan = false;
};

// A prop beside the dealer that the dealer's clips drive.
class DealerAnimation : public AnimationBase {
 public:
  float GetAnimationSpeed() const override { return DEALER_ANIMATION_SPEED; }
};

// The shuffler, which follows the dealer's triggers and blends.
class CardSuffle final : public DealerAnimation {
 public:
  void Describe(Fields& fields) override {
    DealerAnimation::Describe(fields);
    OPTIONAL_FIELDS(DealerHand);
  }

  Ref<SceneObject> DealerHand;
};

}  // namespace quellin
