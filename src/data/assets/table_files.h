#pragma once

#include <string>
#include <string_view>

#include "engine/assets/text_asset.h"
#include "engine/tasks/task.h"

// Where the files of tables and languages are looked for.
namespace quellin {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string CsvAddress(std::string_view name);

// Null unless the persistent object manager holds the file.
AssetRef<TextAsset> BuiltInCsvFile(std::string_view name);

// The built-in copy, or else the asset store's; null when neither has one.
Task<AssetRef<TextAsset>> LoadCsvFile(std::string name);
Task<AssetRef<TextAsset>> LoadJsonFile(std::string name, std::string address);
// What LoadJsonFile gives, read now; null also where the file must first be downloaded.
AssetRef<TextAsset> JsonFileOnDevice(std::string_view name, std::string_view address);

}  // namespace quellin
