#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/tasks/task.h"
#include "engine/tasks/wait.h"

namespace quellin {

// Addresses and their sizes in bytes, in the order in which they are downloaded.
using DownloadList = OrderedMap<std::string, int64_t>;

// Finds out what content the device lacks, and fetches it. A key is an address or a label.
class Downloads {
 public:
  // Bytes done, bytes in all.
  using ByteProgress = Callback<void(int64_t, int64_t)>;

  // "1.50 KB". A unit is used only above its own size, and there is none beyond MB.
  static std::string FormatBytes(int64_t bytes);
  // From 0 to 1; of nothing, all is done.
  static float ShareOf(int64_t done, int64_t total);
  // The bytes of every address on the list.
  static int64_t SizeOf(const DownloadList& list);

  // One address for each pack that the label needs: the missing ones with their sizes, or without `checkdownloadsize`
  // all of them with 0. Nothing when the label is unknown or the token cancelled.
  static Task<std::optional<DownloadList>> GetDownloadRequiredFilesAsync(CancelToken token, std::string lable,
                                                                         bool checkdownloadsize);
  static Task<int64_t> CheckGetDownLoadSizeAsync(std::string key, CancelToken token);
  // Whether the label has anything to download.
  static Task<bool> CheckDownloadRequiredFilesAsync(CancelToken token, std::string lable);

  // Whether it arrived whole; nothing when cancelled. `progress` gets fractions.
  static Task<std::optional<bool>> DownloadAsync(std::string id, Callback<void(float)> progress, CancelToken token);
  // Downloads one after the other, and gives true when all have arrived. Each is taken off the list, so what is left
  // after a failure is what is still missing. `setString` gets a line such as "File 2 of 5".
  static Task<bool> DownloadFiles(std::shared_ptr<DownloadList> downloadlist,
                                  Callback<void(const std::string&)> setString, ByteProgress progressbar,
                                  CancelToken token);
  static void RemoveAddressable(std::string_view key);

  // The operation's result, or `T()` once the token is cancelled, which also ends the operation.
  template <class T>
  static Task<T> AutoRelease(Task<T> operation, CancelToken token) {
    co_await Until([&] { return operation.IsDone() || token.IsCancelled(); });
    if (!token.IsCancelled()) co_return co_await operation;
    operation.Cancel();
    co_return T();
  }
};

}  // namespace quellin
