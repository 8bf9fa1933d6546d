/*
 * Searches the shop's products, the diamond shop's goods and the piggy bank's levels, and turns
 * the text lists of ids in a row into numbers. Some look-ups skip rows that are not on sale,
 * others take every row of a kind.
 */
#include "data/csv/product_scripts.h"

#include <algorithm>

#include "core/text/conversions.h"

namespace quellin {

std::vector<int> ProductContents::Ids(std::string_view list) {
  // Only a list that is exactly "0" means none; without this test it would be split like any other
  // list, "3;5" for instance.
  if (list.empty() || list == "0") return {};
  return Extension::SplitToIntList(list, ';');
}

const ProductScriptData* ProductScript::GET(std::string_view code) const {
  return First([&](const auto& row) { return row.code == code; });
}

std::vector<const ProductScriptData*> ProductScript::GET_LIST(ProductScriptData::ProductKind findKind) const {
  return Where([&](const auto& row) { return row.Kind == findKind && row.Sell; });
}

const ProductScriptData* ProductScript::GET_KIND(ProductScriptData::ProductKind findKind) const {
  return First([&](const auto& row) { return row.Kind == findKind; });
}

std::vector<int> ProductScript::GET_IDS(ProductScriptData::ProductKind findKind) const {
  return Column(Where([&](const auto& row) { return row.Kind == findKind; }), &ProductScriptData::ID);
}

std::vector<const DiashopScriptData*> DiashopScript::GET_LIST(DiashopScriptData::DiashopShopKind kind) const {
  return Where([&](const auto& row) { return row.Kind == kind && row.Sell; });
}

std::vector<int> DiashopScript::GET_IDLIST(DiashopScriptData::DiashopShopKind kind) const {
  return Column(GET_LIST(kind), &DiashopScriptData::ID);
}

int PigBankScript::GET_MAX_LEVEL() const {
  // Starts at 0, which is also the answer for an empty table.
  int highest = 0;
  for (const PigBankScriptData& row : GetList()) highest = std::max(highest, row.Level);
  return highest;
}

}  // namespace quellin
