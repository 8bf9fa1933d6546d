#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quellin {

class Button;
class LayoutItem;
class Text;

// The lobby's download indicator (template "scenes/download_indicator"). It takes room in its row only while a pack is
// downloading.
class ExtraContents final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Starts and stops following the downloads.
  void Init();
  void Clear();

  void SetActiveDownload(bool isActive);
  void SetProgress(int64_t downloadByte, int64_t leftByte);
  // In place of any earlier action.
  void OnClickBtnDownload(const Callback<>& action);
  void SetLastSibling() { Object()->SetAsLastSibling(); }

 private:
  Ref<SceneObject> go_Holder;
  Ref<LayoutItem> layoutElement;
  Ref<Button> btn_Download;
  Ref<Text> txt_Progress;

  std::string progressStr;
};

}  // namespace quellin
