#include "engine/base/settings.h"

#include <cstdlib>
#include <fstream>

#include "engine/base/files.h"
#include "engine/base/log.h"

// Whatever the file held, the store opens, and what is saved next can be read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quellin;
  Log::Redirect([](LogLevel, std::string_view) {});
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "settings.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Settings(file).SetInt("probe", 7);
  if (Settings(file).GetInt("probe") != 7) std::abort();
  return 0;
}
