#pragma once

#include "data/csv/script.h"

namespace quellin {

class Sprite;

// The house sequences that the client knows by number.
namespace Houses {

inline constexpr int kSilver = 1, kGold = 2, kSlotPoint = 6, kBaccaratPoint = 7, kTournamentPoint = 8,
                     kEditionPoint = 10, kDiamond = 99, kDefault = 101, kHbar = 111;

// The others are chips and points.
constexpr bool IsCrypto(int houseSeq) { return houseSeq > 100; }

}  // namespace Houses

struct CoinMultipleScriptData {
  static constexpr std::string_view ICON_FORMAT = "Menu-{0}-0";

  int houseSeq = 0;
  int sort = 0;
  int64_t multiple = 0;  // server units in one coin
  std::string coin;
  std::string blockchain;  // chooses the icon; a point currency's contains "Point"
  bool walletSlide = false;
  int subCoin = 0;  // a house, or 0
  bool active = false;
  bool kor = false;  // of the Brindle edition
  bool holdem = false, tournament = false, sitandgo = false;

  RECORD_FIELDS(houseSeq, sort, multiple, coin, blockchain, walletSlide, subCoin, active, kor, holdem, tournament,
                sitandgo)
  int GetKey() const { return houseSeq; }
  // The Apple edition shows every coin above 100 as gold.
  AssetRef<Sprite> Icon() const;
  // Its blockchain's, in every edition.
  AssetRef<Sprite> BlockchainIcon() const;
};

class CoinMultipleScript final : public Script_MapData<int, CoinMultipleScriptData> {
 public:
  using Coins = std::vector<const CoinMultipleScriptData*>;

  static constexpr std::string_view TARGET_COIN_NAME = "USDT";

  // The edition's coins, in file order. The Apple edition has a short list of its own.
  Coins GET_LIST() const;
  // By `sort`, except in the Apple edition.
  Coins GET_SORT_LIST() const;
  Coins GET_ACTIVE_LIST() const;
  Coins GET_GAME_COIN_LIST() const { return GET_LIST(); }
  // These three by `sort`.
  Coins GET_HOLDEM_COIN_LIST() const;
  Coins GET_TOURNAMENT_COIN_LIST() const;
  Coins GET_SITANDGO_COIN_LIST() const;
};

}  // namespace quellin
