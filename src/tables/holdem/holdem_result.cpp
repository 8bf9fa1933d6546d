#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/base/finally.h"
#include "engine/render/3d/camera.h"
#include "fx/sound_manager.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/rules/ratio_manager.h"
#include "wallet/limits/player_gold_status_info.h"

namespace quellin {
namespace {

// The dealer's clip that pushes the pot to the winner.
constexpr int kPushPotVariant = 3;
constexpr Seconds kRevealStep = 0.5s, DELAY_FOR_HIGHLIGHT_SHOWDOWN = 1.5s;
// What the player is given to read the outcome while the highlight has held the screen.
constexpr Seconds kReadOutcome = 1.966s;
constexpr size_t kMaxHighlightHands = 4;

// The places of the paying hands, from the best; equal values keep the packet's order.
std::vector<int> RankedSeats(const std::vector<WINER>& list) {
  std::vector<WINER> ranked = list;
  std::ranges::stable_sort(ranked, std::greater{}, &WINER::cardResult);
  std::vector<int> seats;
  for (const WINER& winner : ranked) seats.push_back(winner.index);
  return seats;
}

// The camera under a rig's object, which the rig's object switches on and off.
Ref<Camera> LensOf(const Ref<SceneObject>& rig) {
  if (!rig) return nullptr;
  if (const Ref<Camera> camera = rig->GetComponent<Camera>()) return camera;
  return rig->GetComponentInChildren<Camera>(Inactive::Include);
}

// While an all-in showdown deals the streets that are left, the leader's close-up, which each street switches on,
// draws under every other view: the screen shows the hands where the seats' big cards are placed, the table's own
// view when the player turns to it, and the dealer's as it deals. The result's close-up of the winner draws over them,
// the view on the hands too.
void DrawCloseUpsUnderTheTable(const std::vector<Ref<HoldemPlayer>>& seats, bool under) {
  for (const Ref<HoldemPlayer>& seat : seats) {
    if (const Ref<Camera> lens = seat && seat->WinCamera ? LensOf(seat->WinCamera->Object()) : nullptr)
      lens->depth = under ? -1 : 1;
  }
}

}  // namespace

// The seats clockwise from the one after the button, the button last.
std::vector<int> HoldemMultiHandler::ShowingOrder() const {
  std::vector<int> seats;
  for (int step = 1; step <= MAX_USER; ++step)
    seats.push_back(((m_info->dealerIndex + step) % MAX_USER + MAX_USER) % MAX_USER);
  return seats;
}

void HoldemMultiHandler::Receive_ShowdownResult(std::shared_ptr<SHOWDOWNRESULT> cmd) {
  m_rotation.RotatePos(*cmd);
  isStateShowdown = true;
  Start(CoDoShowdownResultProcess(std::move(cmd)));
}

// The queue waits for the showdown; a replay of it that a return had started is no longer the one to wait for.
Routine HoldemMultiHandler::CoDoShowdownResultProcess(std::shared_ptr<SHOWDOWNRESULT> cmd) {
  coShowdownResult = {};
  co_await Hold(cmd, CoDoShowdownResult(cmd->cardList));
}

// The hands of those all in, turned one after the other, before the streets that are left: each with its hand so far
// and its chance.
Routine HoldemMultiHandler::CoDoShowdownResult(std::vector<CARD> hands) {
  isStateShowdown = true;
  DrawCloseUpsUnderTheTable(player, true);
  if (m_holdemCanvas) {
    m_holdemCanvas->Start(m_holdemCanvas->ActiveShowDownView());
    m_holdemCanvas->SetCardPanelType(HoldemCanvas::CARD_PANEL::SHOWDOWN);
  }
  std::erase_if(hands, [](const CARD& hand) { return !SeatRotation::IsSeat(hand.index) || hand.list.size() < 2; });
  // Clockwise from the seat after the button, which comes last.
  const int dealer = m_info->dealerIndex;
  std::ranges::stable_sort(hands, {},
                           [dealer](const CARD& hand) { return (hand.index - dealer + 2 * MAX_USER - 1) % MAX_USER; });
  const std::vector<int> topList = getTopCardSetIndexs(hands);
  // All five places of the board, those not dealt yet 0.
  const Cards dealerCardList(dealerCard.begin(), dealerCard.end());
  // The chances are worked out before the cards are turned, and shown with them.
  RatioResult ratioResult;
  {
    std::vector<std::vector<uint8_t>> cards;
    for (const CARD& hand : hands) cards.push_back(hand.list);
    ratioResult.GetTaskShowdown(m_holdemCanvas ? m_holdemCanvas->GetRatioManager() : nullptr, cards, DealtBoard());
  }
  // An all-in close-up still showing is let finish first.
  const Ref<MainHUD> main = m_holdemCanvas ? m_holdemCanvas->HoldemMainHUD() : nullptr;
  co_await Until([main] { return !main || !main->isAllHide(); });
  for (const CARD& hand : hands) {
    co_await Delay(kRevealStep);
    if (const Ref<HoldemPlayer> seat = GetPlayer(hand.index).As<HoldemPlayer>())
      seat->OpenCard(hand.list[0], hand.list[1]);
  }
  std::vector<double> ratios = ratioResult.GetResult();
  if (!ratios.empty()) ratios = HighlightShowdown::ReCalculateRatioDict(ratios);
  for (size_t j = 0; j < hands.size(); ++j) {
    const bool isTop = std::ranges::find(topList, hands[j].index) != topList.end();
    const double ratio = j < ratios.size() ? ratios[j] : -1;
    if (const Ref<TableGameHUD> hud = HUD(hands[j].index))
      hud->ActiveCard(hands[j].list, true, isTop, dealerCardList, ratio, -1);
    if (IsMyPosIndex(hands[j].index) && m_holdemCanvas && m_holdemCanvas->PublicCardPanel()) {
      m_holdemCanvas->PublicCardPanel()->SetShowdownCard(hands[j].list, true, isTop, dealerCardList, ratio);
    }
  }
  if (m_info->state != INFO::STATE::RIVER) Start(CoEffectSound());
  const Ref<HoldemShowdownPanel> panel = m_holdemCanvas ? m_holdemCanvas->ShowdownPanel() : nullptr;
  if (panel && !topList.empty()) {
    HoldemShowdownPanel::Hands shown;
    for (const CARD& hand : hands) shown.emplace_back(hand.index, hand.list);
    const auto top = std::ranges::find(hands, topList.front(), &CARD::index);
    const size_t j = static_cast<size_t>(top - hands.begin());
    panel->InitCardset(shown, dealerCardList, topList.front(), j < ratios.size() ? ratios[j] : -1);
    if (const User* leader = GetUser(topList.front()); leader && leader->userInfo) {
      panel->UpdatePanel(*leader->userInfo, topList.front());
    }
    panel->ActiveTotalBetting(WinResult::CHIP_KIND::GOLD, WinnablePot(), m_holdemCanvas->IsBBState(),
                              m_holdemCanvas->CurrentBBValue());
  }
  // Up to four hands get the overlay with a column each, and each column the player as the seat's camera sees them.
  const Ref<HighlightShowdown> highlight = m_holdemCanvas ? m_holdemCanvas->highlightShowdown() : nullptr;
  if (!hands.empty() && hands.size() <= kMaxHighlightHands) ActiveHighlightCameras(hands);
  if (highlight && !hands.empty() && hands.size() <= kMaxHighlightHands && !Config::BRINDLE_BUILD()) {
    std::map<int, double> chances;
    for (size_t j = 0; j < hands.size(); ++j) chances[hands[j].index] = j < ratios.size() ? ratios[j] : -1;
    highlight->Init(m_info->userList, m_holdemCanvas->showdownUserCardDic, dealerCardList, topList);
    highlight->UpdatePanel(dealerCardList, topList, false);
    // With no chances worked out, as once the whole dealerCardList is out, the shares that the dealerCardList fixed
    // stand: an equal share for every hand would hide who leads.
    if (!ratios.empty()) highlight->UpdateWinRatio(chances);
    highlight->ActiveTotalBetting(WinResult::CHIP_KIND::GOLD, WinnablePot(), m_holdemCanvas->IsBBState(),
                                  m_holdemCanvas->CurrentBBValue());
    // Only where a camera draws it: a table without one shows no picture.
    for (const Ref<HighlightShowdownPlayerItem>& row : highlight->Rows()) {
      const auto hand = std::ranges::find(hands, row->PlayerIndex(), &CARD::index);
      const Ref<HoldemPlayer> seat = GetPlayer(row->PlayerIndex()).As<HoldemPlayer>();
      if (hand == hands.end() || !seat || !seat->HighlightCamera) continue;
      row->SetPicture(m_holdemCanvas->GetHighlightShowdownTexture(static_cast<int>(hand - hands.begin())));
    }
    if (LensOf(HighlightDealerCamera)) highlight->SetDealerPicture(m_holdemCanvas->GetHighlightShowdownDealerTexture());
  }
  DeactiveAllWinCamera();
  if (!topList.empty()) {
    if (const Ref<HoldemPlayer> seat = GetPlayer(topList.front()).As<HoldemPlayer>()) seat->SetWinCamera(true);
  }
  co_await Delay(1s);
  SendAniTurn(2);
}

// The dealer's camera and one camera on each hand's player, each drawing into its picture of the highlight.
void HoldemMultiHandler::ActiveHighlightCameras(const std::vector<CARD>& hands) {
  if (!m_holdemCanvas) return;
  DeactiveHighlightCameras();
  if (const Ref<Camera> dealer = LensOf(HighlightDealerCamera))
    dealer->target = m_holdemCanvas->GetHighlightShowdownDealerTexture();
  GameUtil::SafeActive(HighlightDealerCamera, true);
  for (size_t n = 0; n < hands.size(); ++n) {
    const Ref<HoldemPlayer> seat = GetPlayer(hands[n].index).As<HoldemPlayer>();
    if (!seat || !seat->HighlightCamera) continue;
    seat->HighlightCamera->target = m_holdemCanvas->GetHighlightShowdownTexture(static_cast<int>(n));
    seat->HighlightCamera->Object()->SetActive(seat->HighlightCamera->target != nullptr);
  }
}

void HoldemMultiHandler::DeactiveHighlightCameras() {
  GameUtil::SafeActive(HighlightDealerCamera, false);
  for (const Ref<HoldemPlayer>& seat : player) {
    GameUtil::SafeActive(seat->HighlightCamera, false);
  }
}

// The showdown's sting, then its loop, which the river fades.
Routine HoldemMultiHandler::CoEffectSound() {
  if (!SoundManager::IsCreateInstance()) co_return;
  const Ref<SoundManager> sound = SoundManager::Instance();
  sound->PlayFX(SOUND_TYPE::FX_Showdown);
  m_highlightShowdownFX = sound->GetPlayFXAsync(SOUND_TYPE::FX_HighlightShowdown, true);
  co_await NextFrame();
}

void HoldemMultiHandler::Receive_Result(std::shared_ptr<RESULT> cmd) {
  SetMyHoldemState(HoldemState::Result, User::BETSTATE::NO);
  m_rotation.RotatePos(*cmd);
  // Nobody bets any more in this hand.
  for (const Ref<HoldemPlayer>& seat : player) {
    seat->ClearBettingIndex();
    seat->SetTotalBet(Chips());
  }
  for (std::optional<User>& user : m_info->userList) {
    if (user) user->betState = User::BETSTATE::NO;
  }
  // The next game has its whole allowance again.
  if (const Ref<HoldemPlayer> mine = GetMyPlayer()) mine->TotalBettingLimit.InitTotalBetting();
  m_IsStart = true;
  m_info->state = INFO::STATE::RESULT;
  Start(CoDoResultProcess(std::move(cmd)));
}

// The queue waits for the whole result; `CoDoResult` itself leaves the player's state at the hand's end.
Routine HoldemMultiHandler::CoDoResultProcess(std::shared_ptr<RESULT> cmd) { co_await Hold(cmd, CoDoResult(*cmd)); }

Routine HoldemMultiHandler::CoDoResult(RESULT result) {
  m_isResultProcess = true;
  // However the result ends, the departures that wait for it go on.
  const Finally ended([this] { EndResult(); });
  const Decimal beforeCoin = MyChips()->_Chips().GetCoin();
  if (isStateShowdown) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_FanFare);
  if (m_holdemCanvas) m_holdemCanvas->DeactiveSqueezeCamera(true);
  const Ref<GameData> data = GameData::Instance();
  // The player asked to leave during the hand: the server lets go of the seat while the result is shown, whatever
  // the result holds.
  if (data->ReserveExitGame && !m_blockExitButton) LeaveGame();
  if (result.list.empty()) {
    Debug::LogWarning("winner list NULL!!!");
    SendNextTurn();
    ResetCardChips();
    co_return;
  }
  data->isGameResultPlaying = true;
  if (!result.isShowDown) co_await RevealHands(result);

  const std::vector<int> ranked = RankedSeats(result.list);
  const int topPlayerIndex = ranked.front();
  // The view on the hands, also when nobody had to show one: it puts the betting bar and the seats' boxes away for the
  // winner's close-up. The outcome and the close-up come on behind the black, and the screen fades back to them.
  Routine view;
  // However the result ends, a screen that went black for it comes back.
  bool isBlack = false;
  const Finally fadedBack([this, &isBlack] {
    if (isBlack && m_holdemCanvas) m_holdemCanvas->Start(m_holdemCanvas->CoCameraFadeOut(0));
  });
  if (m_holdemCanvas) {
    if (isShowDownCameraActive()) view = m_holdemCanvas->Start(m_holdemCanvas->ActiveShowDownView());
    isBlack = true;
    co_await m_holdemCanvas->CoFadeToTheOutcome();
  }
  StakeChips.Set(m_info->stake);
  if (m_holdemCanvas) {
    m_holdemCanvas->BettingGroupHide(false);
    if (m_holdemCanvas->PublicCardPanel()) m_holdemCanvas->PublicCardPanel()->ActiveShowdownCard(false);
  }
  Start(DealerActionAfterIdle(Holdem_DealerAnimType::DealTheCards, kPushPotVariant));
  if (!isStateShowdown) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_GameWin);
  for (const CARD& hand : result.cardList) {
    if (const Ref<TableGameHUD> hud = HUD(hand.index)) hud->ResetWinRatio();
  }
  const Ref<HighlightShowdown> highlight = m_holdemCanvas ? m_holdemCanvas->highlightShowdown() : nullptr;
  // While the highlight holds the screen, the avatars keep still and the result keeps its own time.
  const bool isHighlightShowdownResult = highlight && highlight->IsActiveHighlight();
  ShowOutcome(result, topPlayerIndex, isHighlightShowdownResult);
  for (const WINER& winner : result.list) {
    const Ref<HoldemPlayer> seat = GetPlayer(winner.index).As<HoldemPlayer>();
    if (seat && !isHighlightShowdownResult) {
      if (winner.index == topPlayerIndex) {
        seat->StartActionWin(true);
      } else if (winner.coin > winner.betting) {
        seat->StartActionWin(false);
      } else {
        seat->StartActionLose();
      }
    }
    if (winner.index == topPlayerIndex) {
      DeactiveAllWinCamera();
      DrawCloseUpsUnderTheTable(player, false);
      if (seat) seat->SetWinCamera(true);
      // The winner's close-up draws over the view on the hands, and so over the big cards that stand in it.
      if (m_holdemCanvas) {
        m_holdemCanvas->ClearForCloseUp();
        m_holdemCanvas->CoverBigCards();
        m_holdemCanvas->CloseHandRanking();
      }
      ShowWinEffectFX(topPlayerIndex);
    } else if (const Ref<TableGameHUD> hud = HUD(winner.index)) {
      hud->DeactiveWin();
    }
  }
  const Routine back = m_holdemCanvas ? m_holdemCanvas->Start(m_holdemCanvas->CoCameraFadeOut(0)) : Routine();
  isBlack = false;
  if (highlight) {
    for (const WINER& entry : result.list) {
      const auto place = std::ranges::find(ranked, entry.index);
      highlight->UpdateRanking(entry.index, entry.coin > 0 ? static_cast<int>(place - ranked.begin()) : -1);
    }
    if (highlight->IsActiveHighlight()) {
      highlight->EndShowdown();
      co_await Delay(DELAY_FOR_HIGHLIGHT_SHOWDOWN);
    }
  }
  SettleChips(result, beforeCoin);
  const Ref<HoldemPlayer> top = GetPlayer(topPlayerIndex).As<HoldemPlayer>();
  if (isHighlightShowdownResult) {
    co_await Delay(kReadOutcome);
  } else if (top) {
    co_await top->IsFinishedLastAnimation(1);
  }
  if (m_holdemCanvas && m_holdemCanvas->CardPanelType() == HoldemCanvas::CARD_PANEL::RESULT) {
    // Unless a move to another table has closed it already.
    const Ref<HoldemResultPanel> panel = m_holdemCanvas->ResultPanel();
    if (panel && panel->IsShow()) m_holdemCanvas->Start(panel->CoClose());
  } else if (m_holdemCanvas && m_holdemCanvas->ShowdownPanel()) {
    m_holdemCanvas->Start(m_holdemCanvas->ShowdownPanel()->CoHide());
  }
  IncreaseQuestCount(result, beforeCoin);
  if (isHighlightShowdownResult) {
    co_await Delay(1s);
  } else if (top) {
    co_await top->IsFinishedLastAnimation(-1);
  }
  GetExp(result.expList);
  if (m_holdemCanvas) {
    m_holdemCanvas->ResetHUDs();
    if (const Ref<MainHUD> main = m_holdemCanvas->HoldemMainHUD()) {
      const bool above = CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW;
      main->SetHudState(above ? MainHUD::ALL_HUD_STATE::ALL_SHOW : MainHUD::ALL_HUD_STATE::NONE);
    }
  }
  DeactiveHighlightCameras();
  if (top) top->SetActiveWinEffect(false);
  // Behind a fade: the dealer back, the next hand asked for, the table cleared. A result without the winner's seat to
  // wait for is quicker than the fades before it, which would open the view again after its close.
  if (m_holdemCanvas) {
    co_await view;
    co_await back;
    co_await m_holdemCanvas->coActiveWinCamera(-1);
  } else {
    SendNextTurn();
    ResetCardChips();
  }
  DeactiveAllWinCamera();
}

// The hands that nobody has seen yet, in the order in which they are shown, each with its name and, for those paid,
// its place.
Routine HoldemMultiHandler::RevealHands(RESULT result) {
  const std::vector<int> ranked = RankedSeats(result.list);
  // The seats that take something from the pot, side pots included.
  std::vector<int> getChipUsers;
  for (const WINER& winner : result.list) {
    if (winner.coin > 0) getChipUsers.push_back(winner.index);
  }
  const Cards board(dealerCard.begin(), dealerCard.end());
  // stays valid: the loop keeps the order that it was given
  for (const int index : ShowingOrder()) {
    for (const CARD& hand : result.cardList) {
      if (hand.index != index || hand.list.size() < 2) continue;
      const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
      if (seat) seat->OpenCard(hand.list[0], hand.list[1]);
      if (m_holdemCanvas) m_holdemCanvas->Start(m_holdemCanvas->ActiveShowDownView());
      co_await Delay(kRevealStep);
      const bool isTop = std::ranges::find(getChipUsers, index) != getChipUsers.end();
      const int ranking = isTop ? static_cast<int>(std::ranges::find(ranked, index) - ranked.begin()) : -1;
      Cards shown(hand.list.begin(), hand.list.begin() + 2);
      shown.insert(shown.end(), board.begin(), board.end());
      if (const Ref<TableGameHUD> hud = HUD(index)) hud->ActiveCard(shown, true, isTop, {}, -1, ranking);
      if (IsMyPosIndex(index) && m_holdemCanvas && m_holdemCanvas->PublicCardPanel()) {
        const Ref<HoldemPublicCardPanel> panel = m_holdemCanvas->PublicCardPanel();
        panel->ActiveShowdownCard(false);
        panel->SetShowdownCard(shown, true, isTop, {}, -1);
        if (isTop) panel->ActiveWin();
      }
    }
  }
  // An uncontested pot shows no hand, and there is nothing to wait for.
  if (result.cardList.empty()) co_return;
  if (const Ref<HoldemPlayer> first = GetPlayer(result.cardList.front().index).As<HoldemPlayer>()) {
    co_await first->IsFinishedLastAnimation(-1);
  }
}

// The winners marked, each place of the result on its seat, and the hand's end on the showdown panel.
void HoldemMultiHandler::ShowOutcome(const RESULT& result, int topPlayerIndex, bool) {
  std::vector<WINER> ranked = result.list;
  std::ranges::stable_sort(ranked, std::greater<>(), &WINER::cardResult);
  const int64_t best = ranked.front().cardResult;
  for (const WINER& entry : result.list) {
    const Ref<TableGameHUD> hud = HUD(entry.index);
    if (!hud) continue;
    if (entry.cardResult == best) hud->SetWinner(true);
    const auto place = std::ranges::find(ranked, entry.index, &WINER::index);
    hud->UpdateRanking(entry.coin > 0 ? static_cast<int>(place - ranked.begin()) : -1);
  }
  if (!m_holdemCanvas) return;
  // Both panels slide away towards the winner's head as the showdown camera sees it.
  const Ref<Camera> camera = ShowDownCameraController ? ShowDownCameraController->MyCamera() : nullptr;
  const Ref<HoldemPlayer> top = GetPlayer(topPlayerIndex).As<HoldemPlayer>();
  const Ref<SceneObject> head = top ? top->PlayerHeadTransform() : nullptr;
  const Ref<HoldemShowdownPanel> showdown = m_holdemCanvas->ShowdownPanel();
  const Ref<HoldemResultPanel> panel = m_holdemCanvas->ResultPanel();
  if (showdown) showdown->SetDeactiveTarget(camera, head);
  if (panel) panel->SetDeactiveTarget(camera, head);
  if (isStateShowdown) {
    if (showdown) {
      showdown->SetResult(topPlayerIndex, PosIndex, result, m_holdemCanvas->IsBBState(),
                          m_holdemCanvas->CurrentBBValue());
    }
  } else if (panel) {
    std::vector<uint8_t> board(dealerCard.begin(), dealerCard.end());
    panel->Show(m_info->userList, topPlayerIndex, PosIndex, board, result, m_holdemCanvas->IsBBState(),
                m_holdemCanvas->CurrentBBValue(), WinnablePot());
  }
}

// The stacks after the hand, by seat, and what the hand cost the player for the loss limit.
void HoldemMultiHandler::SettleChips(const RESULT& result, Decimal beforeCoin) {
  for (size_t i = 0; i < result.coinList.size() && i < m_info->userList.size(); ++i) {
    std::optional<User>& user = m_info->userList[i];
    if (!user) continue;
    user->coin.Set(result.coinList[i]);
    if (const Ref<HoldemPlayer> seat = GetPlayer(static_cast<int>(i)).As<HoldemPlayer>(); seat && seat->MyChips) {
      seat->MyChips->SetCoin(user->coin, true);
    }
    const Ref<TableGameHUD> hud = HUD(static_cast<int>(i));
    if (!hud || !m_holdemCanvas) continue;
    hud->UpdateChip(user->coin, m_holdemCanvas->IsBBState(), m_holdemCanvas->CurrentBBValue());
  }
  // What the hand brought the player, and the payback on top, fly to the wallet.
  if (m_holdemCanvas) {
    const std::string& name = GameMaster::PlayerName();
    const auto payback = std::ranges::find(result.paybackList, name, &PaybackResult::nickname);
    // Chips that came back unmatched were the player's own, so the gain counts only what was won of the pot.
    Decimal gain = MyChips()->_Chips().GetCoin() - beforeCoin;
    if (const auto own = std::ranges::find(result.list, PosIndex, &WINER::index); own != result.list.end())
      gain -= own->coin - HoldemResultPanel::WonFromThePot(result, *own, WinnablePot());
    m_holdemCanvas->FloatingSilver(gain, payback != result.paybackList.end() ? payback->addPayback : Decimal(0));
  }
  const User* mine = GetMyUser();
  if (IsObserverPlayer() || !mine) return;
  // The whole stake, with the street's bet that a table state gives apart when the player came back mid-street.
  const Decimal stake = HandStake(PosIndex);
  const auto entry = std::ranges::find(result.list, PosIndex, &WINER::index);
  const Decimal loss = entry != result.list.end() ? stake - entry->coin : isRemove ? Decimal(0) : stake;
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting())
    master->playerGoldStatusInfo->UpdateGoldStatus(loss);
}

void HoldemMultiHandler::EndResult() {
  m_isResultProcess = false;
  GameData::Instance()->isGameResultPlaying = false;
  SetMyHoldemState(HoldemState::End, User::BETSTATE::NO);
  // The seated players' boxes, until the next hand lays them out.
  if (m_holdemCanvas) m_holdemCanvas->SetHUDActive(CurrentCameraIndex());
}

Decimal HoldemMultiHandler::WinnablePot() const {
  const User* top = nullptr;
  Decimal most, matched;
  for (int i = 0; i < std::ssize(m_info->userList); ++i) {
    const std::optional<User>& user = m_info->userList[i];
    if (!user) continue;
    const Decimal bet = HandStake(i);
    if (top && bet <= most) {
      matched = std::max(matched, bet);
      continue;
    }
    if (top) matched = most;
    top = &*user;
    most = bet;
  }
  const Decimal pot = m_info->stake.GetCoin();
  if (!top || top->betState == User::BETSTATE::DIE) return pot;
  // A player who has left matched what they had put in as well as any seat still here.
  const Decimal unmatched = most - std::max(matched, m_leftInPot);
  return unmatched > 0 ? std::max(pot - unmatched, Decimal(0)) : pot;
}

// A seat's own actions only add to what it has put in, so the larger of the two readings is the one that stands.
Decimal HoldemMultiHandler::HandStake(int index) const {
  if (index < 0 || index >= std::ssize(m_info->userList) || !m_info->userList[index]) return {};
  const Decimal atState = index < std::ssize(m_stakeAtState) ? m_stakeAtState[index] : Decimal();
  return std::max(m_info->userList[index]->totalBet.GetCoin(), atState);
}

void HoldemMultiHandler::HoldAnteInStake(int index) {
  const User* user = GetUser(index);
  if (!user || index >= std::ssize(m_stakeAtState)) return;
  m_stakeAtState[index] = std::max(m_stakeAtState[index], user->totalBet.GetCoin() + user->nowTurnBet.GetCoin());
}

void HoldemMultiHandler::DeactiveAllWinCamera() {
  for (const Ref<HoldemPlayer>& seat : player) seat->SetWinCamera(false);
}

// One seat glows at a time. The hand that led at the river may not be the seat that takes the most of the pot (a short
// stack's main pot against a side pot), and the glow that the hand's end puts out is the top winner's alone.
void HoldemMultiHandler::ShowWinEffectFX(int index) {
  const Ref<HoldemPlayer> winner = GetPlayer(index).As<HoldemPlayer>();
  for (const Ref<HoldemPlayer>& seat : player) {
    if (seat && seat != winner && seat->IsActiveWinEffect()) seat->SetActiveWinEffect(false);
  }
  if (!winner) return;
  // Lit again, it starts again: off, then on, so that its sparks burst once more.
  if (winner->IsActiveWinEffect()) winner->SetActiveWinEffect(false);
  winner->SetActiveWinEffect(true);
}

// The client counts no quests of its own: the server does. What is left here is the all-in count of the hand.
void HoldemMultiHandler::IncreaseQuestCount(const RESULT&, Decimal) {
  if (GetMyUser()) m_allInUserCount = 0;
}

// Only the gauge moves here; a new level comes with its own notice.
void HoldemMultiHandler::GetExp(const std::vector<Exp>& expList) {
  if (expList.empty()) return Debug::Log("ExpList is Null");
  const std::string& name = GameMaster::PlayerName();
  const auto mine = std::ranges::find(expList, name, &Exp::nickname);
  if (mine == expList.end() || mine->newLevel != 0) return;
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) {
    profile->UpdateLevel(0, mine->newExp, Decimal(mine->rewardGold));
  }
}

}  // namespace quellin
