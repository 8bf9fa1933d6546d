/*
 * Shows the progress of the running pack download as a percentage in the lobby. After Init,
 * ExtraContentsManager drives it: the download flag shows or hides the holder, and Progressed
 * fills in the text.
 */
#include "scenes/extra_contents.h"

#include "core/text/text_buffer.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "scenes/extra_contents_manager.h"

namespace quellin {

REGISTER_COMPONENT(ExtraContents);

void ExtraContents::Describe(Fields& fields) { REQUIRED_FIELDS(go_Holder, layoutElement, btn_Download, txt_Progress); }

void ExtraContents::Init() {
  // Keeps a repeated Init from registering the same listeners twice.
  Clear();
  const Ref<ExtraContentsManager> packs = ExtraContentsManager::Instance();
  packs->AddReactDownloadFlag({this, &ExtraContents::SetActiveDownload});
  packs->Progressed.Add(this, &ExtraContents::SetProgress);
}

void ExtraContents::Clear() {
  // Without a manager there is nothing to unregister from, so Instance() is not called.
  if (!ExtraContentsManager::IsCreateInstance()) return;
  const Ref<ExtraContentsManager> packs = ExtraContentsManager::Instance();
  packs->RemoveReactDownloadFlag({this, &ExtraContents::SetActiveDownload});
  packs->Progressed.RemoveAll(this);
}

void ExtraContents::SetActiveDownload(bool isActive) {
  layoutElement->SetIgnored(!isActive);
  go_Holder->SetActive(isActive);
  SetLastSibling();
}

void ExtraContents::SetProgress(int64_t downloadByte, int64_t leftByte) {
  // With nothing lacking there is no share to show, and the text stays as it was. Otherwise 50 of
  // 200 bytes give "25".
  if (leftByte <= 0) return;
  if (progressStr.empty()) progressStr = GameUtil::NewString(SB_BYTE::BYTE_4);
  StringBuilderExtension::AppendFormat(GameUtil::GetStringBuilder(SB_BYTE::BYTE_4), "{0:0}",
                                       Downloads::ShareOf(downloadByte, leftByte) * 100)
      .SetText(txt_Progress, progressStr);
}

void ExtraContents::OnClickBtnDownload(const Callback<>& action) {
  btn_Download->Clicked.Clear();
  btn_Download->Clicked.Add(action);
}

}  // namespace quellin
