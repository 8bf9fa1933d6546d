#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "slots/rules/client_logic_move.h"
#include "slots/rules/client_logic_pattern.h"
#include "slots/rules/slot_configuration.h"

namespace quellin {

using Hits = std::vector<HitLines>;

// What a rule set knows of the machine that it plays, set before each bet. The client's scene root and the practice
// server each fill it.
struct SlotRulesContext {
  int betLevel = 0;
  int lineBet = 1;
  Decimal totalUserCoin;  // the balance at the bet
  bool isTicket = false;  // a free spin: nothing is staked
};

// How a machine's windows play and what moves: what its scene says, and what the server must know without one.
struct SlotRulesSettings {
  struct Window {
    int sid = 0;
    eGameType gameType = eGameType::Normal;
    RECORD_FIELDS(sid, gameType)
  };

  std::vector<Window> windows;
  std::vector<InfoMoveSymbol> moveSymbols;
  std::vector<PatternSet> patterns;  // each a list of pictures, as rows

  RECORD_FIELDS(windows, moveSymbols, patterns)
};

// The local rules of a slot machine: it plays one bet into a reply with every turn, in the form that the slot server
// sends. Each machine derives its own and changes single steps. A turn that a step is given stays valid while the
// steps add further turns.
class ClientLogic {
 public:
  ClientLogic();
  virtual ~ClientLogic();
  ClientLogic(const ClientLogic&) = delete;
  ClientLogic& operator=(const ClientLogic&) = delete;

  // The configuration to play with, and how its windows play. Throws DataError when it cannot be played.
  void SetInitData(SlotInitData slotInitData);
  void SetSettings(SlotRulesSettings settings);
  const SlotConfiguration& Configuration() const { return m_configuration; }
  SlotConfiguration& Configuration() { return m_configuration; }
  SlotRulesContext& Context() { return m_context; }
  Random& Chance() { return m_random; }
  ClientLogicMove& MoveLogic() { return m_move; }
  ClientLogicPattern& PatternLogic() { return m_pattern; }
  // Writes stops, windows and replies to the log, as a stand-alone machine does for its developer.
  void SetTraced(bool traced) { m_traced = traced; }

  // Replay: answers with these replies instead of playing, the one at `testIndex` or, for -1, any.
  void SetCannedReplies(std::vector<SlotBetData> replies, int testIndex);

  // One bet: a canned reply, or the rules played.
  SlotBetData GetBetData();
  SlotBetData MakeSlotBetData();
  SlotBonusBetData GetBonusBetData();

  // Makes the turn, or chain of turns, of window `reelIdx`, and appends it.
  void ChangeFeature(int reelIdx);
  void MakeTurnNormal(int reelIdx);
  void InitCascadeReverse() { _prevCascadeReversePositions.clear(); }
  SpinResult& MakeTurnCascadeDefault(int reelIdx, const std::vector<int>& removeCount, const ReelList& reelList,
                                     std::vector<int>& rowCnt, std::vector<int>& topIdx);
  void AddHitLine(Hits* hits, const std::vector<GridPos>& positions, Decimal prize, int lineIdx) const;

  // Conversions, which rule sets call from their steps.
  int CheckSymbolCount(const Strips& strips, std::string_view containSymbolName,
                       const std::function<void(const std::vector<GridPos>&)>& onComplete = {}) const;
  void AddConvertInfo(SpinResult& result, Strips* strips, eConvertType type, const std::string& symbolName,
                      GridPos position, int seq = 0) const;
  void ForceReelConvert(SpinResult& result, const ReelList& reelList, const std::string& symbolName, Strips& strips,
                        const std::vector<int>* removeReel) const;
  void ForceReelConvert(SpinResult& result, Strips& strips, int rid, const std::string& symbolName,
                        eConvertType type) const;
  void ForceConvert(SpinResult& result, Strips& strips, std::string_view containSymbolName,
                    const std::string& chgSymbolName, eConvertType type, int startCount, int endCount, int seq);
  void ForceConvert(SpinResult& result, Strips& strips, const std::string& chgSymbolName, eConvertType type);
  void ForceConvert(SpinResult& result, Strips& strips, const std::string& chgSymbolName, eConvertType type, int start,
                    int end, int seq);
  void ForceRemoveConvert(SpinResult& result, Strips& strips, std::string_view removeName,
                          const std::string& chgSymbolName, eConvertType type, int start, int end);
  void ForceBigsymbolConvert(SpinResult&, const ReelList&, const std::string&, Strips&) const {}
  std::pair<int, std::vector<ConvertInfo>> Move(const std::vector<InfoMoveSymbol>& moveSymbols,
                                                const Strips& strips) const;

  // The bet, and the money that a pay for `count` symbols is worth at it.
  Decimal BetMoney() const;
  Decimal GetSymbolPrize(std::string_view symbolName, int count) const;
  // A symbol of the window's strip `reel` that is none of `remove`, no scatter, jackpot symbol or blank.
  std::string RandomSymbol(int reelIdx, int reel, const std::vector<std::string>& remove);
  eGameType GameTypeOf(int sid) const;
  const std::deque<SpinResult>& Turns() const { return _turn; }

  // One cell of a link path, with the masks of the path so far.
  struct Hit {
    std::string symbolName;
    int x = 0;
    int y = 0;
    std::vector<int> pos;
    std::vector<int> CopyHit() const { return pos; }
  };
  // A symbol's tally in count pays.
  struct Count {
    Count(int count, GridPos first) : count(count), pos{first} {}
    int count;
    std::vector<GridPos> pos;
  };

  // A set of cells kept by a rule set, equal by cell alone.
  struct SymbolInfo {
    std::string symbolName;
    GridPos pos;
    friend bool operator==(const SymbolInfo& a, const SymbolInfo& b) { return a.pos == b.pos; }
  };

 protected:
  // The steps, in the order of the slot contract.
  virtual void SumTotalPrize(SlotBetData& betData);
  // Multiplies what a turn marked with a multiplier of 2 or more pays.
  void ApplyMultiplier(SpinResult& turn) const;
  virtual void Init();
  virtual int ExReelCount(const ReelList& reelList);
  virtual int ReelCount(const SpinResult& result, const ReelList& reelList);
  virtual int RowCount(const ReelList& reelList);
  virtual Strips MakeStrips(SpinResult& result, const ReelList& reelList);
  virtual void MakeExStrips(SpinResult& result, const ReelList& reelList, Strips& strips);
  virtual std::vector<int> MakeStopIndex(const ReelList& reelList);
  virtual void MakeHitNormal(SpinResult& result, const ReelList& reelList);
  virtual bool CheckMatch(SpinResult& result, const ReelList& reelList, Hits& hits, Strips& strips);
  virtual bool CheckMatchTotalPrize(SpinResult& result, Hits& hits);
  virtual void LandingNormal(SpinResult& result, Strips& strips);
  virtual void WinNormal(SpinResult& result);
  virtual void LoseNormal(SpinResult& result);
  virtual void MakeTurnCascade(int reelIdx, std::vector<int> rowCnt, std::vector<int> topIdx,
                               std::vector<int> removeCount, Strips cascadeStrips);
  virtual void MakeHitCascade(SpinResult& result, const ReelList& reelList, std::vector<int>& rowCnt,
                              std::vector<int>& topIdx, const Strips& cascadeStrips);
  virtual void WinCascade(SpinResult& result, Strips& strips, const ReelList& reelList, std::vector<int>& rowCnt,
                          std::vector<int>& topIdx, Hits& hits);
  virtual void WinCascade_RemoveSymbol(SpinResult& result, Strips& strips, std::vector<int>& removeCount,
                                       std::vector<int>& rowCnt, const Hits& hits);
  virtual void WinCascade_RemoveCell(SpinResult& result, Strips& strips);
  virtual void WinCascade_AddCellSymbol(SpinResult& result, Strips& strips, const std::vector<int>& removeCount,
                                        const std::vector<int>& topIdx, const ReelList& reelList);
  virtual void LoseCascade(SpinResult& result, Strips& strips);
  virtual void TestShowWindow(const Strips& strips);
  virtual void MakeTurnCascadeReverse(int reelIdx, std::vector<int> rowCnt, std::vector<int> topIdx,
                                      std::vector<int> removeCount, Strips cascadeStrips);
  virtual void MakeHitCascadeReverse(SpinResult& result, const ReelList& reelList, std::vector<int>& rowCnt,
                                     std::vector<int>& topIdx, const Strips& cascadeStrips);
  virtual void UpdateCascadeReversePositions(const Strips& strips);
  virtual bool CheckCascadeReverse(SpinResult& result, const Hits& hits, const std::function<void(bool)>& onComplete);
  virtual void WinCascadeReverse(SpinResult& result, Strips& strips, const ReelList& reelList, std::vector<int>& rowCnt,
                                 std::vector<int>& topIdx, Hits& hits);
  virtual void MakeTurnCascadeRemain(int reelIdx, std::vector<int> rowCnt, std::vector<int> topIdx,
                                     std::vector<int> removeCount, Strips cascadeStrips);
  virtual void MakeHitCascadeRemain(SpinResult& result, const ReelList& reelList, std::vector<int>& rowCnt,
                                    std::vector<int>& topIdx, const Strips& cascadeStrips);
  virtual void WinCascadeRemain(SpinResult& result, Strips& strips, const ReelList& reelList, std::vector<int>& rowCnt,
                                std::vector<int>& topIdx, Hits& hits);
  virtual void MakeMinigame(SpinResult& result);
  virtual void PlayFeatureGame(SpinResult& result, bool isFirst);
  virtual bool CheckMatchLine(std::string_view symbol, std::string_view removeSymbol, bool isScatterContain);
  virtual void MatchLine(SpinResult& result, const ReelList& reelList, const Strips& strips, Hits& hits,
                         std::string_view removeSymbol, bool isLeft);
  virtual void MatchLeftGroup(const ReelList& reelList, const Strips& strips, Hits& hits,
                              const std::vector<std::string>& groupSymbols);
  virtual void MatchAllways(SpinResult& result, const Strips& strips, Hits& hits, std::string_view removeSymbol);
  virtual void MatchCount(SpinResult& result, const Strips& strips, Hits& hits, std::string_view symbolNameContain,
                          const std::function<void(int)>& onCount);
  virtual std::vector<std::vector<GridPos>> MatchCluster(SpinResult& result, const Strips& strips, Hits* hits);
  virtual void MatchLink(const Strips& strips, Hits& hits);
  virtual void MatchMatch(const Strips& strips, Hits& hits);

  // What several machines share. A minigame of definition 0 whose drawn stop opens its feature: drawn over the
  // definition's counts or over its windows.
  void PlayMinigameFeature(SpinResult& result, bool overCounts);
  // While moving symbols are on the window, one more respin: on window 20, or 21 from the fourth in a row. The
  // feature goes on once none is left.
  void MoveRespin(SpinResult& result, const Strips& strips);
  // The current bet level's entry of a list of one counter per bet, made on first use.
  int& BetLevelCounter(std::vector<int>& counters) const;

  int Width() const { return m_configuration.GetWidth(); }
  int Height() const { return m_configuration.GetHeight(); }

  SlotConfiguration m_configuration;
  const SlotInitData& _slotInitData;
  int _featureCount = 0;
  int _featureIndex = 0;
  std::deque<SpinResult> _turn;
  std::set<GridPos> _prevCascadeReversePositions;
  // The window of the latest `ChangeFeature`.
  int _curMachine = 0;
  // x and y steps by `eMoveType`.
  static constexpr int dirX[5] = {0, -1, 1, 0, 0};
  static constexpr int dirY[5] = {0, 0, 0, 1, -1};

 private:
  // Bounds a chain that the data would let run for ever.
  static constexpr size_t kMostTurns = 1000;
  static constexpr int kMostCascadeSteps = 200;

  void EndCascade(SpinResult& result, Strips& strips);

  SlotRulesContext m_context;
  SlotRulesSettings m_settings;
  Random m_random;
  ClientLogicMove m_move;
  ClientLogicPattern m_pattern;
  bool m_traced = false;
  std::vector<SlotBetData> _slotBetData;
  int _testIndex = -1;
  bool _isTest = false;
  Decimal _totalCoin;
  int m_cascadeSteps = 0;
};

}  // namespace quellin
