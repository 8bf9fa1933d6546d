/*
 * Chooses how the shop buys products and carries out the purchases that need no store. Create
 * picks the manager by build and platform; titles and prices come from the product table. A test
 * purchase goes to the server, shows the outcome in a popup and reports it through
 * OnPurchaseCompleteAction. Each path through Purchase calls EndPurchase on the player host.
 */
#include "wallet/purchase/purchase_manager.h"

#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/text/conversions.h"
#include "core/text/time_util.h"
#include "data/csv/product_scripts.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/not_yet.h"
#include "net/http/routes/product.h"
#include "net/http/web_executer.h"
#include "profile/player_host.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

void ShowSuccess(int productId) {
  const auto popup = PopupManager::Instance()->ShowPopup<PopupMsg>(POPUP_TYPE::PurchaseSuccess_KX);
  if (!popup) return;
  const std::string name =
      Lang::GET_DESC(fmt::format("{}_PRODUCT_NAME_{}", Config::BRINDLE_BUILD() ? "WN" : "KX", productId));
  const std::string receipt = fmt::format("<size=26><color=#707070>\"{}\"\n\"{}\"</color></size>",
                                          TimeUtil::ShowNowUTCTime(), DateTime::UtcNow().Ticks());
  // FormatText fills the popup's own text and the added line together: the name is argument 0 and
  // the receipt argument 1.
  popup->SetMsgText(FormatText("\"" + popup->MsgText() + "\"\n\n{1}", "<color=#ffd200>" + name + "</color>", receipt));
}

// Only the wallet kind error puts its code into the PurchaseFail text, as route, underscore and
// number.
void ShowRefusal(int error) {
  const Ref<PopupManager> popups = PopupManager::Instance();
  if (error == ProductTestPurchaseResponse::ERROR_NOT_SELL_PRODUCT) {
    popups->ShowPopup(POPUP_TYPE::PurchaseStopSale);
  } else if (error != ProductTestPurchaseResponse::ERROR_WALLET_KIND) {
    popups->ShowPopupError(ProductTestPurchase::GetRoute(), error);
  } else if (const auto popup = popups->ShowPopup<PopupMsg>(POPUP_TYPE::PurchaseFail)) {
    popup->SetMsgText(FormatText(popup->MsgText(), fmt::format("{}_{}", ProductTestPurchase::GetRoute(), error)));
  }
}

}  // namespace

// A DEBUG build gets the test manager on any platform. RELEASE_TEST gets it only with
// BRINDLE_BUILD and not on iOS, as the platform is tested first.
std::unique_ptr<IPurchaseManager> IPurchaseManager::Create() {
  using enum Config::Build;
  const Config::Build build = Config::BUILD();
  if (build != DEBUG && Config::PLATFORM() == Config::Platform::IOS) {
    NotYet("StoreIAPManager");
  } else if (build == DEBUG || (build == RELEASE_TEST && Config::BRINDLE_BUILD())) {
    return std::make_unique<TestPurchaseManager>();
  }
  return std::make_unique<NoPurchaseManager>();
}

// On refusal this ends the purchase itself, so callers just return.
bool IPurchaseManager::CheckOnSale(const ProductScriptData& product) {
  if (product.Sell) return true;
  IPlayerHost::Current()->EndPurchase();
  if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg())
    popup->SetMsgText(Lang::GET_UI("ERROR_ITEM_BUY_3"));
  return false;
}

// The event is raised within this call, so listeners must be attached before it.
void TablePricedPurchaseManager::Initialize() {
  Debug::Log("{} Initialize", m_logName);
  OnInitializeCompleteAction(true);
}

// An unknown code gives an empty text; a known one gives the currency code, a space and the price
// without decimals.
std::string TablePricedPurchaseManager::GetPriceString(std::string_view code) const {
  const ProductScriptData* product = GetScript<ProductScript>()->GET(code);
  return product ? GetCurrencyCode() + " " + Format("n0", product->KRW) : "";
}

std::string TablePricedPurchaseManager::GetProductTitle(std::string_view code) const {
  const ProductScriptData* product = GetScript<ProductScript>()->GET(code);
  return product ? product->Name : "";
}

void TablePricedPurchaseManager::LogPurchase(const ProductScriptData& product) const {
  Debug::Log("{} Purchase -> isInitialize : True, productID : {}, productName : {}", m_logName, product.ID,
             product.Name);
}

// EndPurchase runs once either way: in CheckOnSale for a product not on sale, otherwise here.
void NoPurchaseManager::Purchase(const ProductScriptData& product, std::string, int) {
  if (!CheckOnSale(product)) return;
  IPlayerHost::Current()->EndPurchase();
  LogPurchase(product);
}

void TestPurchaseManager::Purchase(const ProductScriptData& product, std::string payload, int houseSeq) {
  LogPurchase(product);
  if (CheckOnSale(product)) reqTestPurchase(product.ID, std::move(payload), houseSeq).Forget();
}

Task<> TestPurchaseManager::reqTestPurchase(int productId, std::string payload, int houseSeq) {
  // Done before the wait, so the host's purchase is ended whatever becomes of the call.
  IPlayerHost::Current()->EndPurchase();
  const ProductTestPurchase request{.houseSeq = houseSeq,
                                    .productId = productId,
                                    .platform = PlayerPrefs::GetString(PlayerPrefs::Key::LoginPlatform),
                                    .payload = Extension::ToBase64(payload)};
  const auto reply = co_await PlayerWeb()->Call(request, {.wating = true});
  const bool isBought = reply && reply->IsDone();
  if (isBought) {
    ShowSuccess(productId);
  } else if (reply) {
    ShowRefusal(reply->error);
  }
  // Listeners hear of a refusal and of a missing reply alike, as false; the latter shows no popup
  // here.
  OnPurchaseCompleteAction(isBought, productId);
}

}  // namespace quellin
