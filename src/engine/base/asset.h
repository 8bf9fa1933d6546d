#pragma once

#include <memory>
#include <string>

namespace quellin {

// Base of the data that content files hold and many objects share: sprites, meshes, clips, sounds.
class Asset {
 public:
  virtual ~Asset() = default;

  // Where the asset store has it; empty for an asset made at run time.
  std::string address;
  // The last step of the address, or the name within an atlas.
  std::string name;
};

// As a described field, a template fills it from an address.
template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace quellin
