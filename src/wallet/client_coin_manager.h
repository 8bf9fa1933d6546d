#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "data/csv/coin_script.h"
#include "engine/base/decimal.h"
#include "net/models/game_kinds.h"

namespace quellin {

// The names that the player reads for wallet kinds; content/wallet/coins.data.yaml.
struct ClientCoinAssetData {
  struct WalletSprite {
    WalletKind walletKind = WalletKind::None;
    std::string desc;  // a text key
    RECORD_FIELDS(walletKind, desc)
  };

  std::vector<WalletSprite> walletSprites;
  RECORD_FIELDS(walletSprites)
};

// The edition's coins, their icons and the texts of their amounts. Before sign-in every look-up gives null.
class ClientCoinManager final : public Singleton<ClientCoinManager> {
 public:
  struct CoinData {
    const CoinMultipleScriptData* script = nullptr;

    bool IsHaveSubCoin() const { return script->subCoin != 0; }
  };

  static constexpr std::string_view COIN_STRING_FORMAT = "#,0.#####";
  static constexpr std::string_view BB_STRING_FORMAT = "#,0.#";
  static constexpr std::string_view BB_STRING_FORMAT_ONE_POINT = "#,0.0";
  static constexpr std::string_view APPLE_POINT_NAME = "Gold";

  // At each sign-in. Ends the life of every `CoinData` handed out before.
  void InitClientCoin();

  // In display order.
  const std::vector<CoinData>& ClientCoinDatas() const { return m_clientCoinDataList; }
  std::vector<const CoinData*> GetGameCoinData() const;
  const CoinData* GetDefaultCoin() const;
  const CoinData* GetDefaultTradingCoin() const;
  // The default coin for a house that is not listed.
  const CoinData* GetClientCoinData(int id) const;
  // The name that the player reads.
  std::string GetClientCoinData(WalletKind kind) const;
  const CoinData* GetSubCoin(int id) const;
  // Whether that coin has a sub coin.
  bool IsSubCoin(int id) const;
  static bool IsHBAR(int coinSeq) { return coinSeq == Houses::kHbar; }

  // Without the sub coin.
  static Decimal GetWalletValue(int id);
  static std::string GetWalletValueToString(int id) { return ConvertCoinToString(GetWalletValue(id)); }

  // Between coins and the servers' whole units.
  int64_t ConvertToServerLongValue(int id, double coinValue) const;
  Decimal ConvertToServerDecimalValue(int id, Decimal coinValue) const;
  double ConvertToClientCoinValue(int coinSeq, int64_t serverValue) const;
  std::string ConvertServerValueToString(int coinSeq, int64_t serverValue) const;

  // Cuts, and never rounds up. The Brindle edition shows the short form, except for tournament chips.
  static std::string ConvertCoinToString(Decimal value, bool isTournamentChips = false,
                                         std::string_view format = COIN_STRING_FORMAT, int decimalPlaces = 5);
  static Decimal ConvertCoinToBB(Decimal value, int decimalPlaces = 2, bool isint = false);
  static std::string ConvertCoinToBBString(Decimal value, int decimalPlaces = 2, bool isint = false);
  static std::string ConvertCoinToBBStringByTournament(Decimal value);
  // How the player would pay: "1.5K KXP 3.5K USDT".
  std::string ItemBuyTextToCalculateSubCoin(int houseSeq, Decimal price) const;

  AssetRef<Sprite> GetDefaultCoinSprite() const;
  AssetRef<Sprite> GetDefaultTradingCoinSprite() const;
  AssetRef<Sprite> GetCoinSprite(int id) const;
  AssetRef<Sprite> GetCoinSprite(WalletKind kind) const;

 private:
  const CoinData* Find(int id) const;
  const CoinData* FindOrFirst(int id) const;
  int64_t MultipleOf(int id) const;

  std::vector<CoinData> m_clientCoinDataList;
  ClientCoinAssetData m_coinAssetData;
};

}  // namespace quellin
