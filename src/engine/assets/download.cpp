/*
 * Downloads packs over HTTP, checks them against the catalog's hash, and reads assets out of the
 * stored files. PackCache::Fetch starts a PackTransfer or joins a running one, and a Download
 * groups several for the caller to poll. The cache holds transfers only weakly, so the Downloads
 * keep them alive. When the reply comes, Finish stores the pack or notes an error, and from then
 * on Locate and Read work from the file alone.
 */
#include "engine/assets/download.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/transport/http_client.h"

namespace quellin {

namespace fs = std::filesystem;

class PackTransfer {
 public:
  PackTransfer(ContentPack pack, const std::string& serverUrl, fs::path folder)
      : m_pack(std::move(pack)),
        m_folder(std::move(folder)),
        m_http(Request(m_pack, serverUrl), [this](const HttpReply& reply) { Finish(reply); }) {}

  bool IsDone() const { return m_done; }
  const std::string& Error() const { return m_error; }
  int64_t Size() const { return m_pack.size; }
  // Capped, so that progress cannot pass 1 whatever the client counts.
  int64_t BytesDone() const { return std::min(m_http.BytesReceived(), m_pack.size); }

 private:
  static HttpRequest Request(const ContentPack& pack, const std::string& serverUrl) {
    constexpr double kSecondsToConnect = 30;
    constexpr double kSlowestBytesPerSecond = 16 * 1024;
    // The time allowed grows with the pack: 16 MiB at 16 KiB a second is 1024 seconds, and with
    // the 30 for connecting 1054.
    return {.url = serverUrl + "/" + pack.FileName(),
            .timeout = std::chrono::duration<double>(kSecondsToConnect + pack.size / kSlowestBytesPerSecond),
            .sizeLimit = static_cast<size_t>(pack.size)};
  }

  void Finish(const HttpReply& reply) {
    // Set before anything can fail, since a failed transfer is done as well; only m_error tells
    // the two apart.
    m_done = true;
    try {
      if (!reply.Succeeded()) throw DataError(reply.error);
      // Checked before writing, so that a wrong reply never reaches the folder.
      if (ContentHash(reply.body) != m_pack.hash) throw DataError("it is not the file that the catalog describes");
      WriteFileAtomically(m_folder / m_pack.FileName(), reply.body);
      RemoveOtherVersions();
    } catch (const std::runtime_error& error) {
      m_error = fmt::format("The pack {} could not be downloaded: {}", m_pack.name, error.what());
    }
  }

  void RemoveOtherVersions() const {
    const std::string current = m_pack.FileName();
    for (const fs::directory_entry& file : fs::directory_iterator(m_folder)) {
      const std::string name = file.path().filename();
      // Versions of a pack differ only in their 16 hash digits, so their names are equally long.
      // For the pack ui, the length spares ui-extra, whose files start with "ui-" too.
      if (name != current && name.size() == current.size() && name.starts_with(m_pack.name + "-")) fs::remove(file);
    }
  }

  ContentPack m_pack;
  fs::path m_folder;
  bool m_done = false;
  std::string m_error;
  // Declared last, because its request is built from m_pack and its callback uses the members
  // above.
  HttpTransfer m_http;
};

bool Download::IsDone() const { return std::ranges::all_of(m_transfers, &PackTransfer::IsDone); }

std::string Download::Error() const {
  for (const auto& transfer : m_transfers) {
    if (!transfer->Error().empty()) return transfer->Error();
  }
  return {};
}

int64_t Download::BytesDone() const {
  int64_t bytes = 0;
  for (const auto& transfer : m_transfers) bytes += transfer->BytesDone();
  return bytes;
}

int64_t Download::BytesTotal() const {
  int64_t bytes = 0;
  for (const auto& transfer : m_transfers) bytes += transfer->Size();
  return bytes;
}

float Download::Progress() const {
  const int64_t total = BytesTotal();
  // With nothing to fetch, all_of over no transfers is true, so this gives 1 and avoids dividing
  // by zero.
  return total > 0 ? static_cast<float>(BytesDone()) / static_cast<float>(total) : IsDone();
}

PackCache::PackCache(fs::path folder, std::vector<fs::path> installed)
    : m_folder(std::move(folder)), m_searched(std::move(installed)) {
  m_searched.push_back(m_folder);
  // A client stopped right after a pack or the server's catalog arrived leaves its draft here, which nothing would
  // ever read.
  RemoveLeftDrafts(m_folder, {".pack", ".tsv"});
}

std::optional<fs::path> PackCache::Locate(const ContentPack& pack) const {
  for (const fs::path& folder : m_searched) {
    std::error_code missing;
    fs::path file = folder / pack.FileName();
    // On failure file_size gives the largest uintmax_t, which no pack's size equals, so a missing
    // file is passed over. Contents are not hashed here; Read does that for the asset it reads.
    if (fs::file_size(file, missing) == static_cast<uintmax_t>(pack.size)) return file;
  }
  return std::nullopt;
}

std::shared_ptr<PackTransfer> PackCache::Fetch(const ContentPack& pack, const std::string& serverUrl) {
  std::weak_ptr<PackTransfer>& known = m_transfers[pack.FileName()];
  std::shared_ptr<PackTransfer> transfer = known.lock();
  // A finished transfer is not joined but replaced, which is what lets a failed download be tried
  // again.
  if (!transfer || transfer->IsDone()) known = transfer = std::make_shared<PackTransfer>(pack, serverUrl, m_folder);
  return transfer;
}

std::string PackCache::Read(const ContentPack& pack, const AssetLocation& asset) const {
  const std::optional<fs::path> file = Locate(pack);
  if (!file) throw DataError(fmt::format("the pack {} is not downloaded", pack.name));

  std::string bytes(asset.size, '\0');
  std::ifstream stream(*file, std::ios::binary);
  stream.seekg(asset.offset).read(bytes.data(), asset.size);
  // A file that ends too early fails the stream. Only this asset's bytes are hashed, not the whole
  // pack.
  if (!stream || ContentHash(bytes) != asset.hash) {
    Remove(pack);
    throw DataError(fmt::format("the pack {} is damaged", pack.name));
  }
  return bytes;
}

// Touches the download folder only, never the installed ones. A file that is not there is no
// error.
void PackCache::Remove(const ContentPack& pack) const { fs::remove(m_folder / pack.FileName()); }

}  // namespace quellin
