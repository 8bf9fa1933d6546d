#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tasks/task.h"

namespace quellin {

// One text in a zip file; an empty password means none. The entry is named after the file, "zip" becoming "txt".
namespace FileUtil {

// Works off the main thread. A failure reaches the caller.
Task<> CompressAndWriteFileAsync(std::filesystem::path path, std::string data, std::string password);
// The entry carries the whole path. A failure is logged.
void CompressAndWriteFile(const std::filesystem::path& path, std::string data, const std::string& password);

// The archive's last file. A failure is logged, and gives an empty text.
Task<std::string> DecompressFromFileAsync(std::filesystem::path path, std::string password);
// The same, but a failure throws DataError.
std::string DecompressFromFile(const std::filesystem::path& path, const std::string& password);

// Replaces files that exist. A missing source is logged; any other failure throws.
void CopyFolder(const std::filesystem::path& sourcePath, const std::filesystem::path& destinationPath);

}  // namespace FileUtil

// Text files in the data folder. A failure is logged.
namespace FileManager {

bool WriteToFile(std::string_view fileName, std::string_view contents);
std::optional<std::string> LoadFromFile(std::string_view fileName);

}  // namespace FileManager
}  // namespace quellin
