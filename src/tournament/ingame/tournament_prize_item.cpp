/*
 * Builds one line of a prize table out of entries that are kept between uses. A caller resets the
 * row with Init, sets the rank, passes each prize to SetData and ends with UpdatItem, which sizes
 * the row and shows it. SetData chooses kind and icon, AddPrizeItem finds or clones an entry, and
 * Fill writes it and adds its height to m_allHeight, the sum UpdatItem relies on.
 */
#include "tournament/ingame/tournament_prize_item.h"

#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "lobby/profile/main_menu_profile.h"

namespace quellin {

REGISTER_COMPONENT(TournamentPrizeItemDetail);
REGISTER_COMPONENT(TournamentPrizeItem);

void TournamentPrizeItemDetail::Describe(Fields& fields) { REQUIRED_FIELDS(m_pointIcon, m_pointValue, m_canvasGroup); }

Ref<RectTransform> TournamentPrizeItemDetail::pointRect() {
  // Looked up on first use and kept for later calls.
  if (!m_pointRect) m_pointRect = Object()->GetComponent<RectTransform>();
  return m_pointRect;
}

void TournamentPrizeItemDetail::UpdateData(TournamentPrizeType kind, int seq, AssetRef<Sprite> icon,
                                           const std::string& value) {
  // AddPrizeItem compares later prizes with these two values.
  type = kind;
  houseSeq = seq;
  m_pointIcon->SetSprite(icon);
  GameUtil::SetImageScale(m_pointIcon->Object()->Parent()->GetComponent<RectTransform>(), m_pointIcon, true);
  m_pointValue->SetText(value);
  // Hidden by alpha while the object stays active, so the entry is still laid out.
  m_canvasGroup->SetAlpha(value.empty() ? 0.f : 1.f);
  SetActive(true);
}

void TournamentPrizeItem::Describe(Fields& fields) { REQUIRED_FIELDS(m_rank, m_prizeBox, m_prizeDetail); }

Ref<RectTransform> TournamentPrizeItem::MyRT() {
  if (!m_myRT) m_myRT = Object()->GetComponent<RectTransform>();
  return m_myRT;
}

void TournamentPrizeItem::Init() {
  Object()->SetActive(false);
  // Fill adds to this sum, so a row used again has to start from 0.
  m_allHeight = 0;
  for (const Ref<TournamentPrizeItemDetail>& entry : m_prizeItems) entry->SetActive(false);
}

void TournamentPrizeItem::SetRank(const std::string& rank, int r) {
  m_rank->SetText(rank);
  // r picks the colour and nothing else: a line for ranks 4 to 10 passed with r 4 gets the common
  // one.
  m_rank->SetColor(r == 1   ? ColorUtil::KX_TOP1_RANKCOLOR
                   : r == 2 ? ColorUtil::KX_TOP2_RANKCOLOR
                   : r == 3 ? ColorUtil::KX_TOP3_RANKCOLOR
                            : ColorUtil::KX_OTHER_RANKCOLOR);
}

// Coins of one house share an entry, and so do tournament points; tickets always want one of their own.
Ref<TournamentPrizeItemDetail> TournamentPrizeItem::AddPrizeItem(TournamentPrizeType key, int houseSeq) {
  for (const Ref<TournamentPrizeItemDetail>& entry : m_prizeItems) {
    if (key == TournamentPrizeType::Point && entry->houseSeq == houseSeq) return entry;
    if (key == TournamentPrizeType::TP && entry->type == TournamentPrizeType::TP) return entry;
  }
  // Checked after the search, so a full row can still hand back an entry that matches.
  if (std::ssize(m_prizeItems) >= kMostPrizes) return nullptr;
  const Ref<SceneObject> made = Instantiate(m_prizeDetail->Object(), m_prizeBox->Object());
  // The clone carries the template's type and houseSeq until Fill writes its own.
  return m_prizeItems.emplace_back(made->GetComponent<TournamentPrizeItemDetail>());
}

void TournamentPrizeItem::SetData(PrizeType prize, int id, const std::string& value) {
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  // Without a profile the icon is empty, but the amount is still written.
  const auto coinIcon = [&](int house) { return profile ? profile->GetWalletCoinIcon(house) : AssetRef<Sprite>(); };
  switch (prize) {
    case PrizeType::Point:
    case PrizeType::PointFixed:
    case PrizeType::RankRate:
      return Fill(AddPrizeItem(TournamentPrizeType::Point, id), TournamentPrizeType::Point, id, coinIcon(id), value);
    case PrizeType::TournamentTicket:
      // The 0 plays no part in finding a ticket's entry; the ticket type reaches houseSeq through
      // Fill.
      return Fill(AddPrizeItem(TournamentPrizeType::Ticket, 0), TournamentPrizeType::Ticket, id,
                  profile ? profile->GetTicketIcon(id) : AssetRef<Sprite>(), value);
    case PrizeType::TournamentPoint:
      return Fill(AddPrizeItem(TournamentPrizeType::TP, 0), TournamentPrizeType::TP, id, coinIcon(id), value);
    default:
      return;
  }
}

void TournamentPrizeItem::Fill(Ref<TournamentPrizeItemDetail> entry, TournamentPrizeType kind, int id,
                               AssetRef<Sprite> icon, const std::string& value) {
  // A full row gives null: the prize is dropped and adds no height.
  if (!entry) return;
  entry->UpdateData(kind, id, std::move(icon), value);
  m_allHeight += entry->pointRect()->Size().y;
}

void TournamentPrizeItem::UpdatItem() {
  const Ref<RectTransform> rect = MyRT();
  // The width is kept; two entries 40 high give a row of 80.
  rect->SetSize({rect->Size().x, m_allHeight});
  Object()->SetActive(true);
}

}  // namespace quellin
