#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/version_number.h"
#include "engine/base/fields.h"
#include "engine/tasks/task.h"

// The operator's list of published versions. Its first entry is the oldest that may still play.
namespace quellin::VersionFile {

struct Version {
  std::string path;  // of its content
  std::string apk_version;
  bool is_test = false;  // it plays on the test servers
  RECORD_FIELDS(path, apk_version, is_test)
};

struct VersionList {
  std::vector<Version> ver;
  RECORD_FIELDS(ver)
};

// Fetches the list, and sets `Config::PATCH_PATH` and `Config::IS_TEST` for the running version. On a failure it logs,
// changes nothing and gives false.
Task<bool> CheckVersion();

// From the last list that was read.
std::optional<Version> GetRequiredVersion();
bool RequiresNewerVersion();

using quellin::getVersion;

}  // namespace quellin::VersionFile
