#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/deployment.h"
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

struct ServerSettings {
  // Throws DataError when the deployment's section "practice" is malformed.
  static ServerSettings From(Deployment deployment);

  const std::string& Address() const { return deployment.Entry("DEVELOPMENT_HOST"); }

  // The hosts and keys that the client has too. The servers never ask `Config`, which is a client's.
  Deployment deployment;

  // The section "practice".
  std::string country = "GB";
  std::vector<SeedAccount> accounts;
  int tournamentLevelSeconds = 180;  // how long each blind level of the practice tournament lasts
  RECORD_FIELDS(country, accounts, tournamentLevelSeconds)

  // Whom the identity-verification service finds in front of the device.
  struct Person {
    std::string name = "Practice Player";
    std::string birthdate = "19900101";  // yyyyMMdd
    std::string resultcode = "0000";     // the service's answer: "0000" is a success
  } person;

  std::filesystem::path folder;         // for the database
  std::filesystem::path contentFolder;  // the catalog and the packs
  std::optional<int64_t> seed;          // of the servers' chance
  int passwordCost = 15;
};

}  // namespace quellin::practice
