/*
 * Decides which content path and test setting the running build uses, from a JSON list fetched
 * over HTTP. CheckVersion fetches and parses the list; Apply writes the result to Config and keeps
 * the list in a shared service. The two query functions read that kept list, so a CheckVersion has
 * to succeed before they have anything to go by.
 */
#include "app/version_file.h"

#include <algorithm>

#include "core/config.h"
#include "core/debug.h"
#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "engine/transport/fetch.h"

namespace quellin::VersionFile {
namespace {

constexpr auto kTimeout = 10s;

// The last list that was read.
VersionList& PATCH_VERSIONS() { return Service<VersionList>(); }

void Apply(VersionList list) {
  // Checked before anything is written: front() below needs an entry, and a refused list must
  // leave Config and the kept list as they were.
  if (list.ver.empty()) throw DataError("it lists no version");
  const auto running = std::ranges::find(list.ver, Config::BUNDLE_VERSION, &Version::apk_version);
  const bool isListed = running != list.ver.end();
  // With a list of 1.0 and 1.1, a running 1.1 gets its own path and test flag, while an unlisted
  // 1.2 gets the path of 1.0 and no test flag.
  Config::SetPatchPath(isListed ? running->path : list.ver.front().path);
  Config::SetIsTest(isListed && running->is_test);
  // The move comes last, since the lines above still read from `list`.
  PATCH_VERSIONS() = std::move(list);
}

}  // namespace

Task<bool> CheckVersion() {
  const std::string address = Config::VERSION_FILE_PATH();
  Debug::Log("Version Request : {}", address);
  // The random query keeps every cache from answering.
  const HttpReply reply =
      co_await Fetch({.url = fmt::format("{}?v={}", address, Random::Shared().Fraction()), .timeout = kTimeout});
  if (!reply.Succeeded()) {
    Debug::LogError("Version Request Fail");
    co_return false;
  }
  Debug::Log("version file text : {}", reply.body);
  try {
    Apply(FromJson<VersionList>(reply.body));
  } catch (const DataError& error) {
    Debug::LogError("version file error : {}", error.what());
    co_return false;
  }
  co_return true;
}

std::optional<Version> GetRequiredVersion() {
  if (PATCH_VERSIONS().ver.empty()) return std::nullopt;
  return PATCH_VERSIONS().ver.front();
}

bool RequiresNewerVersion() {
  const int64_t running = getVersion(Config::BUNDLE_VERSION);
  const int64_t required = getVersion(GetRequiredVersion().value_or(Version()).apk_version);
  Debug::Log("oldVersion : {}, newVersion : {}", running, required);
  return running < required;
}

}  // namespace quellin::VersionFile
