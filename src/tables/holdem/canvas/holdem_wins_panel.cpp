/*
 * Shows the end of a hand in two parts: the top winner with hole cards and board, and a scrolling
 * list of the other results. Show resets what the last hand left on the cards and starts
 * ShowRoutine, which names the best hand and fills the winner's part through SetWinUser, then the
 * list through SetManyUser when there is more than one result. The list stays transparent until
 * FinishFadeInAnim starts AutoScroll, which fades it in and runs it to the bottom. List rows are
 * kept between hands and only hidden, so Show and Close work as a pair around the same objects.
 */
#include "tables/holdem/canvas/holdem_wins_panel.h"

#include <algorithm>
#include <ranges>

#include "app/game_data.h"
#include "app/game_master.h"
#include "data/csv/emotion_scripts.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "lobby/profile/main_menu_profile.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

namespace {

// Shared by the fade and the rise, so that both kinds of card finish together.
constexpr Seconds kCardMove = 1s;
// The board as this panel lays it out: the flop's three in reverse, then the turn and the river.
constexpr int kBoardOrder[] = {2, 1, 0, 3, 4};

bool IsTournament() { return GameData::Instance()->PlayTournament(); }

// Where a script isn't loaded, the image keeps the sprite it had, but both objects are still
// switched on.
void ShowIcons(const UserInfo& info, Ref<Image> symbol, Ref<Image> frame) {
  if (const SymbolScript* symbols = GetScript<SymbolScript>()) symbol->SetSprite(symbols->GET_SYMBOL_ICON(info.symbol));
  if (const FrameScript* frames = GetScript<FrameScript>()) frame->SetSprite(frames->GET_FRAME_ICON(info.frame));
  symbol->Object()->SetActive(true);
  frame->Object()->SetActive(true);
}

// Null for a seat out of range, an empty one, or one without userInfo, so that callers have a
// single case to test.
const User* UserAt(const HoldemWinsPanel::Users& users, int seat) {
  return seat >= 0 && seat < std::ssize(users) && users[seat] && users[seat]->userInfo ? &*users[seat] : nullptr;
}

}  // namespace

REGISTER_COMPONENT(HoldemWinsPanelUser);
REGISTER_COMPONENT(HoldemWinsPanel);

// HoldemWinsPanelUser

void HoldemWinsPanelUser::Describe(Fields& fields) {
  REQUIRED_FIELDS(Symbol, Frame, UserName, Rank, HandName, Amount, m_resultCoinIcon, m_coinSprs, m_tournamnetCoin);
}

// Fills the row and switches it on last. A null user still gets a full row, with a fixed text for
// the name and the icons left as they are.
void HoldemWinsPanelUser::Init(bool isMe, const User* user, const WINER*, Decimal amount, const std::string& handName,
                               int place) {
  if (user && user->userInfo) {
    ShowIcons(*user->userInfo, Symbol, Frame);
    const std::string& nickname = user->userInfo->nickname;
    UserName->SetText(FormatText(Lang::GET_UI(isMe ? "WINSPANEL_NOTBEST_ME" : "WINSPANEL_NOTBEST_OTHER"), nickname));
  } else {
    UserName->SetText(Lang::GET_UI("WINSPANEL_NOTBEST_EMPTY"));
  }
  Rank->SetText(FormatText("NO.{0}", place));
  HandName->SetText(handName);
  Amount->SetText(ClientCoinManager::ConvertCoinToString(amount, IsTournament()));
  if (IsTournament()) {
    m_resultCoinIcon->SetSprite(m_tournamnetCoin);
  } else {
    const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
    const int kind = master ? master->GetWalletKind() : 1;
    // A kind outside the sprite list falls back to 1, as does a missing GameMaster. The size test
    // below covers a list too short even for that.
    const size_t icon = kind >= 0 && kind < std::ssize(m_coinSprs) ? kind : 1;
    if (icon < m_coinSprs.size()) m_resultCoinIcon->SetSprite(m_coinSprs[icon]);
  }
  Object()->SetActive(true);
}

// HoldemWinsPanel

void HoldemWinsPanel::Describe(Fields& fields) {
  TableGameWinsPanel::Describe(fields);
  REQUIRED_FIELDS(CardImageSprite, HandName, playerInfoRt, Symbol, Frame, Wins1UserName, Wins1MyCards, Wins1Cards,
                  Wins1Rake, WinsManyPanel, WinsManyScroll, WinsManyUser);
  // Optional because the header gives defaults: entry 0 is the height with the list showing, entry
  // 1 the height without it.
  OPTIONAL_FIELDS(playerInfoHeight);
  fields.Action("FinishFadeInAnim", &HoldemWinsPanel::FinishFadeInAnim);
}

std::string HoldemWinsPanel::GetHandName(int rank) {
  return Lang::GET_UI(HAND_KEY_NAME[rank >= 0 && rank < std::ssize(HAND_KEY_NAME) ? rank : 0]);
}

// Tweens are killed before position and colour are reset, as one still running would write over
// the reset. Without the reset, a card raised or faded for the last hand would start this one that
// way.
void HoldemWinsPanel::Show(int posIndex, Users& users, const std::vector<uint8_t>& dealerCard, const RESULT& result) {
  TableGameWinsPanel::Show();
  for (const std::vector<Ref<Image>>* cards : {&Wins1MyCards, &Wins1Cards}) {
    for (const Ref<Image>& card : *cards) {
      Tweens::Kill(card->Object());
      card->Rectangle()->SetAnchoredPosition({card->Rectangle()->AnchoredPosition().x, 0});
      card->SetSprite(CardImageSprite.empty() ? AssetRef<Sprite>() : CardImageSprite[0]);
      card->SetColor(kWhite);
    }
  }
  WinsManyScroll->SetVerticalPosition(1);
  WinsManyPanel->SetAlpha(0);
  Restart(m_show, ShowRoutine(posIndex, &users, dealerCard, result));
}

// The board and the result are taken by value, so that the coroutine holds its own copies for as
// long as it runs.
Routine HoldemWinsPanel::ShowRoutine(int posIndex, Users* users, std::vector<uint8_t> dealerCard, RESULT result) {
  if (result.list.empty() || result.list.front().cardSetList.empty()) {
    HandName->SetText(Lang::GET_UI("WINSPANEL_UNCONTESTED"));
  } else {
    // Ranks count downwards, 0 being the best, hence the minimum here, while SetWinUser looks for
    // the maximum of cardResult.
    const auto best = std::ranges::min_element(result.list, {}, &WINER::GetRank);
    HandName->SetText(GetHandName(best->GetRank()));
  }
  SetWinUser(posIndex, *users, dealerCard, result);
  if (result.list.size() > 1) {
    WinsManyScroll->Object()->SetActive(true);
    playerInfoRt->SetHeight(playerInfoHeight[0]);
    SetManyUser(posIndex, *users, result);
    // Has to come after the rows are filled and switched on, so that the layout is worked out with
    // them in place.
    Layout::RebuildNow(WinsManyScroll->Object());
  }
  // The one suspension in this function, and what makes it a coroutine at all.
  co_await NextFrame();
}

void HoldemWinsPanel::SetWinUser(int posIndex, Users& users, const std::vector<uint8_t>& dealerCard,
                                 const RESULT& result) {
  if (result.list.empty()) return;
  // The highest `cardResult`; on a tie the first listed.
  const WINER& winner = *std::ranges::max_element(
      result.list, [](const WINER& a, const WINER& b) { return a.cardResult < b.cardResult; });
  if (winner.index >= 0 && winner.index < std::ssize(users) && users[winner.index] && users[winner.index]->userInfo) {
    UserInfo& info = *users[winner.index]->userInfo;
    // Writes to the caller's seat data, which is why users isn't const here: a symbol below 1
    // becomes 1 before its icon is looked up.
    info.symbol = std::max(info.symbol, 1);
    ShowIcons(info, Symbol, Frame);
    const char* key = posIndex == winner.index ? "PLAYERHUD_WINNER1_NAME" : "WINSPANEL_OTHER_USER";
    Wins1UserName->SetText(FormatText(Lang::GET_UI(key), info.nickname));
  } else {
    Wins1UserName->SetText(Lang::GET_UI("HOLDEM_DISCONNECTING_USER"));
    Symbol->Object()->SetActive(false);
  }
  m_resultCoinValue = winner.coin;
  // Without a profile to ask, the icon keeps the sprite it has.
  if (m_resultCoinIcon) {
    const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
    const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
    const int kind = master ? master->GetWalletKind() : 1;
    if (profile) m_resultCoinIcon->SetSprite(profile->GetWalletCoinIcon(kind, IsTournament()));
  }
  Wins1Rake->Object()->SetActive(winner.rake != 0);
  // In the coin's own places, as the rows below show their amounts: a whole number would read "Rake 0" for a
  // fraction of a coin.
  if (winner.rake != 0) {
    Wins1Rake->SetText(FormatText(Lang::GET_UI("HOLDEM_AMOUNT_RAKE"),
                                  ClientCoinManager::ConvertCoinToString(winner.rake, IsTournament())));
  }

  // Undealt places are skipped, so the board closes up: dealt bytes {10, 20, 30, 0, 0} become 30,
  // 20, 10.
  std::vector<uint8_t> board;
  for (const int i : kBoardOrder) {
    if (i < std::ssize(dealerCard) && dealerCard[i] >= 1) board.push_back(dealerCard[i]);
  }
  // Cards fade or rise only over a full board; a hand that ended earlier shows its cards flat and
  // at full colour.
  const bool withBoard = board.size() == 5;
  if (!result.cardList.empty()) {
    // Searched from the back, so the last entry for the winner's seat counts. If there is none,
    // the first hand in the list is shown.
    const auto own = std::ranges::find(result.cardList | std::views::reverse, winner.index, &CARD::index);
    const CARD& hand = own == std::ranges::end(result.cardList | std::views::reverse) ? result.cardList.front() : *own;
    for (int k = 0; k < std::ssize(Wins1MyCards) && k < std::ssize(hand.list); ++k) {
      PlaceCard(Wins1MyCards[k], hand.list[k], withBoard, winner.cardSetList);
    }
  }
  for (int i = 0; i < std::ssize(Wins1Cards); ++i) {
    if (i < std::ssize(board)) {
      PlaceCard(Wins1Cards[i], board[i], withBoard, winner.cardSetList);
    } else {
      Wins1Cards[i]->SetSprite(CardImageSprite.empty() ? AssetRef<Sprite>() : CardImageSprite[0]);
    }
  }
}

void HoldemWinsPanel::PlaceCard(Ref<Image> card, uint8_t byte, bool withBoard, const std::vector<int>& cardSetList) {
  // Card bytes come from the server: one beyond the sprites shows the blank.
  card->SetSprite(byte < CardImageSprite.size() ? CardImageSprite[byte] : AssetRef<Sprite>());
  if (!withBoard) return;
  // Each card runs its own routine, so all of them move at once.
  Start(checkMaskActive(byte, cardSetList) ? coFadeCard(card) : coOpenCard(card));
}

// With no winning five named, every card counts as one of them.
bool HoldemWinsPanel::checkMaskActive(uint8_t card, const std::vector<int>& cardSetList) {
  return !cardSetList.empty() && std::ranges::find(cardSetList, card) == cardSetList.end();
}

Routine HoldemWinsPanel::coFadeCard(Ref<Image> card) {
  co_await FadeTo(Ref<Graphic>(card), 0.5f, kCardMove);
  co_await NextFrame();
}

Routine HoldemWinsPanel::coOpenCard(Ref<Image> card) {
  const Ref<RectTransform> rect = card->Rectangle();
  // Rises by a tenth of the card's height from the zero that Show put it at: 20 for a card 200
  // high.
  co_await SlideYTo(card->Object(), 0.1f * rect->Size().y, kCardMove).SetEase(Ease::OutBack);
  co_await NextFrame();
}

// Entry 0 after sorting is left to the winner's part, so entry i goes to row i - 1 with place i +
// 1: three results fill rows 0 and 1 as NO.2 and NO.3. Rows are made only when the pool is too
// short.
void HoldemWinsPanel::SetManyUser(int posIndex, const Users& users, const RESULT& result) {
  std::vector<WINER> list = result.list;
  std::ranges::sort(list, std::greater<>(), &WINER::cardResult);
  for (int i = 1; i < std::ssize(list); ++i) {
    const WINER& entry = list[i];
    const auto fill = [&](HoldemWinsPanelUser& row) {
      // The rake is added back, so a row shows the amount before it was taken.
      row.Init(entry.index == posIndex, UserAt(users, entry.index), nullptr, entry.coin + entry.rake,
               GetHandName(entry.GetRank()), i + 1);
    };
    if (i - 1 >= std::ssize(WinsManyUsers)) {
      const Ref<HoldemWinsPanelUser> row = Instantiate(WinsManyUser, WinsManyScroll->Content()->Object());
      if (result.cardList.empty()) {
        row->Object()->SetActive(false);
      } else {
        fill(*row);
      }
      WinsManyUsers.push_back(row);
    } else {
      fill(*WinsManyUsers[i - 1]);
    }
  }
  // Hides rows left from a hand with more players: with three results, from row 2 on. The max
  // keeps an empty list from starting at -1.
  for (int i = std::max(static_cast<int>(list.size()) - 1, 0); i < std::ssize(WinsManyUsers); ++i) {
    WinsManyUsers[i]->Object()->SetActive(false);
  }
}

void HoldemWinsPanel::FinishFadeInAnim() {
  TableGameWinsPanel::FinishFadeInAnim();
  // Restart rather than Start, so that two scrolls never pull at the list together.
  Restart(m_scroll, AutoScroll());
}

Routine HoldemWinsPanel::AutoScroll() {
  // The list fades in by real time, whatever the table's speed.
  co_await RealFadeAlpha(WinsManyPanel, 0, 1, 1s);
  co_await NextFrame();
  // Position 1 is the top and 0 the bottom, so taking off the frame's time crosses the whole list
  // in about a second, however long it is.
  while (WinsManyScroll->NormalizedPosition().y > 0) {
    WinsManyScroll->SetVerticalPosition(WinsManyScroll->NormalizedPosition().y - Time::Delta());
    co_await NextFrame();
  }
  // The last step can overshoot below 0; this settles it exactly at the bottom.
  WinsManyScroll->SetVerticalPosition(0);
  co_await NextFrame();
}

// Puts back the layout for a single winner, which ShowRoutine relies on: it changes the height and
// shows the list only for more than one result.
void HoldemWinsPanel::Close() {
  for (const Ref<HoldemWinsPanelUser>& row : WinsManyUsers) row->Object()->SetActive(false);
  TableGameWinsPanel::Close();
  WinsManyScroll->Object()->SetActive(false);
  playerInfoRt->SetHeight(playerInfoHeight[1]);
}

}  // namespace quellin
