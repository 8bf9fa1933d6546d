#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/csv/emotion_scripts.h"
#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/fields.h"

namespace quellin {

struct PlayerSetEmotion;

struct LimitedEmotionItem {
  int id = 0;
  std::string endTime;
  RECORD_FIELDS(id, endTime)
};

// A player's emotions by kind, each a list of numbers between commas: ids where the record tells what is owned, indexes
// within the kind where it tells what is equipped ("quick"). `Init` reads the texts into arrays, which in both forms
// hold indexes, and -1 for an empty slot. A kind that has no text here is ignored.
class PlayerEmotionInfo {
 public:
  using Kind = EmotionScriptData::Kind;

  // What is equipped when the server says nothing.
  static PlayerEmotionInfo GetDefault();
  // `CheckLimiteEmotion_All` has removed some. The game master refreshes the quick panel and sends the equipped record.
  static Event<>& LimitedEmotionsEnded();

  // Call this one first.
  void InitLimitedEmotion(const std::vector<LimitedEmotionItem>& items, bool isQuick);
  // For the equipped record, in place of that: an emotion extended in either record then lasts longer in both.
  void ShareLimitedEmotion(const PlayerEmotionInfo& owned) { limitedEmotionItems = owned.limitedEmotionItems; }
  void Init(bool isQuick);

  // What to play, or -1. Slot -1 picks at random: the same on every client for a seed other than 0.
  int GetEmotion(Kind kind, int index, float seed = 0);
  // Empty until the kind is read.
  std::vector<int> GetEmotionArr(Kind kind) const;
  std::vector<int> GetWorldEmotions() const { return GetEmotionArr(Kind::WorldAct); }
  std::vector<int> GetTableEmotions() const { return GetEmotionArr(Kind::TableAct); }
  std::string GetEmotionString(Kind kind) const;
  // Its slot, counted from 1, or -1.
  int GetEmotionIndex(Kind kind, int value) const;
  // Removes it if it has run out.
  bool IsOwnEmotion(Kind kind, int index);

  void SetEmotion(Kind kind, std::string text);
  // The request that stores the equipped record.
  PlayerSetEmotion SetEmotion() const;

  // The equipped form, by index.
  void SetEmotion(Kind kind, int index, int value);
  void Remove(Kind kind, int index) { SetEmotion(kind, index, -1); }
  void AddQuickEmotion(Kind kind, int id);
  void RemoveQuickEmotion(Kind kind, int index);

  // The owned form, by id.
  void AddEmotion(Kind kind, int id);
  void RemoveEmotion(Kind kind, int id);

  // Gives or extends it by a number of seconds.
  void AddLimiteEmotion(int id, double addTime);
  // True, and removed, when it has run out; true also for a limited emotion that has no end time.
  bool CheckEndLimiteEmotion(int id);
  // Now, for one that has no end time.
  DateTime GetLimitTimeEmotion(int id) const;
  void CheckLimiteEmotion_All(bool isQuick);

  std::string we, wi, wr;      // world: act, idle, run
  std::string te, ti, tw, tl;  // table: act, idle, win, lose
  std::string tbb, tbbl, tbh;  // betting: baccarat, blackjack, hold'em
  std::string tsb, tsh;        // squeezing: baccarat, hold'em
  std::string ts, tex;         // sitting down, leaving
  RECORD_FIELDS(we, wi, wr, te, ti, tw, tl, tbb, tbbl, tbh, tsb, tsh, ts, tex)

  std::vector<std::shared_ptr<LimitedEmotionItem>> limitedEmotionItems;

 private:
  // Null for a kind without a text.
  std::vector<int>* Parse(Kind kind);
  void WriteIndexes(Kind kind);
  void WriteIds(Kind kind);
  void SetLimiteEmotion(int id);
  LimitedEmotionItem* FindLimited(int id) const;
  bool IsUnusable(const EmotionScriptData& row) const;
  void TakeAway(const EmotionScriptData& row, bool isQuick);

  std::map<Kind, std::vector<int>> m_arrays;
  bool m_isQuick = false;
};

}  // namespace quellin
