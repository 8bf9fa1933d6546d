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

 private:
  void UpdateBanner() override;

  Ref<Text> eventType;
};

// A strip of tournaments at home. A page opens its tournament in the tournament lobby; a free one, or the strip
// without pages, opens the schedule.
class TournamentEventBanner final : public BannerScroll<TournamentBannerEventData> {
 private:
  void OnClickBanner(int index) override;
};

}  // namespace quellin
