/*
 * Keeps the shared owner of the package installer in Service and lends it out as a raw pointer.
 */
#include "platform/package_update.h"

#include "engine/scene/engine.h"

namespace quellin {

PackageInstaller* PackageInstaller::Installed() { return Service<std::shared_ptr<PackageInstaller>>().get(); }

void PackageInstaller::Install(std::shared_ptr<PackageInstaller> installer) {
  Service<std::shared_ptr<PackageInstaller>>() = std::move(installer);
}

}  // namespace quellin
