#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/script.h"
#include "engine/tasks/task.h"

// Loads the CSV tables of the edition. A loaded table stays for the whole run.
namespace quellin::ScriptDataLoader {

using quellin::GetScript;

struct CsvMetaData {
  std::unique_ptr<IScriptLoader> table;
  std::string fileName;
};

// A new, empty table for each file of the edition.
std::vector<CsvMetaData> GetAllCsvMetaDatas();

// Loads the language, then the tables that are not loaded yet. A missing file is logged; a malformed one throws.
Task<> Init();
// The browser build's load: built-in files only, beside the language.
Task<> InitAsync();
// Reads the shipped files at once and leaves the language alone: for the practice servers and tools.
void LoadNow();

// For tools.

// Loads one more table from an address.
void AddScriptEditor(std::unique_ptr<IScriptLoader> table, std::string_view path);

// A cell that does not parse, or lies outside the range, is logged and gives 0. `type` names the table.
int ParseInt(std::string_view str, std::string_view type, int i, int min, int max);
float ParseFloat(std::string_view str, std::string_view type, int i, float min, float max);
int ParseEnum(std::string_view str, const FieldType& enumeration, std::string_view type, int i);

template <Enum T>
T ParseEnum(std::string_view str, std::string_view type, int i) {
  return static_cast<T>(ParseEnum(str, FieldTypeOf<T>(), type, i));
}

// Hands over the cells of each line, minding quotes, which the tables' own reader does not. False when `actrion`
// throws.
bool LOAD_CSV(std::string_view data, FunctionRef<void(const std::vector<std::string>&)> actrion);

}  // namespace quellin::ScriptDataLoader
