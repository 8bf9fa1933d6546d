/*
 * Records an account's purchases and holds them to a monthly limit. The history is kept whole;
 * ThisMonth picks out the current month's part and what remains, both for the history route and
 * for the check before a purchase. A purchase passes its checks, enters the history and is then
 * credited to the ledger.
 */
#include "data/csv/coin_script.h"
#include "data/csv/product_scripts.h"
#include "net/http/routes/product.h"
#include "practice/app/player_info.h"
#include "practice/player/wallets.h"

namespace quellin::practice {
namespace {

struct Purchases {
  Decimal monthlyLimit = 700'000;  // won
  std::vector<ProductPurchaseHistoryData> history;
  RECORD_FIELDS(monthlyLimit, history)
};

ProductPurchaseHistoryResponse ThisMonth(const Purchases& purchases) {
  ProductPurchaseHistoryResponse month{.date = DateTime::UtcNow()};
  for (const ProductPurchaseHistoryData& purchase : purchases.history) {
    // Counts from the first of the current UTC month, so the limit is free again as a new month
    // begins.
    if (purchase.date < DateTime(month.date.Year(), month.date.Month(), 1)) continue;
    month.history.push_back(purchase);
    month.total += Decimal(purchase.price);
  }
  // Falls below 0 if the limit is lowered under what was spent: 30,000 spent under a limit of
  // 10,000 leaves -20,000.
  month.remain = purchases.monthlyLimit - month.total;
  return month;
}

void FillPurchases(Call& call, PlayerInfoResponse& info) {
  // Counts over the whole history, not just this month, in ascending order of product.
  std::map<int, int> counts;
  for (const auto& purchase : call.servers.accounts.Load<Purchases>(call.account.id).history)
    ++counts[purchase.productID];
  for (const auto& [id, count] : counts) info.purchaseList.push_back({.id = id, .count = count});
}

ProductPurchaseHistoryResponse History(Call& call, const ProductPurchaseHistory&) {
  return ThisMonth(call.servers.accounts.Load<Purchases>(call.account.id));
}

ProductSetPurchaseLimitResponse SetLimit(Call& call, const ProductSetPurchaseLimit& request) {
  auto purchases = call.servers.accounts.Load<Purchases>(call.account.id);
  // A negative limit is taken as 0, which leaves no room for a product with a price.
  purchases.monthlyLimit = std::max(request.limit, Decimal());
  call.servers.accounts.Store(call.account.id, purchases);
  return {};
}

// Hands over the product's coins, and nothing else of it.
ProductTestPurchaseResponse TestPurchase(Call& call, const ProductTestPurchase& request) {
  using Response = ProductTestPurchaseResponse;
  const ProductScriptData* product = TableOf<ProductScript>().Find(request.productId);
  Require(product && product->Sell, Response::ERROR_NOT_SELL_PRODUCT);
  const int usual = product->Kind == ProductScriptData::ProductKind::Diamond ? Houses::kDiamond : Houses::kGold;
  // The requested coin goes first, then the product's own, then the usual one for its kind. A
  // request with houseSeq 0 for a diamond product of Type 0 is credited in diamonds.
  const int coin = request.houseSeq > 0 ? request.houseSeq : product->Type > 0 ? product->Type : usual;
  Require(TableOf<CoinMultipleScript>().Find(coin), Response::ERROR_WALLET_KIND);

  auto purchases = call.servers.accounts.Load<Purchases>(call.account.id);
  const auto bought = std::ranges::count(purchases.history, product->ID, &ProductPurchaseHistoryData::productID);
  // Max holds for the account's whole history and does not renew monthly; 0 means no maximum. With
  // a Max of 1, the second purchase is refused.
  Require(product->Max == 0 || bought < product->Max, Response::ERROR_NOT_AVAILABLE_PURCHASE);
  // A price equal to what remains is still accepted.
  Require(ThisMonth(purchases).remain >= product->KRW, Response::ERROR_NOT_AVAILABLE_PURCHASE);
  purchases.history.push_back({DateTime::UtcNow(), static_cast<float>(product->KRW), product->ID});
  call.servers.accounts.Store(call.account.id, purchases);
  call.servers.ledger.Credit(call.account.id, coin, product->Point + product->Bonus, "purchase");
  return {};
}

}  // namespace

PRACTICE_PLAYER_INFO(FillPurchases);
PRACTICE_ROUTES(History, SetLimit, TestPurchase);

}  // namespace quellin::practice
