#include "ui/controls/banner_scroll.h"

#include "engine/animation/tween.h"
#include "engine/scene/rect_transform.h"
#include "ui/controls/scrolling.h"

namespace quellin {
namespace {

using Slot = BannerView::BannerPosition;

constexpr int kSlots = 3;
constexpr float kSnapBackTime = 0.1f;

int Wrapped(int index, int count) { return (index + count) % count; }

// In pages from the centre.
int Distance(Slot slot) { return ToInt(Slot::Center) - ToInt(slot); }

}  // namespace

void BannerView::OnClickBanner() { m_strip->OnClickBanner(m_page); }

void BannerView::UpdateIndex() {
  m_page = m_strip->PageOf(m_slot);
  UpdateBanner();
}

void BannerView::Turn(int turn, float duration) {
  const int next = ToInt(m_slot) + turn;
  m_slot = Slot{Wrapped(next, kSlots)};
  UpdateIndex();
  if (ToInt(m_slot) == next) return MoveBanner(duration);
  // It has left at one end, and waits unseen at the other.
  Tweens::Kill(Rectangle());
  SetActive(false);
  Rectangle()->SetAnchoredPosition(m_strip->PositionOf(m_slot));
}

void BannerView::MoveBanner(BannerPosition slot, float duration) {
  SetActive(true);
  MoveTo(slot, duration);
}

void BannerView::MoveCurrent() {
  ScrollEndEvent();
  MoveTo(m_slot, kSnapBackTime);
}

void BannerView::MoveTo(BannerPosition slot, float duration) {
  m_replacing = true;
  Tweens::Kill(Rectangle());
  m_replacing = false;
  const Vec2 to = m_strip->PositionOf(slot);
  SlideTo(Rectangle(), to, duration).OnComplete(this, &BannerView::ScrollEndEvent).OnKill(this, [this, to] {
    if (!m_replacing && !m_strip->scrolling) Rectangle()->SetAnchoredPosition(to);
  });
}

void BannerView::OnSlide() {
  SetActive(true);
  Tweens::Kill(Rectangle());
  UpdateIndex();
}

void BannerStrip::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_currentPageItem, m_pageItemContent, m_pageItemTemplate, m_BannerItemTemplate, m_scrollRect);
  OPTIONAL_FIELDS(m_pageItemPos, m_pageItemLayoutPos, m_moveSpeed, m_pathOption, m_slideSpeed, m_autoScrolling,
                  m_scrollingTime);
}

void BannerStrip::CreateViews() {
  if (!m_items.empty()) return;
  m_scrollRect->SetScrolls(kHorizontal, IsHorizontal());
  m_scrollRect->SetScrolls(kVertical, !IsHorizontal());
  m_scrollRect->SetEnabled(false);
  m_scrollRect->AddOnDragAction({this, &BannerStrip::OnDrageBegin});
  m_scrollRect->AddEndDragAction({this, &BannerStrip::OnPointerUp});
  m_BannerItemTemplate->SetActive(false);
  for (const Slot slot : {Slot::LastPos, Slot::Center, Slot::FirstPos}) {
    const Ref<BannerView> view =
        m_items.emplace_back(Instantiate(m_BannerItemTemplate, m_scrollRect->Content()->Object()));
    view->m_strip = this;
    view->m_slot = slot;
    view->Rectangle()->SetAnchoredPosition(PositionOf(slot));
    view->SetActive(slot == Slot::Center);
  }
}

Vec2 BannerStrip::PositionOf(Slot slot) const {
  const Vec2 along = IsHorizontal() ? Vec2(1, 0) : Vec2(0, 1);
  return m_BannerItemTemplate->Rectangle()->Size() * along *
         static_cast<float>(IsSlideFoward() ? Distance(slot) : -Distance(slot));
}

int BannerStrip::PageOf(Slot slot) const { return Wrapped(m_currentIndex + Distance(slot), m_pageCount); }

void BannerStrip::ShowPages(int count) {
  CreateViews();
  m_pageCount = count;
  m_scrollRect->SetEnabled(count > 1);
  for (int index = static_cast<int>(m_pageItem.size()); index < count; ++index) {
    m_pageItem.push_back(Instantiate(m_pageItemTemplate, m_pageItemContent->Object()));
    m_pageItem.back()->SetAnchoredPosition(m_pageItemPos + m_pageItemLayoutPos * static_cast<float>(index));
  }
  for (int index = 0; const Ref<RectTransform> marker : m_pageItem) marker->SetActive(index++ < count);
  m_currentPageItem->SetActive(count > 0);
  if (count == 0) return;
  if (m_currentIndex >= count) m_currentIndex = 0;
  MarkCurrentPage();
  for (const Ref<BannerView> view : m_items) view->UpdateIndex();
}

void BannerStrip::MarkCurrentPage() {
  m_currentPageItem->SetAnchoredPosition(m_pageItem[m_currentIndex]->AnchoredPosition());
}

void BannerStrip::TurnPage(int turn, float duration) {
  if (scrolling || m_pageCount < 2) return;
  m_currentIndex = Wrapped(m_currentIndex + turn, m_pageCount);
  MarkCurrentPage();
  for (const Ref<BannerView> view : m_items) view->Turn(turn, duration);
}

void BannerStrip::SetAutoScrolling(bool active) {
  m_scrollCo.Stop();
  if (m_autoScrolling && active && IsActiveInHierarchy()) m_scrollCo = Start(AutoScroll());
}

Routine BannerStrip::AutoScroll() {
  for (;;) {
    co_await Delay(m_scrollingTime + m_moveSpeed);
    MoveNextPage();
  }
}

void BannerStrip::OnDrageBegin() {
  scrolling = true;
  SetAutoScrolling(false);
  for (const Ref<BannerView> view : m_items) view->OnSlide();
}

void BannerStrip::OnPointerUp() {
  if (!std::exchange(scrolling, false) || m_pageCount < 2) return;
  SetAutoScrolling(true);
  const float position = m_scrollRect->NormalizedPosition()[IsHorizontal() ? kHorizontal : kVertical];
  if (position <= 0 || position >= 1) return TurnPage((position >= 1) == IsSlideFoward() ? 1 : -1, m_slideSpeed);
  for (const Ref<BannerView> view : m_items) view->MoveCurrent();
}

}  // namespace quellin
