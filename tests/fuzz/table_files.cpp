#include "data/csv/script_data_loader.h"
#include "data/lang.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

// The same bytes as the file of a CSV table, which the first byte chooses, and as a language file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quellin;
  if (size == 0) return 0;
  static const Engine engine;
  Log::Redirect([](LogLevel, std::string_view) {});
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto tables = ScriptDataLoader::GetAllCsvMetaDatas();
  try {
    tables[data[0] % tables.size()].table->LoadScript(text, "fuzz");
  } catch (const DataError&) {
  }
  ScriptDataLoader::LOAD_CSV(text, [](const auto&) {});
  Lang::Texts texts;
  Lang::ParseTexts("fuzz", text, texts);
  return 0;
}
