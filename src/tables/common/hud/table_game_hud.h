#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/base/asset.h"
#include "engine/render/sprite.h"
#include "net/models/user.h"
#include "net/socket/packets/baccarat.h"
#include "tables/common/hud/player_hud.h"

namespace quellin {

class TimechipAnimation;
struct AddOrUpdateUserTagResponse;
struct DeleteUserTagResponse;
struct UserTagInfoResponse;

// The box over one seat of a multi-seat table. Beside the name box it shows the seat's action and amount, cycling with
// the nickname while a bet is shown; the hold'em position badge and the crown; the auto-fold badge; at showdown the
// two big cards, the hand's name and the ranking or chance of winning; and the tags that the player has given that
// nickname. A tap opens the interactions with that player.
class TableGameHUD final : public PlayerHUD {
 public:
  NAMED_ENUM(BLIND_STATE_BACK, SBBB, OTHERS);
  static constexpr std::array<std::string_view, 4> RANKING_KEY{"HOLDEM_HUD_RANK_FIRST", "HOLDEM_HUD_RANK_SECOND",
                                                               "HOLDEM_HUD_RANK_THIRD", "HOLDEM_HUD_RANK_FOURTH"};
  static constexpr float SLIDE_TIME = 0.5f;
  static constexpr int kNoHandName = 2147483647;

  // By the number in the hand, the badge of the seat that many places after the dealer.
  static const std::map<int, std::vector<int>> m_blindTitleDict;
  // The badge and its background, or nothing for a hand of one or none, or a turn outside it.
  struct Badge {
    int sprite;
    BLIND_STATE_BACK back;
  };
  static std::optional<Badge> BadgeOf(int participants, int turn);
  // "12.3%".
  static std::string WinRatioText(double ratio);

  void Describe(Fields& fields) override;

  HUD_STATE state() const override { return m_state; }
  void SetState(HUD_STATE value) override;
  HUD_SLIDE_STATE slideState() const override { return m_slideState; }
  void SetSlideState(HUD_SLIDE_STATE value) override { m_slideState = value; }
  void OnNameboxAreaPointerDown() override {}
  void OnNameboxAreaPointerUp() override {}
  void InitData() override;
  void Hide() override { PlayerHUD::Hide(); }
  void Show() override;
  void SetNameBoxData(const std::string& nickname, const Chips& chips, int level, int symbol, int frame, bool isBB,
                      Decimal bbValue) override;
  void TimerActive(float current, float max, bool isTimeChip) override;
  void TimerDeactive() override;
  void Deactive() override;
  void SetNameNpc();
  const std::vector<uint8_t>& GetOriginCards() const { return m_originCards; }

  // Visibility
  void HideAll() { Hide(); }
  void ShowTurnHUD();
  void HideTurnHUD();
  void ShowTopViewTurnHUD(bool isTurn);
  void ShowTopViewHUD();
  void ShowAllHUD() { ShowTopViewHUD(); }
  void HideTopViewHUD();
  void CurrentShowHUD();

  // Hold'em betting
  void UpdateBettingState(User::BETSTATE betState);
  void UpdateBettingValue(const Chips& currentChips, const Chips& totalChips, Decimal BBValue, bool isBBState);
  // The amount in front of the seat has gone to the pot.
  void ClearBet();
  void ConvertWithBetStateAndValue(bool isActive);
  void ChangeBetStateToNickname();
  void ResetBetInfo();
  void ResetState();
  void UpdateRoleName(int participants, int turn);
  void ActiveCrown(bool isActive);
  void SetAutoFoldState(bool isActive);
  void SetAutoFoldStateSolo(bool) {}
  void GoldLineSetVisible(bool) {}
  void DeactiveCard() {}
  void ChangeTimerParent(bool) {}

  // Baccarat and blackjack
  void UpdateState(BACCARA_INFO::BETTINGTYPE state);
  void UpdateState(BlackjackUser::ACTION_STATE state);
  bool CheckWin(BACCARA_INFO::BETTINGTYPE type);

  // Showdown
  int ActiveCard(const std::vector<uint8_t>& cards, bool isHandsName, bool isTop,
                 const std::vector<uint8_t>& publicCards, double ratio, int ranking);
  int UpdateHandsName(const std::vector<uint8_t>& cards, bool isTop);
  void UpdateRanking(int ranking);
  void ResetRanking();
  void UpdateWinRatio(double ratio);
  void ResetWinRatio();
  void ChangeHUDAndBigCard(bool isHUD);
  // The big cards stand where the view on the hands shows the seat's hand: a view drawn over that one covers them,
  // until the seat is made ready for the next hand.
  void CoverBigCards();
  void SetShowdownView(bool isShowdown);
  void SetShowDownCardPoint(Ref<Camera> cam, Ref<SceneObject> target, int index);
  void SetWinner(bool isWinner);
  void ShowWinner();

  // Slide, tags and interaction
  void SlideHUD();
  void SetUserTagInfo();
  void Receive_GetUserTagInfo(const UserTagInfoResponse& response);
  void Receive_DeleteUserTag(const DeleteUserTagResponse& response);
  void Receive_AddOrUpdateUserTago(const AddOrUpdateUserTagResponse& response);
  void OnClickInteration();

  // As shown.
  std::string BetStateText() const;
  std::string BetValueText() const;
  std::string HandNameText() const;
  std::string WinningText() const;
  bool IsBadgeShown() const;
  bool IsCrownShown() const { return m_crown && m_crown->IsActive(); }
  // What the box takes on the screen, in the canvas's space: the box with the places of its bet and crown, shown or
  // not.
  Rect TakenArea() const;
  bool IsBigCardsShown() const;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void Placed(Vec2 local, Vec2 parentSize) override;
  void StayPlaced() override;
  void KeepClear();
  void SetWordColor(Color color);
  void SetWord(std::string_view key, Color color);
  void EnterBet(bool cycle);
  void BuildSequence();
  Routine HideLater();
  Routine CoSlideHUD(Ref<RectTransform> showPanel, Ref<RectTransform> hidePanel);
  void RefreshTags();

  Ref<Text> m_totalValue;
  Ref<SceneObject> m_crown;
  Ref<Image> m_blindState, m_blindStateBack;
  std::vector<AssetRef<Sprite>> m_bigCardSpr, m_blindStateSprs, m_blindStateBackSprs;
  Ref<Text> m_slideNickname;
  Ref<CanvasGroup> m_showDownCard;
  std::vector<Ref<Image>> m_showDownCards;
  Ref<Text> m_showDownHandName;
  Ref<SceneObject> m_rankingObj;
  Ref<Text> m_rankingText, m_winningPercentage;
  Ref<Image> m_winningBG;
  std::vector<Ref<Image>> m_winningBGs;
  Ref<RectTransform> m_slideBet, m_slideInfo;
  Ref<SceneObject> m_autoFoldGroupWithHUD;
  std::vector<Ref<SceneObject>> m_autoFoldImagesWithHUD;
  std::vector<Ref<Image>> m_tagMarks;
  Ref<RectTransform> m_tagMark;
  Ref<TimechipAnimation> timechipAnimation;
  Ref<SceneObject> m_interactionButton;
  Ref<SceneObject> m_betPill;     // holds the amount, and is shown only with one
  Ref<Image> m_betPillIcon;       // the mark of the money the table plays for
  Ref<SceneObject> m_chancePill;  // the same for the chance of winning
  // What the bet pill, the badge and the crown would show, and whether the box that they stand round is away.
  bool m_isBetWanted = false, m_isBadgeWanted = false, m_isCrownWanted = false, m_isBoxAway = false;
  bool m_areBigCardsCovered = false;
  void ShowMarks();
  void ShowChance(bool isShown);

  BACCARA_INFO::BETTINGTYPE m_lastBetting = BACCARA_INFO::BETTINGTYPE::NONE;
  std::vector<uint8_t> m_originCards;
  bool m_isEndSlide = true;
  Vec2 m_blindStateOripos{0};
  // At the far side of the table the bet and the crown leave the top of the box, off the band under the top bar where
  // the notices pass.
  Vec2 m_betPillOripos{0}, m_crownOripos{0};
  bool m_isFarSide = false, m_isLeftHalf = false, m_isMiddle = false;
  std::optional<Vec3> m_placedAt;  // where the seat's point put the box in its parent, before it kept clear
  Tween m_currentBetStateAndValueSequence;
  int m_autoFoldStateRandomIndex = -1;
  bool m_onAutoFoldState = false;
  Routine m_hideLater, m_slide;
};

}  // namespace quellin
