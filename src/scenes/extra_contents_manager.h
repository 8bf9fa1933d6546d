#pragma once

#include <deque>
#include <map>
#include <string>

#include "core/reactive/reactive_list.h"
#include "core/reactive/reactive_property.h"
#include "core/singleton.h"
#include "data/json/lobby_tables.h"
#include "scenes/downloads.h"

namespace quellin {

// The optional content packs: what each still lacks, and a queue that downloads one at a time. A pack is a row of
// `ExtraContentsData_Table` and a label of the asset store; a content is any of the names that its row lists. A pack
// that the start-up check did not find counts as downloaded.
class ExtraContentsManager final : public SingletonMono<ExtraContentsManager> {
 public:
  using LabelListener = ReactiveList<std::string>::Listener;
  using FlagListener = ReactiveProperty<bool>::Listener;

  // Works out the missing bytes of every pack, and empties the queue. The list that it gives is empty.
  Task<DownloadList> CheckDownloadContents(CancelToken token);

  // Queues the content's pack. While it is the only one, the completion popup offers to run `downloadEndAction`.
  // A pack that fails leaves the queue with its bytes still missing, and the player is told.
  void Download(CONTENTS_TYPE type, const std::string& contentsName, Callback<> downloadEndAction = {});
  // Takes a label off the queue, unless its download has begun.
  void DownloadCancel(const std::string& contentsName);

  bool IsContainDownload(const std::string& label) const { return downloadScheduleList.Contains(label); }
  bool IsContainDownloadAtSpecificContentType(CONTENTS_TYPE type) const;
  bool IsDownloadingAnyContents() const { return downloadScheduleList.Count() > 0; }

  bool IsAlreadyDownloaded(CONTENTS_TYPE type, const std::string& contentName) const {
    return GetCanDownloadBytes(type, contentName) < 1;
  }
  int64_t GetCanDownloadBytes(CONTENTS_TYPE type, const std::string& contentName) const;
  // The same, but a type without packs is logged.
  int64_t GetDownloadContentsBytes(CONTENTS_TYPE type, const std::string& contentsName) const;
  bool CanDownloadContents(CONTENTS_TYPE type, const std::string& contentsName) const {
    return GetDownloadContentsBytes(type, contentsName) > 0;
  }
  // Of the packs that are not queued.
  int64_t GetCanDownloadTotalBytes(CONTENTS_TYPE type) const;
  // How many packs lack something, or else how many are whole.
  int GetDownloadCountFromContentTypeGroup(CONTENTS_TYPE type, bool isGetCanDownloadCnt) const;
  // The missing bytes by label. Null, and logged, for a type without packs.
  const DownloadList* GetDownloadContentsGroup(CONTENTS_TYPE type) const;
  // The bytes that have arrived of the pack at this `GetContentsElementSeq`, or null.
  ReactiveProperty<int64_t>* GetDownloadBytesProperty(CONTENTS_TYPE type, int index);

  // The label of the pack that carries the content; empty when none does.
  static std::string ConvertMainLable(CONTENTS_TYPE type, const std::string& contentsName);
  static std::string GetLocalizeContentsName(CONTENTS_TYPE type, const std::string& contentsName);

  // Whether the player wants to arrive in this world.
  static void SetContentOption(CONTENTS_TYPE type, const std::string& label, bool isOn);
  static bool IsOnContentOption(CONTENTS_TYPE type, const std::string& label, bool isDefault);
  // Whether the pack has ever been whole: if so, missing bytes are an update.
  static void SetDownloadRecord(CONTENTS_TYPE type, const std::string& label);
  static bool HasDownloadRecord(CONTENTS_TYPE type, const std::string& label);

  // Told of every label that joins or leaves the queue.
  void AddReactDownloadComplete(const LabelListener& action) { downloadScheduleList.CountChangeReact(action); }
  void RemoveReactDownloadComplete(const LabelListener& action) { downloadScheduleList.DeleteCountChangeReact(action); }
  // Told at once, and then at each change, whether files are being fetched.
  void AddReactDownloadFlag(const FlagListener& action) { isDownloading.AddReact(action); }
  void RemoveReactDownloadFlag(const FlagListener& action) { isDownloading.RemoveReact(action); }
  // Of the running download: the bytes that have arrived, and those that it lacked.
  Event<int64_t, int64_t> Progressed;

  // Tells the player that a download failed, and ends when that is dismissed. Joins a message that is still up.
  Task<> ShowDownloadError();

 private:
  void OnDestroy() override { downloadScheduleList.Clear(); }

  Task<> RunQueue(CONTENTS_TYPE type);
  Task<bool> StartDownload(CONTENTS_TYPE type, std::string lable);
  void Dequeue(const std::string& label, bool arrived);
  void DownloadComplete();
  static Task<> ShowErrorPopup();

  std::map<CONTENTS_TYPE, DownloadList> contentsLeftDownloadGroup;
  // One for each row of the type.
  std::map<CONTENTS_TYPE, std::deque<ReactiveProperty<int64_t>>> contentsCurDownloadByteGroup;
  ReactiveList<std::string> downloadScheduleList;
  ReactiveProperty<bool> isDownloading;
  std::string curDownloadContents;
  Task<> m_queue;
  Task<> m_error;

  // What the next completion popup reports: the contents queued since the last, less those that did not arrive.
  std::vector<std::pair<CONTENTS_TYPE, std::string>> m_reported;
  Callback<> m_downloadEndAction;
};

}  // namespace quellin
