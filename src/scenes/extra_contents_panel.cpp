/*
 * Lists downloadable packs by type, lets the player queue or cancel them, and edits an on/off
 * option per pack. The panel turns a tab into a type, and the presenter builds one slot per pack
 * beside a standing slot for the whole type. Slots subscribe to the manager and redraw themselves
 * when its queue changes or bytes arrive. Clicks travel the other way: slot, presenter, confirming
 * popup, manager. Toggles change just the presenter's `saveOption`, which `Confirm` writes to the
 * manager. Slots must be cleared before they are reused or destroyed, or the manager keeps their
 * subscriptions.
 */
#include "scenes/extra_contents_panel.h"

#include "core/scene/game_util.h"
#include "core/text/text_buffer.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/scene_events.h"
#include "ui/controls/tab_item.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

ExtraContentsManager& Packs() { return *ExtraContentsManager::Instance(); }

// Drops all listeners of the event, then adds this one. Buttons that outlive a rebuild of the
// list, such as those of the full download slot, would otherwise run an action once per rebuild.
template <class... Args>
void Rebind(Event<Args...>& event, const Callback<void(Args...)>& action) {
  event.Clear();
  event.Add(action);
}

}  // namespace

REGISTER_COMPONENT(ExtraContentsSlotView);
REGISTER_COMPONENT(ExtraContentsPresenter);
REGISTER_COMPONENT(ExtraContentsPanel);

void ExtraContentsSlotView::Describe(Fields& fields) {
  REQUIRED_FIELDS(txt_ContentsName, go_Download, btn_download, txt_Download, go_DownloadStatus, slider_Progress,
                  txt_Progress, btn_downloadCancel, go_Complete, toggle);
}

void ExtraContentsSlotView::Init(CONTENTS_TYPE type, std::string contentsName, bool isFullDownloadSlot,
                                 bool isOnToggleOption) {
  // Must come first: unsubscribing finds the byte counter through the type and sequence number of
  // the previous pack, which the lines below overwrite.
  Clear();
  contentsType = type;
  myContentsName = std::move(contentsName);
  isFullDownloadSlotView = isFullDownloadSlot;
  progress = GameUtil::NewString(SB_BYTE::BYTE_8);
  toggle->SetOnSilently(isOnToggleOption);
  txt_ContentsName->SetText(isFullDownloadSlot ? Lang::GET_UI("FULL_DOWNLOAD")
                                               : Packs().GetLocalizeContentsName(type, myContentsName));
  Draw();

  isObserve = true;
  Packs().AddReactDownloadComplete({this, &ExtraContentsSlotView::OnQueueChanged});
  // Byte counters are looked up per pack, so the full slot has none and follows the queue event
  // alone.
  if (isFullDownloadSlot) return;
  myContentSeq = ExtraContentsData_Table::Instance()->GetContentsElementSeq(type, myContentsName);
  if (auto* arrived = Packs().GetDownloadBytesProperty(type, myContentSeq))
    arrived->AddReact({this, &ExtraContentsSlotView::OnBytesArrived});
}

void ExtraContentsSlotView::Clear() {
  // The exchange makes a second call do nothing, so `Init`, the presenter and the panel's end may
  // all call this. The manager is asked for only if it still exists.
  if (!std::exchange(isObserve, false) || !ExtraContentsManager::IsCreateInstance()) return;
  Packs().RemoveReactDownloadComplete({this, &ExtraContentsSlotView::OnQueueChanged});
  if (isFullDownloadSlotView) return;
  if (auto* arrived = Packs().GetDownloadBytesProperty(contentsType, myContentSeq))
    arrived->RemoveReact({this, &ExtraContentsSlotView::OnBytesArrived});
}

void ExtraContentsSlotView::OnQueueChanged(const std::string& label) {
  // The full slot sums up the whole type, so a change to any label concerns it.
  if (isFullDownloadSlotView || label == myContentsName) Draw();
}

void ExtraContentsSlotView::OnBytesArrived(int64_t bytes) {
  // Zero bytes are ignored, so a pack that is merely queued keeps the look of
  // `ShowDownloadReserved`, with its cancel button, until data arrives. The total is the one that
  // the last `Draw` stored.
  if (bytes > 0 && leftDownloadBytes > 0) SetProgress(bytes, leftDownloadBytes);
}

void ExtraContentsSlotView::Draw() {
  if (isFullDownloadSlotView) return SetFullDownload();
  leftDownloadBytes = Packs().GetCanDownloadBytes(contentsType, myContentsName);
  txt_Download->SetText(Downloads::FormatBytes(leftDownloadBytes));
  go_DownloadStatus->SetActive(false);
  go_Download->SetActive(leftDownloadBytes > 0);
  go_Complete->SetActive(leftDownloadBytes <= 0);
  btn_downloadCancel->SetActive(false);
  // Comes last because it overrides the plain state set above: a queued pack shows progress and
  // cancel in place of the download button.
  if (Packs().IsContainDownload(myContentsName)) ShowDownloadReserved();
}

void ExtraContentsSlotView::ShowDownloadReserved() {
  // 0 of 1 gives an empty bar and, as 0 < 1, turns the status on. It also hides a pack's cancel
  // button, so that button is switched on afterwards.
  SetProgress(0, 1);
  btn_downloadCancel->SetActive(true);
  go_Download->SetActive(false);
}

// Progress here counts packs, not bytes: with 3 packs done and 1 missing the bar gets 3 of 4, or
// 75 %.
void ExtraContentsSlotView::SetFullDownload() {
  leftDownloadBytes = Packs().GetCanDownloadTotalBytes(contentsType);
  const bool queued = Packs().IsContainDownloadAtSpecificContentType(contentsType);
  const int done = Packs().GetDownloadCountFromContentTypeGroup(contentsType, false);
  const int missing = Packs().GetDownloadCountFromContentTypeGroup(contentsType, true);
  txt_Download->SetText(FormatText(Lang::GET_UI("DOWNLOAD_BYTES"), Downloads::FormatBytes(leftDownloadBytes)));
  go_Download->SetActive(leftDownloadBytes > 0);
  go_Complete->SetActive(missing == 0);
  SetProgress(done, done + missing);
  // Overrides what `SetProgress` has just set. It shows the status whenever packs are missing, but
  // here it belongs on screen only while something of this type is queued.
  go_DownloadStatus->SetActive(queued);
  // The running download cannot be cancelled.
  btn_downloadCancel->SetActive(queued && leftDownloadBytes == 0 && missing > 1);
}

// Takes bytes for a pack and pack counts for the full slot. The text is made from the value read
// back from the slider, so 25 of 100 sets 0.25 and prints 25 %. At 100 of 100 the status hides
// itself.
void ExtraContentsSlotView::SetProgress(int64_t downloadByte, int64_t leftByte) {
  slider_Progress->SetValue(Downloads::ShareOf(downloadByte, leftByte));
  StringBuilderExtension::AppendFormat(GameUtil::GetStringBuilder(SB_BYTE::BYTE_8), "{0:0} %",
                                       slider_Progress->Value() * 100)
      .SetText(txt_Progress, progress);
  go_DownloadStatus->SetActive(downloadByte < leftByte);
  // Once a pack reports progress it can no longer be cancelled. The full slot decides about its
  // button after this call.
  if (!isFullDownloadSlotView) btn_downloadCancel->SetActive(false);
}

void ExtraContentsSlotView::OnClickActionDownloadBtn(const Callback<>& action) {
  Rebind(btn_download->Clicked, action);
}

void ExtraContentsSlotView::OnClickActionDownloadCancelBtn(const Callback<>& action) {
  Rebind(btn_downloadCancel->Clicked, action);
}

void ExtraContentsSlotView::OnClickActionSpawnBtn(const Callback<void(bool)>& action) {
  Rebind(toggle->ValueChanged, action);
}

void ExtraContentsPresenter::Describe(Fields& fields) {
  REQUIRED_FIELDS(go_SlotTemplate, tf_SlotHolder, fullDownloadSlotView);
  OPTIONAL_FIELDS(m_hint, m_noData);
}

void ExtraContentsPresenter::Init(CONTENTS_TYPE type, bool isDefaultOption) {
  const DownloadList* group = Packs().GetDownloadContentsGroup(type);
  // Returning here also keeps `contentsType` and `saveOption`, so a later `Confirm` still writes
  // to the type whose packs are listed. A group that exists but has no entries goes on and empties
  // the list.
  if (!group) {
    ShowWhetherEmpty();
    return Debug::Log("Not Exist Contents Info. ContentType = {}", EnumName(type));
  }

  // The slots have to leave the manager's events before the next line destroys them.
  Clear();
  for (const Slot slot : std::exchange(normalSlotVIewList, {})) slot->Object()->DestroyNow();
  // Options are keyed by label alone, so those of another type must go. Listing the same type
  // again keeps the edits not yet confirmed.
  if (std::exchange(contentsType, type) != type) saveOption.clear();

  fullDownloadSlotView->SetActive(true);
  // The name is a filler: a full slot takes its caption from the language table and its labels
  // from the list.
  fullDownloadSlotView->Init(type, "None", true, false);
  Bind(fullDownloadSlotView);
  for (const auto& [label, bytes] : *group) {
    // `try_emplace` leaves an existing entry alone, so an edit wins over the stored option when
    // the same type is listed again.
    saveOption.try_emplace(label, Packs().IsOnContentOption(type, label, isDefaultOption));
    const Slot slot = normalSlotVIewList.emplace_back(Instantiate(go_SlotTemplate, tf_SlotHolder));
    slot->Object()->SetName(label);
    slot->SetActive(true);
    slot->Init(type, label, false, saveOption[label]);
    Bind(slot);
    slot->OnClickActionSpawnBtn({this, [this, slot](bool on) { saveOption[slot->GetContentsName()] = on; }});
  }
  ShowWhetherEmpty();
}

void ExtraContentsPresenter::ShowWhetherEmpty() {
  const bool empty = normalSlotVIewList.empty();
  GameUtil::SafeActive(m_hint, !empty);
  GameUtil::SafeActive(m_noData, empty);
}

void ExtraContentsPresenter::Bind(Slot slot) {
  slot->OnClickActionDownloadBtn({this, [this, slot] { AskToDownload(slot); }});
  slot->OnClickActionDownloadCancelBtn({this, [this, slot] { AskToCancel(slot); }});
}

// The one place where the full slot differs from a pack's slot for downloading and cancelling: it
// yields the labels of all listed slots, the other just its own.
std::vector<std::string> ExtraContentsPresenter::LabelsOf(Slot slot) const {
  if (!slot->IsFullDownloadSlotView()) return {slot->GetContentsName()};
  std::vector<std::string> labels;
  for (const Slot each : normalSlotVIewList) labels.push_back(each->GetContentsName());
  return labels;
}

void ExtraContentsPresenter::AskToDownload(Slot slot) {
  // The labels are copied when the popup opens, so confirming it does not touch the slots, which a
  // rebuild of the list may have destroyed by then.
  const auto start = [this, labels = LabelsOf(slot)] {
    for (const std::string& label : labels) StartDownload(label);
  };
  const std::string name = slot->IsFullDownloadSlotView()
                               ? Lang::GET_UI("CHAT_TYPE_ALL")
                               : Packs().GetLocalizeContentsName(contentsType, slot->GetContentsName());
  if (const auto popup =
          PopupManager::Instance()->ShowPopup<PopupMsgBase>(POPUP_TYPE::AskDownloadContents, {this, start}))
    popup->SetMsgText(FormatText(Lang::GET_UI("POPUP_DOWNLOAD_CONFIRM"), name));
}

void ExtraContentsPresenter::StartDownload(const std::string& label) {
  // Needed for the full slot, which passes the label of every listed pack, those already on the
  // device included.
  if (Packs().IsAlreadyDownloaded(contentsType, label)) return;
  // The offer to go there comes also when this panel has long been closed.
  const auto move = [type = contentsType, label] { SceneEvents::Get().DownloadCompleteMove(type, label); };
  Packs().Download(contentsType, label, {&Packs(), move});
}

void ExtraContentsPresenter::AskToCancel(Slot slot) {
  const auto cancel = [labels = LabelsOf(slot)] {
    for (const std::string& label : labels) Packs().DownloadCancel(label);
  };
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::AskDownloadContentsCancel, {this, cancel});
}

void ExtraContentsPresenter::Confirm() {
  // Writes all options of the listed type, changed or not.
  for (const auto& [label, isOn] : saveOption) Packs().SetContentOption(contentsType, label, isOn);
}

// Ends the subscriptions but keeps the slots and the edited options.
void ExtraContentsPresenter::Clear() {
  fullDownloadSlotView->Clear();
  for (const Slot slot : normalSlotVIewList) slot->Clear();
}

void ExtraContentsPanel::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(extraContentsPresenter, rectTf_backPanel, btn_Confirm);
}

void ExtraContentsPanel::StartGameSequence(const Parameters&) {
  InitTab();
  Show(CONTENTS_TYPE::Scene);
  // Replaces the listener, so starting the sequence again does not make one click confirm twice.
  Rebind<>(btn_Confirm->Clicked, {this, &ExtraContentsPanel::OnClickConfirm});
  SceneEvents::Get().HideRightTop();
  FadeInStartGameSequence();
}

void ExtraContentsPanel::InitTab() {
  // The tabs are built once. Their close listener is added rather than replaced, so it has to stay
  // inside this branch.
  if (!tabs) {
    tabs = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<TabItem>(ResourceType::UITab, rectTf_backPanel);
    tabs->Init(MAIN_UI_TYPE::ExtraContents);
    tabs->onClickAction = {this, &ExtraContentsPanel::OnClickTab};
    tabs->closeBtn()->Clicked.Add(this, &ExtraContentsPanel::Close);
  }
  tabs->OnClickTab(0);
}

void ExtraContentsPanel::Show(CONTENTS_TYPE type) {
  extraContentsPresenter->Init(type, true);
  btn_Confirm->Object()->SetActive(!extraContentsPresenter->IsEmpty());
}

void ExtraContentsPanel::OnClickConfirm() {
  extraContentsPresenter->Confirm();
  Close();
}

void ExtraContentsPanel::OnDestroy() {
  GameUISequence::OnDestroy();
  // The manager's events would otherwise still refer to the slots after the panel is gone.
  extraContentsPresenter->Clear();
}

}  // namespace quellin
