/*
 * Turns the product table's packages into banner pages. PackagesOnSale gives each page just an
 * index, and the page looks it up in the same kind of list when it draws, so both must see the
 * same order.
 */
#include "wallet/views/package_banner_scroll.h"

#include "data/csv/product_scripts.h"
#include "data/csv/script_data_loader.h"
#include "engine/base/format.h"
#include "engine/text/text.h"

namespace quellin {

REGISTER_COMPONENT(PackageBannerItem);
REGISTER_COMPONENT(PackageBannerScroll);

void PackageBannerItem::Describe(Fields& fields) {
  ScrollBannerItem::Describe(fields);
  OPTIONAL_FIELDS(m_name, m_point);
}

void PackageBannerItem::UpdateBanner() {
  const auto packages = GetScript<ProductScript>()->GET_LIST(ProductScriptData::ProductKind::Package);
  const int id = m_currentData.packageId;
  // With 3 packages the indexes 0 to 2 are drawn; another one leaves the texts as they were.
  if (id < 0 || id >= std::ssize(packages)) return;
  if (m_name) m_name->SetText(packages[id]->Name);
  if (m_point) m_point->SetText(Format("N0", packages[id]->Point));
}

std::vector<PackageBannerData> PackageBannerScroll::PackagesOnSale() {
  std::vector<PackageBannerData> list;
  const auto packages = GetScript<ProductScript>()->GET_LIST(ProductScriptData::ProductKind::Package);
  for (int id = 0; id < std::ssize(packages); ++id) list.push_back({.packageId = id});
  return list;
}

}  // namespace quellin
