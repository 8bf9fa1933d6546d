/*
 * Plays a memory game in stages, each started by the end of the one before. `GameStart` loads the
 * mode's numbers and starts the dealing animation, whose end shows the ready button. That button
 * shuffles and previews the cards, and the go panel's animation then opens the board and starts
 * the clock. From there clicks drive it: `_myPair` holds the first open card, and `_checking`
 * blocks clicks while two are compared. The game ends through `_gameEnd`, with true when all cards
 * are paired and false when the chances run out.
 */
#include "scenes/mini_game/card_pair_game.h"

#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {
namespace {

constexpr std::string_view CHANCE_TEXT = "CHANCE <color=#b9f632>{0}</color>";
// Narrowing and widening take this long each, so a whole flip lasts 0.4 s.
constexpr Seconds kHalfFlip = 0.2s;
constexpr Seconds kPauseAfterPreview = 0.5s;

}  // namespace

REGISTER_COMPONENT(MiniGameCardInfo);
REGISTER_COMPONENT(CardPairGame);

void CardPair::Describe(Fields& fields) { OPTIONAL_FIELDS(kind, cardKindImage); }

void MiniGameCardInfo::Describe(Fields& fields) { REQUIRED_FIELDS(myImage, myButton); }

void MiniGameCardInfo::SetCard(const CardPair& pair, Callback<> onClick) {
  _myCardImage = pair.cardKindImage;
  _kind = pair.kind;
  isPair = false;
  // Cards are dealt anew on each shuffle, and a listener left over would handle one click twice.
  myButton->Clicked.Clear();
  myButton->Clicked.Add(onClick);
  SetInteractable(false);

  // The flips are reusable and look up their sprites when they run, so they are built once and
  // serve later deals too.
  if (opentween.IsAlive()) return;
  opentween = BuildFlip(&MiniGameCardInfo::_myCardImage);
  closetween = BuildFlip(&MiniGameCardInfo::_backImage).OnComplete(this, [this] { SetInteractable(!_isInit); });
}

// Narrows the image to nothing, swaps the sprite while it has no width, and widens it again. The
// sprite is named by a pointer to member, so the flip shows what the field holds at that moment,
// not what it held when the tween was built.
Tween MiniGameCardInfo::BuildFlip(AssetRef<Sprite> MiniGameCardInfo::* shown) {
  const auto setWidth = [this](float width) { myImage->Object()->SetLocalScale({width, 1, 1}); };
  return Sequence(this)
      .Append(ValueFromTo(this, 1, 0, kHalfFlip, setWidth))
      .AppendCallback(this, [this, shown] { myImage->SetSprite(this->*shown); })
      .Append(ValueFromTo(this, 0, 1, kHalfFlip, setWidth))
      .SetReusable()
      .Pause();
}

void MiniGameCardInfo::SetInteractable(bool interactable) { myButton->SetInteractable(interactable); }

void MiniGameCardInfo::StopFlips() {
  opentween.Pause();
  closetween.Pause();
  // A flip stopped midway would leave the card narrow.
  myImage->Object()->SetLocalScale(1);
}

void MiniGameCardInfo::Open() {
  // An open card cannot be clicked, so it can never be paired with itself.
  SetInteractable(false);
  StopFlips();
  opentween.Restart();
}

void MiniGameCardInfo::Close(AssetRef<Sprite> back, bool IsInit) {
  StopFlips();
  // Both fields are set before the restart because the flip reads them on its way: the sprite in
  // the middle, the flag at the end.
  _backImage = std::move(back);
  _isInit = IsInit;
  closetween.Restart();
}

void MiniGameCardInfo::SetReset(AssetRef<Sprite> back) {
  StopFlips();
  myImage->SetSprite(std::move(back));
}

void MiniGameCardInfo::KillTweens() {
  opentween.Kill();
  closetween.Kill();
}

void CardPairGame::Describe(Fields& fields) {
  REQUIRED_FIELDS(_modeInfoList, _cardPair, _gameCards, _miniGameCanvas, _readyBtn, _resetBtn, _chanceText, _cardBack,
                  _cardShowAnimFuc, _goPanelAnimFuc);
  OPTIONAL_FIELDS(CheckTime);
}

std::span<const CardPairGame::Card> CardPairGame::CardsInPlay() const {
  // The mode's `cardCount` must not exceed the number of cards on the board, as `first` does not
  // check it.
  return std::span(_gameCards).first(_modeInfo.cardCount);
}

void CardPairGame::SetChanceCount(int count) {
  _chanceCount = count;
  _chanceText->SetText(FormatText(CHANCE_TEXT, count));
}

void CardPairGame::GameStart(MiniGameMode mode, Callback<> timerStart, Callback<void(bool)> gameEnd, bool isRestart) {
  _goPanelAnimFuc->SetAnimtionAction({}, {this, &CardPairGame::OpenBoard});
  _cardShowAnimFuc->SetAnimtionAction({}, {this, &CardPairGame::OnDealt});
  _goPanelAnimFuc->SetActive(false);
  // After a restart the cards already lie on the board, so the player can be ready at once.
  // Otherwise `OnDealt` shows the button.
  _readyBtn->SetActive(isRestart);
  _resetBtn->SetActive(false);
  _timerStart = std::move(timerStart);
  _gameEnd = std::move(gameEnd);
  _miniGameCanvas->SetActive(true);

  _mode = mode;
  // A mode that is not in the list leaves the previous numbers in force.
  if (const auto info = std::ranges::find(_modeInfoList, mode, &GameModeInfo::mode); info != _modeInfoList.end())
    _modeInfo = *info;
  SetChanceCount(_modeInfo.chanceCount);
  _myPair = nullptr;
  for (int i = 0; i < std::ssize(_gameCards); ++i) {
    // Cards out of play count as paired, so that `ClearCheck` can test the whole board. With 12
    // cards and a `cardCount` of 8, those at 8 to 11 start as paired.
    _gameCards[i]->isPair = i >= _modeInfo.cardCount;
    _gameCards[i]->SetInteractable(false);
  }

  if (isRestart) return;
  _cardShowAnimFuc->SetAnimatorEnabled(true);
  _cardShowAnimFuc->SetTrigger(EnumName(mode));
}

void CardPairGame::OnDealt() {
  _readyBtn->SetActive(true);
  // From here on the flips scale the cards, which a running animator could overwrite.
  _cardShowAnimFuc->SetAnimatorEnabled(false);
}

void CardPairGame::Restart(bool IsGameScene) {
  ResetGame();
  GameStart(_mode, _timerStart, _gameEnd, IsGameScene);
}

void CardPairGame::ResetGame() {
  _resetBtn->SetActive(false);
  _goPanelAnimFuc->SetActive(false);
  for (const Card card : _gameCards) card->SetReset(_cardBack);
  StopAllRoutines();
  SetChanceCount(0);
  _myPair = nullptr;
  // A pair check stopped above never reaches the line that clears this flag, and the next game
  // would ignore all clicks.
  _checking = false;
}

void CardPairGame::OnClickGameStart() {
  CardShuffle();
  _readyBtn->SetActive(false);
}

void CardPairGame::OnClose() {
  for (const Card card : _gameCards) {
    // The UI calls this while it is being destroyed, when cards may already be gone.
    if (card) card->KillTweens();
  }
}

void CardPairGame::CardShuffle() {
  std::vector<CardPair> deck;
  // `i / 2` puts each kind in twice: for 8 cards, 0 and 1 take the first kind, 6 and 7 the fourth.
  // `_cardPair` needs at least half as many entries as there are cards, or `at` throws.
  for (int i = 0; i < _modeInfo.cardCount; ++i) deck.push_back(_cardPair.at(i / 2));
  Random::Shared().Shuffle(deck);
  for (const Card card : CardsInPlay()) {
    if (!card->IsActive()) continue;
    card->SetReset(_cardBack);
    card->SetCard(deck.back(), {this, [this, card] { OnClickCard(card); }});
    deck.pop_back();
  }
  Start(Preview());
}

Routine CardPairGame::Preview() {
  co_await (_mode == MiniGameMode::Easy    ? PreviewAll()
            : _mode == MiniGameMode::Nomal ? PreviewInHalves()
                                           : PreviewInRandomTwos());
  co_await RealDelay(kPauseAfterPreview);
  // The end of this panel's animation calls `OpenBoard`; until then the cards stay locked.
  _goPanelAnimFuc->SetActive(true);
  _resetBtn->SetActive(true);
}

Routine CardPairGame::PreviewAll() {
  for (const Card card : CardsInPlay()) Start(OpenTime(card));
  co_await RealDelay(_modeInfo.showCardTime);
}

Routine CardPairGame::PreviewInHalves() {
  const int size = _modeInfo.showCardCount;
  for (const int first : {0, size}) {
    // With a `showCardCount` of 6 this opens cards 0 to 5, then 6 to 11, so the board needs twice
    // that many.
    for (const Card card : std::span(_gameCards).subspan(first, size)) Start(OpenTime(card));
    co_await RealDelay(_modeInfo.showDelay);
  }
}

Routine CardPairGame::PreviewInRandomTwos() {
  std::vector<Card> order(CardsInPlay().begin(), CardsInPlay().end());
  // Shuffles places on the board, so the two cards shown together need not match.
  Random::Shared().Shuffle(order);
  for (size_t i = 0; i + 1 < order.size(); i += 2) {
    Start(OpenTime(order[i]));
    Start(OpenTime(order[i + 1]));
    co_await RealDelay(_modeInfo.showDelay);
  }
  // The last two have already been open for `showDelay`. With 1.5 s of showing and a delay of 1 s,
  // 0.5 s remain.
  co_await RealDelay(_modeInfo.showCardTime - _modeInfo.showDelay);
}

Routine CardPairGame::OpenTime(Card card) {
  card->Open();
  co_await RealDelay(_modeInfo.showCardTime);
  card->Close(_cardBack, true);
}

void CardPairGame::OpenBoard() {
  // The clock starts together with the first possible click, so the preview costs no time.
  _timerStart();
  for (const Card card : CardsInPlay()) card->SetInteractable(true);
  _goPanelAnimFuc->SetActive(false);
}

void CardPairGame::OnClickCard(Card card) {
  if (_checking || _chanceCount < 1) return;
  card->Open();
  if (!_myPair) {
    _myPair = card;
    return;
  }
  card->isPair = _myPair->isPair = card->Matches(*_myPair);
  if (!card->isPair) SetChanceCount(_chanceCount - 1);
  // Set before the routine starts: for a match it has nothing to wait for and may clear the flag
  // at once.
  _checking = true;
  Start(NotPairAction(std::exchange(_myPair, nullptr), card));
}

Routine CardPairGame::NotPairAction(Card first, Card second) {
  if (!first->isPair) {
    co_await Delay(CheckTime);
    // Each card unlocks itself when its flip ends, since this is no preview.
    first->Close(_cardBack, false);
    second->Close(_cardBack, false);
  }
  _checking = false;
  ClearCheck();
}

void CardPairGame::ClearCheck() {
  if (std::ranges::all_of(_gameCards, [](Card card) { return card->isPair; })) {
    StopAllRoutines();
    _resetBtn->SetActive(false);
    _gameEnd(true);
  } else if (_chanceCount < 1) {
    _gameEnd(false);
  }
}

}  // namespace quellin
