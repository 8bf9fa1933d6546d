/*
 * Keeps the table's coin rows in one list, finds them by house number, and converts amounts to and
 * from server units by each coin's multiple. InitClientCoin fills the list, and the pointers that
 * the look-ups return lead into it. Find is strict and gives null for an unknown house, while
 * GetClientCoinData falls back to the default coin, so names, icons and multiples still have an
 * answer. The text methods cut amounts before formatting them.
 */
#include "wallet/client_coin_manager.h"

#include "core/config.h"
#include "core/text/amounts.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/text_asset.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "net/models/coins.h"
#include "profile/player_host.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using CoinData = ClientCoinManager::CoinData;

AssetRef<Sprite> IconOf(const CoinData* coin) { return coin ? coin->script->Icon() : nullptr; }

AssetRef<Sprite> NamedIcon(std::string_view name) {
  return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_BlockchainIcon, name);
}

std::string Short(Decimal amount, std::string_view coin) {
  return fmt::format("{} {}", CalculateLongChips::ConvertChipsToString(amount), coin);
}

}  // namespace

void ClientCoinManager::InitClientCoin() {
  m_clientCoinDataList.clear();
  // Only a pointer to the row is kept, so the table has to stay loaded as long as this list is in
  // use.
  for (const auto* row : GetScript<CoinMultipleScript>()->GET_SORT_LIST()) m_clientCoinDataList.push_back({row});
  m_coinAssetData = FromJson<ClientCoinAssetData>(Assets().Load<TextAsset>("wallet/coins.data")->Text());
}

const CoinData* ClientCoinManager::Find(int id) const {
  for (const CoinData& coin : m_clientCoinDataList) {
    if (coin.script->houseSeq == id) return &coin;
  }
  return nullptr;
}

const CoinData* ClientCoinManager::FindOrFirst(int id) const {
  const CoinData* coin = Find(id);
  // Reads as (coin || empty) ? coin : first. With an empty list `coin` is null and is returned as
  // it is, so front() is not called on an empty vector.
  return coin || m_clientCoinDataList.empty() ? coin : &m_clientCoinDataList.front();
}

std::vector<const CoinData*> ClientCoinManager::GetGameCoinData() const {
  std::vector<const CoinData*> coins;
  for (const CoinData& coin : m_clientCoinDataList) {
    const int house = coin.script->houseSeq;
    if (house != Houses::kSlotPoint && house != Houses::kEditionPoint && house != Houses::kDiamond)
      coins.push_back(&coin);
  }
  return coins;
}

// The house is the first listed coin already where the edition's own is missing.
const CoinData* ClientCoinManager::GetDefaultCoin() const { return Find(DefaultCoinSeq()); }

const CoinData* ClientCoinManager::GetDefaultTradingCoin() const {
  return FindOrFirst(Config::BRINDLE_BUILD() ? Houses::kDiamond : Houses::kDefault);
}

const CoinData* ClientCoinManager::GetClientCoinData(int id) const {
  const CoinData* coin = Find(id);
  return coin ? coin : GetDefaultCoin();
}

std::string ClientCoinManager::GetClientCoinData(WalletKind kind) const {
  for (const auto& entry : m_coinAssetData.walletSprites) {
    if (entry.walletKind == kind) return Lang::GET_UI(entry.desc);
  }
  // A kind without an entry has its number read as a house number, and takes that coin's name or,
  // if it is not listed, the default coin's.
  const CoinData* coin = GetClientCoinData(ToInt(kind));
  return coin ? coin->script->coin : "";
}

const CoinData* ClientCoinManager::GetSubCoin(int id) const {
  const CoinData* coin = Find(id);
  // The three conditions together guard the look-up. Find is used on both coins, so an unlisted
  // house gives null here, not the default coin's sub coin.
  return coin && coin->IsHaveSubCoin() && !Config::BRINDLE_BUILD() ? Find(coin->script->subCoin) : nullptr;
}

bool ClientCoinManager::IsSubCoin(int id) const {
  // An unlisted house is answered for the default coin, and the edition is not asked, so true here
  // does not promise that GetSubCoin finds one.
  const CoinData* coin = GetClientCoinData(id);
  return coin && coin->script->subCoin > 0;
}

Decimal ClientCoinManager::GetWalletValue(int id) { return IPlayerHost::Current()->GetWallet().GetWalletCoin(id); }

int64_t ClientCoinManager::MultipleOf(int id) const {
  const CoinData* coin = GetClientCoinData(id);
  // The floor of 1 keeps a zero multiple from reaching the divisions below. With no coin at all,
  // amounts pass through unchanged.
  return coin ? std::max<int64_t>(coin->script->multiple, 1) : 1;
}

// In decimal, as the binary product can fall a whole unit short.
int64_t ClientCoinManager::ConvertToServerLongValue(int id, double coinValue) const {
  // With a multiple of 100, 0.29 comes to 28.999... in binary and would be cut to 28; in decimal
  // it is 29.
  return ConvertToServerDecimalValue(id, Decimal(coinValue)).ToInt64();
}

Decimal ClientCoinManager::ConvertToServerDecimalValue(int id, Decimal coinValue) const {
  return coinValue * MultipleOf(id);
}

double ClientCoinManager::ConvertToClientCoinValue(int coinSeq, int64_t serverValue) const {
  // With a multiple of 1000, 1500 becomes 1.5. A double holds whole numbers exactly only up to
  // 2^53, so larger amounts can lose their last digits.
  return static_cast<double>(serverValue) / static_cast<double>(MultipleOf(coinSeq));
}

std::string ClientCoinManager::ConvertServerValueToString(int coinSeq, int64_t serverValue) const {
  return Format(COIN_STRING_FORMAT, Decimal(serverValue) / MultipleOf(coinSeq));
}

std::string ClientCoinManager::ConvertCoinToString(Decimal value, bool isTournamentChips, std::string_view format,
                                                   int decimalPlaces) {
  // Tournament chips are cut to whole numbers, and `format` and `decimalPlaces` are then ignored.
  return isTournamentChips ? Format("N0", value.Truncate()) : FormatCoins(value, format, decimalPlaces);
}

Decimal ClientCoinManager::ConvertCoinToBB(Decimal value, int decimalPlaces, bool isint) {
  return value.Truncate(isint ? 0 : decimalPlaces);
}

std::string ClientCoinManager::ConvertCoinToBBString(Decimal value, int decimalPlaces, bool isint) {
  return Format(BB_STRING_FORMAT, ConvertCoinToBB(value, decimalPlaces, isint)) + " BB";
}

std::string ClientCoinManager::ConvertCoinToBBStringByTournament(Decimal value) {
  // Cut to one place first, so the format has nothing left to round: 12.39 gives "12.3 BB", and 10
  // gives "10.0 BB".
  return Format(BB_STRING_FORMAT_ONE_POINT, value.Truncate(1)) + " BB";
}

std::string ClientCoinManager::ItemBuyTextToCalculateSubCoin(int houseSeq, Decimal price) const {
  const CoinData* trading = GetDefaultTradingCoin();
  const std::string_view mainName = Config::APPLE_PLATFORM_KX() || !trading ? APPLE_POINT_NAME : trading->script->coin;
  const CoinData* sub = GetSubCoin(houseSeq);
  // No sub coin counts as holding nothing, so once the next line is passed `sub` cannot be null.
  const Decimal held = sub ? GetWalletValue(sub->script->houseSeq) : 0;
  if (held <= 0) return Short(price, mainName);
  if (held >= price) return Short(price, sub->script->coin);
  // The sub coin is spent first and the main one covers the rest: a price of 5000 with 1500 held
  // splits into 1500 and 3500.
  return Short(held, sub->script->coin) + " " + Short(price - held, mainName);
}

AssetRef<Sprite> ClientCoinManager::GetDefaultCoinSprite() const { return IconOf(GetDefaultCoin()); }
AssetRef<Sprite> ClientCoinManager::GetDefaultTradingCoinSprite() const { return IconOf(GetDefaultTradingCoin()); }

AssetRef<Sprite> ClientCoinManager::GetCoinSprite(int id) const {
  // On this platform a crypto house shows the default coin's icon in place of its own.
  return IconOf(Config::APPLE_PLATFORM_KX() && Houses::IsCrypto(id) ? GetDefaultCoin() : GetClientCoinData(id));
}

AssetRef<Sprite> ClientCoinManager::GetCoinSprite(WalletKind kind) const {
  // These two kinds take their icons from the atlas by name; other kinds go by their number as a
  // house.
  if (kind == WalletKind::Baccarat) return NamedIcon("Menu-BaccaratPoint-0");
  if (kind == WalletKind::Slot) return NamedIcon("Menu-SlotPoint-0");
  return GetCoinSprite(ToInt(kind));
}

}  // namespace quellin
