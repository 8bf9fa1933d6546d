#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "data/csv/script.h"
#include "engine/base/decimal.h"

namespace quellin {

// The five chips of a table, the one selected first at the front.
using ChipValues = std::array<Decimal, 5>;

// A bet level of baccarat and blackjack.
struct BetRule1ScriptData {
  int id = 0;
  int type = 0;   // a wallet kind
  int level = 0;  // from 1 within the type
  Decimal holding_amount, min_bet_amount, max_bet_amount, chip1, chip2, chip3, chip4, chip5;

  RECORD_FIELDS(id, type, level, holding_amount, min_bet_amount, max_bet_amount, chip1, chip2, chip3, chip4, chip5)
  int GetKey() const { return id; }
};

class BetRule1Script final : public Script_MapData<int, BetRule1ScriptData> {
 public:
  using Script_MapData::GET;
  const BetRule1ScriptData* GET(int level, int type) const;
  std::vector<const BetRule1ScriptData*> GetTypeList(int type) const;
  // Throws DataError for an unknown id.
  ChipValues GetChipsByID(int id) const;
};

// A hold'em rule, as the server lists it.
struct BetRule2ScriptData {
  NAMED_ENUM(State, Close, Open, Wait);
  NAMED_ENUM(SpeedType, None, Normal, Speed);

  int id = 0;
  State open = State::Close;
  int type = 0;  // a wallet kind or house
  int level = 0;
  SpeedType speed = SpeedType::None;
  int people = 0;
  Decimal min_buy_in, max_buy_in, big_blind, small_blind, ante, chip1, chip2, chip3, chip4, chip5;
  int tableCount = 0;
  int allPersonCount = 0;

  RECORD_FIELDS(id, open, type, level, speed, people, min_buy_in, max_buy_in, big_blind, small_blind, ante, chip1,
                chip2, chip3, chip4, chip5, tableCount, allPersonCount)
  int GetKey() const { return id; }
};

// Every rule list from the server replaces the rows, so the look-ups give copies.
class BetRule2Script {
 public:
  void ChangeDataList(std::vector<BetRule2ScriptData> list) { m_dataList = std::move(list); }
  const std::vector<BetRule2ScriptData>& GetList() const { return m_dataList; }

  std::optional<BetRule2ScriptData> GET(int id) const;
  std::optional<BetRule2ScriptData> GET(int level, int type) const;
  // Throws DataError for an unknown id.
  ChipValues GetChipsByID(int id) const;
  std::vector<BetRule2ScriptData> GetTypeList(int type) const;
  // With any number of seats unless `people` is given.
  std::vector<BetRule2ScriptData> GetRoomList(int type, std::optional<int> people = {}) const;

 private:
  std::vector<BetRule2ScriptData> m_dataList;
};

// The chances of the starting hands that share a first card.
struct PreFlopOddsData {
  static constexpr int CARD_MAX = 13;

  // "PLAYERS_RANK", with the ace as rank 1.
  std::string OneSide;
  // By the second card's rank less one. The file runs from `c13` down to `c1`.
  std::array<float, CARD_MAX> oddsList{};

  void Describe(Fields& fields);
  const std::string& GetKey() const { return OneSide; }
};

class PreFlopOdds : public Script_MapData<std::string, PreFlopOddsData> {
 protected:
  // 0..1; 0 for a number of players or cards that the table does not know.
  float Odds(int playerCount, std::span<const uint8_t> holeCards) const;
};

class PreFlopOdds_SUITED final : public PreFlopOdds {
 public:
  float GetPreFlopSuitedOdds(int playerCount, std::span<const uint8_t> cards) const { return Odds(playerCount, cards); }
};

class PreFlopOdds_OFFSUIT final : public PreFlopOdds {
 public:
  float GetPreFlopOffsuitOdds(int playerCount, std::span<const uint8_t> cards) const {
    return Odds(playerCount, cards);
  }
};

}  // namespace quellin
