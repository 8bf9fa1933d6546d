/*
 * Keeps a player's emotions as one comma-separated text for each kind and, beside it, the parsed
 * slots in m_arrays. Two forms share the code: the owned one, with script ids in the text and
 * indexes within the kind in the slots, and the equipped one, marked by m_isQuick, with indexes in
 * both. Parse fills the slots once; later edits change them and write the text anew. Limited
 * emotions also need an unexpired item in limitedEmotionItems, so the items and m_isQuick should
 * be set before a kind is first parsed.
 */
#include "net/models/player_emotion_info.h"

#include <algorithm>

#include "core/debug.h"
#include "core/text/conversions.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "net/http/routes/player.h"

namespace quellin {
namespace {

using Kind = PlayerEmotionInfo::Kind;
using TextField = std::string PlayerEmotionInfo::*;

constexpr int kEmpty = -1;
constexpr size_t kQuickSlots = 6, kGrownSlots = 3;

// A kind that is not listed has no text: TextOf gives null for it, and the public methods then do
// nothing or return an empty result.
constexpr std::pair<Kind, TextField> kTexts[] = {
    {Kind::TableAct, &PlayerEmotionInfo::te}, {Kind::Idle, &PlayerEmotionInfo::ti},
    {Kind::Win, &PlayerEmotionInfo::tw},      {Kind::Lose, &PlayerEmotionInfo::tl},
    {Kind::Squeeze, &PlayerEmotionInfo::tsh}, {Kind::AllIn, &PlayerEmotionInfo::tbh},
    {Kind::Sit, &PlayerEmotionInfo::ts},      {Kind::Exit, &PlayerEmotionInfo::tex},
    {Kind::WorldAct, &PlayerEmotionInfo::we}, {Kind::WorldIdle, &PlayerEmotionInfo::wi},
    {Kind::WorldRun, &PlayerEmotionInfo::wr},
};

struct EmotionEvents {
  Event<> ended;
};

TextField TextOf(Kind kind) {
  const auto found = std::ranges::find(kTexts, kind, &std::pair<Kind, TextField>::first);
  return found == std::end(kTexts) ? nullptr : found->second;
}

const EmotionScriptData* RowById(int id) {
  const auto* table = GetScript<EmotionScript>();
  return table ? table->GetByID(id) : nullptr;
}

const EmotionScriptData* RowByIndex(Kind kind, int index) {
  const auto* table = GetScript<EmotionScript>();
  if (!table) return nullptr;
  const auto rows = table->GET_KIND_ALL(kind);
  const auto found = std::ranges::find(rows, index, &EmotionScriptData::index);
  return found == rows.end() ? nullptr : *found;
}

// An end time that cannot be parsed becomes a default DateTime instead of an error.
DateTime EndOf(const LimitedEmotionItem& item) { return TryParse<DateTime>(item.endTime).value_or(DateTime()); }
bool HasEnded(const LimitedEmotionItem& item) { return EndOf(item) < DateTime::UtcNow(); }

int RandomEmotion(std::vector<int> slots, float seed) {
  // The slots came by value, so dropping the free ones here leaves the caller's positions alone.
  std::erase_if(slots, [](int slot) { return slot < 0; });
  if (slots.empty()) return kEmpty;
  if (seed == 0) return Random::Shared().Pick(slots);
  // Converting a float beyond the int32 range is undefined, so such a seed, like NaN, becomes
  // INT32_MIN. A seed of 7.9 becomes 7, and equal seeds and slots give equal picks.
  const bool fits = std::abs(seed) < 0x1p31f;
  return Random(fits ? static_cast<int32_t>(seed) : INT32_MIN).Pick(slots);
}

}  // namespace

PlayerEmotionInfo PlayerEmotionInfo::GetDefault() {
  PlayerEmotionInfo info;
  ForEachField(info, [](const Field& field) { field.As<std::string>() = "0"; });
  // Parse reads "0" as the kind's first emotion. For the table acts an empty text is wanted
  // instead, since it parses to six free slots.
  info.te.clear();
  return info;
}

Event<>& PlayerEmotionInfo::LimitedEmotionsEnded() { return Service<EmotionEvents>().ended; }

void PlayerEmotionInfo::InitLimitedEmotion(const std::vector<LimitedEmotionItem>& items, bool isQuick) {
  Debug::Log("limited Emotion Init");
  limitedEmotionItems.clear();
  for (const LimitedEmotionItem& item : items)
    limitedEmotionItems.push_back(std::make_shared<LimitedEmotionItem>(item));
  // Has to precede the loop below, because AddEmotion may parse a kind and Parse reads the text
  // according to this flag.
  m_isQuick = isQuick;
  if (isQuick) return;
  for (const LimitedEmotionItem& item : items) SetLimiteEmotion(item.id);
}

void PlayerEmotionInfo::Init(bool isQuick) {
  m_isQuick = isQuick;
  // Kinds that are already parsed stay as they are, so calling Init again with the other flag does
  // not reread them.
  for (const auto& [kind, text] : kTexts) Parse(kind);
}

std::vector<int>* PlayerEmotionInfo::Parse(Kind kind) {
  const TextField text = TextOf(kind);
  if (!text) return nullptr;
  const auto [entry, isNew] = m_arrays.try_emplace(kind);
  std::vector<int>& slots = entry->second;
  if (!isNew) return &slots;

  std::vector<int> values = Extension::SplitToIntList(this->*text);
  if (values.empty()) {
    if (kind != Kind::TableAct) slots = {0};
  } else if (values[0] == 0 && !m_isQuick) {
    // A leading 0 stands for the kind's first row: its id replaces the 0 in the text, and the
    // slots become {0} whatever follows. Without such a row the slots stay empty.
    if (const EmotionScriptData* first = RowByIndex(kind, 0)) {
      values[0] = first->id;
      slots = {0};
    }
  } else {
    // Owned text "12,15" whose rows have indexes 1 and 4 gives {1, 4}. A value with no row of this
    // kind is kept as it is. An unusable limited emotion is left out of the slots but stays in
    // values, and so in the text.
    for (const int value : values) {
      const EmotionScriptData* row = RowById(value);
      if (row && row->kind != kind) row = nullptr;
      if (row && IsUnusable(*row)) {
        Debug::Log("[Check Data] ID: {}, k: {}", value, EnumName(kind));
      } else {
        slots.push_back(row && value != 0 && !m_isQuick ? row->index : value);
      }
    }
  }
  if (kind == Kind::TableAct && slots.size() < kQuickSlots) slots.resize(kQuickSlots, kEmpty);
  this->*text = Join(values, ",");
  return &slots;
}

int PlayerEmotionInfo::GetEmotion(Kind kind, int index, float seed) {
  const std::vector<int>* slots = Parse(kind);
  // Relies on the order of Kind: nothing from WorldAct on is answered here.
  if (!slots || kind >= Kind::WorldAct) return kEmpty;
  if (kind == Kind::Idle) {
    // AddEmotion edits the same cached vector, so slots sees the new entry. If no row has id 0 it
    // stays empty, and the answer is 0.
    if (slots->empty()) AddEmotion(Kind::Idle, 0);
    return slots->empty() ? 0 : slots->front();
  }
  if (index == kEmpty) return RandomEmotion(*slots, seed);
  return index >= 0 && index < std::ssize(*slots) ? (*slots)[index] : kEmpty;
}

std::vector<int> PlayerEmotionInfo::GetEmotionArr(Kind kind) const {
  const auto found = m_arrays.find(kind);
  return found == m_arrays.end() ? std::vector<int>() : found->second;
}

std::string PlayerEmotionInfo::GetEmotionString(Kind kind) const {
  const TextField text = TextOf(kind);
  return text ? this->*text : "";
}

// Counts from 1: with slots {4, 7}, the value 7 gives 2. It does not parse, so a kind that has not
// been parsed yet yields -1.
int PlayerEmotionInfo::GetEmotionIndex(Kind kind, int value) const {
  const std::vector<int> slots = GetEmotionArr(kind);
  const auto found = std::ranges::find(slots, value);
  return found == slots.end() ? kEmpty : static_cast<int>(found - slots.begin()) + 1;
}

// More than a query, since an expired emotion is taken away in passing. An index that is in the
// slots but has no script row counts as owned.
bool PlayerEmotionInfo::IsOwnEmotion(Kind kind, int index) {
  if (GetEmotionIndex(kind, index) == kEmpty) return false;
  const EmotionScriptData* row = RowByIndex(kind, index);
  return !row || !CheckEndLimiteEmotion(row->id);
}

void PlayerEmotionInfo::SetEmotion(Kind kind, std::string text) {
  const TextField field = TextOf(kind);
  if (!field) return;
  this->*field = std::move(text);
  // Parse returns a cached entry untouched, so without this the new text would not be read.
  m_arrays.erase(kind);
  Parse(kind);
}

PlayerSetEmotion PlayerEmotionInfo::SetEmotion() const {
  // Filled by position, so the order must follow the members of PlayerSetEmotion. The texts tbb,
  // tbbl and tsb belong to no kind in kTexts and are handed on unparsed.
  return {{}, we, wi, wr, te, ti, tw, tl, tbb, tbbl, tbh, tsb, tsh, ts, tex};
}

void PlayerEmotionInfo::SetEmotion(Kind kind, int index, int value) {
  std::vector<int>* slots = Parse(kind);
  if (!slots) return;
  // A negative index turns into a huge number and so fails the range test below.
  const auto slot = static_cast<size_t>(index);
  if (slot >= std::max(slots->size(), kGrownSlots)) return Debug::LogError("No slot {} for {}", index, EnumName(kind));
  // Setting index 2 of {5} to 8 gives {5, -1, 8}, while index 3 would have been refused above.
  if (slot >= slots->size()) slots->resize(kGrownSlots, kEmpty);
  (*slots)[slot] = value;
  WriteIndexes(kind);
}

void PlayerEmotionInfo::AddQuickEmotion(Kind kind, int id) {
  std::vector<int>* slots = Parse(kind);
  if (!slots) return;
  if (kind != Kind::TableAct) {
    // Other kinds grow by one. TableAct takes its first free slot, and with none free the id is
    // dropped.
    slots->push_back(id);
  } else if (const auto free = std::ranges::find(*slots, kEmpty); free != slots->end()) {
    *free = id;
  }
  WriteIndexes(kind);
}

void PlayerEmotionInfo::RemoveQuickEmotion(Kind kind, int index) {
  std::vector<int>* slots = Parse(kind);
  if (!slots) return;
  if (kind == Kind::TableAct) {
    // TableAct blanks every match so that the other slots keep their places; the other kinds lose
    // the first match and close the gap.
    std::ranges::replace(*slots, index, kEmpty);
  } else if (const auto found = std::ranges::find(*slots, index); found != slots->end()) {
    slots->erase(found);
  }
  WriteIndexes(kind);
}

// The result of TextOf is not tested, so the kind must already have passed Parse. WriteIds has the
// same precondition.
void PlayerEmotionInfo::WriteIndexes(Kind kind) { this->*TextOf(kind) = Join(m_arrays[kind], ","); }

void PlayerEmotionInfo::AddEmotion(Kind kind, int id) {
  std::vector<int>* owned = Parse(kind);
  const EmotionScriptData* row = RowById(id);
  if (!owned || !row) return;
  owned->push_back(row->index);
  WriteIds(kind);
}

void PlayerEmotionInfo::RemoveEmotion(Kind kind, int id) {
  std::vector<int>* owned = Parse(kind);
  const EmotionScriptData* row = RowById(id);
  if (!owned || !row) return;
  const auto found = std::ranges::find(*owned, row->index);
  if (found == owned->end()) return;
  owned->erase(found);
  WriteIds(kind);
}

void PlayerEmotionInfo::WriteIds(Kind kind) {
  std::vector<int>& owned = m_arrays[kind];
  std::vector<int> ids;
  for (const int index : owned) {
    if (index < 1) continue;  // everybody has a kind's first emotion
    if (const EmotionScriptData* row = RowByIndex(kind, index)) {
      ids.push_back(row->id);
    } else {
      Debug::LogError("Error | Not Found EmotionScriptData | kind = {} || index ={}", EnumName(kind), index);
    }
  }
  // Slots {0, 3, 1}, where 3 has id 30 and 1 has id 10, write "30,10,-1": index 0 adds no id, and
  // the end is padded to the old length. Sorting and removing duplicates follow and change only
  // the slots, to {0, 1, 3}.
  ids.resize(owned.size(), kEmpty);
  this->*TextOf(kind) = Join(ids, ",");
  std::ranges::sort(owned);
  owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
}

// The pointer belongs to the list and is valid until that item is erased. Changes made through it,
// as in AddLimiteEmotion, reach the list.
LimitedEmotionItem* PlayerEmotionInfo::FindLimited(int id) const {
  const auto found = std::ranges::find(limitedEmotionItems, id, &LimitedEmotionItem::id);
  return found == limitedEmotionItems.end() ? nullptr : found->get();
}

// Works only for an emotion whose item is already in the list, so callers store the item first.
void PlayerEmotionInfo::SetLimiteEmotion(int id) {
  const EmotionScriptData* row = RowById(id);
  const LimitedEmotionItem* item = FindLimited(id);
  if (!row || row->duration < 1 || !item) return;
  if (HasEnded(*item)) return Debug::Log("[Add Limite] emotion time end : {}", id);
  // The equipped form holds indexes, and is filled by the player alone.
  if (!m_isQuick) AddEmotion(row->kind, id);
}

void PlayerEmotionInfo::AddLimiteEmotion(int id, double addTime) {
  LimitedEmotionItem* item = FindLimited(id);
  if (!item)
    item = limitedEmotionItems.emplace_back(std::make_shared<LimitedEmotionItem>(LimitedEmotionItem{.id = id})).get();
  // Time is added to what is left: with 60 seconds to go, 3600 more end in 3660. An item that has
  // ended counts from now.
  item->endTime = std::max(EndOf(*item), DateTime::UtcNow()).AddSeconds(addTime).ToString();
  SetLimiteEmotion(id);
}

bool PlayerEmotionInfo::IsUnusable(const EmotionScriptData& row) const {
  // A duration below 1 marks an emotion without a time limit, which needs no item.
  if (row.duration < 1) return false;
  Debug::Log("[Check Limite] emotion ID {}, Name {}", row.id, row.name);
  const LimitedEmotionItem* item = FindLimited(row.id);
  return !item || HasEnded(*item);
}

void PlayerEmotionInfo::TakeAway(const EmotionScriptData& row, bool isQuick) {
  Debug::Log("[Check Limite] emotion time end : {}", row.id);
  if (isQuick) {
    RemoveQuickEmotion(row.kind, row.index);
  } else {
    RemoveEmotion(row.kind, row.id);
  }
}

bool PlayerEmotionInfo::CheckEndLimiteEmotion(int id) {
  const EmotionScriptData* row = RowById(id);
  if (!row || !IsUnusable(*row)) return false;
  // Without an item nothing is taken away, though the answer is still true. The expired item
  // itself stays in the list until CheckLimiteEmotion_All.
  if (FindLimited(id)) TakeAway(*row, m_isQuick);
  return true;
}

DateTime PlayerEmotionInfo::GetLimitTimeEmotion(int id) const {
  const LimitedEmotionItem* item = FindLimited(id);
  // With no item the limit is now, which leaves no time to count down.
  return item ? EndOf(*item) : DateTime::UtcNow();
}

void PlayerEmotionInfo::CheckLimiteEmotion_All(bool isQuick) {
  const auto ended = [](const auto& item) { return HasEnded(*item); };
  for (const auto& item : limitedEmotionItems) {
    if (const EmotionScriptData* row = RowById(item->id); row && ended(item)) TakeAway(*row, isQuick);
  }
  // Erasing waits until the loop is over, as it would invalidate the loop's iterators. The event
  // fires once however many items ended, when they are already gone from the list.
  if (std::erase_if(limitedEmotionItems, ended) > 0) LimitedEmotionsEnded()();
}

}  // namespace quellin
