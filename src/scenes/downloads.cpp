/*
 * Asks the asset store what a label still lacks and fetches it, one address at a time.
 * GetDownloadRequiredFilesAsync builds the list, and DownloadFiles walks it, handing each address
 * to DownloadAsync, which polls the store once a frame. No state is kept here between calls: the
 * caller holds the list, and DownloadFiles shortens it as addresses arrive.
 */
#include "scenes/downloads.h"

#include <set>

#include "core/debug.h"
#include "data/lang.h"
#include "engine/assets/asset_store.h"
#include "engine/base/decimal.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

// Lets the player see the bar reach its end.
constexpr Seconds kSettleTime = 100ms;

}  // namespace

// Tries the largest unit first. 1048576 bytes are not above the MB divisor, so they come out as
// "1024.00 KB".
std::string Downloads::FormatBytes(int64_t bytes) {
  constexpr std::pair<std::string_view, int> kUnits[] = {{"MB", 1 << 20}, {"KB", 1 << 10}, {"Bytes", 1}};
  for (const auto& [unit, divisor] : kUnits) {
    if (divisor < bytes) return FormatText("{0:##.00} {1}", Decimal(bytes) / Decimal(divisor), unit);
  }
  return "0 Bytes";
}

// A total of 0 never reaches the division, and more done than the total still gives 1.
float Downloads::ShareOf(int64_t done, int64_t total) {
  return done < total ? static_cast<float>(done) / static_cast<float>(total) : 1;
}

int64_t Downloads::SizeOf(const DownloadList& list) {
  int64_t total = 0;
  for (const auto& [key, bytes] : list) total += bytes;
  return total;
}

Task<std::optional<DownloadList>> Downloads::GetDownloadRequiredFilesAsync(CancelToken token, std::string lable,
                                                                           bool checkdownloadsize) {
  const std::vector<const AssetLocation*> locations = Assets().Locations(lable);
  if (locations.empty() || token.IsCancelled()) co_return std::nullopt;

  DownloadList list;
  std::set<std::string_view> packs;
  try {
    for (const AssetLocation* location : locations) {
      // A location counts only if it brings a pack that no earlier one named. After one that needs
      // packs A and B, one that needs just B is skipped, while one that needs B and C is listed.
      const size_t known = packs.size();
      packs.insert(location->packsNeeded.begin(), location->packsNeeded.end());
      if (packs.size() == known) continue;
      const int64_t size = checkdownloadsize ? Assets().DownloadSize(location->Address()) : 0;
      if (size > 0 || !checkdownloadsize) list[location->Address()] = size;
    }
  } catch (const DataError& error) {
    // One unknown size discards the whole list, so that a caller never takes a partial list for
    // the full one.
    Debug::LogWarning("The size of {} is unknown: {}", lable, error.what());
    co_return std::nullopt;
  }
  co_return list;
}

Task<int64_t> Downloads::CheckGetDownLoadSizeAsync(std::string key, CancelToken token) {
  co_return token.IsCancelled() ? 0 : Assets().DownloadSize(key);
}

Task<bool> Downloads::CheckDownloadRequiredFilesAsync(CancelToken token, std::string lable) {
  // False also when the list could not be made, so false does not prove that the content is there.
  const std::optional<DownloadList> list = co_await GetDownloadRequiredFilesAsync(token, lable, true);
  co_return list && !list->empty();
}

Task<std::optional<bool>> Downloads::DownloadAsync(std::string id, Callback<void(float)> progress, CancelToken token) {
  try {
    // Thrown within the try so that an unknown id ends like a failed download: logged, and false.
    if (Assets().Locations(id).empty()) throw DataError("the catalog does not have it");
    const Download download = Assets().StartDownload(id);
    while (!download.IsDone()) {
      if (token.IsCancelled()) co_return std::nullopt;
      progress(download.Progress());
      co_await NextFrame();
    }
    if (!download.Succeeded()) throw DataError(download.Error());
  } catch (const DataError& error) {
    Debug::LogError("{} was not downloaded: {}", id, error.what());
    co_return false;
  }
  // The loop may end before it has reported 1, so that is done here. The token is no longer
  // checked: a finished download gives true even if cancelled meanwhile.
  co_await RealDelay(kSettleTime);
  progress(1);
  co_await RealDelay(kSettleTime);
  co_return true;
}

Task<bool> Downloads::DownloadFiles(std::shared_ptr<DownloadList> downloadlist,
                                    Callback<void(const std::string&)> setString, ByteProgress progressbar,
                                    CancelToken token) {
  // A copy, because the loop erases from the caller's list while it walks this one.
  const DownloadList files = *downloadlist;
  const int64_t total = SizeOf(files);

  int64_t done = 0;
  int number = 0;
  for (const auto& [key, size] : files) {
    if (token.IsCancelled()) co_return false;
    if (setString) setString(FormatText(Lang::GET_UI("GUIDE_DOWNLOAD_2"), ++number, static_cast<int>(files.size())));
    // Captures `done` as it stood before this address. With sizes of 300 and 100, half of the
    // second reports 300 + 50 of 400.
    const auto report = [=, bytes = static_cast<double>(size)](float fraction) {
      if (!token.IsCancelled()) progressbar(done + static_cast<int64_t>(bytes * fraction), total);
    };
    // Cancelled and failed both stop here, before the address is taken off the list.
    if (co_await DownloadAsync(key, {Forever(), report}, token) != true) co_return false;
    done += size;
    progressbar(done, total);
    downloadlist->erase(key);
  }
  progressbar(total, total);
  co_return true;
}

void Downloads::RemoveAddressable(std::string_view key) { Assets().RemoveDownloads(key); }

}  // namespace quellin
