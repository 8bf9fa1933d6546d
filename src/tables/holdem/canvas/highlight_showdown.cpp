/*
 * Runs the overlay of an all-in showdown: one row per hand, the pot with its value in currency,
 * and the chances of winning. `Init` opens it and ties row i to entry i of the caller's list of
 * hands; later updates walk that list by position and look results up by seat. While it is open,
 * the rows are placed again in each late update, so that they clear whatever stays up at the
 * right. `EndShowdown` empties the list, gives the side panel and profile back and takes the lent
 * close button home. The static functions at the end turn chances of winning alone into shares
 * that sum to one.
 */
#include "tables/holdem/canvas/highlight_showdown.h"

#include <algorithm>
#include <numeric>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "fx/sound_manager.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "tables/holdem/rules/card_set.h"
#include "wallet/exchange_rate_for_coin.h"

namespace quellin {

namespace {

bool Contains(const std::vector<int>& seats, int seat) { return std::ranges::find(seats, seat) != seats.end(); }

// Design units: the row's room at the screen's edge, and what it leaves beside a part that it keeps clear of.
constexpr float kEdge = 32, kGap = 16;

}  // namespace

REGISTER_COMPONENT(HighlightShowdownPlayerItem);
REGISTER_COMPONENT(HighlightShowdown);

// A row

void HighlightShowdownPlayerItem::Describe(Fields& fields) {
  // The required fields are used below without null tests, whereas the optional picture is tested
  // at each use. A field moved from one list to the other needs its uses changed too.
  REQUIRED_FIELDS(m_nickname, m_playerCards, m_handNameBg, m_handName, m_rankingObj, m_ranking, m_winningPercentage,
                  m_topIcon, m_bigCardSpr, m_handNameBgSprs);
  OPTIONAL_FIELDS(m_picture);
}

std::shared_ptr<Texture> HighlightShowdownPlayerItem::Picture() const {
  return m_picture && m_picture->Object()->IsActive() ? m_picture->GetTexture() : nullptr;
}

void HighlightShowdownPlayerItem::SetPicture(std::shared_ptr<Texture> picture) {
  if (!m_picture) return;
  // The null test has to come before the move in the next statement, which leaves `picture` empty.
  m_picture->Object()->SetActive(picture != nullptr);
  m_picture->SetTexture(std::move(picture));
}

void HighlightShowdownPlayerItem::ActiveCard(const std::string& nickname, int index, const std::vector<uint8_t>& cards,
                                             const std::vector<int>& topList, const std::vector<uint8_t>& publicCards,
                                             int ranking) {
  m_nickname->SetText(nickname);
  // The seat and the cards are stored before the calls below: `UpdateRanking` ignores a seat other
  // than the stored one, and `UpdateHandsName` reads the stored cards.
  m_playerIndex = index;
  m_originCards = cards;
  for (int i = 0; i < std::ssize(m_playerCards); ++i) {
    // A slot without a card counts as card 0 and shows the first sprite, as does a number past the
    // end of the sprites. One card for two slots thus leaves the second on sprite 0. The sprite
    // list must not be empty.
    const uint8_t card = i < std::ssize(cards) ? cards[i] : 0;
    m_playerCards[i]->SetSprite(card < m_bigCardSpr.size() ? m_bigCardSpr[card] : m_bigCardSpr.front());
  }
  // Needed although `UpdateHandsName` does the same: that method returns early for a hand without
  // cards and would leave the crown as the last showdown had it. For other hands the second call
  // finds the crown already up and plays no second sound.
  UpdateTop(Contains(topList, index), false);
  UpdateRanking(index, ranking);
  UpdateHandsName(publicCards, topList, false);
}

void HighlightShowdownPlayerItem::UpdateHandsName(const std::vector<uint8_t>& cards, const std::vector<int>& topList,
                                                  bool isFinal) {
  // Without cards there is nothing to value, so the name is cleared and the crown stays as it is.
  if (m_originCards.empty()) {
    m_handName->SetText("");
    return;
  }
  std::vector<uint8_t> all = m_originCards;
  all.insert(all.end(), cards.begin(), cards.end());
  // Zeros stand for board cards not dealt yet and must not be valued. Two own cards with a board
  // of three cards and two zeros are valued as five cards.
  std::erase(all, 0);
  m_handName->SetText(Lang::GET_UI(CardSet::NameKey(CardSet::CategoryOf(CardSet::GetValue(all)))));
  Debug::LogWarning("Show HandName : {}", m_handName->GetText());
  UpdateTop(Contains(topList, m_playerIndex), isFinal);
}

void HighlightShowdownPlayerItem::UpdateTop(bool isTop, bool isFinal) {
  // Read before the crown changes, so the sound marks only a hand that newly takes the lead. At
  // the final update `UpdatePanel` plays it once for the whole overlay, and tied winners do not
  // each repeat it.
  if (!m_topIcon->IsActive() && isTop && !isFinal) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_ShowdownCrown);
  if (isTop && isFinal) {
    // Again, so that the crown's arrival plays once more for the winner.
    m_topIcon->SetActive(false);
    m_topIcon->SetActive(true);
  } else {
    m_topIcon->SetActive(isTop);
  }
  // Sprite 0 is the plain ground and sprite 1 the leader's; `at` throws if the list is too short.
  m_handNameBg->SetSprite(m_handNameBgSprs.at(isTop ? 1 : 0));
  m_handName->SetColor(isTop ? kBlack : kWhite);
}

void HighlightShowdownPlayerItem::UpdateRanking(int index, int ranking) {
  // The overlay passes each ranking to all rows, and this test picks the one it is meant for.
  if (index != m_playerIndex) return;
  if (ranking == -1) {
    m_ranking->SetText("");
    m_rankingObj->SetActive(false);
    ResetWinRatio();
    return;
  }
  m_rankingObj->SetActive(true);
  // Rankings count from 0 and are shown from 1: ranking 1 takes the second text with the number 2.
  // The clamp keeps the index inside the four texts, so ranking 5 takes the last one, though the
  // number passed is still 6.
  const size_t key = static_cast<size_t>(std::clamp(ranking, 0, static_cast<int>(RANKING_KEY.size()) - 1));
  m_ranking->SetText(FormatText(Lang::GET_UI(RANKING_KEY[key]), ranking + 1));
}

void HighlightShowdownPlayerItem::UpdateWinRatio(double ratio) {
  if (ratio <= -1) {
    Debug::LogWarning("ratio == -1");
    ResetWinRatio();
    return;
  }
  m_winningPercentage->Object()->SetActive(true);
  // The ratio is a fraction, shown with at most one decimal: 0.375 becomes 37.5%, 0.5 becomes 50%,
  // and 0 is shown as 0%.
  m_winningPercentage->SetText(FormatText("{0:0.#}%", ratio * 100));
}

// Leaves the crown and the chance alone; on opening, `ActiveCard` sets the one and clears the
// other through ranking -1.
void HighlightShowdownPlayerItem::ResetRanking() {
  m_handName->SetText("");
  m_ranking->SetText("");
  m_rankingObj->SetActive(false);
}

void HighlightShowdownPlayerItem::ResetWinRatio() {
  m_winningPercentage->SetText("");
  m_winningPercentage->Object()->SetActive(false);
}

std::string HighlightShowdownPlayerItem::HandNameText() const { return m_handName->GetText(); }
std::string HighlightShowdownPlayerItem::ChanceText() const {
  return m_winningPercentage->Object()->IsActive() ? m_winningPercentage->GetText() : "";
}
std::string HighlightShowdownPlayerItem::RankingText() const {
  return m_rankingObj->IsActive() ? m_ranking->GetText() : "";
}
bool HighlightShowdownPlayerItem::IsTopShown() const { return m_topIcon->IsActive(); }

// The overlay

void HighlightShowdown::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_playerItems, m_potText, m_currency, m_currencySymbol, m_currencyValue, m_closeButtonRect);
  OPTIONAL_FIELDS(m_potIcon, m_dealerPicture);
  fields.Action("EndShowdown", &HighlightShowdown::EndShowdown);
}

void HighlightShowdown::OnCreate() {
  Object()->SetActive(false);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    // Lasts until `OnDestroy`, so a new rate reaches `UpdateCurrency` even while the overlay is
    // hidden.
    master->exchangeCoin->AddUpdateExchangeRate({this, &HighlightShowdown::UpdateCurrency});
  }
}

void HighlightShowdown::OnDestroy() {
  // A table left while the view is open: the close button lent to the side panel, which outlives the table, would
  // stay over the next screen and close nothing.
  if (m_closeButtonRect && m_closeButtonRect->Object()->Parent() != Object()) m_closeButtonRect->Object()->Destroy();
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  // Lifts the block that `FirstShow` set, in case the table is left without `EndShowdown`; the
  // side panel would otherwise stay blocked on the next screen.
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->isBlockSidePanel = false;
  master->exchangeCoin->RemoveUpdateExchangeRate({this, &HighlightShowdown::UpdateCurrency});
}

void HighlightShowdown::Init(const Users& players, Hands& allPlayerCards, const std::vector<uint8_t>& dealerCards,
                             const std::vector<int>& topList) {
  ResetUI();
  FirstShow();
  m_allPlayerCards = &allPlayerCards;
  // Read before the button is lent to the side panel on the next line, since `EndShowdown` puts it
  // back at this position.
  m_initPos = m_closeButtonRect->AnchoredPosition();
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->AddRightIconArea(m_closeButtonRect);
  // Stops at the shorter of hands and rows. Rows beyond the hands stay hidden from `ResetUI`, and
  // hands beyond the rows are not shown.
  for (size_t i = 0; i < allPlayerCards.size() && i < m_playerItems.size(); ++i) {
    const auto& [seat, cards] = allPlayerCards[i];
    // The bounds are tested before the seat is used as an index. A hand whose seat is out of range
    // or has no user still shows its cards, under an empty name.
    const bool seated = seat >= 0 && seat < std::ssize(players) && players[seat] && players[seat]->userInfo;
    m_playerItems[i]->Object()->SetActive(true);
    m_playerItems[i]->ActiveCard(seated ? players[seat]->userInfo->nickname : "", seat, cards, topList, dealerCards,
                                 -1);
  }
  ArrangeRows();
}

void HighlightShowdown::OnLateUpdate() {
  if (m_isShow) ArrangeRows();
}

// The hands stand in a row across the middle of the screen, over the showdown panel. Where something that stays up
// through the showdown lies beside the row, on the right, the row moves left just far enough to clear it, and shrinks
// only when the room left of it is too narrow. Each frame, for the window may change shape and the count of watchers
// may come or go.
void HighlightShowdown::ArrangeRows() {
  if (m_playerItems.empty()) return;
  const Ref<SceneObject> rows = m_playerItems.front()->Object()->Parent();
  const Ref<RectTransform> place = rows ? rows->Rectangle() : nullptr;
  const Ref<RectTransform> own = Object()->Rectangle();
  // The width is a divisor below, as is the scale derived from the screen's width, so an overlay
  // without a size yet is left for a later frame.
  if (!place || !own || own->Size().x <= 0) return;
  const Rect screen = Pointer::ScreenRect(*own);
  if (screen.size.x <= 0) return;
  const float pixels = screen.size.x / own->Size().x;  // screen pixels to a design unit
  const float width = Layout::PreferredSize(*rows, kHorizontal);
  const float middle = own->Size().x / 2;
  // The band that the row takes at its full size, from its top, which a smaller scale keeps; the screen's y is up.
  const float top = Pointer::ScreenRect(*place).Max().y, bottom = top - place->Size().y * pixels;
  // The limit for the row's right end, in design units from the overlay's left edge; the loop
  // below can only lower it.
  float right = own->Size().x - kEdge;
  // A copy, so that adding the close button does not make the stored list grow with each frame.
  std::vector<Ref<SceneObject>> parts = m_keepClearOf;
  parts.push_back(m_closeButtonRect->Object());
  for (const Ref<SceneObject>& part : parts) {
    // A part that is hidden takes no room, so the row moves back as soon as the part goes.
    const Ref<RectTransform> rect = part && part->IsActiveInHierarchy() ? part->Rectangle() : nullptr;
    if (!rect) continue;
    const Rect at = Pointer::ScreenRect(*rect);
    // Parts wholly above or below the row's band cannot touch it. Equal edges count as clear.
    if (at.size.x <= 0 || at.min.y >= top || at.Max().y <= bottom) continue;
    // From screen pixels to design units, less the gap: at 1.5 pixels a unit, a part starting 1500
    // pixels from the overlay's left gives 1000 - 16 = 984. Only a limit right of the middle
    // counts, and the leftmost of these wins.
    const float left = (at.min.x - screen.min.x) / pixels - kGap;
    if (left > middle) right = std::min(right, left);
  }
  // With `right` at 984 the room is 984 - 32 = 952. A row of 800 keeps its full size, and one of
  // 1000 shrinks to 0.952.
  const float scale = width > 0 ? std::min(1.f, (right - kEdge) / width) : 1.f;
  rows->SetLocalScale({scale, scale, 1});
  // The offset of the row's centre from the middle, never to the right. In an overlay 1280 wide
  // with `right` at 984, a row of 800 centres at 984 - 400 = 584, which is 56 left of 640. The row
  // of 1000, scaled to 952, centres at 508, so its left end lies exactly at the edge of 32.
  place->SetAnchoredPosition({std::min(middle, right - width * scale / 2) - middle, place->AnchoredPosition().y});
}

void HighlightShowdown::ResetUI() {
  m_isShow = false;
  for (const Ref<HighlightShowdownPlayerItem>& row : m_playerItems) {
    row->ResetRanking();
    row->SetPicture(nullptr);
    row->Object()->SetActive(false);
  }
}

void HighlightShowdown::FirstShow() {
  Object()->SetActive(true);
  if (const Ref<SidePanel> side = SidePanel::Instance()) {
    // `EndShowdown` undoes this method step by step, so a part pushed aside here has to be brought
    // back there.
    side->isBlockSidePanel = true;
    side->HideRightBottom();
  }
  if (const Ref<MasterCanvas> lobby = MasterCanvas::Instance()) lobby->HideProfile();
  m_isShow = true;
}

void HighlightShowdown::UpdatePanel(const std::vector<uint8_t>& cards, const std::vector<int>& topList, bool isFinal) {
  if (!m_isShow || !m_allPlayerCards) return;
  if (isFinal) SoundManager::PlayFXIfAny(SOUND_TYPE::FX_ShowdownCrown);
  // Counts the cards dealt rather than the length of the list, which may be padded with zeros.
  const bool wholeBoard = std::ranges::count_if(cards, [](uint8_t card) { return card != 0; }) == 5;
  for (size_t i = 0; i < m_allPlayerCards->size() && i < m_playerItems.size(); ++i) {
    const int seat = (*m_allPlayerCards)[i].first;
    // Two leaders get 0.5 each and the other hands 0. An empty `topList` causes no division by
    // zero, as no seat is found in it.
    m_playerItems[i]->UpdateHandsName(cards, topList, isFinal);
    // With the whole board there is nothing left to chance: the leaders share the pot.
    if (wholeBoard) m_playerItems[i]->UpdateWinRatio(Contains(topList, seat) ? 1.0 / std::ssize(topList) : 0.0);
  }
}

void HighlightShowdown::UpdateWinRatio(const std::map<int, double>& ratioList) {
  if (!m_allPlayerCards) return;
  const std::map<int, double> spread = ReCalculateRatioDict(ratioList);
  for (size_t i = 0; i < m_allPlayerCards->size() && i < m_playerItems.size(); ++i) {
    const auto found = spread.find((*m_allPlayerCards)[i].first);
    // A seat missing from the list gets -1, which hides its chance instead of showing 0%.
    m_playerItems[i]->UpdateWinRatio(found == spread.end() ? -1 : found->second);
  }
}

void HighlightShowdown::UpdateRanking(int index, int ranking) {
  for (const Ref<HighlightShowdownPlayerItem>& row : m_playerItems) row->UpdateRanking(index, ranking);
}

void HighlightShowdown::ActiveTotalBetting(WinResult::CHIP_KIND, Decimal value, bool isBBState, Decimal BBValue) {
  // Stored first because `UpdateCurrency` converts this value, both below and whenever the
  // exchange rate changes later.
  m_potValue = value;
  const bool tournament = GameData::Instance()->PlayTournament();
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance(); m_potIcon && profile) {
    m_potIcon->SetSprite(profile->GetWalletCoinIcon(GameMaster::Instance()->GetWalletKind(), tournament));
  }
  // The routine's handle is kept so that a new amount restarts the roll instead of running a
  // second one on the same text.
  Restart(m_potRoll, CoChangeAmountText(m_potText, isBBState ? BlindText(value, BBValue) : MoneyText(value)));
  if (tournament) {
    m_currency->SetActive(false);
  } else {
    UpdateCurrency();
  }
}

void HighlightShowdown::UpdateCurrency() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  const bool shown = master && master->exchangeCoin->IsEnableExchangeRate();
  m_currency->SetActive(shown);
  // Leaves the old texts in place, unseen; they are written again when the rate is next available.
  if (!shown) return;
  m_currencySymbol->SetText(master->exchangeCoin->SelectCurrencySymbol());
  m_currencyValue->SetText(master->exchangeCoin->GetCurrencyValue(master->GetWalletKind(), m_potValue, 5));
}

void HighlightShowdown::EndShowdown() {
  if (const Ref<SidePanel> side = SidePanel::Instance()) {
    // Unblocked before the two calls that bring the panel's buttons back.
    side->isBlockSidePanel = false;
    side->ReturnSideButtonToggle();
    side->ShowRightBottom();
  }
  if (const Ref<MasterCanvas> lobby = MasterCanvas::Instance()) lobby->ShowProfile();
  // The pointer itself is kept, so a late `UpdateWinRatio` still follows it and finds no hands to
  // update.
  if (m_allPlayerCards) m_allPlayerCards->clear();
  Object()->SetActive(false);
  m_isShow = false;
  // The parent comes before the position, because an anchored position is measured within the
  // parent.
  m_closeButtonRect->Object()->SetParent(Object(), Keep::Local);
  m_closeButtonRect->SetAnchoredPosition(m_initPos);
}

void HighlightShowdown::SetDealerPicture(std::shared_ptr<Texture> picture) {
  if (!m_dealerPicture) return;
  m_dealerPicture->Object()->SetActive(picture != nullptr);
  m_dealerPicture->SetTexture(std::move(picture));
}

std::string HighlightShowdown::PotText() const { return m_potText->GetText(); }

// Chances

std::vector<double> HighlightShowdown::ReCalculateRatioDict(const std::vector<double>& ratios) {
  const double n = static_cast<double>(ratios.size());
  const double sum = std::accumulate(ratios.begin(), ratios.end(), 0.0);
  std::vector<double> spread;
  spread.reserve(ratios.size());
  for (const double ratio : ratios) {
    spread.push_back(sum > 0 ? (ratio + (1 - sum)) / (sum + n * (1 - sum)) : 1 / n);
  }
  return spread;
}

// Relies on `std::map` walking its keys in the same order both times, so the i-th value returns to
// the seat it came from: {2: 0.6, 5: 0.3} becomes {2: 0.636, 5: 0.364}.
std::map<int, double> HighlightShowdown::ReCalculateRatioDict(const std::map<int, double>& ratios) {
  std::vector<double> values;
  for (const auto& [seat, ratio] : ratios) values.push_back(ratio);
  values = ReCalculateRatioDict(values);
  std::map<int, double> spread;
  size_t i = 0;
  for (const auto& [seat, ratio] : ratios) spread[seat] = values[i++];
  return spread;
}

}  // namespace quellin
