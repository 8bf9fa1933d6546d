#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Damaged input, a wrong password, content beyond `sizeLimit` and a file that cannot be written throw DataError.
// Safe on any thread.
namespace quellin {

inline constexpr size_t kUnpackedSizeLimit = 64 << 20;

std::string Gzip(std::string_view bytes);
std::string Gunzip(std::string_view packed, size_t sizeLimit = kUnpackedSizeLimit);

struct ZipEntry {
  std::string name;
  std::string bytes;

  bool operator==(const ZipEntry&) const = default;
};

struct ZipOptions {
  std::string password;  // the format's traditional scheme; empty for none
  int level = 6;         // of deflate, 1 to 9
};

// Replaces the file in one step. Entries are stamped with the local time.
void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries, const ZipOptions& options = {});

// The archive's files in order, without its folders. The limit is on their sum.
std::vector<ZipEntry> ReadZip(const std::filesystem::path& file, const std::string& password = {},
                              size_t sizeLimit = kUnpackedSizeLimit);

}  // namespace quellin
