/*
 * Reads and writes zipped texts, plain texts in the data folder, and whole folders. The async zip
 * functions pass the same work as the blocking ones to InBackground, which runs it on another
 * thread while the calling task waits frame by frame. FileManager turns file system errors into a
 * log line and a failed result.
 */
#include "core/file_util.h"

#include <future>

#include "core/debug.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/crypto/archive.h"
#include "engine/tasks/wait.h"

namespace quellin {
namespace {

// Replaces every "zip" in the name, not just the extension: "log.zip" becomes "log.txt", and
// "zips/log.zip" becomes "txts/log.txt".
void WriteEntry(const std::filesystem::path& path, const std::string& name, std::string data, std::string password) {
  WriteZip(path, {{ReplaceAll(name, "zip", "txt"), std::move(data)}}, {.password = std::move(password), .level = 3});
}

// Virtual time would race ahead of a real thread, so under it the work is done within the frame.
template <class T>
Task<T> InBackground(std::function<T()> work) {
  if (Time::IsVirtual()) co_return work();
  std::future<T> result = std::async(std::launch::async, std::move(work));
  // Asks without blocking, so frames go on while the thread works.
  co_await While([&] { return result.wait_for(0s) != std::future_status::ready; });
  // Rethrows in the waiting task whatever the work threw on its thread.
  co_return result.get();
}

// Follows a byte-order mark; without one the text is UTF-8.
std::string DecodeText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  const bool littleEndian = bytes.starts_with("\xFF\xFE");
  if (!littleEndian && !bytes.starts_with("\xFE\xFF")) return std::string(bytes);
  std::u16string units;
  // Starts behind the two-byte mark and takes whole pairs, so a lone last byte is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<uint8_t>(bytes[i]);
    const auto second = static_cast<uint8_t>(bytes[i + 1]);
    // The bytes 41 00 after FF FE and 00 41 after FE FF both give 0x0041, "A". The casts to
    // uint8_t above keep bytes from 0x80 up from turning negative and spoiling the other half.
    units.push_back(static_cast<char16_t>(littleEndian ? second << 8 | first : first << 8 | second));
  }
  return ToUtf8(units);
}

}  // namespace

namespace FileUtil {

Task<> CompressAndWriteFileAsync(std::filesystem::path path, std::string data, std::string password) {
  // The lambda holds its own path, data and password, because the thread may still run after the
  // caller's variables are gone.
  return InBackground<void>(
      [path, data = std::move(data), password] { WriteEntry(path, path.filename(), data, password); });
}

void CompressAndWriteFile(const std::filesystem::path& path, std::string data, const std::string& password) {
  try {
    WriteEntry(path, path, std::move(data), password);
  } catch (const std::runtime_error& error) {
    Debug::LogException(error);
  }
}

Task<std::string> DecompressFromFileAsync(std::filesystem::path path, std::string password) {
  try {
    // The await must stand inside the try block; returning the inner task directly would let its
    // failure pass this handler by.
    co_return co_await InBackground<std::string>([path, password] { return DecompressFromFile(path, password); });
  } catch (const std::runtime_error& error) {
    Debug::LogException(error);
  }
  co_return std::string();
}

std::string DecompressFromFile(const std::filesystem::path& path, const std::string& password) {
  std::vector<ZipEntry> entries = ReadZip(path, password);
  // An archive without files gives an empty text, as calling back() on an empty vector is
  // undefined.
  return entries.empty() ? std::string() : std::move(entries.back().bytes);
}

void CopyFolder(const std::filesystem::path& sourcePath, const std::filesystem::path& destinationPath) {
  using std::filesystem::copy_options;
  // Returns before the destination is created, so a missing source leaves no empty folder behind.
  if (!is_directory(sourcePath)) return Debug::LogError("Source folder does not exist: {}", sourcePath.string());
  create_directories(destinationPath);
  copy(sourcePath, destinationPath, copy_options::recursive | copy_options::overwrite_existing);
  Debug::Log("Folder copied successfully from '{}' to '{}'", sourcePath.string(), destinationPath.string());
}

}  // namespace FileUtil

namespace FileManager {

bool WriteToFile(std::string_view fileName, std::string_view contents) {
  const std::filesystem::path path = DataFolder() / fileName;
  try {
    WriteFileAtomically(path, contents);
    return true;
  } catch (const std::filesystem::filesystem_error& error) {
    Debug::LogError("Failed to write to {} with exception {}", path.string(), error.what());
    return false;
  }
}

std::optional<std::string> LoadFromFile(std::string_view fileName) {
  const std::filesystem::path path = DataFolder() / fileName;
  try {
    // The text reaches the caller as UTF-8 without its mark, also when the file was UTF-16 with a
    // byte-order mark.
    return DecodeText(ReadFile(path));
  } catch (const std::filesystem::filesystem_error& error) {
    Debug::LogError("Failed to read from {} with exception {}", path.string(), error.what());
    return std::nullopt;
  }
}

}  // namespace FileManager
}  // namespace quellin
