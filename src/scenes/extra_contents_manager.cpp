/*
 * Keeps the figures of what each content pack lacks and works through a queue of pack labels.
 * CheckDownloadContents has to run first, since it fills the byte figures that the queries and the
 * downloads read. Download turns a content name into its pack's label, queues it and starts
 * RunQueue if none is running; RunQueue takes the head of the queue, awaits StartDownload and
 * removes the label through Dequeue. When the queue is empty, DownloadComplete and
 * ShowDownloadError tell the player how it went. Listeners follow along through the reactive list,
 * the flag and Progressed.
 */
#include "scenes/extra_contents_manager.h"

#include "core/player_prefs.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using Table = ExtraContentsData_Table;

Logger PackLog() { return Logger("ExtraContents"); }

// Null also before the table is loaded, as it is while the first scenes load.
const ExtraContentsData_Property* FindRow(CONTENTS_TYPE type, const std::string& contentsName) {
  if (!Table::IsLoaded()) return nullptr;
  // The first row that lists the name wins. The queue looks up labels here too, so a row has to
  // list its own label among its contents, or its pack cannot be downloaded.
  for (const ExtraContentsData_Property& row : Table::Instance()->TableList()) {
    if (row.TYPE == type && std::ranges::count(row.refContentsList, contentsName) > 0) return &row;
  }
  return nullptr;
}

std::string SettingKey(int group, CONTENTS_TYPE type, const std::string& label) {
  return Table::Instance()->GetString(group, type, label);
}

}  // namespace

Task<DownloadList> ExtraContentsManager::CheckDownloadContents(CancelToken token) {
  const Ref<Table> table = co_await Table::GetInstance();
  co_await table->Init();
  // The running queue has to stop before the containers that it works on are emptied.
  m_queue.Cancel();
  contentsLeftDownloadGroup.clear();
  // Destroys the properties that GetDownloadBytesProperty has handed out, so pointers from before
  // this call must not be used again.
  contentsCurDownloadByteGroup.clear();
  downloadScheduleList.Clear();
  m_reported.clear();
  curDownloadContents.clear();
  // A cancelled StartDownload does not get to lower the flag itself.
  isDownloading.SetValue(false);

  // stays valid: a table lives as long as the engine, and its rows are read once
  for (const ExtraContentsData_Property& row : table->TableList()) {
    // Even for a row that is left out, so that the others keep their indexes.
    contentsCurDownloadByteGroup[row.TYPE].emplace_back(0);
    const std::optional<DownloadList> files = co_await Downloads::GetDownloadRequiredFilesAsync(token, row.label, true);
    if (!files) continue;
    const int64_t total = Downloads::SizeOf(*files);
    PackLog().Log("Check DownloadMap. Label = {} || DownloadFile Count = {} || Byte = {}", row.label, files->size(),
                  total);
    // Labels have to be unique within a type, because the missing bytes are stored under them.
    if (!contentsLeftDownloadGroup[row.TYPE].try_emplace(row.label, total).second)
      throw DataError("two content packs have the label " + row.label);
    // A pack that is already whole need not pass through RunQueue, so it gets its record here.
    if (total < 1) SetDownloadRecord(row.TYPE, row.label);
  }
  co_return DownloadList();
}

void ExtraContentsManager::Download(CONTENTS_TYPE type, const std::string& contentsName, Callback<> downloadEndAction) {
  const std::string lable = ConvertMainLable(type, contentsName);
  if (!FindRow(type, lable)) return PackLog().Error("Not Exist Type = {} || Check WorldMapData_Table. or Type", lable);
  // Returns before the end action is touched, so asking again for a queued pack changes nothing.
  if (IsContainDownload(lable)) return;

  // Has to come before the label is added, as it asks whether the queue was empty. A second pack
  // clears the first one's action as well, and the popup then offers no move.
  m_downloadEndAction = IsDownloadingAnyContents() ? nullptr : std::move(downloadEndAction);
  m_reported.emplace_back(type, contentsName);
  downloadScheduleList.Add(lable);
  if (m_queue.IsDone()) Start(m_queue = RunQueue(type));
}

void ExtraContentsManager::DownloadCancel(const std::string& contentsName) {
  if (!IsContainDownload(contentsName)) return;
  // RunQueue removes the running label itself once its download has ended.
  if (contentsName == curDownloadContents) return Debug::Log("Can not Cancel Download. Cause Already Download Start.");
  Dequeue(contentsName, false);
}

Task<> ExtraContentsManager::RunQueue(CONTENTS_TYPE type) {
  bool anyFailed = false;
  while (IsDownloadingAnyContents()) {
    // A copy, since the list can change during the download and `curDownloadContents` is cleared
    // before `lable` is last used.
    const std::string lable = curDownloadContents = downloadScheduleList[0];
    if (!FindRow(type, lable)) {
      Debug::LogError("Not Exist DownloadContentsInfo. Type = {}", lable);
      m_reported.clear();
      co_return downloadScheduleList.RemoveAll();
    }
    const bool arrived = co_await StartDownload(type, lable);
    // The manager may have been destroyed during the wait, and its members must not be touched
    // then.
    if (!IsAlive()) co_return;
    if (arrived) {
      SetDownloadRecord(type, lable);
      // Set before Dequeue, whose removal notifies the queue's listeners: they already find the
      // pack downloaded.
      contentsLeftDownloadGroup[type][lable] = 0;
    }
    anyFailed |= !arrived;
    curDownloadContents.clear();
    // A failed pack leaves the queue too; otherwise the loop would take the same head again
    // without end.
    Dequeue(lable, arrived);
  }
  // Empty when every queued pack failed or was cancelled. DownloadComplete reads the first entry,
  // so it needs at least one.
  if (!m_reported.empty()) DownloadComplete();
  // Started and not awaited, so the queue ends while the message is still up and a new Download
  // can start another. Several failures give one message.
  if (anyFailed) Start(ShowDownloadError());
}

Task<bool> ExtraContentsManager::StartDownload(CONTENTS_TYPE type, std::string lable) {
  const int curDownloadSeq = Table::Instance()->GetContentsElementSeq(type, lable);
  const auto setArrived = [=, this](int64_t bytes) {
    if (auto* arrived = GetDownloadBytesProperty(type, curDownloadSeq)) arrived->SetValue(bytes);
  };
  const auto report = [=, this](int64_t done, int64_t) {
    setArrived(done);
    // The total is the figure from the start-up check, which stays unchanged until the pack has
    // arrived. With 200 bytes lacking and 50 here, listeners get 50 and 200.
    Progressed(done, GetCanDownloadBytes(type, lable));
  };

  // Listed afresh, so a retry after a failure fetches just what is still missing. If the list
  // cannot be made, the pack fails without the flag ever being raised.
  const auto files = co_await Downloads::GetDownloadRequiredFilesAsync(DestroyToken(), lable, true);
  if (!files) co_return false;
  isDownloading.SetValue(true);
  const bool arrived =
      co_await Downloads::DownloadFiles(std::make_shared<DownloadList>(*files), {}, {this, report}, DestroyToken());
  isDownloading.SetValue(false);
  // Starts the count over, in step with `contentsLeftDownloadGroup`, which still holds the full
  // figure.
  if (!arrived) setArrived(0);
  co_return arrived;
}

void ExtraContentsManager::Dequeue(const std::string& label, bool arrived) {
  // The reports hold content names, so each is converted before it is compared with the label.
  // Packs that arrived keep their entry for the completion popup.
  if (!arrived)
    std::erase_if(m_reported, [&](const auto& each) { return ConvertMainLable(each.first, each.second) == label; });
  downloadScheduleList.Remove(label);
}

void ExtraContentsManager::DownloadComplete() {
  // Emptied before the popup is shown, so that contents queued from then on belong to the next
  // report.
  const auto reported = std::exchange(m_reported, {});
  const std::string name = GetLocalizeContentsName(reported.front().first, reported.front().second);
  const Ref<PopupManager> popups = PopupManager::Instance();
  if (const Callback<> move = std::exchange(m_downloadEndAction, nullptr)) {
    if (const auto popup = popups->ShowPopup<PopupMsgBase>(POPUP_TYPE::ContentsDownloadCompleteMove, {this, move}))
      popup->SetMsgText(FormatText(Lang::GET_UI("POPUP_DOWNLOAD_COMPLETE_MOVE"), name, name));
  } else {
    // The text names the first content and counts the others: three reported contents give its
    // name and 2.
    const int count = static_cast<int>(reported.size());
    if (const auto popup = popups->ShowPopup<PopupMsgBase>(POPUP_TYPE::DownloadComplete))
      popup->SetMsgText(FormatText(Lang::GET_UI(Lang::AgreeKey("POPUP_DOWNLOAD_COMPLETE", count)), name, count - 1));
  }
}

Task<> ExtraContentsManager::ShowDownloadError() {
  // All callers share one task while a message is up, so a second failure opens no second popup.
  if (m_error.IsDone()) m_error = ShowErrorPopup();
  return m_error;
}

Task<> ExtraContentsManager::ShowErrorPopup() {
  if (!PopupManager::IsCreateInstance()) co_return;
  const Ref<PopupBase> popup = PopupManager::Instance()->ShowPopupMsg(Lang::GET_UI("ERROR_CONTENTS_DOWNLOAD"));
  // Ends as well when no popup was shown or it no longer exists.
  co_await While([popup] { return popup && !popup->IsClosed(); });
}

bool ExtraContentsManager::IsContainDownloadAtSpecificContentType(CONTENTS_TYPE type) const {
  return std::ranges::any_of(downloadScheduleList.Values(),
                             [type](const std::string& label) { return FindRow(type, label) != nullptr; });
}

// Gives 0 for an unknown type or content too, which IsAlreadyDownloaded then takes for downloaded.
int64_t ExtraContentsManager::GetCanDownloadBytes(CONTENTS_TYPE type, const std::string& contentName) const {
  const auto group = contentsLeftDownloadGroup.find(type);
  if (group == contentsLeftDownloadGroup.end()) return 0;
  const int64_t* bytes = group->second.Find(ConvertMainLable(type, contentName));
  return bytes ? *bytes : 0;
}

int64_t ExtraContentsManager::GetDownloadContentsBytes(CONTENTS_TYPE type, const std::string& contentsName) const {
  return GetDownloadContentsGroup(type) ? GetCanDownloadBytes(type, contentsName) : 0;
}

int64_t ExtraContentsManager::GetCanDownloadTotalBytes(CONTENTS_TYPE type) const {
  if (!contentsLeftDownloadGroup.contains(type)) return 0;
  int64_t total = 0;
  // With 300, 200 and 100 bytes missing and the second pack queued, the total is 400.
  for (const auto& [label, bytes] : contentsLeftDownloadGroup.at(type)) total += IsContainDownload(label) ? 0 : bytes;
  return total;
}

int ExtraContentsManager::GetDownloadCountFromContentTypeGroup(CONTENTS_TYPE type, bool isGetCanDownloadCnt) const {
  if (!contentsLeftDownloadGroup.contains(type)) return 0;
  // Of packs lacking 0, 50 and 0 bytes, true counts 1 and false counts 2.
  return static_cast<int>(std::ranges::count_if(
      contentsLeftDownloadGroup.at(type), [=](const auto& pack) { return (pack.second > 0) == isGetCanDownloadCnt; }));
}

// The pointer leads into the manager's own map, and holds until CheckDownloadContents clears it.
const DownloadList* ExtraContentsManager::GetDownloadContentsGroup(CONTENTS_TYPE type) const {
  if (contentsLeftDownloadGroup.contains(type)) return &contentsLeftDownloadGroup.at(type);
  Debug::Log("Not Exist Group. Type = {}", EnumName(type));
  return nullptr;
}

ReactiveProperty<int64_t>* ExtraContentsManager::GetDownloadBytesProperty(CONTENTS_TYPE type, int index) {
  if (!contentsCurDownloadByteGroup.contains(type)) return nullptr;
  auto& values = contentsCurDownloadByteGroup.at(type);
  // The index counts the rows of this type, including those that the check left out. An index
  // outside them is logged, while a type without rows gives null silently.
  if (index >= 0 && index < std::ssize(values)) return &values[index];
  Debug::LogError("Overflow Error. DownloadBytesList Count = {} || Index = {}", values.size(), index);
  return nullptr;
}

std::string ExtraContentsManager::ConvertMainLable(CONTENTS_TYPE type, const std::string& contentsName) {
  const ExtraContentsData_Property* row = FindRow(type, contentsName);
  return row ? row->label : "";
}

std::string ExtraContentsManager::GetLocalizeContentsName(CONTENTS_TYPE type, const std::string& contentsName) {
  return Lang::GET_UI(Table::Instance()->GetString(Table::LOCAL, type, contentsName));
}

void ExtraContentsManager::SetContentOption(CONTENTS_TYPE type, const std::string& label, bool isOn) {
  PlayerPrefs::SetInt(SettingKey(Table::OPTION, type, label), isOn, false);
}

bool ExtraContentsManager::IsOnContentOption(CONTENTS_TYPE type, const std::string& label, bool isDefault) {
  // The default is stored nowhere: it applies until SetContentOption has written a value.
  return PlayerPrefs::GetInt(SettingKey(Table::OPTION, type, label), isDefault, false) == 1;
}

void ExtraContentsManager::SetDownloadRecord(CONTENTS_TYPE type, const std::string& label) {
  // Stays set when bytes go missing later, which is how an update is told from a first download.
  PlayerPrefs::SetInt(SettingKey(Table::RECORD, type, label), 1, false);
}

bool ExtraContentsManager::HasDownloadRecord(CONTENTS_TYPE type, const std::string& label) {
  return PlayerPrefs::GetInt(SettingKey(Table::RECORD, type, label), 0, false) == 1;
}

}  // namespace quellin
