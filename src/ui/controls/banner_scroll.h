#pragma once

#include <array>

#include "engine/scene/component.h"

namespace quellin {

class BannerStrip;
class CustomScrollRect;

// One of a strip's three views. It goes round the three slots, and shows the page of the slot that it is in.
class BannerView : public Component {
 public:
  // The next page waits in `FirstPos`, the previous one in `LastPos`.
  enum class BannerPosition { FirstPos, Center, LastPos };

  void Describe(Fields& fields) override { fields.Action("OnClickBanner", &BannerView::OnClickBanner); }
  int PageIndex() const { return m_page; }

  // To the place of the next page's slot, the centre or the previous page's slot, in the view's own slot still.
  void MoveLeft(float duration) { MoveBanner(BannerPosition::FirstPos, duration); }
  void MoveCenter(float duration) { MoveBanner(BannerPosition::Center, duration); }
  void MoveRight(float duration) { MoveBanner(BannerPosition::LastPos, duration); }

 protected:
  // Draws the page of `PageIndex`.
  virtual void UpdateBanner() {}
  // After each move: only the centre stays visible.
  virtual void ScrollEndEvent() { SetActive(m_slot == BannerPosition::Center); }

  Ref<BannerStrip> m_strip;

 private:
  friend class BannerStrip;

  void OnClickBanner();
  void UpdateIndex();
  // `turn` is 1 for the next page and -1 for the one before.
  void Turn(int turn, float duration);
  void MoveBanner(float duration) { MoveBanner(m_slot, duration); }
  void MoveBanner(BannerPosition slot, float duration);
  // A drag let go between two pages: the view goes back to its slot.
  void MoveCurrent();
  // However the move ends, also cut short, the view is put where it was going; during a drag it stays where it is.
  void MoveTo(BannerPosition slot, float duration);
  void OnSlide();

  BannerPosition m_slot = BannerPosition::Center;
  int m_page = 0;
  // While a move of the view's own replaces the one under way, which has nothing to put right.
  bool m_replacing = false;
};

// Shows one page at a time, turning on a timer and with the player's drag, and marks the page in a row of dots.
class BannerStrip : public Component {
 public:
  NAMED_ENUM(MovePath, LeftToRight, RightToLeft, TopToBottom, BottomToTop);

  void Describe(Fields& fields) override;

  // Does nothing unless the template asks for automatic paging.
  void SetAutoScrolling(bool active);
  void MoveNextPage() { TurnPage(1, m_moveSpeed); }
  void MoveBeforePage() { TurnPage(-1, m_moveSpeed); }
  void SlideNextPage() { TurnPage(1, m_slideSpeed); }
  void SlideBeforePage() { TurnPage(-1, m_slideSpeed); }
  int CurrentIndex() const { return m_currentIndex; }

 protected:
  virtual void OnClickBanner(int) {}

  // After the pages have changed. A current page that is no longer there gives way to the first.
  void ShowPages(int count);

  // Of the first page marker, and from one to the next.
  Vec2 m_pageItemPos{30, -10};
  Vec2 m_pageItemLayoutPos{30, 0};

 private:
  friend class BannerView;

  void OnCreate() override { CreateViews(); }
  void OnEnable() override { SetAutoScrolling(true); }
  void OnDisable() override { SetAutoScrolling(false); }

  void CreateViews();
  bool IsHorizontal() const { return m_pathOption == MovePath::LeftToRight || m_pathOption == MovePath::RightToLeft; }
  bool IsSlideFoward() const { return m_pathOption == MovePath::LeftToRight || m_pathOption == MovePath::TopToBottom; }
  Vec2 PositionOf(BannerView::BannerPosition slot) const;
  int PageOf(BannerView::BannerPosition slot) const;
  void MarkCurrentPage();
  void TurnPage(int turn, float duration);
  Routine AutoScroll();
  void OnDrageBegin();
  void OnPointerUp();

  Ref<RectTransform> m_currentPageItem, m_pageItemContent, m_pageItemTemplate;
  Ref<BannerView> m_BannerItemTemplate;
  Ref<CustomScrollRect> m_scrollRect;
  float m_moveSpeed = 0.5f, m_slideSpeed = 0.2f, m_scrollingTime = 2;  // all in seconds
  MovePath m_pathOption = MovePath::LeftToRight;
  bool m_autoScrolling = false;

  std::vector<Ref<BannerView>> m_items;
  std::vector<Ref<RectTransform>> m_pageItem;
  int m_pageCount = 0;
  int m_currentIndex = 0;
  bool scrolling = false;
  Routine m_scrollCo;
};

template <class T>
class BannerScroll : public BannerStrip {
 public:
  virtual void UpdateBannerItem(std::vector<T> bannerItem) {
    m_dataList = std::move(bannerItem);
    ShowPages(static_cast<int>(m_dataList.size()));
  }
  const T& GetData(int index) const { return m_dataList.at(index); }
  bool HasPages() const { return !m_dataList.empty(); }

 protected:
  std::vector<T> m_dataList;
};

template <class T>
class ScrollBannerItem : public BannerView {
 protected:
  // For `UpdateBanner`. A strip without pages has no data.
  bool HasData() const { return m_strip && m_strip.As<BannerScroll<T>>()->HasPages(); }
  const T& CurrentData() const { return m_strip.As<BannerScroll<T>>()->GetData(PageIndex()); }
};

}  // namespace quellin
