#include <map>
#include <optional>

#include "app/game_master.h"
#include "core/debug.h"
#include "engine/animation/fade.h"
#include "engine/base/random.h"
#include "fx/sound_manager.h"
#include "net/socket/packets/client.h"
#include "profile/game_history_manager.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/common/seats/dealer_setting.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/rules/card_set.h"
#include "tables/holdem/rules/ratio_manager.h"

namespace quellin {
namespace {

using DealerAnim = Holdem_DealerAnimType;
using CardAnim = CardControl_Holdem_AnimType;

constexpr int kLastCard = 52;
// Of the table's card objects: the board's five, then the cards burnt before the flop, the turn and the river.
constexpr int kFirstBurnt = 5;
// The dealer's clip that burns a card, and the seconds that the dealer takes to turn to a seat.
constexpr int kBurnVariant = 6;
constexpr float kTurnToSeat = 0.21333334f;
// How many of the pot's stacks new chips are spread over, after the flop and after the later streets.
constexpr int kFlopSpread = 7, kLaterSpread = 19;
// The drum before the river of a showdown, and the fade of the showdown's loop under it.
constexpr Seconds kRiverDrumRoll = 0.175s, kShowdownSoundFade = 2.5s;
// Seconds from the cards laid out again after a return to the table's fade back from black.
constexpr float kReplayFadeBackDelay = 3;

INFO::STATE StreetOf(size_t cardCount) {
  switch (cardCount) {
    case 2:
      return INFO::STATE::PREFLOP;
    case 3:
      return INFO::STATE::FLOP;
    case 4:
      return INFO::STATE::TURN;
    case 5:
      return INFO::STATE::RIVER;
    default:
      return INFO::STATE::NONE;
  }
}

}  // namespace

// Cards

void HoldemMultiHandler::Receive_Card(std::shared_ptr<CARD> cmd) {
  // A connection that kept its seat hears the running hand before its join is answered. A street from before the
  // table's state has no dealer or seats to be dealt with; the join's `HOLDEM_CARDINIT` lays it out instead.
  if (!m_isInfoTold) {
    cmd->IsEnd = true;
    return Debug::Log("CARD for seat {} before the table's state: not dealt", cmd->index);
  }
  cmd->index = GetRotate(cmd->index);
  try {
    cmd->Decrypt();
  } catch (const DataError& error) {
    cmd->IsEnd = true;  // the table goes on without these cards
    return Debug::LogError("CARD for seat {}: {}", cmd->index, error.what());
  }
  // A byte that is no card is shown face down, as a card not told.
  for (uint8_t& card : cmd->list) {
    if (card > kLastCard) {
      Debug::LogWarning("CARD for seat {}: {} is no card", cmd->index, card);
      card = 0;
    }
  }
  // Without a seat the own index is -1, which is the board's.
  if (PosIndex >= 0 && IsMyPosIndex(cmd->index) && GameHistoryManager::IsCreateInstance()) {
    const std::string name = GameMaster::PlayerName();
    const Ref<GameHistoryManager> history = GameHistoryManager::Instance();
    if (tournamentData()) {
      history->SaveHoldemTournamentMyCard(m_info->channelName, m_info->gameIndex, name, cmd->list);
    } else {
      history->SaveHoldemMyCard(m_info->channelName, m_info->gameIndex, name, cmd->list);
    }
  }
  Start(CoCardProcess(cmd));
}

Routine HoldemMultiHandler::CoCardProcess(std::shared_ptr<CARD> cmd) { co_await Hold(cmd, CoCard(*cmd)); }

Routine HoldemMultiHandler::CoCard(CARD cmd) {
  co_await CoCardMyUser(cmd.list.size() >= 3);
  DealerCardIdle();
  if (cmd.list.size() > 2) {
    for (const Ref<TableGameHUD>& hud : HUDs()) hud->ChangeBetStateToNickname();
  }
  SetRoundInfo(StreetOf(cmd.list.size()));
  // A hand told again: the cards are in the hands already, with no deal to wait for.
  if (cmd.IsReplay) {
    co_await CoSetCardList(cmd, DealOrder());
    if (m_holdemCanvas) m_holdemCanvas->ShowCardRatio(cmd);
    co_return;
  }
  for (const Ref<TableGameHUD>& hud : HUDs()) hud->TimerDeactive();
  if (cmd.index == CARD_DEALER) {
    for (const Ref<HoldemPlayer>& seat : player) {
      seat->ClearBettingIndex();
      const HoldemPlayer::PlayerInfo& info = seat->MyPlayerInfo();
      if (info.UserState == User::STATE::GAME && info.BetState == User::BETSTATE::DIE) seat->CloseCard();
    }
    // Nothing of the table floats over the street until its cards are down.
    if (m_holdemCanvas) {
      m_holdemCanvas->HideAllHUD();
      if (const Ref<MainHUD> main = m_holdemCanvas->HoldemMainHUD()) main->SetAllHide(true);
    }
    co_await DealStreet(cmd.list);
    ShowPot(cmd.list.size());
  } else {
    co_await CoSendCardAll(cmd);
  }
  if (cmd.list.size() == 2) {
    if (const Ref<FoldCards> folded = FoldCardsPreview()) folded->SetCardImage(cmd.list[0], cmd.list[1]);
  }
  if (m_holdemCanvas) m_holdemCanvas->ShowCardRatio(cmd);
  if ((cmd.list.size() == 3 || cmd.list.size() == 4) && isStateShowdown) co_await Delay(2s);
}

// The own state before a deal; a player who has just sat down is not held up by the shuffle.
Routine HoldemMultiHandler::CoCardMyUser(bool isBoard) {
  if (IsObserverPlayer()) {
    co_await Until([this] { return m_IsStart; });
    co_return;
  }
  const User* mine = GetMyUser();
  if (!mine) co_return;
  if (mine->state != User::STATE::NEW_USER && !isReplayTemp) co_await Until([this] { return m_IsStart; });
  mine = GetMyUser();
  if (!mine || mine->betState == User::BETSTATE::DIE || mine->betState == User::BETSTATE::ALLIN) co_return;
  SetMyHoldemState(isBoard ? HoldemState::NextRound : HoldemState::Start, User::BETSTATE::NO);
}

// The player's own cards as the betting bar keeps them once folded.
Ref<FoldCards> HoldemMultiHandler::FoldCardsPreview() const {
  const Ref<TableGameBettingUI> bar = m_holdemCanvas ? m_holdemCanvas->tableGameBettingUI() : nullptr;
  return bar ? bar->foldCards : nullptr;
}

// Two rounds round the table from the seat after the button, a card to each seat in the hand each time.
Routine HoldemMultiHandler::CoSendCardAll(CARD cmd) {
  const std::vector<int> seats = DealOrder();
  const Ref<SceneObject> hand = m_cardSuffle ? m_cardSuffle->DealerHand : nullptr;
  for (int round = 0; round < 2; ++round) {
    for (const int index : seats) {
      Start(CoSendCardRotateAnimation(static_cast<float>(index) / MAX_USER, kTurnToSeat));
      DealerAndCardSuffleStartAction(DealerAnim::DealTheCards);
      co_await IsFinishedDealerLastAnimation(0);
      if (const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>()) {
        if (round == 0) {
          seat->SendCard0(hand, HoldemPlayer::kFlightTime);
        } else {
          seat->SendCard1(hand, HoldemPlayer::kFlightTime);
        }
      }
      co_await IsFinishedDealerLastAnimation(-1);
      if (round == 1) SetCard(cmd, index, true);
    }
  }
  DealerAndCardSuffleStartAction(DealerAnim::Idle);
  // The seat that squeezes its cards is waited for only when it has been dealt some.
  const bool isDealtIn = std::ranges::find(seats, PosIndex) != seats.end();
  if (const Ref<HoldemPlayer> mine = GetMyPlayer(); mine && isDealtIn) {
    co_await Until([mine] { return !mine || mine->IsCanSqueeze; });
  }
  if (cmd.list.size() == 2) {
    if (m_holdemCanvas) m_holdemCanvas->SetSqueezeButton();
    PrepareFirstTurn(seats.empty() ? 0 : seats.front());
    SendNextTurn(10000);
    if (m_holdemCanvas) m_holdemCanvas->SetBettingUI();
  }
}

Routine HoldemMultiHandler::CoSendCardRotateAnimation(float r, float time) {
  const Ref<Holdem_DealerAction> dealer = TableDealer();
  const auto blend = [&](float x) {
    if (dealer) dealer->SetData("blendX", x), dealer->SetData("blendY", 0);
    if (m_cardSuffle) m_cardSuffle->SetData("blendX", x), m_cardSuffle->SetData("blendY", 0);
  };
  co_await SteppedAhead(time, [blend, from = old_r, r](float done) { blend(from + (r - from) * done); });
  blend(r);
  old_r = r;
}

// The own turn is the canvas's to show; this is what it needs to know of the first one. Until the first action the
// blinds alone stand to be called, and the own seat's share of them goes by its place after the button: the big
// blind has nothing to call.
void HoldemMultiHandler::PrepareFirstTurn(int firstSeat) {
  if (!GetMyUser()) return;
  if (m_holdemCanvas) {
    const bool isFirst = IsMyPosIndex(firstSeat), isSecond = IsMyPosIndex(NextIndex(firstSeat));
    const Decimal halfBlind = minBetValue / 2;
    Decimal need = minBetValue;
    if (m_info->IsHeadsUp) {
      need = isSecond ? halfBlind : Decimal(0);
    } else if (isSecond) {
      need = 0;
    } else if (isFirst) {
      need = halfBlind;
    }
    HoldemBetting& betting = m_holdemCanvas->betting;
    betting.nextIndexNeedCallValue = need;
    m_holdemCanvas->UpdateBettingUI();
    if (const Ref<TableGameBettingUI> bar = m_holdemCanvas->tableGameBettingUI()) {
      bar->UpdateCallCheck(betting.callBettingChips <= 0);
      bar->UpdateCallValue(betting.callBettingChips);
      // The blinds are the first round's bet: a seat with some of them to call reserves a raise over them, and the big
      // blind, with nothing to call, the bet that its own turn offers.
      bar->isRaise = betting.callBettingChips > 0;
    }
    if (const Ref<TableGameBet> chips = m_holdemCanvas->tableGameBet()) {
      chips->SetDefaultBettingValue(need + minBetValue, true);
    }
  }
  const bool isMyTurn = IsMyTurn();
  const User* mine = GetMyUser();
  if (isMyTurn) {
    SetMyHoldemState(HoldemState::MyTurn, User::BETSTATE::NO);
  } else if (mine->betState != User::BETSTATE::ALLIN) {
    SetMyHoldemState(HoldemState::OtherTurn, User::BETSTATE::NO);
  }
  Debug::Log("First to act: {}", firstSeat);
}

// From the seat after the button round to it, of those still in the hand.
std::vector<int> HoldemMultiHandler::DealOrder() const {
  std::vector<int> seats;
  const int first = NextIndex(m_info->dealerIndex);
  if (first == -1) return {0};
  for (int seat = first;;) {
    seats.push_back(seat);
    seat = NextIndex(seat);
    if (seat == -1 || seat == first) break;
  }
  return seats;
}

int HoldemMultiHandler::NextIndex(int startIndex) const {
  if (startIndex == -1) return -1;
  for (int step = 1; step <= MAX_USER; ++step) {
    const int seat = ((startIndex % MAX_USER + MAX_USER) % MAX_USER + step) % MAX_USER;
    if (seat == startIndex) break;
    if (m_info->IsPlayGameUserByIndex(seat)) return seat;
  }
  return -1;
}

// A seat's two cards once they have landed: the player's own face up, the others face down.
void HoldemMultiHandler::SetCard(const CARD& cmd, int index, bool) {
  const bool isOwn = PosIndex >= 0 && IsMyPosIndex(cmd.index) && cmd.list.size() >= 2;
  if (isOwn) {
    myCard0 = cmd.list[0] <= kLastCard ? cmd.list[0] : 0;
    myCard1 = cmd.list[1] <= kLastCard ? cmd.list[1] : 0;
  }
  if (!GetUser(index)) return;
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat) return;
  const bool shown = index == cmd.index && cmd.list.size() >= 2;
  seat->Start(seat->SetCard(shown ? cmd.list[0] : 0, shown ? cmd.list[1] : 0));
}

Routine HoldemMultiHandler::CoSetCardList(CARD cmd, std::vector<int> seats) {
  for (const int seat : seats) {
    if (const Ref<HoldemPlayer> shown = GetPlayer(seat).As<HoldemPlayer>(); shown && GetUser(seat)) {
      shown->isSetCard = true;
    }
    SetCard(cmd, seat, true);
  }
  co_await NextFrame();
}

Routine HoldemMultiHandler::CoSetCardList(std::vector<CARD> cmds) {
  for (const CARD& cmd : cmds) {
    if (cmd.list.size() < 2 || !GetUser(cmd.index)) continue;
    if (const Ref<HoldemPlayer> seat = GetPlayer(cmd.index).As<HoldemPlayer>()) {
      seat->isSetCard = true;
      seat->Start(seat->SetCard(cmd.list[0], cmd.list[1]));
    }
  }
  co_await NextFrame();
}

// The board so far, all of it, in deal order.
Routine HoldemMultiHandler::DealStreet(Cards board) {
  // In an all-in showdown every hand is known, so each street brings new chances: asked now, shown once it is dealt.
  std::optional<RatioResult> ratioResult;
  std::vector<int> seats;
  if (isStateShowdown && m_holdemCanvas && board.size() <= 4) {
    std::vector<Cards> hands;
    for (const auto& [seat, cards] : m_holdemCanvas->showdownUserCardDic) {
      if (!m_info->IsPlayGameUserByIndex(seat)) continue;
      seats.push_back(seat);
      hands.push_back(cards);
    }
    ratioResult.emplace().GetTaskShowdown(m_holdemCanvas->GetRatioManager(), hands, board);
  }
  if (m_holdemCanvas) m_holdemCanvas->StartFlopCard();
  // One street at a time: a street still showing gives way to the next.
  m_coroutineDealerCamera.Stop();
  if (board.size() >= 3 && board.size() <= 5) {
    m_coroutineDealerCamera = Start(CoSendFlopCard(board));
    co_await m_coroutineDealerCamera;
  } else {
    PreCardCheck(board);
  }
  m_coroutineDealerCamera = {};
  DealerAndCardSuffleStartAction(DealerAnim::Idle);
  std::vector<double> ratios = ratioResult ? ratioResult->GetResult() : std::vector<double>{};
  if (!ratios.empty()) ratios = HighlightShowdown::ReCalculateRatioDict(ratios);
  std::map<int, double> shown;
  for (size_t k = 0; k < ratios.size() && k < seats.size(); ++k) {
    if (const Ref<TableGameHUD> hud = HUD(seats[k])) hud->UpdateWinRatio(ratios[k]);
    shown[seats[k]] = ratios[k];
  }
  // The overlay of the hands, when up, follows the new chances too.
  const Ref<HighlightShowdown> highlight = m_holdemCanvas ? m_holdemCanvas->highlightShowdown() : nullptr;
  if (highlight && highlight->IsActiveHighlight() && !shown.empty()) highlight->UpdateWinRatio(shown);
  // The screen places the street on its panel and tells the server that it has been shown.
  if (m_holdemCanvas) m_holdemCanvas->EndFlopCard(CARD{.index = CARD_DEALER, .list = std::move(board)});
}

// One street, as the dealer deals it: a card burnt, then the new ones laid on the board.
Routine HoldemMultiHandler::CoSendFlopCard(Cards board) {
  const size_t count = board.size();
  if (count == 5 && isStateShowdown) {
    SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DealerCard_5);
    co_await Delay(kRiverDrumRoll);
  }
  // Each street is dealt in the dealer's view, cut to and from behind a fade; a street never shown (after a return
  // to the table) is laid while the screen is black.
  if (m_holdemCanvas) {
    co_await m_holdemCanvas->ActiveDealerCamera(true, {this, [this, board] { PreCardCheck(board); }});
  } else {
    PreCardCheck(board);
  }
  co_await DealStreetCards(std::move(board));
  if (m_holdemCanvas) co_await m_holdemCanvas->ActiveDealerCamera(false, {});
}

Routine HoldemMultiHandler::DealStreetCards(Cards board) {
  if (cardAniList.size() < 8) co_return;
  for (const Ref<HoldemPlayer>& seat : player) seat->ClearBetChips();
  const size_t count = board.size();
  DealerAndCardSuffleStartAction(DealerAnim::DealTheCards, kBurnVariant);
  const int burnt = kFirstBurnt + static_cast<int>(count) - 3;
  cardAniList[burnt]->Object()->SetActive(true);
  cardAniList[burnt]->StartAction(CardAnim::DealTheCards_5, count == 3 ? -1 : static_cast<int>(count) - 3);
  if (count == 5 && isStateShowdown) Start(FadeEffectSound());
  if (count == 4 && isStateShowdown) {
    co_await IsFinishedDealerLastAnimation(0);
    SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DealerCard_4);
    co_await IsFinishedDealerLastAnimation(1);
    SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DealerCard_4_Open);
  }
  co_await IsFinishedDealerLastAnimation(-1);
  if (count == 3) {
    DealerAndCardSuffleStartAction(DealerAnim::DealTheCards_Flop_0);
    static constexpr std::array<int, 3> kFlopVariants{2, 1, 0};
    for (int i = 0; i < 3; ++i) LayBoardCard(i, board[i], CardAnim::DealTheCards_Flop, kFlopVariants[i]);
    if (isStateShowdown) {
      co_await IsFinishedDealerLastAnimation(0);
      SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DealerCard_3);
      co_await IsFinishedDealerLastAnimation(1);
      SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DealerCard_3_Open);
    } else {
      Start(DropSounds(3));
    }
  } else {
    const bool isTurn = count == 4;
    DealerAndCardSuffleStartAction(isTurn ? DealerAnim::DealTheCards_Turn_0 : DealerAnim::DealTheCards_River_0);
    const int position = static_cast<int>(count) - 1;
    LayBoardCard(position, board[position], isTurn ? CardAnim::DealTheCards_Turn_0 : CardAnim::DealTheCards_River_0,
                 -1);
    if (!isStateShowdown) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DropCard);
    if (!isTurn && isStateShowdown) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DealerCard_5_Open);
  }
  co_await IsFinishedDealerLastAnimation(-1);
}

// The looping sound of the showdown fades as the river comes.
Routine HoldemMultiHandler::FadeEffectSound() {
  if (!m_highlightShowdownFX || !SoundManager::IsCreateInstance()) co_return;
  const Ref<AudioSource> source = m_highlightShowdownFX;
  SoundManager::Instance()->FadeOutFX(source, kShowdownSoundFade);
  co_await Until([source] { return SoundManager::IsCompleteFadeSound(source); });
}

Routine HoldemMultiHandler::DropSounds(int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) co_await Delay(0.3s);
    SoundManager::PlayFXIfAny(SOUND_TYPE::FX_DropCard);
  }
}

void HoldemMultiHandler::LayBoardCard(int position, uint8_t card, CardControl_Holdem_AnimType clip, int variant) {
  dealerCard[position] = card;
  const Ref<CardControl_Holdem>& shown = cardAniList[position];
  shown->Object()->SetActive(true);
  shown->SetCard(card);
  shown->StartAction(clip, variant);
}

// Fills in the streets that were never shown, as after a return to the table: laid where they end.
void HoldemMultiHandler::PreCardCheck(const Cards& board) {
  if (board.size() == 5 && dealerCard[3] == 0 && cardAniList.size() > 3) {
    LayBoardCard(3, board[3], CardAnim::DealTheCards_Turn_0, -1);
    cardAniList[3]->SetNormalizeTime(1);
  }
  if (board.size() == 4 && (dealerCard[0] == 0 || dealerCard[1] == 0 || dealerCard[2] == 0) && cardAniList.size() > 2) {
    static constexpr std::array<int, 3> kFlopVariants{2, 1, 0};
    for (int i = 0; i < 3; ++i) {
      LayBoardCard(i, board[i], CardAnim::DealTheCards_Flop, kFlopVariants[i]);
      cardAniList[i]->SetNormalizeTime(1);
    }
  }
}

// The chips of the round just ended join the pot, and the pot shown is the dealer's again, whatever the bets of the
// round added up to on the screen.
void HoldemMultiHandler::ShowPot(size_t boardSize) {
  Chips added;
  added.ChipCountSub(m_info->stake, StakeChips);
  StakeChips.Set(m_info->stake);
  if (StakeChipList && added.GetCoin() > 0) StakeChipList->AddStack(added, boardSize == 3 ? kFlopSpread : kLaterSpread);
  if (!m_holdemCanvas) return;
  const Decimal pot = m_info->stake.GetCoin();
  if (isStateShowdown) {
    if (const Ref<HoldemShowdownPanel> panel = m_holdemCanvas->ShowdownPanel()) {
      panel->ActiveTotalBetting(WinResult::CHIP_KIND::GOLD, WinnablePot(), m_holdemCanvas->IsBBState(),
                                m_holdemCanvas->CurrentBBValue());
    }
  } else if (const Ref<HoldemPublicCardPanel> board = m_holdemCanvas->PublicCardPanel()) {
    board->ResetTotalBet();
    board->ActiveTotalBetting(pot, true);
  }
}

void HoldemMultiHandler::Receive_HOLDEM_CARDINIT(std::shared_ptr<HOLDEM_CARDINIT> cmd) {
  m_rotation.RotatePos(*cmd);
  Start(CoDoHoldemCardInitProcess(cmd));
}

Routine HoldemMultiHandler::CoDoHoldemCardInitProcess(std::shared_ptr<HOLDEM_CARDINIT> cmd) {
  co_await Hold(cmd, CoHoldemCardInit(*cmd));
}

// Back in a running hand: the cards that are out already, laid out at once.
Routine HoldemMultiHandler::CoHoldemCardInit(HOLDEM_CARDINIT cmd) {
  Cards board = cmd.dealerCard.list;
  std::erase_if(board, [](uint8_t card) { return card > kLastCard; });
  dealerCard = {};
  if (board.empty()) {
    for (const Ref<CardControl_Holdem>& card : cardAniList) card->ResetDefault();
  }
  static constexpr std::array<int, 3> kFlopVariants{2, 1, 0};
  for (size_t i = 0; i < board.size() && i < dealerCard.size() && i < cardAniList.size(); ++i) {
    if (board.size() < 3) {
      cardAniList[i]->Object()->SetActive(true);
    } else if (i < 3) {
      LayBoardCard(static_cast<int>(i), board[i], CardAnim::DealTheCards_Flop, kFlopVariants[i]);
    } else {
      LayBoardCard(static_cast<int>(i), board[i],
                   i == 3 ? CardAnim::DealTheCards_Turn_0 : CardAnim::DealTheCards_River_0, -1);
    }
  }
  if (m_holdemCanvas && board.size() >= 3) {
    if (const Ref<HoldemPublicCardPanel> panel = m_holdemCanvas->PublicCardPanel()) {
      Cards shown(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(board.size(), 5)));
      panel->SetCard(shown);
    }
  }
  const std::vector<std::optional<HOLDEM_CARDINIT::CardSet>>& hands = cmd.cardList;
  if (m_holdemCanvas) m_holdemCanvas->showdownUserCardDic.clear();
  std::vector<CARD> pairs;
  for (int i = 0; i < std::ssize(hands) && i < std::ssize(m_info->userList); ++i) {
    if (!hands[i] || !GetUser(i) || m_info->state == INFO::STATE::RESULT || !CARD::IsGetCard(hands[i]->CardOpenType)) {
      continue;
    }
    const CARD& pair = pairs.emplace_back(CARD{.index = i, .list = {hands[i]->Card1, hands[i]->Card2}});
    if (isStateShowdown && m_holdemCanvas) m_holdemCanvas->showdownUserCardDic.emplace_back(i, pair.list);
    if (IsMyPosIndex(i) && PosIndex >= 0) {
      myCard0 = pair.list[0];
      myCard1 = pair.list[1];
      // The player's own chances, as after the deal.
      if (m_holdemCanvas) m_holdemCanvas->ShowCardRatio(pair);
    }
  }
  if (m_holdemCanvas && board.size() >= 3)
    m_holdemCanvas->ShowCardRatio(CARD{.index = CARD_DEALER, .list = DealtBoard()});
  if (!pairs.empty()) {
    m_IsStart = true;
    DealerCardIdle();
  }
  Start(CoSetCardList(pairs));
  // Back in, or watching, while the hands are turned: they are turned again.
  const bool isShowdownAgain = isStateShowdown && (isJoinReplay || IsObserverPlayer()) && !pairs.empty();
  if (isShowdownAgain) coShowdownResult = Start(CoDoShowdownResult(pairs));
  isJoinReplay = false;
  // The table comes back from black once the overlay has had time to lift.
  if (m_holdemCanvas) Restart(m_replayFadeCrt, m_holdemCanvas->CoCameraFadeOut(kReplayFadeBackDelay));
  Start(coCleaningRoom());
  if (coShowdownResult.IsRunning()) co_await coShowdownResult;
  co_await NextFrame();
}

// The clean-up overlay stays until the cards laid out again have come to rest.
Routine HoldemMultiHandler::coCleaningRoom() {
  co_await Delay(0.5s);
  // stays valid: the cards and seats are found once, as the table opens; the routine stops with it
  for (const Ref<CardControl_Holdem>& card : cardAniList) {
    if (card && card->Object()->IsActive()) co_await card->WaitAtionEnd(1);
  }
  // stays valid: the cards and seats are found once, as the table opens; the routine stops with it
  for (const Ref<HoldemPlayer>& seat : player) {
    const auto [first, second] = seat->HoleCards();
    if (!first || !second || !first->Object()->IsActive() || !second->Object()->IsActive()) continue;
    co_await first->WaitAtionEnd(1);
    co_await second->WaitAtionEnd(1);
  }
  PopupCleaningRoom::CloseIfShown();
}

// The seats with the best hand on the present board, in the order given.
std::vector<int> HoldemMultiHandler::getTopCardSetIndexs(const std::vector<CARD>& hands) const {
  const Cards board = DealtBoard();
  std::vector<int> top;
  int64_t best = -1;
  for (const CARD& hand : hands) {
    Cards cards = hand.list;
    cards.insert(cards.end(), board.begin(), board.end());
    const int64_t value = CardSet::GetValue(cards);
    if (value > best) top.clear();
    best = std::max(best, value);
    if (value == best) top.push_back(hand.index);
  }
  return top;
}

HoldemMultiHandler::Cards HoldemMultiHandler::DealtBoard() const {
  Cards board;
  for (const uint8_t card : dealerCard) {
    if (card != 0) board.push_back(card);
  }
  return board;
}

// A call that asks for the player's own cards to be turned up.
void HoldemMultiHandler::SendCardOpen() {
  Send(HOLDEMBETTINGCMD{.betState = User::BETSTATE::CALL, .CardOpenType = ToInt(CARD::CardOpenType::OPEN_ALL_BACK)});
}

void HoldemMultiHandler::SendCardOpenDelay(Seconds time) {
  Start([](Ref<HoldemMultiHandler> self, Seconds after) -> Routine {
    co_await Delay(after);
    self->SendCardOpen();
  }(this, time));
}

}  // namespace quellin
