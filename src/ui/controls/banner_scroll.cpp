/*
 * Turns any number of pages with three views that go round three slots: previous, centre and next.
 * The strip holds the current page, the markers, the timer and the drag, and tells each view to
 * step. A view knows its slot and the places of all three, and moves itself there. On each turn
 * the strip changes the current page first, then steps the views, then gives each the page that
 * belongs to its new slot.
 */
#include "ui/controls/banner_scroll.h"

#include "engine/animation/tween.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "ui/controls/scrolling.h"

namespace quellin {
namespace {

using Slot = BannerView::BannerPosition;

constexpr float kSnapBackTime = 0.1f;

// The second remainder handles negatives: with 5 pages, -1 becomes 4 and 5 becomes 0. `count` must
// not be zero.
int Wrapped(int index, int count) { return (index % count + count) % count; }

}  // namespace

void BannerView::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_btn);
  fields.Action("OnClickAction", &BannerView::OnClickAction);
}

void BannerView::OnCreate() {
  if (m_btn) m_btn->Clicked.Add(this, &BannerView::OnClickAction);
}

void BannerView::SetPosition(int index, Vec2 first, Vec2 last, Vec2 center, float moveSpeed) {
  m_firstPos = first;
  m_lastPos = last;
  m_centerPos = center;
  m_pageIndex = index;
  m_moveSpeed = moveSpeed;
  // View 0 starts as the previous page, view 1 in the centre and view 2 as the next page.
  m_currentPosition = index == 0 ? Slot::LastPos : index == 1 ? Slot::Center : Slot::FirstPos;
}

// Wraps at both ends. With `Max` 4, a centre on page 4 gives 0 for the next page and 3 for the
// previous; a centre on 0 gives 4 for the previous.
void BannerView::SetPageOfSlot(int centerPageIndex, int Max) {
  switch (m_currentPosition) {
    case Slot::FirstPos:
      m_pageIndex = centerPageIndex + 1 > Max ? 0 : centerPageIndex + 1;
      break;
    case Slot::LastPos:
      m_pageIndex = centerPageIndex < 1 ? Max : centerPageIndex - 1;
      break;
    default:
      m_pageIndex = centerPageIndex;
      break;
  }
}

Vec2 BannerView::PositionOf(Slot slot) const {
  return slot == Slot::FirstPos ? m_firstPos : slot == Slot::LastPos ? m_lastPos : m_centerPos;
}

void BannerView::SlideNext(float speed) {
  m_onSlide = false;
  CheckNext(speed);
}

void BannerView::SlidBeforePage(float speed) {
  m_onSlide = false;
  CheckBefore(speed);
}

void BannerView::CheckNext(float duration) { Step(Slot::FirstPos, Slot::LastPos, duration); }

void BannerView::CheckBefore(float duration) { Step(Slot::LastPos, Slot::FirstPos, duration); }

// All three views step together, so each slot keeps exactly one view. Going on, the next page
// enters the centre, the centre leaves to `LastPos`, and the view in `LastPos` goes round to
// `FirstPos`. The entering view fetches its page before it moves, so it does not slide in with old
// content.
void BannerView::Step(Slot entry, Slot exit, float duration) {
  if (m_currentPosition == entry) {
    m_currentPosition = Slot::Center;
    FetchPage();
    MoveBanner(Slot::Center, duration);
  } else if (m_currentPosition == Slot::Center) {
    m_currentPosition = exit;
    MoveBanner(exit, duration);
  } else if (m_currentPosition == exit) {
    Wrap(entry);
  }
}

void BannerView::Wrap(Slot slot) {
  m_currentPosition = slot;
  // The kill comes before the placing, because the handler of a move cut short puts the view at
  // that move's own destination.
  Tweens::Kill(Rectangle());
  SetActive(false);
  Rectangle()->SetAnchoredPosition(PositionOf(slot));
}

void BannerView::MoveBanner(Slot slot, float duration) {
  SetActive(true);
  TweenTo(slot, duration);
}

// However the move ends, also cut short, the view is put where it was going; during a drag it stays where it is.
void BannerView::TweenTo(Slot slot, float duration) {
  // Keeps the old move's kill handler from jumping to the old destination, so the new move starts
  // from where the view is.
  m_replacing = true;
  Tweens::Kill(Rectangle());
  m_replacing = false;
  const Vec2 to = PositionOf(slot);
  SlideTo(Rectangle(), to, duration).OnComplete(this, &BannerView::ScrollEndEvent).OnKill(this, [this, to] {
    if (!m_replacing && !m_onSlide) Rectangle()->SetAnchoredPosition(to);
  });
}

void BannerView::OnSlide() {
  // Set before the kill, so that the handler leaves the view where the drag caught it.
  m_onSlide = true;
  Tweens::Kill(Rectangle());
  FetchPage();
}

void BannerView::MoveCurrent() {
  m_onSlide = false;
  // Hides the neighbours at once, so only the centre view is seen going back. `TweenTo` is used
  // because `MoveBanner` would make them visible again.
  ScrollEndEvent();
  TweenTo(m_currentPosition, kSnapBackTime);
}

void BannerView::OnClickAction() {
  if (m_clickAction) m_clickAction(m_pageIndex);
}

void BannerStrip::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_currentPageItem, m_pageItemContent, m_pageItemTemplate, m_BannerItemTemplate, m_scrollRect);
  OPTIONAL_FIELDS(m_pageItemPos, m_pageItemLayoutPos, m_moveSpeed, m_pathOption, m_slideSpeed, m_autoScrolling,
                  m_scrollingTime);
}

void BannerStrip::CreateViews() {
  // `ShowPages` also calls this, so it may run before or after `OnCreate`; the views are made by
  // whichever comes first.
  if (!m_items.empty()) return;
  isHorizontal = m_pathOption == MovePath::LeftToRight || m_pathOption == MovePath::RightToLeft;
  isSlideFoward = m_pathOption == MovePath::LeftToRight || m_pathOption == MovePath::TopToBottom;
  m_scrollRect->SetScrolls(kHorizontal, isHorizontal);
  m_scrollRect->SetScrolls(kVertical, !isHorizontal);
  // The wait includes the move itself: 2 seconds and a move of 0.5 give a turn every 2.5 seconds.
  m_pageWait = m_scrollingTime + m_moveSpeed;
  m_scrollRect->SetEnabled(false);
  m_BannerItemTemplate->SetActive(false);
  const Vec2 size = m_BannerItemTemplate->Rectangle()->Size();
  const Vec2 along = isHorizontal ? Vec2(size.x, 0) : Vec2(0, size.y);
  for (int i = 0; i < 3; ++i) {
    const Ref<BannerView> view =
        m_items.emplace_back(Instantiate(m_BannerItemTemplate, m_scrollRect->Content()->Object()));
    // With a width of 600, the views stand at -600, 0 and 600 when sliding forward, and at 600, 0
    // and -600 otherwise.
    view->Rectangle()->SetAnchoredPosition(along * static_cast<float>(isSlideFoward ? i - 1 : 1 - i));
    view->BannerSetting(i);
  }
  m_firstPos = m_items[0]->Rectangle()->AnchoredPosition();
  m_centerPos = m_items[1]->Rectangle()->AnchoredPosition();
  m_lastPos = m_items[2]->Rectangle()->AnchoredPosition();
  for (int i = 0; i < 3; ++i) {
    // The two ends are passed crosswise: a view's `FirstPos` holds the next page, and that is
    // where view 2 stands.
    m_items[i]->SetPosition(i, m_lastPos, m_firstPos, m_centerPos, m_moveSpeed);
    SetAction(*m_items[i]);
  }
  m_scrollRect->AddOnDragAction({this, &BannerStrip::OnDrageBegin});
  m_scrollRect->AddEndDragAction({this, &BannerStrip::OnPointerUp});
}

void BannerStrip::ShowPages(int count) {
  CreateViews();
  m_pageCount = count;
  m_scrollRect->SetEnabled(count > 1);
  // Markers are added but not destroyed. Going from five pages to three hides two, which a longer
  // list uses again.
  while (std::ssize(m_pageItem) < count) {
    const float index = static_cast<float>(m_pageItem.size());
    m_pageItem.push_back(Instantiate(m_pageItemTemplate, m_pageItemContent->Object()));
    m_pageItem.back()->SetActive(true);
    m_pageItem.back()->SetAnchoredPosition(GetPageItemPos() + GetPageItemPosLayout() * index);
  }
  for (int index = 0; const Ref<RectTransform> marker : m_pageItem) marker->SetActive(index++ < count);
  m_currentPageItem->SetActive(count > 0);
  // Returns before `MarkCurrentPage`, which reads the marker of the current page and so needs at
  // least one.
  if (count == 0) return;
  // The marker and the centre view always show one page, also after a shorter list.
  if (m_currentIndex >= count) m_currentIndex = 0;
  MarkCurrentPage();
  for (const Ref<BannerView> view : m_items) InitBannerItem(*view);
}

void BannerStrip::MarkCurrentPage() {
  m_currentPageItem->SetAnchoredPosition(m_pageItem[m_currentIndex]->AnchoredPosition());
}

void BannerStrip::NextPage(bool slide) {
  if (scrolling || m_pageCount < 2) return;
  m_currentIndex = Wrapped(m_currentIndex + 1, m_pageCount);
  MarkCurrentPage();
  for (const Ref<BannerView> view : m_items) {
    slide ? view->SlideNext(m_slideSpeed) : view->MoveNext();
    // Must follow the step, since the page depends on the new slot. The view leaving the centre
    // keeps its page: going from page 2 to 3, it is now the one before 3.
    UpdateIndex(*view);
  }
}

void BannerStrip::BeforePage(bool slide) {
  if (scrolling || m_pageCount < 2) return;
  m_currentIndex = Wrapped(m_currentIndex - 1, m_pageCount);
  MarkCurrentPage();
  for (const Ref<BannerView> view : m_items) {
    slide ? view->SlidBeforePage(m_slideSpeed) : view->MoveBeforePage();
    UpdateIndex(*view);
  }
}

void BannerStrip::SetAutoScrolling(bool active) {
  if (!m_autoScrolling) return;
  // Stopping first keeps a single timer and makes the wait start afresh after a drag.
  m_scrollCo.Stop();
  if (active && IsActiveInHierarchy()) m_scrollCo = Start(AutoScroll());
}

Routine BannerStrip::AutoScroll() {
  while (!scrolling) {
    co_await Delay(m_pageWait);
    MoveNextPage();
  }
}

void BannerStrip::OnDrageBegin() {
  scrolling = true;
  SetAutoScrolling(false);
  // The neighbours are hidden between moves, so they are made visible for the drag to uncover
  // them.
  for (const Ref<BannerView> view : m_items) {
    view->SetActive(true);
    view->OnSlide();
  }
}

void BannerStrip::OnPointerUp() {
  // A drag that began over more pages than are left still ends.
  if (!std::exchange(scrolling, false) || m_pageCount < 2) return;
  // `scrolling` is already false here; otherwise the timer's loop would end at once and `NextPage`
  // would refuse to turn.
  SetAutoScrolling(true);
  const float position = m_scrollRect->NormalizedPosition()[isHorizontal ? kHorizontal : kVertical];
  // The next page lies towards 1 when sliding forward and towards 0 otherwise, so the same end
  // turns the other way. Anything between the ends falls through and snaps back.
  if (position <= 0) return isSlideFoward ? BeforePage(true) : NextPage(true);
  if (position >= 1) return isSlideFoward ? NextPage(true) : BeforePage(true);
  for (const Ref<BannerView> view : m_items) view->MoveCurrent();
}

}  // namespace quellin
