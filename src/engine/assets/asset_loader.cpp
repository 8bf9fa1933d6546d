/*
 * Reads an asset's bytes on demand, and keeps the tables of functions that the constructors of
 * `AssetLoader` and `AssetScheme` fill and their `Find` methods search.
 */
#include "engine/assets/asset_loader.h"

#include "engine/base/json.h"

namespace quellin {
namespace {

// A static inside the function is made on first use, so objects at namespace scope in other source
// files can register in whatever order they are initialised. Each `Function` type has a map of its
// own.
template <class Function>
std::map<std::string, Function, std::less<>>& Registry() {
  static std::map<std::string, Function, std::less<>> registry;
  return registry;
}

template <class Function>
const Function* FindRegistered(std::string_view name) {
  const auto found = Registry<Function>().find(name);
  return found == Registry<Function>().end() ? nullptr : &found->second;
}

}  // namespace

const std::string& AssetSource::Bytes() const {
  if (!m_bytes) m_bytes = m_read();
  return *m_bytes;
}

Value AssetSource::Json() const {
  return Assets().Document(Address(), [&] { return Bytes(); });
}

AssetLoader::AssetLoader(std::string type, Function load) { Registry<Function>()[std::move(type)] = std::move(load); }

const AssetLoader::Function* AssetLoader::Find(std::string_view type) { return FindRegistered<Function>(type); }

AssetScheme::AssetScheme(std::string scheme, Function make) {
  Registry<Function>()[std::move(scheme)] = std::move(make);
}

const AssetScheme::Function* AssetScheme::Find(std::string_view scheme) { return FindRegistered<Function>(scheme); }

}  // namespace quellin
