/*
 * Turns a betting command into a gesture of the avatar and moves the chips in step with it.
 * CoSetTurn picks the routine by bet state: an ordinary bet is a pickup followed by a drop, while
 * an all-in slides a dummy copy of the stack forward. The routines start a gesture first and then
 * wait for its markers, so that chips change place when the hand reaches them. The pile index
 * outlives a single bet, which spreads successive drops over three piles.
 */
#include <algorithm>

#include "app/game_data.h"
#include "avatar/animation/character_action.h"
#include "engine/animation/fade.h"
#include "engine/base/random.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/holdem/holdem_player.h"

// The seat's chips: its stack, the bets in front of it, the chip in the avatar's hand, and the gestures that move them.

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;
using Kind = EmotionScriptData::Kind;

constexpr Vec3 kHandChipPosition{-0.0765f, 0.0356f, 0.0003f};

}  // namespace

Routine HoldemPlayer::CoSetTurn(HOLDEM_BETTING cmd) {
  switch (cmd.betState) {
    case BETSTATE::DIE:
      // CoFold clears IsCanSqueeze, so a repeated fold command does nothing until the flag is set
      // again.
      if (IsCanSqueeze) co_await CoFold(cmd, false);
      break;
    case BETSTATE::ONE:
    case BETSTATE::DOUBLE:
      co_await CoBetting(cmd);
      break;
    case BETSTATE::ANTE:
      co_await CoBettingAnte(cmd, Random::Shared().Range(0.0f, 0.4f));
      break;
    case BETSTATE::CHECK:
      PlayerStartAction(GamePlayerAnimType::Check, -1, true);
      NotifyVoice(VoicPlayerType::Check);
      co_await IsFinishedLastAnimation(-1);
      break;
    case BETSTATE::CALL:
      if (cmd.CardOpenType == CARD::CardOpenType::GET_CARD) {
        NotifyVoice(VoicPlayerType::Call);
        co_await CoBetting(cmd);
        co_await NextFrame();
      } else {
        // CoFold clears this flag only for a real fold, so the call that ends in showing or
        // mucking has to do it here.
        IsCanSqueeze = false;
        co_await CoFold(cmd, true);
      }
      break;
    case BETSTATE::BET:
      NotifyVoice(VoicPlayerType::Bet);
      co_await CoBetting(cmd);
      break;
    case BETSTATE::RAISE:
      NotifyVoice(VoicPlayerType::Raise);
      co_await CoBetting(cmd);
      break;
    case BETSTATE::MAX:
      co_await CoBettingMax(cmd);
      break;
    default:
      break;
  }
}

// A fold, or a call that shows or mucks the cards at the end: the same gesture, without a voice for the call.
Routine HoldemPlayer::CoFold(HOLDEM_BETTING cmd, bool isCall) {
  if (!isCall) IsCanSqueeze = false;
  const uint8_t card1 = cmd.Card1, card2 = cmd.Card2;
  const CARD::CardOpenType openType = cmd.CardOpenType;
  const bool started = PlayerStartAction(GamePlayerAnimType::Fold, -1, true) > 0;
  if (started) {
    if (!isCall) NotifyVoice(VoicPlayerType::Fold);
    ShowFold(openType, card1, card2);
    co_await IsFinishedLastAnimation(-1);
  } else if (isCall) {
    // With no gesture started, a call ends here without ShowFold. A fold still runs ShowFold, then
    // plays Tie if a user is seated.
    co_return;
  } else {
    ShowFold(openType, card1, card2);
  }
  if (!isCall && user) {
    PlayerStartAction(GamePlayerAnimType::Tie, -1, false);
    co_await IsFinishedLastAnimation(-1);
  }
}

Routine HoldemPlayer::CoBetting(HOLDEM_BETTING cmd) {
  co_await CoPickup(cmd);
  co_await CoDrop(cmd);
}

// The caller draws the delay for each command, so seats that ante together need not move in
// unison.
Routine HoldemPlayer::CoBettingAnte(HOLDEM_BETTING cmd, float randomDelay) {
  co_await RealDelay(Seconds(randomDelay));
  co_await CoPickup(cmd);
  co_await CoDrop(cmd);
}

Routine HoldemPlayer::CoPickup(HOLDEM_BETTING cmd) {
  // The size of the bet selects the blend of the reach. If the point data has no entry for that
  // size, the blend values stay as they were.
  const int size = GetCoinIndex(cmd.coin.GetCoin(), ChipUnit());
  if (pointData && size < std::ssize(pointData->PickUpBlend)) {
    SetData("blendX", pointData->PickUpBlend[size].x);
    SetData("blendY", pointData->PickUpBlend[size].y);
  }
  PlayerStartAction(GamePlayerAnimType::M_Pickup, -1, true);
  co_await IsFinishedLastAnimation(0);
  // At the first marker the stack takes its new amount and the hand chip appears in the same step,
  // so the bet is not seen in both places.
  UpdateUser(cmd.userCoin);
  PlayerHandChipAdd(cmd.coin);
  co_await IsFinishedLastAnimation(-1);
}

Routine HoldemPlayer::CoDrop(HOLDEM_BETTING cmd) {
  const Decimal total = cmd.coin.GetCoin();
  // The index advances before it is used: from its reset value 2 the drops go to piles 0, 1, 2 and
  // then 0 again. The blend and the chips below must use the same index, or the hand would reach
  // for another pile.
  bettingindex = NextBetPile();
  if (pointData && bettingindex < std::ssize(pointData->DropBlend)) {
    SetData("blendX", pointData->DropBlend[bettingindex].x);
    SetData("blendY", pointData->DropBlend[bettingindex].y);
  }
  PlayerStartAction(GamePlayerAnimType::M_Drop, -1, true);
  co_await IsFinishedLastAnimation(0);
  Chips coin;
  coin.Set(total);
  if (bettingindex < std::ssize(BetChipList) && BetChipList[bettingindex]) BetChipList[bettingindex]->Add(coin);
  // The hand chip goes in the same step as the pile grows. The routine then returns without
  // waiting for the rest of the drop gesture.
  PlayerHandChipRemove();
}

// The whole stack is pushed forward between the avatar's first two markers.
Routine HoldemPlayer::CoBettingMax(HOLDEM_BETTING cmd) {
  if (MyChips && MyChipsDummy) {
    MyChipsDummy->Object()->SetActive(true);
    MyChipsDummy->Object()->SetPosition(MyChipsOri);
    // The dummy must copy the stack before the real one is set to what remains after the push; in
    // the other order it would carry the reduced amount.
    MyChipsDummy->SetCoin(MyChips->_Chips(), true);
  }
  if (MyChips) MyChips->SetCoin(cmd.userCoin, false);
  // Each emotion has a pair of pushes: the first for screen seats 4 and 5, the second for the rest. It goes by this
  // seat's place, whether the player sits elsewhere or watches.
  const int sub = PosIndex == 4 || PosIndex == 5 ? 0 : 1;
  // A negative emotion counts as 0, so -1 gives push 0 at seat 4 and push 1 at seat 2.
  const int index = std::max(Emotion(Kind::AllIn, true), 0) + sub;
  // The push blends by where the stack lies, the place the hand picks the smallest chips from.
  if (pointData && !pointData->PickUpBlend.empty()) {
    SetData("blendX", pointData->PickUpBlend[0].x);
    SetData("blendY", pointData->PickUpBlend[0].y);
  }
  PlayerStartAction(GamePlayerAnimType::AllIn, index, true);
  co_await IsFinishedLastAnimation(0);
  NotifyVoice(VoicPlayerType::Allin);
  const std::span<const float> frames =
      GamePlayerAnim_Table::Instance()->GetAnimEventFrame(GamePlayerAnimType::AllIn, index);
  const float length = GamePlayerAnim_Table::Instance()->GetAnimLength(GamePlayerAnimType::AllIn, index);
  const float span = frames.size() >= 2 && length > 0 ? (frames[1] - frames[0]) : 0;
  // The slide ends at the second marker, or at once if the avatar leaves the seat. A span of 0
  // makes k equal to 1, which puts the dummy at the bets on the first step.
  co_await SteppedWhile([this, span](float t) {
    if (!m_actionObject || m_actionObject->IsFinishedLastAnimation(1)) return false;
    const float k = span > 0 ? Clamp01(t / span) : 1;
    if (MyChipsDummy) MyChipsDummy->Object()->SetPosition(MyChipsOri + (BetChipsOri - MyChipsOri) * k);
    return true;
  });
  // The marker can come before k reaches 1, so the end position is set outright.
  if (MyChipsDummy) MyChipsDummy->Object()->SetPosition(BetChipsOri);
  co_await IsFinishedLastAnimation(-1);
}

// Writes pile 2 alone; piles 0 and 1 and the pile index keep their state.
void HoldemPlayer::SetTotalBet(const Chips& chip) {
  if (BetChipList.size() > 2 && BetChipList[2]) BetChipList[2]->SetCoinDirect(chip);
}

void HoldemPlayer::UpdateUser(const Chips& userChips) {
  if (MyChips) MyChips->SetCoin(userChips, false);
}

void HoldemPlayer::ClearChipAll() {
  ClearHandChip();
  if (MyChips) MyChips->SetCoin(Decimal(0), true);
  ClearBetChips();
}

// Also returns the all-in dummy to the stack's place and hides it. The pile index is not reset
// here; ClearBettingIndex does that.
void HoldemPlayer::ClearBetChips() {
  if (BetChips) BetChips->SetCoin(Decimal(0), true);
  for (const Ref<Chips3DOne>& pile : BetChipList) {
    if (pile) pile->Clear(false);
  }
  if (MyChipsDummy) {
    MyChipsDummy->Object()->SetPosition(MyChipsOri);
    MyChipsDummy->SetCoin(Decimal(0), true);
    MyChipsDummy->Object()->SetActive(false);
  }
}

void HoldemPlayer::ClearHandChip() {
  if (HandChip) HandChip->Clear(false);
}

// The bone is looked up by name once and then kept; a failed lookup is tried again on the next
// call.
Ref<SceneObject> HoldemPlayer::RightHand() {
  if (!_Hand && m_actionObject) _Hand = m_actionObject->Object()->FindDescendant("Bip001 R Hand");
  return _Hand;
}

void HoldemPlayer::PlayerHandChipAdd(const Chips& chip) {
  if (!m_actionObject || !HandChip) return;
  const Ref<SceneObject> hand = RightHand();
  if (!hand) return;
  // The parent comes first, because the position and rotation below are relative to the hand.
  HandChip->Object()->SetParent(hand, Keep::Local);
  HandChip->Object()->SetLocalPosition(kHandChipPosition);
  HandChip->Object()->SetLocalRotation(Quat(1, 0, 0, 0));
  HandChip->Object()->SetActive(true);
  HandChip->SetCoinDirect(chip);
}

// Hands the chip back to the seat, so it no longer hangs from the avatar's skeleton. It is hidden
// here, not cleared.
void HoldemPlayer::PlayerHandChipRemove() {
  if (!HandChip) return;
  HandChip->Object()->SetParent(Object(), Keep::World);
  HandChip->Object()->SetActive(false);
}

// Each lower bound is inclusive: with a unit of 100, a bet of 1200 is 12 units and gives 2, and
// one of 499 gives 0. A unit of zero or less returns 0 before the division.
int HoldemPlayer::GetCoinIndex(Decimal coin, Decimal chipUnit) {
  if (chipUnit <= 0) return 0;
  const Decimal r = coin / chipUnit;
  if (r >= 100) return 4;
  if (r >= 50) return 3;
  if (r >= 10) return 2;
  if (r >= 5) return 1;
  return 0;
}

Decimal HoldemPlayer::ChipUnit() const {
  const std::vector<Decimal>& chips = GameData::Instance()->JoinRoomChips;
  return chips.empty() ? Chips::Chip1() : chips.front();
}

// A stack equal to the limit counts as well; a seat without a stack object never does.
bool HoldemPlayer::IsRebuyIn(Decimal bbValue) const { return MyChips && MyChips->_Chips().GetCoin() <= bbValue; }

// The top-up needed to reach the given amount: 1000 with a stack of 300 gives 700. A larger stack
// gives a negative result.
Decimal HoldemPlayer::RebuyInValue(Decimal afterValue) const {
  return afterValue - (MyChips ? MyChips->_Chips().GetCoin() : Decimal(0));
}

}  // namespace quellin
