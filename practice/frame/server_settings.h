#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/base/fields.h"

namespace quellin::practice {

// An account that is there from the first start.
struct SeedAccount {
  std::string id, password, nickname, email, role;
  int gender = 0;
  std::map<int, Decimal> coins;  // by `houseSeq`
  RECORD_FIELDS(id, password, nickname, email, role, gender, coins)
};

// What the servers need beyond the hosts and keys that they share with the client through `Config`.
struct ServerSettings {
  // Reads the section "practice" of a deployment file. Throws DataError.
  static ServerSettings Read(const std::filesystem::path& deployment);

  std::string country = "GB";
  std::vector<SeedAccount> accounts;
  RECORD_FIELDS(country, accounts)

  std::filesystem::path folder;         // for the database
  std::filesystem::path contentFolder;  // the catalog and the packs
  std::optional<int64_t> seed;          // of the servers' chance
  int passwordCost = 15;
};

}  // namespace quellin::practice
