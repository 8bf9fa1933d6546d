/*
 * Drives the dealer and the card shuffler as a pair: each clip or idle pose given to the dealer is
 * matched on the shuffler, except in DealerIdleAction. Everything goes through TableDealer, so a
 * scene without a dealer skips the clips and the waits on them end at once. Routines start a clip,
 * wait for it to finish, then set the idle pose and start the idle clip.
 */
#include <array>

#include "app/game_data.h"
#include "engine/scene/scene.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/seats/dealer_setting.h"
#include "tables/holdem/holdem_multi_handler.h"

namespace quellin {
namespace {

using DealerAnim = Holdem_DealerAnimType;
using CardAnim = CardControl_Holdem_AnimType;

}  // namespace

// Empty where the scene has no dealer, as in a test of the table without its room.
Ref<Holdem_DealerAction> HoldemMultiHandler::TableDealer() {
  if (!Scenes::FindComponent<DealerSetting>(Inactive::Include)) return nullptr;
  return Dealer();
}

void HoldemMultiHandler::SetDealer(int index) {
  const Ref<Holdem_DealerAction> dealer = TableDealer();
  // The dealer already in place is left alone, so its running clip isn't cut off by the idle
  // below.
  if (!dealer || dealer->IsSetDealer(index)) return;
  GameData::Instance()->SetDealer(index);
  dealer->SetDealer(index, GAMETYPE::TEXASHOLDEM);
  DealerIdle();
  DealerAndCardSuffleStartAction(DealerAnim::Idle);
}

void HoldemMultiHandler::DealerIdle() {
  if (const Ref<Holdem_DealerAction> dealer = TableDealer()) dealer->AutoSetData("idleX", -1);
  if (m_cardSuffle) m_cardSuffle->AutoSetData("idleX", 0);
}

// The counterpart of DealerIdle: idleX goes to 1 for both, where DealerIdle gives the dealer -1
// and the shuffler 0.
void HoldemMultiHandler::DealerCardIdle() {
  if (const Ref<Holdem_DealerAction> dealer = TableDealer()) dealer->AutoSetData("idleX", 1);
  if (m_cardSuffle) m_cardSuffle->AutoSetData("idleX", 1);
}

// The shuffler follows the dealer's clip of the same name.
void HoldemMultiHandler::DealerAndCardSuffleStartAction(Holdem_DealerAnimType action, int index) {
  const Ref<Holdem_DealerAction> dealer = TableDealer();
  if (!dealer) return;
  // The dealer picks the clip and returns its name, so without a dealer the shuffler stays still
  // too.
  const std::string name = dealer->StartAction(action, index);
  if (m_cardSuffle) m_cardSuffle->StartAction(name);
}

Wait HoldemMultiHandler::IsFinishedDealerLastAnimation(int index) {
  // A missing dealer counts as finished; otherwise routines waiting here would never go on.
  return Until([dealer = TableDealer(), index] { return !dealer || dealer->IsFinishedLastAnimation(index); });
}

Routine HoldemMultiHandler::DealerActionAfterIdle(Holdem_DealerAnimType before, int beforeIndex) {
  DealerAndCardSuffleStartAction(before, beforeIndex);
  co_await IsFinishedDealerLastAnimation(-1);
  DealerIdle();
  DealerAndCardSuffleStartAction(DealerAnim::Idle);
}

void HoldemMultiHandler::DealerIdleAction() {
  if (const Ref<Holdem_DealerAction> dealer = TableDealer()) dealer->StartAction(DealerAnim::Idle, -1);
}

void HoldemMultiHandler::CoDealerAction(int index) { DealerAndCardSuffleStartAction(DealerAnim::HoldemAction, index); }

void HoldemMultiHandler::PlayDealerSound(VoiceDealerType type, Seconds delay) {
  if (const Ref<Holdem_DealerAction> dealer = TableDealer()) dealer->PlaySound(type, delay);
}

Routine HoldemMultiHandler::CoCardsShuffle() {
  co_await NextFrame();
  for (const Ref<CardControl_Holdem>& card : cardAniList) card->Object()->SetActive(true);
  DealerAndCardSuffleStartAction(DealerAnim::CardsShuffle_0);
  // Card object i plays variant kVariants[i], so the first plays 2 and the third 0. The loop stops
  // at the shorter of the two lists.
  static constexpr std::array<int, 8> kVariants{2, 1, 0, 3, 4, 5, 6, 7};
  for (size_t i = 0; i < kVariants.size() && i < cardAniList.size(); ++i) {
    cardAniList[i]->StartAction(CardAnim::CardsShuffle, kVariants[i]);
  }
  co_await IsFinishedDealerLastAnimation(-1);
  DealerCardIdle();
  DealerAndCardSuffleStartAction(DealerAnim::Idle);
  // Only after the wait above, as resetting the cards sooner would break into their shuffle.
  for (const Ref<CardControl_Holdem>& card : cardAniList) card->ResetDefault();
}

}  // namespace quellin
