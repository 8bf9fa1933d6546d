#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/catalog.h"

namespace quellin {

class PackTransfer;

// Packs on their way. Copies stand for the same download; when the last one goes, it is abandoned.
class Download {
 public:
  explicit Download(std::vector<std::shared_ptr<PackTransfer>> transfers) : m_transfers(std::move(transfers)) {}

  bool IsDone() const;
  bool Succeeded() const { return IsDone() && Error().empty(); }
  // Why a pack did not arrive; empty while none has failed.
  std::string Error() const;

  int64_t BytesDone() const;
  int64_t BytesTotal() const;
  // From 0 to 1.
  float Progress() const;

 private:
  std::vector<std::shared_ptr<PackTransfer>> m_transfers;
};

// The folder of downloaded packs. A pack appears in it only when it is whole and has the hash that the catalog gives.
class PackCache {
 public:
  // Packs in the `installed` folders need no download.
  PackCache(std::filesystem::path folder, std::vector<std::filesystem::path> installed);

  bool Has(const ContentPack& pack) const { return Locate(pack).has_value(); }
  // Joins a transfer of the same pack that is under way.
  std::shared_ptr<PackTransfer> Fetch(const ContentPack& pack, const std::string& serverUrl);
  // Throws DataError when the pack is missing or damaged. A damaged one is removed, to be downloaded again.
  std::string Read(const ContentPack& pack, const AssetLocation& asset) const;
  void Remove(const ContentPack& pack) const;

 private:
  std::optional<std::filesystem::path> Locate(const ContentPack& pack) const;

  std::filesystem::path m_folder;
  std::vector<std::filesystem::path> m_searched;
  std::map<std::string, std::weak_ptr<PackTransfer>> m_transfers;
};

}  // namespace quellin
