#pragma once

#include <vector>

#include "core/cache_object.h"
#include "engine/base/event.h"

namespace quellin {

class BannerStrip;
class Button;
class CustomScrollRect;

// One of a strip's three views, apart from its page's record. It goes round the three slots, and shows the page of the
// slot that it is in.
class BannerView : public CacheObject {
 public:
  // The next page waits in `FirstPos`, the previous one in `LastPos`. `None` and `Reset` are never a view's slot.
  enum class BannerPosition { None = -1, FirstPos, Center, LastPos, Reset };

  void Describe(Fields& fields) override;

  // The three slots' places, the view's page (which also gives its first slot) and how long a move takes.
  void SetPosition(int index, Vec2 first, Vec2 last, Vec2 center, float moveSpeed);
  void SetSpeed(float slideSpeed) { m_moveSpeed = slideSpeed; }
  // At first only the centre is seen.
  void BannerSetting(int index) { SetActive(index == 1); }

  // One slot onward or back, at the view's own pace, or after a drag at the strip's.
  void MoveNext() { CheckNext(m_moveSpeed); }
  void MoveBeforePage() { CheckBefore(m_moveSpeed); }
  void SlideNext(float speed);
  void SlidBeforePage(float speed);
  // A drag begins: the view stops where it is and shows its page.
  void OnSlide();
  // A drag let go between two pages: the view goes back to its slot.
  void MoveCurrent();

  // To the place of the previous page's slot, the centre or the next page's slot, in the view's own slot still.
  void MoveRight(float speed) { MoveBanner(BannerPosition::LastPos, speed); }
  void MoveCenter(float speed) { MoveBanner(BannerPosition::Center, speed); }
  void MoveLeft(float speed) { MoveBanner(BannerPosition::FirstPos, speed); }

  // The view's button.
  void OnClickAction();

  int PageIndex() const { return m_pageIndex; }

 protected:
  // The page that the view's slot holds while `centerPageIndex` is in the centre; `Max` is the last page.
  void SetPageOfSlot(int centerPageIndex, int Max);
  // Takes the record of the view's page, then draws it.
  virtual void FetchPage() = 0;
  // Draws the record of the view's page.
  virtual void UpdateBanner() {}
  // After each move: only the centre stays visible.
  virtual void ScrollEndEvent() { SetActive(m_currentPosition == BannerPosition::Center); }

  Callback<void(int)> m_clickAction;
  int m_pageIndex = 0;

 private:
  void OnCreate() override;

  void CheckNext(float duration);
  void CheckBefore(float duration);
  // From `entry` into the centre, from the centre to `exit`, and from `exit` round to `entry` unseen.
  void Step(BannerPosition entry, BannerPosition exit, float duration);
  // Out at one end: the view waits unseen at the other.
  void Wrap(BannerPosition slot);
  void MoveBanner(BannerPosition slot, float duration);
  void TweenTo(BannerPosition slot, float duration);
  Vec2 PositionOf(BannerPosition slot) const;

  Vec2 m_firstPos{0}, m_lastPos{0}, m_centerPos{0};
  BannerPosition m_currentPosition = BannerPosition::None;
  float m_moveSpeed = 0.5f;
  Ref<Button> m_btn;
  bool m_onSlide = false;
  // While a move of the view's own replaces the one under way, which has nothing to put right.
  bool m_replacing = false;
};

// A page of a strip of records of type T.
template <class T>
class ScrollBannerItem : public BannerView {
 public:
  void SetAction(Callback<void(int)> click, Callback<T(int)> getData) {
    m_clickAction = std::move(click);
    getDataAction = std::move(getData);
  }
  // Both find the page of the view's slot and draw its record. `data` is the centre page's record.
  virtual void InitBannerItem(int centerPageIndex, int Max, const T& data) {
    (void)data;
    SetPageOfSlot(centerPageIndex, Max);
    FetchPage();
  }
  virtual void UpdateIndex(int centerPageIndex, int Max, const T& data) {
    (void)data;
    SetPageOfSlot(centerPageIndex, Max);
    FetchPage();
  }

 protected:
  void FetchPage() override {
    if (getDataAction) m_currentData = getDataAction(m_pageIndex);
    UpdateBanner();
  }

  Callback<T(int)> getDataAction;
  T m_currentData{};
};

// Shows one page at a time, turning on a timer and with the player's drag, and marks the page in a row of dots. Three
// views serve any number of pages.
class BannerStrip : public Component {
 public:
  NAMED_ENUM(MovePath, LeftToRight, RightToLeft, TopToBottom, BottomToTop);

  void Describe(Fields& fields) override;

  // Does nothing unless the template asks for automatic paging.
  void SetAutoScrolling(bool active);
  void MoveNextPage() { NextPage(false); }
  void MoveBeforePage() { BeforePage(false); }
  void SlideNextPage() { NextPage(true); }
  void SlideBeforePage() { BeforePage(true); }
  int CurrentIndex() const { return m_currentIndex; }

  // Of the first page marker, and from one marker to the next.
  virtual Vec2 GetPageItemPos() const { return m_pageItemPos; }
  virtual Vec2 GetPageItemPosLayout() const { return m_pageItemLayoutPos; }

 protected:
  // A view was clicked on the page `index`.
  virtual void OnClickBanner(int index) { (void)index; }

  // Makes the three views, once.
  void CreateViews();
  // After the records have changed: the markers, then each view's `InitBannerItem`. A current page that is no longer
  // there gives way to the first.
  void ShowPages(int count);

  virtual void SetAction(BannerView& view) = 0;
  virtual void InitBannerItem(BannerView& view) = 0;
  virtual void UpdateIndex(BannerView& view) = 0;

  Vec2 m_pageItemPos{30, -10};
  Vec2 m_pageItemLayoutPos{30, 0};
  int m_currentIndex = 0;

 private:
  void OnCreate() override { CreateViews(); }
  void OnEnable() override { SetAutoScrolling(true); }
  void OnDisable() override { SetAutoScrolling(false); }

  void MarkCurrentPage();
  void NextPage(bool slide);
  void BeforePage(bool slide);
  Routine AutoScroll();
  void OnDrageBegin();
  void OnPointerUp();

  Ref<RectTransform> m_currentPageItem, m_pageItemContent, m_pageItemTemplate;
  Ref<BannerView> m_BannerItemTemplate;
  Ref<CustomScrollRect> m_scrollRect;
  float m_moveSpeed = 0.5f, m_slideSpeed = 0.2f, m_scrollingTime = 2;  // all in seconds
  MovePath m_pathOption = MovePath::LeftToRight;
  bool m_autoScrolling = false;

  float m_pageWait = 0;
  bool isHorizontal = true, isSlideFoward = true;
  Vec2 m_firstPos{0}, m_centerPos{0}, m_lastPos{0};
  std::vector<Ref<BannerView>> m_items;
  std::vector<Ref<RectTransform>> m_pageItem;
  int m_pageCount = 0;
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
  // Empty past the end.
  T GetData(int index) const { return index >= 0 && index < std::ssize(m_dataList) ? m_dataList[index] : T{}; }

 protected:
  std::vector<T> m_dataList;

 private:
  using Item = ScrollBannerItem<T>;

  int Max() const { return static_cast<int>(m_dataList.size()) - 1; }
  void SetAction(BannerView& view) override {
    static_cast<Item&>(view).SetAction({this, &BannerScroll::OnClickBanner}, {this, &BannerScroll::GetData});
  }
  void InitBannerItem(BannerView& view) override {
    static_cast<Item&>(view).InitBannerItem(m_currentIndex, Max(), GetData(m_currentIndex));
  }
  void UpdateIndex(BannerView& view) override {
    static_cast<Item&>(view).UpdateIndex(m_currentIndex, Max(), GetData(m_currentIndex));
  }
};

}  // namespace quellin
