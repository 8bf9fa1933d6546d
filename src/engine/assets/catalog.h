#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quellin {

// Where an asset's bytes are, and what it is known by.
struct AssetLocation {
  std::string type;
  std::string name;
  std::string hash;
  int64_t size = 0;
  // Empty for an asset that is shipped with the client.
  std::string pack;
  int64_t offset = 0;
  // Never empty.
  std::vector<std::string> addresses;
  std::vector<std::string> labels;
  // Its own pack, and those of everything it refers to.
  std::vector<std::string> packsNeeded;
  // The file and line it was built from.
  std::string source;

  const std::string& Address() const { return addresses.front(); }
};

// Assets that are downloaded together, as one file.
struct ContentPack {
  std::string name;
  std::string hash;
  int64_t size = 0;

  // Never more than a plain file name.
  std::string FileName() const;
};

// A list of assets and packs, as tools/content/catalog.py writes it.
class Catalog {
 public:
  Catalog() = default;
  // The text may come from a server. Throws DataError, naming `origin` and the line. Its hash is worked out only when
  // `hashed`: only the catalog that an update replaces is ever asked for it, and the shipped one is long.
  Catalog(std::string_view text, std::string_view origin, bool hashed = true);

  // Throws std::logic_error for a catalog made without it.
  const std::string& Hash() const;
  const std::vector<AssetLocation>& Locations() const { return m_locations; }
  const AssetLocation* Find(std::string_view address) const;
  const ContentPack* FindPack(std::string_view name) const;

 private:
  void ReadLine(std::string_view line);

  std::optional<std::string> m_hash;
  std::vector<AssetLocation> m_locations;
  std::unordered_map<std::string, size_t> m_byAddress;
  std::map<std::string, ContentPack, std::less<>> m_packs;
};

// What catalogs call a hash: SHA-256 in lower-case digits.
std::string ContentHash(std::string_view bytes);

}  // namespace quellin
