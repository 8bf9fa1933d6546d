/*
 * Chooses which coins an edition shows, in what order and with which icon. GET_LIST applies the
 * edition's filter, and the other lists start from its result, then narrow it by a flag, sort it,
 * or both. The icons come from the blockchain atlas.
 */
#include "data/csv/coin_script.h"

#include <algorithm>

#include "core/config.h"
#include "data/assets/resource_table.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

using Coins = CoinMultipleScript::Coins;

// Only membership counts: the order of these houses does not order the coins.
constexpr int kAppleHouses[] = {Houses::kSlotPoint, Houses::kTournamentPoint, Houses::kEditionPoint, Houses::kDefault};

Coins Sorted(Coins coins) {
  // Stable, so coins with an equal `sort` keep their file order.
  std::ranges::stable_sort(coins, {}, &CoinMultipleScriptData::sort);
  return coins;
}

Coins With(bool CoinMultipleScriptData::* flag, Coins coins) {
  std::erase_if(coins, [&](const CoinMultipleScriptData* coin) { return !(coin->*flag); });
  return coins;
}

}  // namespace

AssetRef<Sprite> CoinMultipleScriptData::Icon() const {
  // House 101 is on the Apple list and above 100, so it turns gold there, while 6, 8 and 10 keep
  // their own icons.
  if (!Config::APPLE_PLATFORM_KX() || !Houses::IsCrypto(houseSeq)) return BlockchainIcon();
  return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_BlockchainIcon, "Main-Gold-1");
}

AssetRef<Sprite> CoinMultipleScriptData::BlockchainIcon() const {
  return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_BlockchainIcon,
                                                                  FormatText(ICON_FORMAT, blockchain));
}

Coins CoinMultipleScript::GET_LIST() const {
  return Where([](const CoinMultipleScriptData& row) {
    if (Config::APPLE_PLATFORM_KX()) return std::ranges::count(kAppleHouses, row.houseSeq) > 0;
    // The match works both ways: a Brindle build takes only `kor` coins, the other builds only
    // those without it.
    return row.kor == Config::BRINDLE_BUILD() && row.houseSeq != Houses::kHbar;
  });
}

Coins CoinMultipleScript::GET_SORT_LIST() const {
  return Config::APPLE_PLATFORM_KX() ? GET_LIST() : Sorted(GET_LIST());
}

Coins CoinMultipleScript::GET_ACTIVE_LIST() const { return With(&CoinMultipleScriptData::active, GET_LIST()); }

Coins CoinMultipleScript::GET_HOLDEM_COIN_LIST() const {
  return Sorted(With(&CoinMultipleScriptData::holdem, GET_LIST()));
}

Coins CoinMultipleScript::GET_TOURNAMENT_COIN_LIST() const {
  return Sorted(With(&CoinMultipleScriptData::tournament, GET_LIST()));
}

Coins CoinMultipleScript::GET_SITANDGO_COIN_LIST() const {
  return Sorted(With(&CoinMultipleScriptData::sitandgo, GET_LIST()));
}

}  // namespace quellin
