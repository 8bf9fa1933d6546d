#pragma once

#include "ui/controls/banner_scroll.h"

namespace quellin {

class Text;

struct PackageBannerData {
  int packageId = 0;  // the place among the packages on sale
};

// One page of the package banner: the package's name and what it gives.
class PackageBannerItem final : public ScrollBannerItem<PackageBannerData> {
 public:
  void Describe(Fields& fields) override;

 private:
  void UpdateBanner() override;

  Ref<Text> m_name, m_point;
};

// The packages on sale, a page at a time. A page leads nowhere.
class PackageBannerScroll final : public BannerScroll<PackageBannerData> {
 public:
  Vec2 GetPageItemPos() const override { return m_posPageItem; }
  Vec2 GetPageItemPosLayout() const override { return m_posPageItemL; }

  // One for each package on sale, in the product table's order.
  static std::vector<PackageBannerData> PackagesOnSale();

 private:
  Vec2 m_posPageItem{30, -18}, m_posPageItemL{30, 0};
};

}  // namespace quellin
