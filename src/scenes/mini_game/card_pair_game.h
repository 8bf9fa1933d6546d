#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "engine/base/asset.h"
#include "scenes/mini_game/mini_game.h"

namespace quellin {

class Button;
class Image;
class Sprite;
class Text;

NAMED_ENUM(CardKind, none = -1, S_A, D_K, C_Q, H_J, C_10, H_A, max);

struct CardPair {
  CardKind kind = CardKind::none;
  AssetRef<Sprite> cardKindImage;
  void Describe(Fields& fields);
};

// One place on the board.
class MiniGameCardInfo final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetCard(const CardPair& pair, Callback<> onClick);
  bool Matches(const MiniGameCardInfo& other) const { return _kind == other._kind; }
  void SetInteractable(bool interactable);

  void Open();
  // Afterwards the card can be clicked again, unless this ends a preview.
  void Close(AssetRef<Sprite> back, bool IsInit);
  void SetReset(AssetRef<Sprite> back);
  void KillTweens();

  // Matched, or out of play.
  bool isPair = false;

 private:
  Tween BuildFlip(AssetRef<Sprite> MiniGameCardInfo::* shown);
  void StopFlips();

  Ref<Image> myImage;
  Ref<Button> myButton;

  CardKind _kind = CardKind::none;
  AssetRef<Sprite> _myCardImage, _backImage;
  bool _isInit = false;
  Tween opentween, closetween;
};

// The cards are shown briefly, and the player then turns them up two at a time. Each mismatch costs a chance.
class CardPairGame final : public MiniGame {
 public:
  struct GameModeInfo {
    MiniGameMode mode = MiniGameMode::none;
    int chanceCount = 0;
    int cardCount = 0;       // even
    int showCardCount = 0;   // in each of the two previews of `Nomal`
    float showCardTime = 0;  // for which a previewed card lies open
    float showDelay = 0;     // between previews
    RECORD_FIELDS(mode, chanceCount, cardCount, showCardCount, showCardTime, showDelay)
  };

  void Describe(Fields& fields) override;

  void GameStart(MiniGameMode mode, Callback<> timerStart, Callback<void(bool)> gameEnd, bool isRestart) override;
  void Restart(bool IsGameScene) override;
  void ResetGame() override;
  void OnClickGameStart() override;
  void OnClose() override;

 private:
  using Card = Ref<MiniGameCardInfo>;

  std::span<const Card> CardsInPlay() const;
  void SetChanceCount(int count);
  void OnDealt();
  void CardShuffle();
  void OpenBoard();

  Routine Preview();
  Routine PreviewAll();
  Routine PreviewInHalves();
  Routine PreviewInRandomTwos();
  Routine OpenTime(Card card);

  void OnClickCard(Card card);
  Routine NotPairAction(Card first, Card second);
  void ClearCheck();

  std::vector<GameModeInfo> _modeInfoList;
  std::vector<CardPair> _cardPair;
  std::vector<Card> _gameCards;
  Ref<SceneObject> _miniGameCanvas, _readyBtn, _resetBtn;
  // Seconds before a mismatched pair turns back.
  float CheckTime = 0.5f;
  Ref<Text> _chanceText;
  AssetRef<Sprite> _cardBack;
  Ref<MiniGameAnimationFunc> _cardShowAnimFuc, _goPanelAnimFuc;

  MiniGameMode _mode = MiniGameMode::none;
  GameModeInfo _modeInfo;
  int _chanceCount = 0;
  // The open first card of a pair.
  Card _myPair;
  bool _checking = false;
  Callback<> _timerStart;
  Callback<void(bool)> _gameEnd;
};

}  // namespace quellin
