/*
 * Checks the content in the given folder, or the store's default when none is named, printing
 * problems to stderr and a summary to stdout.
 */
#include <cstdio>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/base/files.h"
#include "engine/scene/engine.h"

// Usage: quellin-content-check [FOLDER], where FOLDER is what the content build wrote.
int main(int argc, char** argv) try {
  using namespace quellin;
  // Declared before the engine, so it is destroyed after it.
  const TemporaryFolder data;
  SetDataFolder(data.Path());
  Engine engine;
  Assets().Open({.contentFolder = argc > 1 ? argv[1] : "", .packsInstalled = true});

  const std::vector<std::string> problems = ContentCheck::Run();
  for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
  fmt::print("Content check: {} assets, {} problems\n", Assets().AllLocations().size(), problems.size());
  // Problems and exceptions alike end in 1.
  return problems.empty() ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
