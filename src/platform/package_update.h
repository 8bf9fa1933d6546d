#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quellin {

// The system's installer of application packages.
class PackageInstaller {
 public:
  // Null where the application cannot update itself, as on a desktop.
  static PackageInstaller* Installed();
  static void Install(std::shared_ptr<PackageInstaller> installer);

  virtual ~PackageInstaller() = default;

  // Why the file is not a package of this application with its signing certificate; nothing when it is one.
  virtual std::optional<std::string> FindFault(const std::filesystem::path& package) = 0;
  // Hands a checked package to the system. False when that did not take it.
  [[nodiscard]] virtual bool StartInstallation(const std::filesystem::path& package) = 0;
};

}  // namespace quellin
