/*
 * Shows one dealer model and gives it a matching animator controller and voice. SetDealer and
 * SetRandomDealer both go through Choose, which stores the sex and index first because
 * SetController reads _isMan. ActiveDealer later hides or shows that same model.
 */
#include "tables/common/seats/dealer_setting.h"

#include "core/config.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "fx/sound_player.h"

namespace quellin {
namespace {

constexpr int kFirstMan = 100;

// An index of -1 matches no model and hides them all.
void ShowOnly(const std::vector<Ref<SceneObject>>& models, int index) {
  for (int i = 0; i < std::ssize(models); ++i) models[i]->SetActive(i == index);
}

}  // namespace

REGISTER_COMPONENT(DealerSetting);
REGISTER_COMPONENT(DealerAnimation);
REGISTER_COMPONENT(CardSuffle);

void DealerSetting::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_womanDealers, _manDealers, _WBaccaraCtrl, _MBaccaraCtrl, _WBlackjackCtrl, _WHoldemCtrl);
}

void DealerSetting::SetDealer(int index, GAMETYPE type) {
  // In this build the index is used as a man's directly, without taking off 100.
  if (Config::BRINDLE_BUILD()) return Choose(true, index, type);
  // So 103 is man 3, and 7 is woman 7.
  Choose(index >= kFirstMan, index >= kFirstMan ? index - kFirstMan : index, type);
}

void DealerSetting::SetRandomDealer(GAMETYPE type) {
  Choose(false, static_cast<int>(Random::Shared().Index(_womanDealers.size())), type);
}

void DealerSetting::Choose(bool isMan, int index, GAMETYPE type) {
  _isMan = isMan;
  _activeDealerIndex = index;
  ShowOnly(_womanDealers, isMan ? -1 : index);
  ShowOnly(_manDealers, isMan ? index : -1);
  SetController(type);
  SetVoiceType(isMan, index);
}

void DealerSetting::SetController(GAMETYPE type) {
  if (!_dealerAnim) _dealerAnim = GetComponent<Animator>();
  if (type == GAMETYPE::TEXASHOLDEM) _dealerAnim->SetController(_WHoldemCtrl);
  if (type == GAMETYPE::BACCARA || type == GAMETYPE::BACCARA_MULTI)
    _dealerAnim->SetController(_isMan ? _MBaccaraCtrl : _WBaccaraCtrl);
  // A man at blackjack, or a game with no branch here, keeps the controller already set.
  if (type == GAMETYPE::BLACKJACK_MULTI && !_isMan) _dealerAnim->SetController(_WBlackjackCtrl);
}

void DealerSetting::SetVoiceType(bool isMain, int index) {
  const auto voice = GetComponent<SoundPlayer>();
  if (!voice) return;
  // Voices are found by offset, so their enumerators must run in the same order as the models.
  voice->SetVoiceType(VOICE_TYPE{ToInt(isMain ? VOICE_TYPE::DEALER_M_0 : VOICE_TYPE::DEALER_W_0) + index});
  voice->InitAsync();
}

void DealerSetting::ActiveDealer(bool isActive) {
  ShowOnly(_isMan ? _manDealers : _womanDealers, isActive ? _activeDealerIndex : -1);
}

}  // namespace quellin
