#pragma once

#include <string>
#include <vector>

#include "data/json/lobby_tables.h"
#include "engine/base/ordered_map.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Button;
class Slider;
class TabItem;
class Text;
class Toggle;

// One pack's line in the panel, or the line that stands for all of them. It follows the queue by itself.
class ExtraContentsSlotView final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(CONTENTS_TYPE type, std::string contentsName, bool isFullDownloadSlot, bool isOnToggleOption);
  void Clear();

  void ShowDownloadReserved();
  void SetFullDownload();
  void SetProgress(int64_t downloadByte, int64_t leftByte);

  // Each in place of any earlier action.
  void OnClickActionDownloadBtn(const Callback<>& action);
  void OnClickActionDownloadCancelBtn(const Callback<>& action);
  void OnClickActionSpawnBtn(const Callback<void(bool)>& action);

  const std::string& GetContentsName() const { return myContentsName; }
  int GetSlotContentSeq() const { return myContentSeq; }
  bool IsFullDownloadSlotView() const { return isFullDownloadSlotView; }

 private:
  void Draw();
  void OnQueueChanged(const std::string& label);
  void OnBytesArrived(int64_t bytes);

  Ref<Text> txt_ContentsName, txt_Download, txt_Progress;
  Ref<SceneObject> go_Download, go_DownloadStatus;
  // Shown when nothing is missing.
  Ref<SceneObject> go_Complete;
  Ref<Button> btn_download, btn_downloadCancel;
  Ref<Slider> slider_Progress;
  Ref<Toggle> toggle;

  bool isFullDownloadSlotView = false;
  std::string myContentsName;
  int myContentSeq = 0;
  int64_t leftDownloadBytes = 0;
  CONTENTS_TYPE contentsType = CONTENTS_TYPE::None;
  bool isObserve = false;
  std::string progress;
};

// Lists the packs of one type, and holds the edited options until they are confirmed.
class ExtraContentsPresenter final : public Component {
 public:
  void Describe(Fields& fields) override;

  // A type without packs leaves the list as it is.
  void Init(CONTENTS_TYPE type, bool isDefaultOption);
  void Confirm();
  void Clear();
  bool IsEmpty() const { return normalSlotVIewList.empty(); }

 private:
  using Slot = Ref<ExtraContentsSlotView>;

  void Bind(Slot slot);
  // The labels that the slot stands for.
  std::vector<std::string> LabelsOf(Slot slot) const;
  void AskToDownload(Slot slot);
  void AskToCancel(Slot slot);
  void StartDownload(const std::string& label);

  // Shows the list's hint while it has packs, and the note that there are none otherwise.
  void ShowWhetherEmpty();

  Slot go_SlotTemplate;
  Ref<SceneObject> tf_SlotHolder;
  Slot fullDownloadSlotView;
  Ref<SceneObject> m_hint, m_noData;

  std::vector<Slot> normalSlotVIewList;
  OrderedMap<std::string, bool> saveOption;
  CONTENTS_TYPE contentsType = CONTENTS_TYPE::None;
};

// The screen on which the player downloads packs ahead of need, and chooses the worlds to arrive in.
class ExtraContentsPanel final : public GameUISequence {
 public:
  void Describe(Fields& fields) override;

  void StartGameSequence(const Parameters&) override;
  void EndGameSequence(Ref<GameUISequence>) override {}

  void InitTab();
  // A tab's index is a `CONTENTS_TYPE`.
  void OnClickTab(int index) { Show(CONTENTS_TYPE{index}); }
  void OnClickConfirm();

 private:
  void OnDestroy() override;
  // Lists the packs of the type; with none listed there is nothing to save, and the close button alone is left.
  void Show(CONTENTS_TYPE type);

  Ref<ExtraContentsPresenter> extraContentsPresenter;
  Ref<SceneObject> rectTf_backPanel;
  Ref<Button> btn_Confirm;

  Ref<TabItem> tabs;
};

}  // namespace quellin
