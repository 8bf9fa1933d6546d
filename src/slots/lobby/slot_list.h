#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/json/slot_data_table.h"
#include "engine/base/decimal.h"
#include "engine/widgets/virtual_list.h"

namespace quellin {

class Animator;
class Button;
class Image;
class Slider;
class Text;

// What a machine's package still lacks on this device.
NAMED_ENUM(SlotDownloadState, Complete, NeedAll, NeedPart);

// One machine of the slot lobby's list.
struct SlotData {
  // Where the grid's first rows place the entry's cell.
  struct ItemTemplateData {
    bool isAddTemplate = false;
    bool isBig = false;
    int index = 0;
    Vec2 cellSize{0};
  };

  int _index = 0;  // the slot list row's id; the last sort key
  int _slot = 0;
  eSlotType _state = eSlotType::None;
  int _serverStateIndex = 0;
  std::string _slotLabel;
  int _level = 0;
  std::optional<std::vector<Decimal>> _jackpotValues;
  // Nothing for a game without bet rules.
  std::optional<Decimal> _minBet, _maxBet;
  SlotDownloadState isDownload = SlotDownloadState::Complete;
  int maintenanceCode = 0;
  // Set by the cell that shows the entry. Shared by the copies that the tabs show.
  std::shared_ptr<Callback<void(float)>> UpdateDownloadProgress = std::make_shared<Callback<void(float)>>();
  std::optional<ItemTemplateData> _itemTemplateData;

  bool Has(eSlotType flags) const { return (ToInt(_state) & ToInt(flags)) != 0; }
  void Add(eSlotType flags) { _state = eSlotType{ToInt(_state) | ToInt(flags)}; }
  std::string MinBet() const;
  std::string MaxBet() const;
  // The cell follows it: 0 or less begins the download display, above 100 ends it.
  void SetDownLoadProgress(float value) const {
    if (*UpdateDownloadProgress) (*UpdateDownloadProgress)(value);
  }
  void SetTemplateData(ItemTemplateData data) { _itemTemplateData = data; }
  // All but the layout record, and on the same download progress.
  SlotData Copy() const {
    SlotData copy = *this;
    copy._itemTemplateData.reset();
    return copy;
  }
};

struct SlotListContext {
  Callback<void(const SlotData&)> OnClickEvent;
  int CellCount = 1, AddTemplateCount = 0, AddBigCellCount = 0;
  Ref<SceneObject> DefaultTemplate, AddTemplate;

  void SetTemplate(int cellCount, int addTemplateCount, int addBigCellCount, Ref<SceneObject> goDefault,
                   Ref<SceneObject> goAdd, Callback<void(const SlotData&)> onAction);
};

// A grid whose first rows mix big cells, two columns wide and of their own template, with normal ones: T rows hold
// the first T x C - P entries, of which the first P are big.
template <class TItemData, class TContext>
class SlotGridView : public VirtualList<TItemData, TContext> {
 public:
  int AddTemplateCount = 0;
  int AddBigCellCount = 0;

  Vec2 DefaultCellSize() const { return m_defaultCellSize; }

 protected:
  Vec2 m_defaultCellSize{0};
};

// The layout records of entries in the add rows, by position; nothing for those in normal rows. With one big cell
// and four columns the first row holds the big cell and two normal ones.
std::vector<std::optional<SlotData::ItemTemplateData>> PackSlotRows(int count, int columns, int addRows, int bigCells,
                                                                    Vec2 cellSize);

// The lobby's grid of machines, with at most one big cell: the featured jackpot machine.
class SlotListScrollView final : public SlotGridView<SlotData, SlotListContext> {
 public:
  void Describe(Fields& fields) override;

  // With one big cell or none, and what a click on a cell calls.
  void SetData(int bigCount, Callback<void(const SlotData&)> action);
  void UpdateContents(std::vector<SlotData> items);
  void Clear();

  Ref<SceneObject> DefaultCellTemplate() const { return _defaultCellTemplate; }
  Ref<SceneObject> AddCellTemplate() const { return _addCellTemplate; }

 protected:
  Ref<SceneObject> TemplateFor(int index) const override;
  int SpanOf(int index) const override;

 private:
  void OnCreate() override;
  bool IsBig(int index) const;

  Ref<SceneObject> _defaultCellTemplate, _addCellTemplate;
};

// One machine in the grid: its icon, marks for maintenance, jackpot, hot, new and tickets, the jackpot counting up,
// the download, the favourite mark and the least bet.
class SlotListItem final : public ListCell<SlotData, SlotListContext> {
 public:
  NAMED_ENUM(eBackgroundImages, Normal, Jackpot, Hot, New, Len);
  NAMED_ENUM(eStateIcons, Maintenance, Jackpot, Hot, New, Ticket);

  void Describe(Fields& fields) override;
  void UpdateContent(const SlotData& item) override;

  void OnClickSlot();
  void OnUpdateJackpotText();
  void ActiveDownloadJackpotPanel(bool isActive);
  void SetDownload();
  void DownloadComplete();
  void SetSliderValue(float max);
  const SlotData& ItemData() const { return _itemData; }

  static Decimal EaseLinear(float t, Decimal b, Decimal c, float d);

 private:
  void Initialize() override;
  void OnDisable() override;
  Routine CountingText(Decimal startValue, Decimal endValue, float duration);
  void ShowMaintenance(int code);
  void OnProgress(float progress);
  bool IsFavorite() const;

  SlotData _itemData;
  Ref<Image> _slotImage;
  std::vector<Ref<SceneObject>> _slotBackgroundImages;
  Ref<SceneObject> _typeObj;
  std::vector<Ref<SceneObject>> _slotStateIcons;
  Routine coJackpotText;
  Ref<Text> _jackPotCoinsText;
  Ref<SceneObject> _downloadImage;
  Ref<Slider> _downloadSlider;
  Ref<SceneObject> _favoriteImage;
  Ref<Button> _button;
  Color _comingsoonColor{0.45f, 0.48f, 0.6f, 1};
  Ref<Text> _testTitle;
  Ref<Text> _minmaxText;
  std::string _minmaxTextFormat = "SLOT_LIST_MIN_BET";
  Ref<Animator> ani;
};

}  // namespace quellin
