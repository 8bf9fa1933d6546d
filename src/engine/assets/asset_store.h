#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/catalog.h"
#include "engine/assets/download.h"
#include "engine/base/asset.h"
#include "engine/base/function_ref.h"
#include "engine/tasks/task.h"

namespace quellin {

class Value;

// The store's record of an asset in memory.
struct LoadedAsset {
  std::shared_ptr<Asset> asset;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> parts;
  std::vector<std::shared_ptr<Asset>> dependencies;
  bool isKept = false;
};

// $QUELLIN_CONTENT, or else "content" beside the program's folder.
std::filesystem::path DefaultContentFolder();

// Loads what the content build made, by address, and downloads the packs that are not shipped.
//
// An asset is loaded once and shared. Holding its pointer is what counts as using it: to release it, drop the pointer,
// and the next UnloadUnused frees it. A key is an address or a label.
class AssetStore {
 public:
  struct Options {
    // What the content build wrote. By default `DefaultContentFolder()`.
    std::filesystem::path contentFolder;
    // For downloads. By default "content" in the data folder.
    std::filesystem::path cacheFolder;
    bool withTestContent = false;
    // Reads packs straight from the build's output, as if all were downloaded.
    bool packsInstalled = false;
  };

  AssetStore();
  ~AssetStore();

  // Unloads everything and reads the catalogs. A store that is used unopened opens itself with the defaults.
  void Open(Options options);
  // For the whole process.
  static void SetDefaults(Options options);
  // Starts reading the catalogs that a store opened with the defaults reads, on threads of their own, so that they are
  // ready when it is first used. With a file of `documents`, the content catalog's thread then parses those that the
  // last start parsed before its first frame, as RememberDocuments wrote them.
  static void ReadAhead(const std::filesystem::path& documents = {});
  // Writes which documents were parsed since ReadAhead was given that file, when they are not those that it lists, and
  // stops noting them. What was read ahead and not asked for is dropped.
  static void RememberDocuments(const std::filesystem::path& documents);
  // Where the remote catalog and the packs are. Without a server there is never an update, and downloads fail.
  void SetServerUrl(std::string url);

  // Locations stay valid until the store is opened again. A part has the location of its asset.
  const AssetLocation* Find(std::string_view address);
  bool Contains(std::string_view address) { return Find(address) != nullptr; }
  // The asset with that address, or else those with that label.
  std::vector<const AssetLocation*> Locations(std::string_view key);
  std::vector<const AssetLocation*> AllLocations();

  // Throws DataError when the asset is unknown, no T, malformed, or in a pack that is not downloaded.
  template <class T = Asset>
  std::shared_ptr<T> Load(std::string_view address) {
    std::shared_ptr<T> asset = std::dynamic_pointer_cast<T>(LoadAny(address));
    if (!asset) ThrowWrongType(address);
    return asset;
  }

  // Null when the asset is unknown or no T. One that is there and cannot be read still throws.
  template <class T = Asset>
  std::shared_ptr<T> TryLoad(std::string_view address) {
    return std::dynamic_pointer_cast<T>(TryLoadAny(address));
  }

  // From the `builtin` folders, by path without endings. Null when there is no such T.
  template <class T = Asset>
  std::shared_ptr<T> LoadBuiltIn(std::string_view path) {
    return TryLoad<T>("builtin:" + std::string(path));
  }

  // Like Load, but first downloads what is missing. Takes at least a frame, unless the asset is in memory.
  template <class T = Asset>
  Task<std::shared_ptr<T>> LoadAsync(std::string address) {
    co_await Prepare(address);
    co_return Load<T>(address);
  }

  // The bytes as built, whatever the type.
  std::string ReadBytes(const AssetLocation& location);
  // The data of the asset shipped as a document at that address: parsed ahead, when it was parsed from its file as it
  // is now, and otherwise from what `read` gives.
  Value Document(std::string_view address, FunctionRef<std::string()> read);

  // Every asset of a key. One that cannot be loaded is logged and left out; a failed download throws.
  Task<std::vector<std::shared_ptr<Asset>>> LoadAllAsync(std::string key);

  // Frees the assets that nobody holds and no other asset needs.
  void UnloadUnused();
  size_t LoadedCount() const { return m_loaded.size(); }

  // These three are about the packs that the key's assets need and the device lacks (or, to remove, has).
  int64_t DownloadSize(std::string_view key);
  Download StartDownload(std::string_view key);
  void RemoveDownloads(std::string_view key);

  // Both throw DataError when the server fails or its answer is unusable, and the catalog then stays as it was.
  Task<bool> HasNewerCatalog();
  Task<> UpdateCatalog();

 private:
  struct Catalogs;

  Catalogs& Opened();
  std::shared_ptr<Asset> LoadAny(std::string_view address);
  std::shared_ptr<Asset> TryLoadAny(std::string_view address);
  LoadedAsset& LoadLocation(const AssetLocation& location);
  [[noreturn]] void ThrowWrongType(std::string_view address);
  std::vector<const ContentPack*> PacksNeeded(std::string_view key);
  Task<> Prepare(std::string key);
  Task<std::string> FetchFromServer(std::string file);

  std::unique_ptr<Catalogs> m_catalogs;
  std::string m_serverUrl;
  // By address and hash.
  std::map<std::string, LoadedAsset> m_loaded;
};

// The engine's store.
AssetStore& Assets();

}  // namespace quellin
