#pragma once

#include "net/models/tournament_data.h"
#include "ui/controls/banner_scroll.h"

namespace quellin {

class Text;

struct TournamentBannerEventData {
  TournamentData m_data;
};

// One page of the tournament banner: the kind of its tournament.
class TournamentBanerItem final : public ScrollBannerItem<TournamentBannerEventData> {
 public:
  void Describe(Fields& fields) override;
  void InitBannerItem(int centerPageIndex, int Max, const TournamentBannerEventData& data) override;

 private:
  void UpdateBanner() override;

  Ref<Text> eventType;
};

// A strip of tournaments at home. A page opens its tournament in the tournament lobby; a free one, or the strip
// without pages, opens the schedule.
class TournamentEventBanner final : public BannerScroll<TournamentBannerEventData> {
 public:
  Vec2 GetPageItemPos() const override { return m_posPageItem; }
  Vec2 GetPageItemPosLayout() const override { return m_posPageItemL; }

 private:
  void OnClickBanner(int index) override;

  Vec2 m_posPageItem{30, -10}, m_posPageItemL{30, 0};
};

}  // namespace quellin
