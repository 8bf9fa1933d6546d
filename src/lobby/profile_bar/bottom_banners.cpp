/*
 * Keeps a column of banners, laid out in the order of m_banners. Adding one lays the column out
 * again and leaves it hidden; the EventBanner event of LobbyChrome then shows or hides it through
 * ActiveBanners. A banner whose object is gone is passed over when showing and dropped from the
 * list at the next layout.
 */
#include "lobby/profile_bar/bottom_banners.h"

#include <algorithm>

#include "app/game_master.h"
#include "data/assets/resource_table.h"
#include "engine/scene/rect_transform.h"
#include "events/event_scheduler.h"
#include "ui/stack/chrome.h"

namespace quellin {

REGISTER_COMPONENT(BottomBanners);

void BottomBanners::Describe(Fields& fields) { OPTIONAL_FIELDS(m_padding, m_spacing); }

void BottomBanners::OnCreate() { LobbyChrome::Get().EventBanner.Add(this, &BottomBanners::ActiveBanners); }

Ref<SceneObject> BottomBanners::AddBannerObject(ResourceType resource, int index, Callback<> activeAction) {
  const Ref<SceneObject> banner = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(resource, Object());
  if (!banner) return nullptr;
  BottomBannerItem item{banner->Rectangle(), std::move(activeAction)};
  // With three banners, index 1 puts the new one second, while -1 or 3 puts it last.
  if (index < 0 || index >= std::ssize(m_banners)) {
    m_banners.push_back(std::move(item));
  } else {
    banner->SetSiblingIndex(index);
    m_banners.insert(m_banners.begin() + index, std::move(item));
  }
  CalcLayoutSize();
  ActiveBanners(false);
  return banner;
}

void BottomBanners::ActiveBanners(bool isActive) {
  const Ref<GameMaster> master = GameMaster::Instance();
  // A refusal returns before the loop, so banners keep the state they had. Hiding skips this test
  // and always goes through.
  if (isActive && master->IsCreateMasterCanvas()) {
    if (const Ref<EventScheduler> events = master->EventScheduler(); events && events->IsShowDailyEventProcess())
      return;
  }
  const bool home = master->isHomeScene();
  for (const BottomBannerItem& item : m_banners) {
    if (!item.myRt) continue;
    // Away from home a request to show hides the banners instead.
    item.myRt->SetActive(isActive && home);
    if (isActive && home) item.activeAction();
  }
}

// From the top: each banner hangs by its top-left corner, `m_spacing` below the one above.
void BottomBanners::CalcLayoutSize() {
  const Ref<RectTransform> strip = Rectangle();
  if (!strip) return;
  std::erase_if(m_banners, [](const BottomBannerItem& item) { return !item.myRt; });
  // Returns early because the size below takes off the gap after the last banner, and here there
  // is none.
  if (m_banners.empty()) return strip->SetSizeDelta({0, 0});
  const float left = m_padding.x, right = m_padding.y, top = m_padding.z, bottom = m_padding.w;
  float y = top, widest = 0;
  for (const BottomBannerItem& item : m_banners) {
    const Vec2 size = item.myRt->Size();
    item.myRt->SetAnchors({0, 1}, {0, 1});
    item.myRt->SetPivot({0, 0});
    // The pivot is the lower-left corner, so this places the bottom edge. With top 10, spacing 5
    // and heights of 100, two banners sit at -110 and -215.
    item.myRt->SetAnchoredPosition({left, -(y + size.y)});
    y += size.y + m_spacing;
    widest = std::max(widest, size.x);
  }
  strip->SetSize({widest + left + right, y - m_spacing + bottom});
}

}  // namespace quellin
