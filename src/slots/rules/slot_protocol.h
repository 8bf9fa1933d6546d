#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/base/enum.h"
#include "engine/base/fields.h"

// The records of the slot server: a machine's configuration, and the reply to a bet with all of its turns. A
// machine's init data and canned replies are these same documents, and the local rules build them in the same form.
// Members are spelt as the wire spells them.
namespace quellin {

NAMED_ENUM(eJackpotType, Normal, Common, Mini, Minor, Major, Grand);
NAMED_ENUM(eWinType, Normal, Bigwin, Megawin, Ultrawin);
NAMED_ENUM(eConvertType, Normal, Cell, Nuclear, RandomGem, Colossal, Lucky, Reel, Multiplier, Convert);
NAMED_ENUM(eBonusBetType, BLANK, SPIN, BONUS);
NAMED_ENUM(ePayType, Left, Allways, Count, LeftRight, Cluster, Link, Match);
NAMED_ENUM(eServerType, None = -1, Test, Server);
NAMED_ENUM(eCheat, Normal, Freespin_R, Freespin_1, Freespin_2, Freespin_3);
// A ticket. LF, MF, HF and AutoBonus play a spin for nothing; LB, MB and HB go straight to the feature.
NAMED_ENUM(eFreeEvent, Normal, LF, MF, HF, LB, MB, HB, AutoBonus);
constexpr bool IsBonusTicket(eFreeEvent ticket) { return ticket >= eFreeEvent::LB && ticket <= eFreeEvent::HB; }
// How a reel window plays a spin: once, or as a chain of cascade steps.
NAMED_ENUM(eGameType, Normal, Cascade, Cascade_Reverse, Cascade_Remain);
NAMED_ENUM(eMoveType, None, Left, Right, Up, Down);

// Reel windows: 0-9 play the base game, 10-19 free spins, 20-29 respins.
constexpr int kFreeSpinWindow = 10;
constexpr int kRespinWindow = 20;

// A cell (x, y): x the reel from the left, y the row from the bottom.
struct GridPos {
  int x = 0;
  int y = 0;

  friend bool operator==(const GridPos&, const GridPos&) = default;
  friend auto operator<=>(const GridPos&, const GridPos&) = default;

  RECORD_FIELDS(x, y)
};

// One symbol conversion of a turn: the masked cells must show `symbolName`. A mask is one int per reel, with bit y
// set for row y.
struct ConvertInfo {
  eConvertType type = eConvertType::Normal;
  int seq = 0;
  std::string symbolName;
  std::vector<int> convertPos;

  ConvertInfo() = default;
  ConvertInfo(std::string symbolName, std::vector<int> pos, eConvertType type)
      : type(type), symbolName(std::move(symbolName)), convertPos(std::move(pos)) {}
  // A mask of `size` reels with `pos.y` (the row's bit, not the row) on reel `pos.x`.
  ConvertInfo(std::string symbolName, int size, GridPos pos, eConvertType type);

  // Type and sequence take no part.
  friend bool operator==(const ConvertInfo& a, const ConvertInfo& b) {
    return a.symbolName == b.symbolName && a.convertPos == b.convertPos;
  }

  RECORD_FIELDS(type, seq, symbolName, convertPos)
};

// One win of a turn.
struct HitLines {
  int lineIdx = -1;  // the payline, or -1 for a win that is not a line win
  eJackpotType jackpotType = eJackpotType::Normal;
  Decimal linePrize;
  std::vector<int> hitPos;

  RECORD_FIELDS(lineIdx, jackpotType, linePrize, hitPos)
};

// A bonus game that a turn started; `stopIdx` indexes the definition's `gameIdx` and `count`. `MiniGame` on the
// slot server.
struct SlotMiniGame {
  int idx = 0;
  int stopIdx = 0;
  Decimal prize;

  RECORD_FIELDS(idx, stopIdx, prize)
};

struct StoryInfo {
  bool isMakeEvent = false;
  int dayNight = 0;  // 0 day, 1 night
  int eventIndex = -1;
  int story = 0;

  RECORD_FIELDS(isMakeEvent, dayNight, eventIndex, story)
};

// One turn of a bet: the base spin, or a free spin, respin or cascade step that it led to.
struct SpinResult {
  bool isStop = false;                     // the last step of a cascade chain
  std::vector<int> stopIdx;                // per reel, into its strip; an extra strip's stop comes last
  std::optional<std::vector<int>> rowCnt;  // per reel; null for the default rows
  bool isFiveOfKind = false;
  eWinType winType = eWinType::Normal;
  Decimal prize;
  int reelIdx = 0;       // the reel window that plays it
  int featureCount = 0;  // free spins or respins that this turn awards
  int stackCnt = 0;
  std::optional<std::vector<SlotMiniGame>> miniGame;  // null, never empty
  int symbolPatternIdx = -1;
  int multiplier = 0;
  std::vector<HitLines> hitlines;
  std::vector<ConvertInfo> convert;
  std::optional<StoryInfo> storyInfo;

  // Merges into the entry of the same type, symbol and sequence, or appends.
  void AddConvert(const ConvertInfo& info);
  void AddConvert(const std::vector<ConvertInfo>& infos);

  RECORD_FIELDS(isStop, stopIdx, rowCnt, isFiveOfKind, winType, prize, reelIdx, featureCount, stackCnt, miniGame,
                symbolPatternIdx, multiplier, hitlines, convert, storyInfo)
};

// The experience that a bet earned; `Exp` on the slot server.
struct SlotExp {
  int addExp = 0;
  int oldExp = 0;
  int newExp = 0;
  int oldLevel = 2147483647;
  int newLevel = 0;
  Decimal rewardSilver;
  Decimal rewardGold;
  bool isUpdate = false;

  // Keeps `addExp` and `oldExp`.
  void Clear();

  RECORD_FIELDS(addExp, oldExp, newExp, oldLevel, newLevel, rewardSilver, rewardGold, isUpdate)
};

// The reel set of one reel window.
struct ReelList {
  int reelIdx = 0;
  std::vector<std::vector<std::string>> reel;
  std::optional<std::vector<std::vector<std::string>>> exReel;
  ePayType payType = ePayType::Left;
  std::vector<std::vector<int>> payLines;  // per line, one row mask per reel

  RECORD_FIELDS(reelIdx, reel, exReel, payType, payLines)
};

// A symbol's pays for 1, 2, 3... of it, in bet units.
struct PayList {
  std::string sym;
  std::vector<Decimal> value;

  RECORD_FIELDS(sym, value)
};

// A bonus game: per stop, the window it leads to and the turns it awards.
struct MiniGameList {
  int idx = 0;
  std::vector<int> gameIdx;
  std::vector<int> count;

  RECORD_FIELDS(idx, gameIdx, count)
};

struct StoryItem {
  float eventRate = 0;  // percent
  int nextStory = 0;
  float rateGoNextStory = 0;  // percent

  RECORD_FIELDS(eventRate, nextStory, rateGoNextStory)
};

struct StoryTable {
  std::vector<StoryItem> story;

  RECORD_FIELDS(story)
};

// A paytable entry, never on the wire: the counts from `index` on, `count` of them, pay `value` bets.
struct PayTable {
  int index = 0;
  int count = 0;
  Decimal value;
};

}  // namespace quellin
