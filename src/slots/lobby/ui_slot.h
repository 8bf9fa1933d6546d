#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/tasks/cancel.h"
#include "scenes/downloads.h"
#include "slots/lobby/slot_list.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class SlotBetLevelPanel;
class SlotListTab;
class Text;
struct SlotEventListResponse;
struct SlotListInfoResponse;

// The lobby's list of slot machines: all of them, the favourites, and those of a low or a high bet case. It knows
// which machine packages still need downloading, asks before a download, shows it in the machine's cell, and opens
// the machine. It also shows the player's slot points and opens their exchange.
class UI_Slot final : public GameUISequence {
 public:
  using SlotData = quellin::SlotData;
  using SlotDownloadState = quellin::SlotDownloadState;
  // At most this many favourites are kept, the most recent first.
  static constexpr int kFavoriteCount = 20;

  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence> togameseq) override;
  void Close() override;

  void OnClickClose();
  void OnClickDivisionSlot();
  void OnClickExchangeSlotPoint();
  void OnClickSideMenu() { m_chipKindIndex = 1 - m_chipKindIndex; }

  void OnClickTab();
  void OnClickSubTab(int betLevel);
  void OnClickSlot(const SlotData& entry);

  void CheckSlotAddressable(std::vector<SlotData> list, bool isView);
  void CheckSlotFavorite();
  static void SetFavoriteList(const std::string& label);
  void SceneToSlot(const SlotData& entry);
  Task<std::tuple<int64_t, int64_t, int64_t>> GetDownLoadSize(SlotData slotdata, SlotDownloadState needcommon,
                                                              SlotDownloadState needslot);
  Task<> StartDowndLoad(SlotData slotdata, SlotDownloadState needcommon, SlotDownloadState needslot);
  Task<DownloadList> CheckSlotAddressable(std::string label);
  void UpdateExchangeSlotPoint();
  void UpdateSlotPointText();
  void CheckCommonDownload();

  // Fills the package states of the run, and gives what must be updated at once.
  static Task<std::optional<DownloadList>> CheckAddressable_Slot(CancelToken token);
  static std::map<std::string, SlotDownloadState>& PackageStates();
  // The same, for the start-up check: nothing when cancelled.
  static Task<DownloadList> StartUpPatches(CancelToken token);

  // Has the ready step behind home's loading screen make the programs of the list's cells, on a copy of the list
  // filled from the catalogue: the lobby opens over home with no loading screen, and fills its own list only then.
  // Where frames are shown, once the catalogue is loaded.
  static void ReadyToDrawItsCells();

  // The sort of the all-machines list: negative puts `a` first.
  static int Compare(const SlotData& a, const SlotData& b);
  const std::map<int, SlotData>& Machines() const { return _dictSlotList; }

 private:
  void ShowHomePanel();
  void OnDestroy() override;
  Task<> OpenSlot(SlotData entry);
  Task<> BuildList(std::vector<SlotData> list, bool isView);
  void ReceiveEvents(const SlotEventListResponse& reply, bool isView);
  void ReceiveFeatured(const SlotListInfoResponse& reply, bool isView);
  void ListFailed();
  void ShowList(std::vector<SlotData> list, int bigCount);

  std::optional<CancelSource> m_cancellationTokenSource;
  std::map<std::string, SlotDownloadState> m_needfordownloadList;
  std::vector<SlotData> m_checkaddressableList;
  int m_chipKindIndex = 0;
  Ref<SlotListScrollView> _scrollView;
  Ref<SlotListTab> _tab;
  Ref<SceneObject> _favoriteEmptyText;
  Ref<SlotBetLevelPanel> _betLevelPanel;
  std::map<int, SlotData> _dictSlotList;
  Ref<SceneObject> _divisionButton;
  Ref<Text> _slotExchangePoint;
  Ref<Text> _maintenanceText;
};

}  // namespace quellin
