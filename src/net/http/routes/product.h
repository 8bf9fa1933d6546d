/*
 * Carries a store purchase from the first key exchange to the final receipt, along with the
 * purchase history and the monthly limit. IssueKey has to come first, because the key it returns
 * seals the bin of the requests after it. InitPurchase announces the product before the store is
 * opened, and the store's receipt then goes to the Google or the App Store route. The Bin records
 * are the plain contents that get sealed, and the requests themselves carry only the result. Each
 * route has its own table of error codes, and these do not agree.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"

// Store purchases: IssueKey, InitPurchase, the store's own flow, then its receipt. See net/sealed_record.h for `bin`.
namespace quellin {

struct ProductIssueKeyResponse : ResponseHeader {
  std::string bin;  // this purchase's AES key, enciphered for the request's RSA key
  RECORD_FIELDS(bin)
};
// The client sends only the public half of its RSA key and must keep the private half until the
// reply arrives, since bin cannot be opened without it. A new purchase starts with a new request
// and a new key.
struct ProductIssueKey : Route<"Product/IssueKey", ProductIssueKeyResponse> {
  std::string modulus, exponent;  // of a fresh RSA key, in upper-case hexadecimal
  RECORD_FIELDS(modulus, exponent)
};

// Filled in first, then sealed into ProductInitPurchase::bin. Its fields never appear in the
// request by themselves, so changing them changes what the server finds after opening the bin.
struct ProductInitPurchaseBin {
  int productId = 0;
  bool isKor = false;
  std::string payload;  // Base64
  int houseSeq = 0;
  std::string store;  // "Apple" or "Google"
  RECORD_FIELDS(productId, isKor, payload, houseSeq, store)
};

struct ProductInitPurchaseResponse : ResponseHeader {
  // The codes are numbered separately for each route. Code 4 is ERROR_EXIST_CLUB here,
  // ERROR_NOT_SELL_PRODUCT for Google, ERROR_WALLET_KIND for the App Store and
  // ERROR_EXIST_CLUB_NAME for a test purchase, so never pass a code on without its reply type.
  enum {
    ERROR_NOT_SELL_PRODUCT = 1,
    ERROR_PURCHASE_COUNT = 2,
    ERROR_PAYMENT_LIMIT_EXCEEDED = 3,
    ERROR_EXIST_CLUB = 4,
    ERROR_EXIST_CLUB_NAME = 5,
    ERROR_NOT_EXIST_CLUB = 6,
    ERROR_CLUB_NAME = 7,
    ERROR_MEMBER_CANNOT_BE_ADMIN = 8,
    ERROR_PAYLOAD_DATA = 9,
    ERROR_CONTENTS = 10,
    ERROR_INITIAL = 11,
    ERROR_MASTER_CANT_PURCHASE = 12,
    ERROR_MEMBER_CANT_PURCHASE = 13,
    ERROR_NOT_CLUB_MEMBER = 14,
    ERROR_NOT_AVAILABLE_PURCHASE = 15,
    ERROR_VENDOR_NOT_AVAILABLE_PURCHASE = 16,
    ERROR_ONLY_AVAILABLE_XSOLLA = 17,
  };
  bool isFirst = false;
  Decimal total, limit;
  RECORD_FIELDS(isFirst, total, limit)
};
struct ProductInitPurchase : Route<"Product/InitPurchase", ProductInitPurchaseResponse> {
  std::string bin;  // a sealed ProductInitPurchaseBin
  RECORD_FIELDS(bin)
};

struct ProductGooglePurchaseBin {
  std::string regionCode, currencyCode, price;
  int houseSeq = 0;
  std::string json;  // the receipt
  std::string platform, payload;
  RECORD_FIELDS(regionCode, currencyCode, price, houseSeq, json, platform, payload)
};

struct ProductGooglePurchaseResponse : ResponseHeader {
  enum {
    ERROR_PURCHASE_ERROR = 1,
    // Cancelled is kept apart from failed, so a client can drop the purchase quietly when the
    // player backed out and show an error otherwise.
    ERROR_PURCHASE_CANCEL = 2,
    ERROR_PURCHASE_ALEADY_CONSUMED = 3,
    ERROR_NOT_SELL_PRODUCT = 4,
    ERROR_DB = 5,
    ERROR_WALLET_KIND = 6,
    ERROR_PURCHASE_COUNT = 7,
    ERROR_PURCHASE_CONSUMED = 8,
    ERROR_EXIST_CLUB = 9,
    ERROR_EXIST_CLUB_NAME = 10,
    ERROR_NOT_EXIST_CLUB = 11,
    ERROR_CLUB_NAME = 12,
    ERROR_MEMBER_CANNOT_BE_ADMIN = 13,
    ERROR_PAYLOAD_DATA = 14,
    ERROR_CONTENTS = 15,
    ERROR_INITIAL = 16,
    ERROR_ONLY_AVAILABLE_XSOLLA = 17,
  };
};
struct ProductGooglePurchase : Route<"Product/GooglePurchase", ProductGooglePurchaseResponse> {
  std::string bin;  // a sealed ProductGooglePurchaseBin
  RECORD_FIELDS(bin)
};

// Holds the fields of the Google record and productID besides. That one is a string from the
// store, not the int productId used by InitPurchase, so the two cannot be compared directly.
struct ProductAppStorePurchaseBin {
  std::string productID;  // the store's code
  std::string regionCode, currencyCode, price;
  int houseSeq = 0;
  std::string json;  // the receipt
  std::string platform, payload;
  RECORD_FIELDS(productID, regionCode, currencyCode, price, houseSeq, json, platform, payload)
};

struct ProductAppStorePurchaseResponse : ResponseHeader {
  enum {
    ERROR_PURCHASE_ERROR = 1,
    ERROR_PURCHASE_CANCEL = 2,
    ERROR_NOT_SELL_PRODUCT = 3,
    ERROR_WALLET_KIND = 4,
    ERROR_PURCHASE_COUNT = 5,
    ERROR_EXIST_CLUB = 6,
    ERROR_EXIST_CLUB_NAME = 7,
    ERROR_NOT_EXIST_CLUB = 8,
    ERROR_CLUB_NAME = 9,
    ERROR_MEMBER_CANNOT_BE_ADMIN = 10,
    ERROR_PAYLOAD_DATA = 11,
    ERROR_CONTENTS = 12,
    ERROR_INITIAL = 13,
    ERROR_ONLY_AVAILABLE_XSOLLA = 14,
  };
};
struct ProductAppStorePurchase : Route<"Product/AppStorePurchase", ProductAppStorePurchaseResponse> {
  std::string bin;  // a sealed ProductAppStorePurchaseBin
  RECORD_FIELDS(bin)
};

struct ProductTestPurchaseResponse : ResponseHeader {
  enum {
    ERROR_NOT_SELL_PRODUCT = 1,
    ERROR_WALLET_KIND = 2,
    ERROR_EXIST_CLUB = 3,
    ERROR_EXIST_CLUB_NAME = 4,
    ERROR_NOT_EXIST_CLUB = 5,
    ERROR_CLUB_NAME = 6,
    ERROR_MEMBER_CANNOT_BE_ADMIN = 7,
    ERROR_PAYLOAD_DATA = 8,
    ERROR_MAX_TABLE_COUNT = 9,
    ERROR_CONTENTS = 10,
    ERROR_MASTER_CANT_PURCHASE = 11,
    ERROR_MEMBER_CANT_PURCHASE = 12,
    ERROR_NOT_CLUB_MEMBER = 13,
    ERROR_NOT_AVAILABLE_PURCHASE = 14,
    ERROR_VENDOR_NOT_AVAILABLE_PURCHASE = 15,
    ERROR_ONLY_AVAILABLE_XSOLLA = 16,
  };
};
// Sends its fields in the open: there is no bin, so no key has to be issued beforehand, and there
// is no receipt either.
struct ProductTestPurchase : Route<"Product/TestPurchase", ProductTestPurchaseResponse> {
  int houseSeq = 0, productId = 0;
  std::string platform;
  std::string payload;  // Base64
  RECORD_FIELDS(houseSeq, productId, platform, payload)
};

// Ordered by date alone, so sorting puts the oldest purchase first. Two purchases with the same
// date count as equal in that order: std::sort may leave them either way round, and a std::set
// would keep just one.
struct ProductPurchaseHistoryData {
  DateTime date;
  float price = 0;
  int productID = 0;
  RECORD_FIELDS(date, price, productID)

  bool operator<(const ProductPurchaseHistoryData& other) const { return date < other.date; }
};

struct ProductPurchaseHistoryResponse : ResponseHeader {
  DateTime date;
  // Use these for sums of money instead of adding up the history: its prices are floats, and
  // adding those can bring in rounding errors that Decimal avoids.
  Decimal total, remain;
  std::vector<ProductPurchaseHistoryData> history;
  RECORD_FIELDS(date, total, remain, history)
};
struct ProductPurchaseHistory : Route<"Product/PurchaseHistory", ProductPurchaseHistoryResponse> {
  bool isKor = false;
  RECORD_FIELDS(isKor)
};

struct ProductSetPurchaseLimitResponse : ResponseHeader {};
struct ProductSetPurchaseLimit : Route<"Product/SetPurchaseLimit", ProductSetPurchaseLimitResponse, kFullJson> {
  // Set on the type and so the same for each request of this route. The purchase requests above,
  // which carry keys and receipts, do not declare it.
  static constexpr bool kLogsBody = true;
  Decimal limit;  // for a month
  RECORD_FIELDS(limit)
};

}  // namespace quellin
