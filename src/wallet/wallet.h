#pragma once

#include <deque>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "data/csv/coin_script.h"
#include "engine/base/event.h"
#include "net/http/routes/watch_ad.h"
#include "net/models/game_kinds.h"
#include "net/models/player_items.h"

namespace quellin {

struct GiveSeedResponse;
struct PlayerChargeGoldResponse;

struct Coin {
  Coin() = default;
  // Blank without a row.
  explicit Coin(const CoinMultipleScriptData* row);
  explicit Coin(const PlayerWalletInfo& info);

  // Tells no listener.
  void Set(const PlayerWalletInfo& info);
  AssetRef<Sprite> GetCoinIcon() const;

  const CoinMultipleScriptData* data = nullptr;
  std::string coinName;  // in upper case
  int coinSeq = 0;
  int subCoinSeq = 0;
  Decimal value, payback;
  int chargeCount = 0;
  bool isCoin = true;  // listed with the coins, not with the points
};

// The player's balances, by house. None is ever negative, and a coin once held keeps its address.
class Wallet final : public Tracked {
 public:
  // Gets the new balance.
  using Listener = Callback<void(Decimal)>;

  // At sign-in, after `ClientCoinManager::InitClientCoin`. Forgets the balances of an earlier one.
  void Init(std::span<const PlayerWalletInfo> walletInfo, int64_t initSeed, int initSeedCount, int initDia);

  const std::deque<Coin>& MyCoinList() const { return m_myCoinList; }
  std::vector<const Coin*> GetSlideCoins() const;
  bool IsEnableCoin(int seq) const { return enableCoinList.contains(seq); }
  bool IsContainCoin(int coinSeq) const;

  // Makes the coin if need be. One that the edition does not list is not kept, and lasts until the next such call.
  Coin& GetCoin(int coinSeq);
  Coin& GetDefaultCoin() { return GetCoin(Houses::kDefault); }
  // These two give null for a coin that is not held.
  const Coin* TryGetCoin(int coinSeq) const;
  const Coin* GetSubCoin(int coinSeq) const;

  Decimal GetWalletCoin(int coinSeq = 0, bool withSubCoin = false) const;
  Decimal GetWalletCoin(WalletKind kind, bool withSubCoin = false) const {
    return GetWalletCoin(ConvertWalletKind(kind), withSubCoin);
  }

  // Writes a balance that a server has told.
  void UpdateValue(int coinSeq, Decimal value);
  void UpdateValue(WalletKind kind, Decimal value) { UpdateValue(ConvertWalletKind(kind), value); }
  // How many balances of the coin and of its sub coin, or of every coin for 0, have been written as a server told
  // them: a figure told after a payment of the servers' own already counts it, which an amount added then would take
  // off again (`GameMaster::AskWalletAgainIfToldSince`).
  int FiguresTold(int coinSeq) const;
  // How many amounts have been added here to each coin (`AddValue`): figures that the servers gave before one of them
  // may not count it yet, so `GameMaster::Send_PlayerUpdateWallet` asks for them again rather than write them.
  const std::map<int, int>& AmountsAdded() const { return m_amountsAdded; }
  // A gain goes to the coin; a cost comes out of its sub coin first. One that both cannot cover changes nothing.
  void AddValue(int coinSeq, Decimal addValue, bool useSubCoin = true);
  void AddValue(WalletKind kind, Decimal addValue) { AddValue(ConvertWalletKind(kind), addValue); }
  void SetChargeCount(int coinSeq, int count) { GetCoin(coinSeq).chargeCount = count; }

  void AddWalletUpdateAction(int coinSeq, const Listener& listener) { UpdateCoinAction[coinSeq].Add(listener); }
  void RemoveWalletUpdateAction(int coinSeq, const Listener& listener);
  // Everybody's.
  void RemoveWalletUpdateAction(int coinSeq);

  static int ConvertWalletKind(WalletKind kind);
  static PlayerWalletInfo ConvertToPlayerWalletInfo(const Coin& coin);

  // As the sign-in brought them.
  std::vector<PlayerWalletInfo> houseWalletList;

 private:
  Coin* Find(int coinSeq) { return const_cast<Coin*>(TryGetCoin(coinSeq)); }
  Coin* AddCoin(Coin coin, Decimal value);
  // The balance, whether told or reckoned here.
  void Write(int coinSeq, Decimal value);
  void Notify(int coinSeq, Decimal value);

  void OnGiveSeed(const GiveSeedResponse& response);
  void OnChargeGold(const PlayerChargeGoldResponse& response);
  void OnWatchAd(const WatchADData::WatchADRewardResponse& response);

  std::map<int, const CoinMultipleScriptData*> enableCoinList;
  std::deque<Coin> m_myCoinList;
  Coin m_unlistedCoin;
  int64_t m_seed = 0;
  int m_seedGiveCount = 0;
  std::map<int, Event<Decimal>> UpdateCoinAction;
  std::map<int, int> m_figuresTold;  // by coin
  int m_allFiguresTold = 0;
  std::map<int, int> m_amountsAdded;  // by coin written
  bool isMaxChargeCountView = false;
};

}  // namespace quellin
