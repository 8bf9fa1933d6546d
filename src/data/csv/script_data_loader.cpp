/*
 * Pairs each table class with its file, fills the tables and keeps them in one shared ScriptList,
 * where GetScript finds them by class. The loads differ in how they wait: Init finishes the
 * language and then loads the missing tables together, InitAsync batches the language with
 * built-in files, and LoadNow reads one file after another without waiting on tasks. All of them
 * end in Register, which parses a table before listing it, so a look-up cannot meet a half-read
 * one. The parsing helpers below stand apart from that path.
 */
#include "data/csv/script_data_loader.h"

#include <algorithm>
#include <typeindex>

#include "core/config.h"
#include "core/debug.h"
#include "core/task_bunch_process.h"
#include "data/assets/table_files.h"
#include "data/csv/avatar_scripts.h"
#include "data/csv/bet_rule_scripts.h"
#include "data/csv/coin_script.h"
#include "data/csv/emotion_scripts.h"
#include "data/csv/product_scripts.h"
#include "data/csv/reward_scripts.h"
#include "data/csv/slot_scripts.h"
#include "data/csv/text_scripts.h"
#include "data/csv/tournament_scripts.h"
#include "data/csv/ui_state_scripts.h"
#include "data/lang.h"
#include "engine/assets/asset_store.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/base/type_name.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

// Owns the tables, one per concrete class. Entries are added here and not removed, so a pointer
// from FindScript outlives later loads.
struct ScriptList : std::map<std::type_index, std::unique_ptr<IScriptLoader>> {};

// The loader has virtual methods, so typeid gives the table's own class and not IScriptLoader.
// GetScript casts to the class it asked for and relies on this.
const std::type_info& ClassOf(const IScriptLoader& table) { return typeid(table); }

bool IsLoaded(const IScriptLoader& table) { return detail::FindScript(ClassOf(table)) != nullptr; }

void Register(ScriptDataLoader::CsvMetaData meta, const AssetRef<TextAsset>& file) {
  // The table is dropped with `meta` and its class stays unlisted, so a later Init or LoadNow
  // tries the file again.
  if (!file) {
    return Debug::LogError("CSV Load Fail. Path = {} | Check Path or User Forced App Down?", CsvAddress(meta.fileName));
  }
  meta.table->LoadScript(file->Text(), meta.fileName);
  // Of two loads that overlap, the first stands.
  const std::type_index type = ClassOf(*meta.table);
  // For a class already listed, try_emplace leaves the new table in `meta`, to be destroyed on
  // return; pointers to the first one stay valid.
  Service<ScriptList>().try_emplace(type, std::move(meta.table));
}

// Takes `meta` by value, because the coroutine outlives the loop in Init whose list it came from.
Task<> Load(ScriptDataLoader::CsvMetaData meta) {
  const AssetRef<TextAsset> file = co_await LoadCsvFile(meta.fileName);
  Register(std::move(meta), file);
}

Task<> LoadBuiltIn(ScriptDataLoader::CsvMetaData meta) {
  const std::string name = meta.fileName;
  const AssetRef<TextAsset> file = BuiltInCsvFile(name);
  Register(std::move(meta), file);
  if (file) Debug::Log("LoadScript : {}", name);
  co_return;
}

// A comma separates cells when an even number of quotes follows it. In 1,"a,b",2 the commas have
// 2, 1 and 0 quotes after them, so the middle one stays and the cells are 1, then a,b, then 2.
std::vector<std::string> SplitOutsideQuotes(std::string_view line) {
  std::vector<std::string> cells(1);
  auto quotesLeft = std::ranges::count(line, '"');
  for (const char character : line) {
    quotesLeft -= character == '"';
    if (character == ',' && quotesLeft % 2 == 0) {
      cells.emplace_back();
    } else {
      cells.back() += character;
    }
  }
  for (std::string& cell : cells) {
    // The outer pair goes before doubled quotes are halved: a cell of just two quotes becomes
    // empty, where the other order would leave one quote. The size test keeps a lone quote from
    // counting as both ends.
    if (cell.size() > 1 && cell.starts_with('"') && cell.ends_with('"')) cell = cell.substr(1, cell.size() - 2);
    cell = ReplaceAll(cell, "\"\"", "\"");
  }
  return cells;
}

template <class T>
T ParseInRange(std::string_view str, std::string_view type, std::string_view kind, int i, T min, T max) {
  const std::optional<T> number = TryParse<T>(str, Culture::Invariant());
  if (number && *number >= min && *number <= max) return *number;
  Debug::LogError("[{}] Script {} parse Error -> index : {}, str : {}", type, kind, i, str);
  // Given even where 0 lies outside the range: "12" with a range of 1 to 10 comes back as 0.
  return 0;
}

}  // namespace

const IScriptLoader* detail::FindScript(const std::type_info& table) {
  const ScriptList& scripts = Service<ScriptList>();
  const auto found = scripts.find(table);
  return found == scripts.end() ? nullptr : found->second.get();
}

namespace ScriptDataLoader {

std::vector<CsvMetaData> GetAllCsvMetaDatas() {
  const bool brindle = Config::BRINDLE_BUILD();
  // Only names joined with this suffix change with the edition; one that spells out "_kx" is the
  // same file in both.
  const std::string edition = brindle ? "_wn" : "_kx";
  std::vector<CsvMetaData> all;
  // The argument serves only to name the class; the table that is kept is made new. List a class
  // once, since Register keeps one table per class.
  const auto add = [&](auto table, std::string fileName) {
    all.push_back({std::make_unique<decltype(table)>(), std::move(fileName)});
  };
  add(AvatarItemScript(), "avatar_item" + edition);
  add(SlotBetRuleScript(), "level_bet_slot_gold_kx");
  add(BetRule1Script(), "level_bet_table1");
  add(SystemChatScript(), "systemchat");
  add(PlayerExpScript(), "level_player");
  add(EmotionScript(), "emotion" + edition);
  add(TournamentBlindScript(), "tournament_blind");
  add(MountItemScript(), "mount_item");
  add(MountEmotionScript(), "mount_emotion");
  add(ProductScript(), "product" + edition);
  add(PreFlopOdds_SUITED(), "PreFlopOdds_SUITED");
  add(PreFlopOdds_OFFSUIT(), "PreFlopOdds_OFFSUIT");
  add(NoticeScript(), "notice");
  add(SymbolScript(), "symbol" + edition);
  add(UIStateTableScript(), "ui_state_table_kx");
  add(NewSlotEventScript(), "newslot");
  add(ForbiddenWordScript(), "forbidden_word");
  add(UIGoButtonStateTableScript(), "ui_go_button_state_table");
  add(CountryScript(), "country");
  add(UISideButtonStateTableScript(), "ui_side_button_state_table_kx");
  add(CoinMultipleScript(), "coinmultiple_kx");
  add(SlotListScript(), "slotlist_kx");
  add(TournamentTicketScript(), "tournament_ticket");
  add(VoiceScript(), "voice_kx");
  add(RankingRewardScript(), "ranking_reward_kx");
  add(RankingRewardResourceScript(), "ranking_Item_kx");
  add(FrameScript(), "frame_kx");
  if (brindle) add(DiashopScript(), "diashop_wn");
  return all;
}

Task<> Init() {
  co_await Lang::INITAsync(true);
  std::vector<Task<>> loads;
  for (CsvMetaData& meta : GetAllCsvMetaDatas()) {
    // Checked before any file arrives, so two overlapping calls may both load a table; Register
    // settles which one stays.
    if (!IsLoaded(*meta.table)) loads.push_back(Load(std::move(meta)));
  }
  co_await WhenAll(loads);
}

Task<> InitAsync() {
  // One listed table is enough to skip the files. Unlike Init, this does not fill in single
  // missing tables.
  if (!Service<ScriptList>().empty()) co_return co_await Lang::INITAsync(true);
  TaskBunchProcess::Add(Lang::INITAsync(true));
  for (CsvMetaData& meta : GetAllCsvMetaDatas()) TaskBunchProcess::Add(LoadBuiltIn(std::move(meta)));
  co_await TaskBunchProcess::WaitWhenAll();
}

void LoadNow() {
  for (CsvMetaData& meta : GetAllCsvMetaDatas()) {
    if (IsLoaded(*meta.table)) continue;
    // Fetched first, because the next line moves `meta` and its file name away.
    const AssetRef<TextAsset> file = Assets().TryLoad<TextAsset>(CsvAddress(meta.fileName));
    Register(std::move(meta), file);
  }
}

void AddScriptEditor(std::unique_ptr<IScriptLoader> table, std::string_view path) {
  if (IsLoaded(*table)) return Debug::LogError("Script Is Existed - {}", TypeName(ClassOf(*table)));
  // `path` is the address to load from and also the name that stands before the line number in a
  // parse error.
  Register({std::move(table), std::string(path)}, Assets().Load<TextAsset>(path));
}

int ParseInt(std::string_view str, std::string_view type, int i, int min, int max) {
  return ParseInRange(str, type, "int", i, min, max);
}

float ParseFloat(std::string_view str, std::string_view type, int i, float min, float max) {
  return ParseInRange(str, type, "float", i, min, max);
}

int ParseEnum(std::string_view str, const FieldType& enumeration, std::string_view type, int i) {
  // A number is taken as it is, without a check that the enum has such a member; only other text
  // is looked up by name. `enumeration` must have names, as they are called here without a test.
  if (const auto number = TryParse<int>(str, Culture::Invariant())) return *number;
  if (const auto member = enumeration.names().ValueOf(Trim(str))) return *member;
  Debug::LogError("[{}] Script enum parse Error -> Type : {}, index : {}, str : {}", type, TypeName(*enumeration.info),
                  i, str);
  return 0;
}

// Lines are cut before quotes are looked at, so a quoted cell cannot hold a line break. On false,
// the lines before the failing one have already been handed over.
bool LOAD_CSV(std::string_view data, FunctionRef<void(const std::vector<std::string>&)> actrion) {
  try {
    for (const std::string& line : Split(ReplaceAll(data, "\r", ""), '\n', EmptyParts::Drop)) {
      actrion(SplitOutsideQuotes(line));
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ScriptDataLoader
}  // namespace quellin
