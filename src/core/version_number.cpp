/*
 * Packs a dotted version into one integer, which orders versions correctly while parts stay within
 * 0 to 999.
 */
#include "core/version_number.h"

#include "engine/base/format.h"
#include "engine/base/strings.h"

namespace quellin {

int64_t getVersion(std::string_view versionString) {
  int64_t version = 0;
  int64_t weight = 1'000'000;
  for (const auto& part : Split(versionString, ".")) {
    version += TryParse<int>(part).value_or(0) * weight;
    // Reaches 0 after the third part, so further parts add nothing.
    weight /= 1000;
  }
  return version;
}

}  // namespace quellin
