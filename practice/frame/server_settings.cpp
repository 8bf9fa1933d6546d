/*
 * Reads the settings from the deployment's section "practice" and adds the deployment itself and
 * the folders.
 */
#include "practice/frame/server_settings.h"

#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "engine/base/serialize.h"

namespace quellin::practice {

ServerSettings ServerSettings::From(Deployment deployment) {
  auto settings = FromValue<ServerSettings>(deployment.practice, {.strict = true});
  // Moved only now, because the line above still reads from it.
  settings.deployment = std::move(deployment);
  settings.folder = DataFolder() / "practice";
  settings.contentFolder = DefaultContentFolder() / "remote";
  return settings;
}

}  // namespace quellin::practice
