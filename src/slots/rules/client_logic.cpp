/*
 * Plays one bet from start to end by drawing stops, cutting the visible window out of the strips,
 * matching it and following the features it opens. GetBetData answers with a canned reply or calls
 * MakeSlotBetData, whose Init starts window 0; ChangeFeature then picks the kind of turn, and a
 * turn's steps may call ChangeFeature again, so a whole chain is played by recursion inside Init.
 * The turns gather in _turn, and _featureCount and _featureIndex carry the running feature from
 * turn to turn. Multipliers and the total come last, when the chain is complete. The settings,
 * configuration and context must be in place before the bet.
 */
#include "slots/rules/client_logic.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// _slotInitData refers to the data inside m_configuration, so SetInitData assigns into that object
// and the reference shows the new data.
ClientLogic::ClientLogic() : _slotInitData(m_configuration.Data()) {}
ClientLogic::~ClientLogic() = default;

void ClientLogic::SetInitData(SlotInitData slotInitData) {
  // Checked before it is stored, so data that is refused leaves the earlier configuration in
  // place.
  CheckInitData(slotInitData);
  m_configuration.Data() = std::move(slotInitData);
}

void ClientLogic::SetSettings(SlotRulesSettings settings) {
  m_settings = std::move(settings);
  m_move.SetMoveSymbols(m_settings.moveSymbols);
  m_pattern.SetPatterns(m_settings.patterns);
}

void ClientLogic::SetCannedReplies(std::vector<SlotBetData> replies, int testIndex) {
  _slotBetData = std::move(replies);
  _testIndex = testIndex;
  // An empty list ends the replay and the rules are played again.
  _isTest = !_slotBetData.empty();
}

SlotBetData ClientLogic::GetBetData() {
  if (!_isTest) return MakeSlotBetData();
  // A negative index draws a reply at random; a fixed one may lie past the end and is checked
  // below.
  const size_t at = _testIndex >= 0 ? static_cast<size_t>(_testIndex) : m_random.Index(_slotBetData.size());
  if (at >= _slotBetData.size()) throw DataError(fmt::format("there is no canned slot reply {}", at));
  return _slotBetData[at];
}

SlotBetData ClientLogic::MakeSlotBetData() {
  SlotBetData reply;
  Init();
  reply.turn.assign(std::make_move_iterator(_turn.begin()), std::make_move_iterator(_turn.end()));
  _turn.clear();
  // Multiplied before the sum, because SumTotalPrize adds up the line prizes. lastBalance is taken
  // before the prize is added: with 1000 at the bet and a prize of 50, the reply says 1000 and
  // _totalCoin becomes 1050.
  for (SpinResult& turn : reply.turn) ApplyMultiplier(turn);
  SumTotalPrize(reply);
  reply.lastBalance = _totalCoin;
  _totalCoin += reply.totalPrize;
  reply.exp = SlotExp();
  if (m_traced) Log::Info("{}", WriteBody(reply));
  return reply;
}

SlotBonusBetData ClientLogic::GetBonusBetData() {
  const auto& extra = m_configuration.GetExSpinStrips(0);
  if (!extra || extra->empty() || extra->front().empty()) throw DataError("the machine has no bonus strip");
  const auto& strip = extra->front();
  SlotBonusBetData reply;
  reply.stopIdx = static_cast<int>(m_random.Index(strip.size()));
  const std::string& name = strip[reply.stopIdx];
  const int number = SlotUtils::CommandToSymbolIndex(name);
  // The number in the symbol's name decides the outcome: 1 and 2 pay nothing, 3 to 8 pay the
  // symbol's prize for a count of one at the current bet, and other numbers give one spin.
  if (number == 1 || number == 2) {
    reply.type = eBonusBetType::BLANK;
  } else if (number >= 3 && number <= 8) {
    reply.type = eBonusBetType::BONUS;
    reply.value = GetSymbolPrize(name, 1);
  } else {
    reply.type = eBonusBetType::SPIN;
    reply.value = 1;
  }
  if (m_traced) Log::Info("{}", WriteBody(reply));
  return reply;
}

Decimal ClientLogic::BetMoney() const {
  return m_configuration.GetUserBetMoney(m_context.betLevel) * std::max(m_context.lineBet, 1);
}

Decimal ClientLogic::GetSymbolPrize(std::string_view symbolName, int count) const {
  return m_configuration.GetSymbolPrize(symbolName, count, BetMoney());
}

eGameType ClientLogic::GameTypeOf(int sid) const {
  const auto found = std::ranges::find(m_settings.windows, sid, &SlotRulesSettings::Window::sid);
  return found == m_settings.windows.end() ? eGameType::Normal : found->gameType;
}

std::string ClientLogic::RandomSymbol(int reelIdx, int reel, const std::vector<std::string>& remove) {
  const Strips& strips = m_configuration.GetSpinStrips(reelIdx);
  // A reel outside the strips uses the nearest one: with five strips, reel 7 reads strip 4.
  const auto& strip = strips.at(std::clamp(reel, 0, static_cast<int>(strips.size()) - 1));
  std::vector<const std::string*> allowed;
  // Names are tested by the letters they contain. A symbol that stands on the strip several times
  // is listed as often, so it keeps its weight in the draw.
  for (const std::string& name : strip) {
    if (std::ranges::find(remove, name) == remove.end() && !Contains(name, "S") && !Contains(name, "J") &&
        !Contains(name, "BLANK")) {
      allowed.push_back(&name);
    }
  }
  // When nothing is left, the whole strip is drawn from, and the result may then be one of
  // `remove`.
  if (allowed.empty()) return strip[m_random.Index(strip.size())];
  return *allowed[m_random.Index(allowed.size())];
}

// The win texts and line coins show a multiplied turn's amount divided by its multiplier, beside the multiplier: what
// the turn pays is the pay table's amount times it. A rule set marks the turn as it is played, often after its lines
// were paid, so the turn is multiplied here, once all its turns are made.
void ClientLogic::ApplyMultiplier(SpinResult& turn) const {
  if (turn.multiplier < 2) return;
  const Decimal by(turn.multiplier);
  for (HitLines& hit : turn.hitlines) {
    if (hit.linePrize.Sign() > 0) hit.linePrize *= by;
  }
  if (turn.prize.Sign() <= 0) return;
  turn.prize *= by;
  // The win type is judged again from the multiplied prize. With a multiplier of 3, lines of 20
  // and 10 and a prize of 30 become 60, 30 and 90.
  turn.winType = SlotUtils::GetWinType(BetMoney(), turn.prize);
}

void ClientLogic::SumTotalPrize(SlotBetData& betData) {
  Decimal total;
  for (const SpinResult& turn : betData.turn) {
    // Adds the lines and minigame prizes, not turn.prize, so a rule set that pays a turn has to
    // record the pay in one of these.
    for (const HitLines& hit : turn.hitlines) total += hit.linePrize;
    if (turn.miniGame) {
      for (const SlotMiniGame& game : *turn.miniGame) total += game.prize;
    }
  }
  betData.totalPrize = total;
}

void ClientLogic::Init() {
  _turn.clear();
  _featureCount = 0;
  ChangeFeature(0);
  _totalCoin = m_context.totalUserCoin;
}

void ClientLogic::ChangeFeature(int reelIdx) {
  // Ends a chain that keeps opening turns: at kMostTurns the call returns without adding one.
  if (_turn.size() >= kMostTurns) return;
  _curMachine = reelIdx;
  m_cascadeSteps = 0;
  switch (GameTypeOf(reelIdx)) {
    case eGameType::Normal:
      return MakeTurnNormal(reelIdx);
    case eGameType::Cascade:
      return MakeTurnCascade(reelIdx, {}, {}, {}, {});
    case eGameType::Cascade_Reverse:
      // Positions kept from an earlier reverse cascade must not count in this one.
      InitCascadeReverse();
      return MakeTurnCascadeReverse(reelIdx, {}, {}, {}, {});
    case eGameType::Cascade_Remain:
      return MakeTurnCascadeRemain(reelIdx, {}, {}, {}, {});
  }
}

void ClientLogic::MakeTurnNormal(int reelIdx) {
  const ReelList& reelList = m_configuration.GetReelList(reelIdx);
  // The turn is appended before it is played, so turns stand in order of play. The reference
  // survives the turns added by later steps, because a deque does not move its elements when it
  // grows at the end.
  SpinResult& result = _turn.emplace_back();
  result.stopIdx = MakeStopIndex(reelList);
  result.reelIdx = reelIdx;
  MakeHitNormal(result, reelList);
}

int ClientLogic::ExReelCount(const ReelList& reelList) { return reelList.exReel ? 1 : 0; }

int ClientLogic::ReelCount(const SpinResult& result, const ReelList& reelList) {
  return static_cast<int>(result.stopIdx.size()) - ExReelCount(reelList);
}

// The extra reel takes one row of the window: at height 4 the strips fill three rows and
// MakeExStrips adds the fourth.
int ClientLogic::RowCount(const ReelList& reelList) { return Height() - ExReelCount(reelList); }

std::vector<int> ClientLogic::MakeStopIndex(const ReelList& reelList) {
  // With an extra reel its stop is the last entry, where MakeExStrips reads it and ReelCount
  // leaves it out.
  std::vector<int> stops(Width() + ExReelCount(reelList));
  for (size_t i = 0; i < stops.size(); ++i) stops[i] = static_cast<int>(m_random.Index(reelList.reel.at(i).size()));
  return stops;
}

Strips ClientLogic::MakeStrips(SpinResult& result, const ReelList& reelList) {
  const int reels = ReelCount(result, reelList);
  const int rows = RowCount(reelList);
  Strips strips(std::max(reels, 0));
  for (int i = 0; i < reels; ++i) {
    const auto& strip = reelList.reel.at(i);
    const int length = static_cast<int>(strip.size());
    strips[i].reserve(rows + 1);
    for (int y = 0; y < rows; ++y) {
      int at = result.stopIdx[i] + y;
      // The strip is a ring: at length 30, stop 28 shows 28, 29 and 0. The remainder below covers
      // a strip shorter than the window.
      if (at >= length) at -= length;
      strips[i].push_back(strip[at % length]);
    }
  }
  if (m_traced) Log::Info("stop index : {}", fmt::join(result.stopIdx, ","));
  MakeExStrips(result, reelList, strips);
  return strips;
}

void ClientLogic::MakeExStrips(SpinResult& result, const ReelList& reelList, Strips& strips) {
  if (!reelList.exReel || reelList.exReel->empty()) return;
  const auto& extra = reelList.exReel->front();
  const int length = static_cast<int>(extra.size());
  const int e = result.stopIdx.back();
  if (m_traced) Log::Info("ex stop index : {}", e);
  for (int i = 0; i < ReelCount(result, reelList); ++i) {
    // The extra strip runs across the reels: from stop 7, reels 0, 1 and 2 get its symbols 7, 8
    // and 9, each as the reel's last row.
    int at = e + i;
    if (at >= length) at -= length;
    strips[i].push_back(extra[at % length]);
  }
}

void ClientLogic::MakeHitNormal(SpinResult& result, const ReelList& reelList) {
  Strips strips = MakeStrips(result, reelList);
  Hits hits;
  // The outcome is settled before LandingNormal, so symbols changed there do not alter which of
  // the two steps follows.
  const bool won = CheckMatch(result, reelList, hits, strips);
  LandingNormal(result, strips);
  if (won) {
    WinNormal(result);
  } else {
    LoseNormal(result);
  }
}

void ClientLogic::LandingNormal(SpinResult&, Strips&) {}
void ClientLogic::WinNormal(SpinResult&) {}
void ClientLogic::LoseNormal(SpinResult&) {}
void ClientLogic::MakeMinigame(SpinResult&) {}

void ClientLogic::PlayFeatureGame(SpinResult&, bool) {
  // Counts down before playing: from 3, calls play at 2, 1 and 0, and the fourth reaches -1 and
  // stops. The next turn's own steps must call this again for the feature to go on.
  --_featureCount;
  if (_featureCount >= 0) ChangeFeature(_featureIndex);
}

void ClientLogic::PlayMinigameFeature(SpinResult& result, bool overCounts) {
  const MiniGameList* game = m_configuration.GetMiniGame(0);
  // `count` must be at least as long as the list of windows, so that a stop drawn over the windows
  // has a count too.
  if (!game || game->gameIdx.empty() || game->count.size() < game->gameIdx.size()) {
    throw DataError("the machine's minigame 0 has no stops");
  }
  const size_t stop = m_random.Index(overCounts ? game->count.size() : game->gameIdx.size());
  if (stop >= game->gameIdx.size()) throw DataError("the machine's minigame 0 has fewer windows than counts");
  result.miniGame = std::vector{SlotMiniGame{.idx = 0, .stopIdx = static_cast<int>(stop)}};
  // The count and window are set before PlayFeatureGame, which reads both. A count of 10 beside
  // window 3 starts ten plays of window 3.
  result.featureCount = _featureCount = game->count[stop];
  _featureIndex = game->gameIdx[stop];
  PlayFeatureGame(result, true);
}

void ClientLogic::MoveRespin(SpinResult& result, const Strips& strips) {
  m_move.CheckMove(
      Width(), Height(), strips,
      [&](bool later) {
        result.featureCount = 1;
        // A respin leaves _featureCount as it is, so the feature keeps its remaining plays.
        ChangeFeature(later ? kRespinWindow + 1 : kRespinWindow);
      },
      [&] { PlayFeatureGame(result, false); });
}

int& ClientLogic::BetLevelCounter(std::vector<int>& counters) const {
  // Sized once from the bet list; the check below also holds for a list that was filled earlier.
  if (counters.empty()) counters.assign(m_configuration.GetBetList().size(), 0);
  if (m_context.betLevel < 0 || m_context.betLevel >= std::ssize(counters)) {
    throw DataError(fmt::format("bet level {} is not one of the machine's {}", m_context.betLevel, counters.size()));
  }
  return counters[m_context.betLevel];
}

void ClientLogic::TestShowWindow(const Strips& strips) {
  if (!m_traced) return;
  // As the player sees it: the top row first.
  size_t rows = 0;
  for (const auto& reel : strips) rows = std::max(rows, reel.size());
  std::string text;
  // Row 0 is the bottom of the window, so rows are written from the highest index down; a shorter
  // reel leaves an empty cell.
  for (size_t y = rows; y-- > 0;) {
    for (const auto& reel : strips) text += (y < reel.size() ? reel[y] : std::string()) + '\t';
    text += '\n';
  }
  Log::Info("{}", text);
}

}  // namespace quellin
