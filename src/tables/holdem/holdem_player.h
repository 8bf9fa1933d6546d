#pragma once

#include <array>
#include <map>
#include <memory>

#include "core/scene/placement_components.h"
#include "net/models/user.h"
#include "net/socket/packets/holdem.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/seats/base_player.h"

namespace quellin {

class Camera;
class CameraControl;
class Chips3D;
class Chips3DOne;
struct ClipEvent;
class HoldemMultiHandler;
class InputAction;
class RenderTarget;
class RenderTexture;

// One of the nine seats of the hold'em table: what lies in front of it, and the avatar who sits there. It decides
// nothing; the table and its canvas tell it what to show, and it reports only the player's own squeeze.
class HoldemPlayer final : public BasePlayer {
 public:
  NAMED_ENUM(OPENTYPE, AUTO, MASTER, SLAVE);

  // The seat user's state, as it was last shown.
  struct PlayerInfo {
    BaseUser::STATE UserState = BaseUser::STATE::EMPTY;
    User::BETSTATE BetState = User::BETSTATE::NO;

    bool IsInGame() const { return UserState == BaseUser::STATE::GAME || UserState == BaseUser::STATE::END; }
    void InitInfo(const User* user);
  };

  // What the player may still bet in this game; only logged.
  struct GameTotalBettingLimit {
    static constexpr int64_t TOTAL_LIMIT_BETTING = 700'000'000;
    Decimal totalBettingLeft;

    void InitTotalBetting();
    void UpdateTotalBetting(Decimal value);
  };

  static constexpr float CALL_DELAY = 1.5f;
  static constexpr float kFlightTime = 1;  // of a dealt card, in seconds

  HoldemPlayer();
  ~HoldemPlayer() override;
  void Describe(Fields& fields) override;

  // Set-up

  Task<> InitAsync();
  Task<> InitCardControlAsync(Ref<SceneObject> cardroot);
  PlayerInfo& MyPlayerInfo() { return m_playerInfo; }
  // The avatar's head, found once.
  Ref<SceneObject> PlayerHeadTransform();
  // Takes the avatar off the seat, and with `IsDestroy` out of the scene.
  void removeUser(bool IsDestroy);
  // The avatar that is about to go: the hand chip is taken out of its hand first.
  void ReleaseAvatar();
  void ResetAnim() { m_lastAnimType = GamePlayerAnimType::None; }
  bool IsAnimation(std::string_view ani) const;

  // Cards

  // The flights of the two dealt cards, from the dealer's hand.
  void SendCard0(Ref<SceneObject> DealerHand, float time);
  void SendCard1(Ref<SceneObject> DealerHand, float time);
  // The avatar brings the cards to its hands; 0 lies face down.
  Routine SetCard(uint8_t card0, uint8_t card1);
  bool IsSetCard() const;
  void OpenCard(uint8_t card0, uint8_t card1);
  void CloseCard();
  void ClearCard();
  void HodemCardInit(CARD::CardOpenType CardOpenType, uint8_t Card1, uint8_t Card2);
  std::array<Ref<CardControl_Holdem>, 2> HoleCards() const { return {openCardAni0, openCardAni1}; }

  // Squeeze: holdem_player_squeeze.cpp

  void StartActionSqueeze();
  void DragOn();
  void DragStop();
  void DragOff();
  void UpdateProcess(float process) { targetDrag = process; }
  float DragRatio() const { return dragRatio; }

  // Cameras

  void ActiveSqueezeCamera();
  void DeactiveSqueezeCamera();
  // The squeeze rig draws into `texture`, which the table's squeeze view shows, rather than onto the screen.
  void SetSqueezeCameraTexture(std::shared_ptr<RenderTexture> texture);
  void SetWinCamera(bool isActive);
  void SetAllinCamera(bool isactive);
  bool IsActiveWinCamera() const;
  bool IsActiveAllinCamera() const;

  // Chips and bets: holdem_player_bets.cpp

  // One action of the seat, as the table tells it.
  Routine CoSetTurn(HOLDEM_BETTING cmd);
  void SetTotalBet(const Chips& chip);
  void UpdateUser(const Chips& userChips);
  void ClearChipAll();
  void ClearBetChips();
  void ClearHandChip();
  void ClearBettingIndex() { bettingindex = 2; }
  void PlayerHandChipAdd(const Chips& chip);
  void PlayerHandChipRemove();
  // The size of chip that an amount is picked up as: 0 to 4.
  static int GetCoinIndex(Decimal coin, Decimal chipUnit);
  bool IsRebuyIn(Decimal bbValue) const;
  Decimal RebuyInValue(Decimal afterValue) const;
  // The bet pile that the next drop goes to.
  int NextBetPile() const { return (bettingindex + 1) % 3; }

  // Results

  void StartActionWin(bool isTopuser);
  void StartActionLose();
  void SetActiveWinEffect(bool isActive);
  bool IsActiveWinEffect() const;

  // Voices

  void AddVoiceCallBackListener(VoicPlayerType type, Callback<void(VoicPlayerType)> action);
  // Removing one that is not there changes nothing.
  void RemoveVoiceCallBackListener(VoicPlayerType type, const Callback<void(VoicPlayerType)>& action);
  void NotifyVoice(VoicPlayerType type);

  Ref<Chips3D> MyChips, MyChipsDummy, BetChips;
  std::vector<Ref<Chips3DOne>> BetChipList;
  Ref<Chips3DOne> HandChip;
  Ref<CameraControl> SqueezeCamera, WinCamera, AllinCamera;
  Ref<Camera> HighlightCamera;  // draws the player into a picture of the showdown highlight
  Ref<SceneObject> HUDPos, HUDTopPos, ChatStickerPos;
  Ref<SceneObject> DealerButton, OnBreakPanel;
  std::vector<Ref<CardControl>> cardAniList;  // the two dealt cards
  Ref<HoldemMultiHandler> holdemMultiHandler;
  Ref<PointData> pointData;

  std::optional<User> user;
  bool IsCanSqueeze = false;
  bool IsSqueeze = false;
  bool isSetCard = false;
  bool IsFixedCamera = false;
  OPENTYPE OpenType = OPENTYPE::MASTER;
  GameTotalBettingLimit TotalBettingLimit;
  Decimal Point, KXP, BuyIn;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

  Routine Flight(int card, Ref<SceneObject> DealerHand, float time);
  Routine CoSetCard(uint8_t card0, uint8_t card1);
  Routine CoStartActionSqueeze();
  void OnSqueezeMarker(const ClipEvent& marker);
  Routine CoFold(HOLDEM_BETTING cmd, bool isCall);
  Routine CoBetting(HOLDEM_BETTING cmd);
  Routine CoBettingAnte(HOLDEM_BETTING cmd, float randomDelay);
  Routine CoPickup(HOLDEM_BETTING cmd);
  Routine CoDrop(HOLDEM_BETTING cmd);
  Routine CoBettingMax(HOLDEM_BETTING cmd);
  void ShowFold(CARD::CardOpenType CardOpenType, uint8_t Card1, uint8_t Card2);
  void Bring();
  void UpdatePointer(float time);
  void UpdatePointerAuto(float time);
  void MousePressed(Vec2);
  void MouseUp(Vec2);
  void ActivateCamera();
  void ShowDrag();
  Ref<SceneObject> RightHand();
  Decimal ChipUnit() const;
  int Emotion(EmotionScriptData::Kind kind, bool bySeed);

  Ref<CardControl_Holdem> openCardAni0, openCardAni1;
  // Where the two dealt cards land, as the scene lays them out.
  Vec3 pos0{0}, pos1{0};
  float rotY0 = 0, rotY1 = 0;  // degrees
  Vec3 MyChipsOri{0}, BetChipsOri{0};
  Ref<SceneObject> WinEffect, _playerHeadTransform, _Hand;
  PlayerInfo m_playerInfo;
  std::map<VoicPlayerType, Event<VoicPlayerType>> voiceCallbackDict;
  std::unique_ptr<InputAction> mouseDown;

  enum class Driver { None, Local, Remote };
  Driver m_driver = Driver::None;
  float dragRatio = 0, targetDrag = 0;
  float LastTIme = 0, LastDragRatio = 0;
  Vec2 ori{0};
  bool IsDrag = false;
  int bettingindex = 2;
  std::array<Routine, 2> m_flights;
};

}  // namespace quellin
