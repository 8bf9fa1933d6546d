#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/config.h"
#include "engine/base/value.h"

namespace quellin {

// The contents of a deployment file. It needs no engine; the client reads its own through `Config`.
struct Deployment {
  // "$HOST" in any text stands for the entry HOST, which a non-empty `host` replaces. Both throw DataError naming the
  // entry that is missing, unknown or malformed.
  static Deployment Load(const std::filesystem::path& file, std::string_view host = {});
  static Deployment Parse(std::string_view yaml, std::string_view host = {});

  // Empty when not set. A name that no deployment may have is a programming error.
  const std::string& Entry(std::string_view name) const;

  Config::Platform PLATFORM = Config::Platform::ANDROID;
  Config::Build BUILD = Config::Build::RELEASE;
  bool DOZODUR_BUILD = true;
  bool BRINDLE_BUILD = false;
  bool CONTAIN_CLUB = false;
  bool APPLE_PLATFORM_KX = false;

  // Hosts, links and keys.
  std::map<std::string, std::string, std::less<>> entries;
  // The section of that name, which only the practice servers read.
  Value practice;
};

}  // namespace quellin
