/*
 * Downloads the application package from an address built out of configuration into one fixed file
 * in the data folder, then has that file checked and passes it to the system's installer. A
 * failure on the way ends the task with one logged line.
 */
#include "app/update_manager.h"

#include "core/config.h"
#include "core/debug.h"
#include "engine/base/files.h"
#include "engine/transport/http_client.h"
#include "platform/package_update.h"

namespace quellin {
namespace {

void LogFailure(std::string_view reason) { Debug::LogError("Error downloading APK: {}", reason); }

}  // namespace

UpdateManager::UpdateManager()
    : filePath(fmt::format("https://{}/apk/{}.apk", Config::Entry("CDN_HOST"), Config::FILENAME)) {}

std::filesystem::path UpdateManager::apkFilePath() { return DataFolder() / "update.apk"; }

Task<> UpdateManager::Download(Callback<void(float)> progressbar) {
  if (!PackageInstaller::Installed()) co_return LogFailure("this system installs no packages");
  const HttpTransfer transfer({.url = filePath, .saveTo = apkFilePath()});
  // Progress is passed on only while the transfer still runs, so the loop may end without a report
  // of 1.
  while (!transfer.IsDone()) {
    progressbar(transfer.Progress());
    co_await NextFrame(DestroyToken());
  }
  if (!transfer.Reply().Succeeded()) co_return LogFailure(transfer.Reply().error);

  PackageInstaller& installer = *PackageInstaller::Installed();
  if (const auto fault = installer.FindFault(apkFilePath())) {
    // A package with a fault is deleted, so it does not stay behind in the data folder.
    remove(apkFilePath());
    co_return LogFailure(*fault);
  }
  if (!installer.StartInstallation(apkFilePath())) LogFailure("the installer did not take it");
}

}  // namespace quellin
