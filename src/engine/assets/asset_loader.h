#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/base/errors.h"
#include "engine/base/function_ref.h"
#include "engine/base/value.h"

namespace quellin {

// A failure whose message starts with the file and line to mend. The store puts the asset's source before any other.
class PlacedError : public DataError {
 public:
  using DataError::DataError;
};

// What a loader makes an asset from.
class AssetSource {
 public:
  AssetSource(const AssetLocation& location, std::filesystem::path file, FunctionRef<std::string()> read,
              LoadedAsset& result)
      : m_location(location), m_file(std::move(file)), m_read(read), m_result(result) {}

  const std::string& Address() const { return m_location.Address(); }
  const std::string& Name() const { return m_location.name; }
  const AssetLocation& Location() const { return m_location; }
  // Read when first asked for.
  const std::string& Bytes() const;
  // The file that holds the bytes and nothing else, for an asset that is shipped with the client; empty for one in
  // a pack, whose bytes are checked as they are read. A loader that reads the file itself need not ask for the bytes.
  const std::filesystem::path& File() const { return m_file; }
  // For an asset that the build wrote from data.
  Value Json() const;

  // Loads another asset, and keeps it loaded for as long as this one is.
  template <class T = Asset>
  std::shared_ptr<T> Load(std::string_view address) {
    std::shared_ptr<T> asset = Assets().Load<T>(address);
    Hold(asset);
    return asset;
  }

  // Makes `part` loadable as "ADDRESS#name" or "ADDRESS:name".
  void AddPart(std::string name, std::shared_ptr<Asset> part) { m_result.parts[std::move(name)] = std::move(part); }

  // Keeps an asset that was loaded some other way.
  void Hold(std::shared_ptr<Asset> asset) { m_result.dependencies.push_back(std::move(asset)); }

  // Hands the asset out before it is finished, for when what it goes on to load may refer back to it.
  void Publish(std::shared_ptr<Asset> asset) { m_result.asset = std::move(asset); }

  // Exempts the asset from AssetStore::UnloadUnused.
  void KeepLoaded() { m_result.isKept = true; }

 private:
  const AssetLocation& m_location;
  std::filesystem::path m_file;
  FunctionRef<std::string()> m_read;
  mutable std::optional<std::string> m_bytes;
  LoadedAsset& m_result;
};

// Declared at namespace scope, teaches the store a type of asset that the content build writes. `load` throws
// DataError.
//
//   const AssetLoader kMeshLoader("mesh", [](AssetSource& source) { return Mesh::Decode(source.Bytes()); });
class AssetLoader {
 public:
  using Function = std::function<std::shared_ptr<Asset>(AssetSource&)>;

  AssetLoader(std::string type, Function load);

  static const Function* Find(std::string_view type);
};

// Declared at namespace scope, answers addresses "SCHEME:name" that no catalog lists, such as "icon:settings". `make`
// gives null for a name that it does not know.
class AssetScheme {
 public:
  using Function = std::function<std::shared_ptr<Asset>(std::string_view name)>;

  AssetScheme(std::string scheme, Function make);

  static const Function* Find(std::string_view scheme);
};

}  // namespace quellin
