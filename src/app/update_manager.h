#pragma once

#include <filesystem>
#include <string>

#include "core/singleton.h"

namespace quellin {

// Fetches the newest package of this application and hands it to the system's installer.
class UpdateManager final : public SingletonMono<UpdateManager> {
 public:
  UpdateManager();

  // `progressbar` gets 0..1 each frame of the download. A failure is only logged.
  Task<> Download(Callback<void(float)> progressbar = {});
  static std::filesystem::path apkFilePath();

  std::string filePath;  // the package's address
};

}  // namespace quellin
