/*
 * Pairs each shop request with the reply type that its route answers with. The item, mount,
 * emotion and symbol purchases carry a list of kind-and-id pairs, so one call can buy several
 * goods. Items, mounts and emotions share one set of error codes through a common base, while
 * symbols keep their own. Equipping a symbol and the dia shop take plain ids instead of lists.
 */
#pragma once

#include <vector>

#include "data/csv/avatar_scripts.h"
#include "data/csv/emotion_scripts.h"
#include "net/http/route.h"

// Buying and equipping the goods of the avatar shops.
namespace quellin {

// The replies derived from this add nothing, which gives each route its own type while the codes
// are written once.
struct ShopBuyResponse : ResponseHeader {
  enum {
    ERROR_EXIST_ITEM = 1,
    ERROR_NOT_ENOUGH_CASH = 2,
    ERROR_NOT_ON_SALE = 3,
    ERROR_WRONG_REQUEST = 4,
    ERROR_NOT_DEFAULT_WALLET = 5,
    ERROR_INGAME_MIN_BET = 6,
  };
};

struct ItemBuyInfo {
  AvatarItemScriptData::Kind kind{};
  int item_id = 0;
  RECORD_FIELDS(kind, item_id)
};

struct ItemBuyResponse : ShopBuyResponse {};
struct ItemBuy : Route<"Item/Buy", ItemBuyResponse> {
  std::vector<ItemBuyInfo> items;
  RECORD_FIELDS(items)
};

struct MountBuyInfo {
  MountItemScriptData::Kind kind{};
  int mount_id = 0;
  RECORD_FIELDS(kind, mount_id)
};

struct MountBuyResponse : ShopBuyResponse {};
struct MountBuy : Route<"Mount/Buy", MountBuyResponse> {
  std::vector<MountBuyInfo> mounts;
  RECORD_FIELDS(mounts)
};

struct EmotionBuyInfo {
  EmotionScriptData::Kind kind{};
  int emotion_id = 0;
  RECORD_FIELDS(kind, emotion_id)
};

struct EmotionBuyResponse : ShopBuyResponse {};
struct EmotionBuy : Route<"Emotion/Buy", EmotionBuyResponse> {
  std::vector<EmotionBuyInfo> emotions;
  RECORD_FIELDS(emotions)
};

struct SymbolBuyInfo {
  SymbolScriptData::Kind kind{};
  int symbol_id = 0;
  RECORD_FIELDS(kind, symbol_id)
};

// Not interchangeable with ShopBuyResponse: code 3 is ERROR_SCRIPT here but ERROR_NOT_ON_SALE
// there, and 5 is ERROR_DB here but ERROR_NOT_DEFAULT_WALLET there.
struct SymbolBuyResponse : ResponseHeader {
  enum {
    ERROR_EXIST_SYMBOL = 1,
    ERROR_NOT_ENOUGH_CASH = 2,
    ERROR_SCRIPT = 3,
    ERROR_WRONG_REQUEST = 4,
    ERROR_DB = 5,
    ERROR_INGAME_MIN_BET = 6,
  };
  int64_t useGold = 0;
  std::vector<SymbolBuyInfo> symbols;
  RECORD_FIELDS(useGold, symbols)
};
struct SymbolBuy : Route<"Symbol/Buy", SymbolBuyResponse> {
  std::vector<SymbolBuyInfo> symbols;
  RECORD_FIELDS(symbols)
};

struct SymbolEquipResponse : ResponseHeader {
  // The jump from 1 to 5 gives ERROR_DB the same value as in SymbolBuyResponse.
  enum { ERROR_REQUEST = 1, ERROR_DB = 5 };
  int id = 0, frameId = 0;
  DateTime updatedAt;
  RECORD_FIELDS(id, frameId, updatedAt)
};
struct SymbolEquip : Route<"Symbol/Equip", SymbolEquipResponse> {
  int equip = 0, frameEquip = 0;
  RECORD_FIELDS(equip, frameEquip)
};

struct DiaShopBuyResponse : ResponseHeader {};
struct DiaShopBuyRequest : Route<"Item/DiaShopBuy", DiaShopBuyResponse> {
  int productId = 0;
  RECORD_FIELDS(productId)
};

}  // namespace quellin
