/*
 * Runs one seat at the hold'em table: the cards dealt to it, the pair its avatar holds, and the
 * seat's cameras, win effect and voice listeners. Set-up records where the two dealt cards rest
 * and creates the held pair hidden. In a live deal the dealt cards fly to those places, the second
 * one raises `isSetCard`, and `CoSetCard` waits for that flag before it swaps them for the held
 * pair and allows squeezing. `HodemCardInit` instead puts the held cards straight into the state
 * that an open type asks for. What was looked up on the avatar is dropped through `ReleaseAvatar`
 * before the avatar is hidden or destroyed.
 */
#include "tables/holdem/holdem_player.h"

#include <algorithm>

#include "avatar/animation/character_action.h"
#include "avatar/animation/emotion_controller.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/ease_math.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "data/json/animation_tables.h"
#include "engine/animation/fade.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/3d/camera.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/holdem/holdem_multi_handler.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;
using Kind = EmotionScriptData::Kind;
using State = HOLDEM_CARD_STATE;

// Where the hole cards lie in the avatar's reach, in the seat's own space.
constexpr Vec3 kHoleCardPosition{0, 0, 1.9879f};
constexpr float kSecondCardLanded = 0.7f;  // seconds into its flight

bool IsRigShown(const Ref<CameraControl>& rig) { return rig && rig->Object()->IsActive(); }

}  // namespace

REGISTER_COMPONENT(HoldemPlayer);

// A null user resets the record to an empty seat with no bet. The two states are copied, so a
// later change to the user shows here only after another call.
void HoldemPlayer::PlayerInfo::InitInfo(const User* user) {
  UserState = user ? user->state : BaseUser::STATE::EMPTY;
  BetState = user ? user->betState : BETSTATE::NO;
}

void HoldemPlayer::GameTotalBettingLimit::InitTotalBetting() {
  totalBettingLeft = Decimal(TOTAL_LIMIT_BETTING);
  Debug::Log("[{}_LOG] totalBettingLeft : {}", "GameTotalBettingLimit", totalBettingLeft);
}

// The remainder is not held at zero: 100 left and a bet of 150 gives -50.
void HoldemPlayer::GameTotalBettingLimit::UpdateTotalBetting(Decimal value) {
  totalBettingLeft -= value;
  Debug::Log("[{}_LOG] totalBettingLeft : {}", "GameTotalBettingLimit", totalBettingLeft);
}

HoldemPlayer::HoldemPlayer() = default;
HoldemPlayer::~HoldemPlayer() = default;

void HoldemPlayer::Describe(Fields& fields) {
  BasePlayer::Describe(fields);
  OPTIONAL_FIELDS(MyChips, MyChipsDummy, BetChips, BetChipList, HandChip, SqueezeCamera, WinCamera, AllinCamera,
                  HighlightCamera, HUDPos, HUDTopPos, ChatStickerPos, DealerButton, OnBreakPanel, cardAniList,
                  pointData, IsFixedCamera);
}

// Set-up

Task<> HoldemPlayer::InitAsync() {
  // The scene may give the cards an anchor of their own, in reach of the seat's hands.
  const Ref<SceneObject> anchor = Object()->Find("HoleCards");
  // Passing the seat itself, when there is no anchor, is what makes `InitCardControlAsync` apply
  // its own offset and half turn.
  co_await InitCardControlAsync(anchor ? anchor : Object());
  // The resting poses are read before any flight has moved the cards. Read during a deal, they
  // would give a point on the way, and later flights would end there.
  if (!cardAniList.empty()) {
    pos0 = cardAniList[0]->Object()->Position();
    rotY0 = cardAniList[0]->Object()->Euler().y;
  }
  if (cardAniList.size() >= 2) {
    pos1 = cardAniList[1]->Object()->Position();
    rotY1 = cardAniList[1]->Object()->Euler().y;
  }
  if (!pointData) pointData = GetComponent<PointData>();
  if (MyChips) MyChipsOri = MyChips->Object()->Position();
  if (BetChips) BetChipsOri = BetChips->Object()->Position();
  // Empty until someone sits down and bets.
  for (const Ref<Chips3D>& stack : {MyChips, BetChips}) {
    if (stack) stack->SetCoin(Decimal(0), true);
  }
  GameUtil::SafeActive(DealerButton, false);
  GameUtil::SafeActive(OnBreakPanel, false);
  if (MyChipsDummy) {
    MyChipsDummy->SetCoin(Decimal(0), true);
    MyChipsDummy->Object()->SetActive(false);
  }
}

// The two cards that the avatar holds, lying face down where its hands reach them; the dealt cards stay hidden
// until the dealer sends them.
Task<> HoldemPlayer::InitCardControlAsync(Ref<SceneObject> cardroot) {
  // An anchor already stands where the cards belong, so they take its pose unchanged. On the bare
  // seat they are moved 1.9879 along its z axis and turned 180 degrees about y.
  const bool onSeat = cardroot == Object();
  const Vec3 position = onSeat ? kHoleCardPosition : Vec3(0);
  const Quat rotation = onSeat ? FromEuler({0, 180, 0}) : Quat(1, 0, 0, 0);
  openCardAni0 = GetCardControlAsync<CardControl_Holdem>(cardroot, position, rotation);
  openCardAni1 = GetCardControlAsync<CardControl_Holdem>(cardroot, position, rotation);
  int index = 0;
  for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
    if (!card) continue;
    card->Object()->SetName(fmt::format("HoleCard{}", index));
    card->Object()->SetActive(false);
    card->MyIndex = index++;
    card->InitAsync();
  }
  for (size_t i = 0; i < cardAniList.size() && i < 2; ++i) cardAniList[i]->Object()->SetActive(false);
  // Nothing above waits, so this statement is what makes the function a coroutine, as its return
  // type needs.
  co_return;
}

// The first child of the eyebrow bone is preferred, then the bone itself. Only a place found on
// the avatar is kept; the fallback `HUDPos` is not, so a call made before the avatar has its parts
// does not stop a later one from finding the head.
Ref<SceneObject> HoldemPlayer::PlayerHeadTransform() {
  if (_playerHeadTransform) return _playerHeadTransform;
  const Ref<CharacterParts> parts = _Parts();
  if (!parts) return HUDPos;
  const PlayerPartsInfo* info = parts->GetPartsInfo(AvatarItemScriptData::Kind::Eyebrows);
  const Ref<SceneObject> bone = info ? info->tf_Bone : nullptr;
  _playerHeadTransform = bone && bone->ChildCount() > 0 ? bone->Child(0) : bone;
  return _playerHeadTransform ? _playerHeadTransform : HUDPos;
}

void HoldemPlayer::ReleaseAvatar() {
  // The chip would otherwise go with the hand it is held in.
  PlayerHandChipRemove();
  _Hand = nullptr;
  // This place was found on the avatar that is going. If it were kept, the next avatar's head
  // would be looked for on the old one's bone.
  _playerHeadTransform = nullptr;
}

// Without `IsDestroy` the avatar is only hidden and stays linked to the seat. The user is dropped
// either way, and from then on the win and lose gestures do nothing.
void HoldemPlayer::removeUser(bool IsDestroy) {
  if (m_actionObject) {
    ReleaseAvatar();
    m_actionObject->Object()->SetActive(false);
    if (IsDestroy) {
      m_actionObject->emotionController().ClearObject();
      m_actionObject->Object()->Destroy();
      m_actionObject = nullptr;
    }
  }
  user.reset();
}

bool HoldemPlayer::IsAnimation(std::string_view ani) const {
  return m_actionObject && m_actionObject->IsAnimation(ani);
}

// Cards

void HoldemPlayer::SendCard0(Ref<SceneObject> DealerHand, float time) {
  // Only the first card lowers the flag, so a deal has to begin with it; otherwise `CoSetCard`
  // could take the landing of an earlier deal for this one.
  isSetCard = false;
  m_flights[0] = Start(Flight(0, std::move(DealerHand), time));
}

void HoldemPlayer::SendCard1(Ref<SceneObject> DealerHand, float time) {
  m_flights[1] = Start(Flight(1, std::move(DealerHand), time));
}

// Moves one dealt card from the dealer's hand to its resting pose. Card 1 alone raises
// `isSetCard`, so the seat needs both dealt cards for `CoSetCard` to go on.
Routine HoldemPlayer::Flight(int card, Ref<SceneObject> DealerHand, float time) {
  if (card >= std::ssize(cardAniList) || !cardAniList[card]) co_return;
  const Ref<SceneObject> flying = cardAniList[card]->Object();
  flying->SetActive(true);
  const Vec3 pos = card == 0 ? pos0 : pos1;
  const float rotY = card == 0 ? rotY0 : rotY1;
  // Without a hand to start from, the card stays in place and only turns: with a resting yaw of
  // 180 it goes from 270 back to 180.
  const Vec3 from = DealerHand ? DealerHand->Position() : pos;
  const float fromYaw = (DealerHand ? DealerHand->Euler().y : rotY) + 90;
  co_await Stepped(time, [this, flying, card, time, from, pos, fromYaw, rotY](float k) {
    flying->SetPosition(EaseMath::easeOutExpo(from, pos, k));
    flying->SetEuler({0, EaseMath::easeOutExpo(fromYaw, rotY, k), 0});
    // `k` is the share of the flight done, so a flight of 1 second raises the flag at 0.7, before
    // the card has come to rest.
    if (card == 1 && k * time >= kSecondCardLanded) isSetCard = true;
  });
  // Sets the exact resting pose, whatever the last step of the easing gave.
  flying->SetPosition(pos);
  flying->SetEuler({0, rotY, 0});
  // Covers flights shorter than the threshold: one of 0.5 seconds never reaches 0.7 in the steps
  // above.
  if (card == 1) isSetCard = true;
}

Routine HoldemPlayer::SetCard(uint8_t card0, uint8_t card1) { co_await CoSetCard(card0, card1); }

Routine HoldemPlayer::CoSetCard(uint8_t card0, uint8_t card1) {
  // The gesture must not reach for cards that are still in the air.
  co_await Until([this] { return isSetCard; });
  PlayerStartAction(GamePlayerAnimType::Bring, Random::Shared().Range(1, 4), true);
  co_await IsFinishedLastAnimation(0);
  // From here to the end nothing waits, so the held pair appears and the dealt pair goes in the
  // same step. Squeezing is allowed only once the held cards have their values.
  for (const auto& [card, value] : {std::pair(openCardAni0, card0), {openCardAni1, card1}}) {
    if (!card) continue;
    card->SetCardVisible(0);
    card->SetCardState(value, State::BRING);
  }
  for (size_t i = 0; i < cardAniList.size() && i < 2; ++i) cardAniList[i]->Object()->SetActive(false);
  IsCanSqueeze = true;
}

// Not the flag `isSetCard`: this tells that no dealt card is showing. Between landing and pick-up
// the flag is true and this is false; before a deal, after `ClearCard` or with no cards at all,
// this is true.
bool HoldemPlayer::IsSetCard() const {
  return std::ranges::none_of(cardAniList, [](const Ref<CardControl>& card) { return card->Object()->IsActive(); });
}

void HoldemPlayer::OpenCard(uint8_t card0, uint8_t card1) {
  PlayerStartAction(GamePlayerAnimType::Turn, -1, true);
  if (openCardAni0) openCardAni0->SetCardState(card0, State::Turn_OPEN);
  if (openCardAni1) openCardAni1->SetCardState(card1, State::Turn_OPEN);
}

// Hides only the held pair. `ClearCard` hides only the dealt cards and ends squeezing, so emptying
// the seat takes both.
void HoldemPlayer::CloseCard() {
  for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
    GameUtil::SafeActive(card, false);
  }
}

void HoldemPlayer::ClearCard() {
  for (const Ref<CardControl>& card : cardAniList) card->Object()->SetActive(false);
  IsCanSqueeze = false;
}

// Unlike `CoSetCard`, this waits for nothing and gives the cards no values.
void HoldemPlayer::Bring() {
  for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
    if (card) card->SetCardState(0, State::BRING);
  }
  PlayerStartAction(GamePlayerAnimType::Bring, Random::Shared().Range(1, 4), true);
}

// The cards of a folded or mucked hand: shown where the open type says, closed elsewhere.
void HoldemPlayer::ShowFold(CARD::CardOpenType CardOpenType, uint8_t Card1, uint8_t Card2) {
  using OPEN = CARD::CardOpenType;
  // A value of 0 closes the card even under an open type. With `OPEN_RIGHT`, cards 12 and 30 open
  // the first as 12 and close the second, whose value is not passed on.
  const auto show = [](const Ref<CardControl_Holdem>& card, uint8_t value) {
    if (card) card->SetCardState(value, value == 0 ? State::FOLD_CLOSE : State::FOLD_OPEN);
  };
  switch (CardOpenType) {
    case OPEN::OPEN_RIGHT:
      show(openCardAni0, Card1);
      show(openCardAni1, 0);
      break;
    case OPEN::OPEN_LEFT:
      show(openCardAni0, 0);
      show(openCardAni1, Card2);
      break;
    case OPEN::OPEN_ALL:
      for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
        if (card) card->SetCardVisible(0);
      }
      show(openCardAni0, Card1);
      show(openCardAni1, Card2);
      break;
    case OPEN::GET_CARD:
    case OPEN::OPEN_ALL_BACK:
      show(openCardAni0, 0);
      show(openCardAni1, 0);
      break;
    default:
      break;
  }
}

void HoldemPlayer::HodemCardInit(CARD::CardOpenType CardOpenType, uint8_t Card1, uint8_t Card2) {
  using OPEN = CARD::CardOpenType;
  // Read from `m_playerInfo`, not from `user`, so that record must be up to date before the cards
  // are laid out. It decides between folded and held cards for the one-sided and face-down types;
  // `OPEN_ALL` ignores it.
  const bool folded = m_playerInfo.IsInGame() && m_playerInfo.BetState == BETSTATE::DIE;
  switch (CardOpenType) {
    case OPEN::OPEN_ALL_BACK:
    case OPEN::OPEN_RIGHT:
    case OPEN::OPEN_LEFT:
      if (folded) {
        ShowFold(CardOpenType, Card1, Card2);
      } else {
        Bring();
      }
      break;
    case OPEN::OPEN_ALL:
      ShowFold(CardOpenType, Card1, Card2);
      break;
    case OPEN::OPEN_SHOWDOWN:
      // The cards turn without the avatar's gesture, which `OpenCard` would play.
      if (openCardAni0) openCardAni0->SetCardState(Card1, State::Turn_OPEN);
      if (openCardAni1) openCardAni1->SetCardState(Card2, State::Turn_OPEN);
      Debug::Log("Card All Open");
      break;
    case OPEN::GET_PREPLOP:
    case OPEN::GET_CARD:
      // The packet's values go unused here, since `Bring` passes 0 for both cards.
      for (const Ref<CardControl_Holdem>& card : {openCardAni0, openCardAni1}) {
        if (card) card->SetCardVisible(0);
      }
      Bring();
      break;
    default:
      break;
  }
}

void HoldemPlayer::OnDestroy() { ReleaseAvatar(); }

// Cameras

void HoldemPlayer::ActiveSqueezeCamera() { GameUtil::SafeActive(SqueezeCamera, true); }
void HoldemPlayer::DeactiveSqueezeCamera() { GameUtil::SafeActive(SqueezeCamera, false); }
void HoldemPlayer::SetSqueezeCameraTexture(std::shared_ptr<RenderTexture> texture) {
  if (const Ref<Camera> lens = SqueezeCamera ? SqueezeCamera->MyCamera() : nullptr) lens->target = std::move(texture);
}
void HoldemPlayer::SetWinCamera(bool isActive) { GameUtil::SafeActive(WinCamera, isActive); }
void HoldemPlayer::SetAllinCamera(bool isactive) { GameUtil::SafeActive(AllinCamera, isactive); }
bool HoldemPlayer::IsActiveWinCamera() const { return IsRigShown(WinCamera); }
bool HoldemPlayer::IsActiveAllinCamera() const { return IsRigShown(AllinCamera); }

// Results

int HoldemPlayer::Emotion(EmotionScriptData::Kind kind, bool bySeed) {
  // A user without emotions gets 0, as does an empty seat.
  if (!user || !user->userInfo || !user->userInfo->emotion) return 0;
  return user->userInfo->emotion->GetEmotion(kind, -1, bySeed ? static_cast<float>(user->GetRandomSeed()) : 0);
}

void HoldemPlayer::StartActionWin(bool isTopuser) {
  if (user) PlayerStartAction(GamePlayerAnimType::Win, Emotion(Kind::Win, true), isTopuser);
}

void HoldemPlayer::StartActionLose() {
  if (user) PlayerStartAction(GamePlayerAnimType::Lose, Emotion(Kind::Lose, true), false);
}

void HoldemPlayer::SetActiveWinEffect(bool isActive) {
  // Once loaded, the effect is only switched on and off. It is placed at the head when it arrives
  // and takes the state asked for by the call that loaded it.
  if (WinEffect) return WinEffect->SetActive(isActive);
  ResourceData_ScriptableTable::Instance()->LoadResourcesCallBack<SceneObject>(
      {this,
       [this, isActive](Ref<SceneObject> effect) {
         if (const Ref<SceneObject> head = PlayerHeadTransform()) effect->SetPosition(head->Position());
         effect->SetActive(isActive);
         WinEffect = effect;
       }},
      ResourceType::FX_HoldemWinEffect, Object());
}

bool HoldemPlayer::IsActiveWinEffect() const { return WinEffect && WinEffect->IsActive(); }

// Voices

void HoldemPlayer::AddVoiceCallBackListener(VoicPlayerType type, Callback<void(VoicPlayerType)> action) {
  // The first listener for a cue creates its entry. Removing and notifying only look an entry up,
  // so a cue that nobody listens to is passed over.
  voiceCallbackDict[type].Add(action);
}

void HoldemPlayer::RemoveVoiceCallBackListener(VoicPlayerType type, const Callback<void(VoicPlayerType)>& action) {
  if (const auto found = voiceCallbackDict.find(type); found != voiceCallbackDict.end()) found->second.Remove(action);
}

void HoldemPlayer::NotifyVoice(VoicPlayerType type) {
  if (const auto found = voiceCallbackDict.find(type); found != voiceCallbackDict.end()) found->second(type);
}

}  // namespace quellin
