/*
 * Keeps the shared owner of the permissions object in Service and lends it as a raw pointer.
 */
#include "platform/permissions.h"

#include "engine/scene/engine.h"

namespace quellin {

Permissions* Permissions::Installed() { return Service<std::shared_ptr<Permissions>>().get(); }

void Permissions::Install(std::shared_ptr<Permissions> permissions) {
  Service<std::shared_ptr<Permissions>>() = std::move(permissions);
}

}  // namespace quellin
