/*
 * Lays out the lobby's list of slot machines and draws its cells, some of them two columns wide.
 * SetData fixes how many big cells there are and what a click does; UpdateContents then packs the
 * items into rows and stamps each placed item with its record, from which the list picks template
 * and span. A cell draws its item, runs the climbing jackpot count and follows the item's
 * download. A click goes back out through the callback held in the shared context, or opens a
 * maintenance message.
 */
#include "slots/lobby/slot_list.h"

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "core/text/amounts.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/assets/asset_store.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "net/http/web_executer.h"
#include "slots/rules/slot_utils.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"

namespace quellin {
namespace {

constexpr int kTicketIcons = ToInt(eSlotType::LF) | ToInt(eSlotType::MF) | ToInt(eSlotType::HF);
constexpr int kDimmed = ToInt(eSlotType::Maintenance) | ToInt(eSlotType::Comingsoon);
// The jackpot climbs from 90% to all of it in this time, then again.
constexpr float kJackpotCount = 1000;

// Null when neither atlas has the icon, and the cell then hides its tile. The game's own atlas is
// looked for before it is loaded, so a missing one is not requested.
AssetRef<Sprite> LobbyIcon(const SlotData_Property& row) {
  if (AssetRef<Sprite> sprite = ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
          ResourceType::Atlas_SlotThumbnail, row.imgLobbyIconName))
    return sprite;
  // A game that is no reel machine brings its tile in an atlas of its own.
  if (row.atlasPath.empty() || !Assets().Contains(row.atlasPath)) return nullptr;
  const auto atlas = Assets().Load<SpriteAtlas>(row.atlasPath);
  return atlas ? AssetRef<Sprite>(atlas->Find(row.imgLobbyIconName)) : nullptr;
}

}  // namespace

std::string SlotData::MinBet() const { return _minBet ? CalculateLongChips::ConvertChipsToString(*_minBet, true) : ""; }
std::string SlotData::MaxBet() const { return _maxBet ? CalculateLongChips::ConvertChipsToString(*_maxBet, true) : ""; }

void SlotListContext::SetTemplate(int cellCount, int addTemplateCount, int addBigCellCount, Ref<SceneObject> goDefault,
                                  Ref<SceneObject> goAdd, Callback<void(const SlotData&)> onAction) {
  CellCount = cellCount;
  AddTemplateCount = addTemplateCount;
  AddBigCellCount = addBigCellCount;
  DefaultTemplate = goDefault;
  AddTemplate = goAdd;
  OnClickEvent = std::move(onAction);
}

// Fills the add rows from the front of the list, big cells first in each row. Three big cells in
// two rows of four columns leave room for 2 * 4 - 3 = 5 items, as a big one takes two columns. The
// first row closes with two big cells; the last takes 1 * 4 - 1 = 3 items, one big and two small.
// Items after these five get no record.
std::vector<std::optional<SlotData::ItemTemplateData>> PackSlotRows(int count, int columns, int addRows, int bigCells,
                                                                    Vec2 cellSize) {
  std::vector<std::optional<SlotData::ItemTemplateData>> layout(static_cast<size_t>(std::max(count, 0)));
  const int inAddRows = addRows * columns - bigCells;
  int rowsLeft = addRows, bigLeft = bigCells;
  int slots = rowsLeft < 2 ? inAddRows : 2;
  std::vector<int> buffer;
  const auto closeRow = [&] {
    for (int at = 0; at < std::ssize(buffer); ++at) {
      layout[static_cast<size_t>(buffer[static_cast<size_t>(at)])] =
          SlotData::ItemTemplateData{.isAddTemplate = true, .isBig = at < bigLeft, .index = at, .cellSize = cellSize};
    }
    buffer.clear();
  };
  for (int n = 0; n < count && n < inAddRows; ++n) {
    buffer.push_back(n);
    if (std::ssize(buffer) < slots) continue;
    closeRow();
    --rowsLeft;
    bigLeft -= slots;
    slots = rowsLeft < 2 ? rowsLeft * columns - bigLeft : 2;
  }
  // Writes a row that the list was too short to fill; after a full row the buffer is empty and
  // this does nothing.
  closeRow();
  return layout;
}

REGISTER_COMPONENT(SlotListScrollView);

void SlotListScrollView::Describe(Fields& fields) {
  VirtualListBase::Describe(fields);
  REQUIRED_FIELDS(_defaultCellTemplate, _addCellTemplate);
}

void SlotListScrollView::OnCreate() {
  // The cell size of the grid, which the add rows' records carry.
  m_defaultCellSize = _defaultCellTemplate->Rectangle() ? _defaultCellTemplate->Rectangle()->Size() : Vec2(0);
  SetCellTemplate(_defaultCellTemplate);
}

void SlotListScrollView::SetData(int bigCount, Callback<void(const SlotData&)> action) {
  Clear();
  // Two big cells share a row, so the count is halved and rounded up: three need two rows.
  // UpdateContents packs by this number, so SetData must come first.
  AddTemplateCount = bigCount < 1 ? 0 : (bigCount + 1) / 2;
  AddBigCellCount = std::max(bigCount, 0);
  GetContext().SetTemplate(Columns(), AddTemplateCount, AddBigCellCount, _defaultCellTemplate, _addCellTemplate,
                           std::move(action));
  Object()->SetActive(true);
}

void SlotListScrollView::UpdateContents(std::vector<SlotData> items) {
  const auto layout =
      PackSlotRows(static_cast<int>(items.size()), Columns(), AddTemplateCount, AddBigCellCount, DefaultCellSize());
  for (size_t at = 0; at < items.size(); ++at) {
    if (layout[at]) items[at].SetTemplateData(*layout[at]);
  }
  VirtualList::UpdateContents(std::move(items));
}

void SlotListScrollView::Clear() {
  DiscardCells();
  if (Count() > 0) JumpTo(0, 0.5f);
}

// An index out of range or an item without a record counts as normal, so TemplateFor and SpanOf
// fall back to the default cell and one column. A small cell within an add row does the same.
bool SlotListScrollView::IsBig(int index) const {
  if (index < 0 || index >= std::ssize(Items())) return false;
  const auto& layout = Items()[static_cast<size_t>(index)]._itemTemplateData;
  return layout && layout->isBig;
}

Ref<SceneObject> SlotListScrollView::TemplateFor(int index) const {
  return IsBig(index) ? _addCellTemplate : _defaultCellTemplate;
}

int SlotListScrollView::SpanOf(int index) const { return IsBig(index) ? 2 : 1; }

REGISTER_COMPONENT(SlotListItem);

void SlotListItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(_slotImage, _slotBackgroundImages, _typeObj, _slotStateIcons, _jackPotCoinsText, _downloadImage,
                  _downloadSlider, _favoriteImage, _button, _minmaxText);
  OPTIONAL_FIELDS(_comingsoonColor, _testTitle, _minmaxTextFormat, ani);
}

void SlotListItem::Initialize() {
  if (!ani) ani = Object()->GetComponent<Animator>();
  // Removed first, so that a repeated Initialize does not leave two handlers and act twice on one
  // click.
  _button->Clicked.RemoveAll(this);
  _button->Clicked.Add(this, &SlotListItem::OnClickSlot);
}

void SlotListItem::OnDisable() { coJackpotText.Stop(); }

// A cell may be redrawn for another item, so its parts are set to shown or hidden here, not just
// switched on.
void SlotListItem::UpdateContent(const SlotData& item) {
  _itemData = item;
  GameUtil::SafeActive(_testTitle, false);
  const auto background = [&](eBackgroundImages shown) {
    for (int at = 0; at < std::ssize(_slotBackgroundImages); ++at) {
      if (_slotBackgroundImages[static_cast<size_t>(at)])
        _slotBackgroundImages[static_cast<size_t>(at)]->SetActive(at == ToInt(shown));
    }
  };
  const auto icon = [&](eStateIcons which, bool shown) {
    const auto at = static_cast<size_t>(ToInt(which));
    if (at < _slotStateIcons.size() && _slotStateIcons[at]) _slotStateIcons[at]->SetActive(shown);
  };
  background(eBackgroundImages::Normal);
  // The first four icons must stand in the order of the state bits. Later bits win the background:
  // with bits 2 and 3 both set it ends as New, and a jackpot replaces even that further down.
  for (int bit = 0; bit < 4; ++bit) {
    const bool isSet = (ToInt(item._state) & (1 << bit)) != 0;
    icon(eStateIcons{bit}, isSet);
    if (isSet)
      background(bit == 2 ? eBackgroundImages::Hot : bit == 3 ? eBackgroundImages::New : eBackgroundImages::Normal);
  }
  icon(eStateIcons::Ticket, (ToInt(item._state) & kTicketIcons) != 0);
  OnUpdateJackpotText();

  _downloadImage->SetActive(item.isDownload == SlotDownloadState::NeedAll);
  _minmaxText->Object()->SetActive(item.isDownload != SlotDownloadState::NeedAll && item._minBet.has_value());
  _downloadSlider->Object()->SetActive(false);
  _typeObj->SetActive(true);

  const SlotData_Property* row =
      SlotData_Table::IsLoaded() ? SlotData_Table::Instance()->GetProperty(item._slotLabel) : nullptr;
  const AssetRef<Sprite> sprite = row ? LobbyIcon(*row) : nullptr;
  _slotImage->Object()->SetActive(static_cast<bool>(sprite));
  if (sprite) {
    _slotImage->SetSprite(sprite);
    // The native size comes from the sprite, so the sprite must be set first.
    _slotImage->SetNativeSize();
    _slotImage->SetColor((ToInt(item._state) & kDimmed) != 0 ? _comingsoonColor : kWhite);
  }
  // A machine without a jackpot counter has its tile in the middle of the cell.
  if (item._jackpotValues) {
    background(eBackgroundImages::Jackpot);
  } else {
    _slotImage->Object()->SetLocalPosition(Vec3(0));
  }
  _minmaxText->SetText(FormatText(Lang::GET_UI(_minmaxTextFormat), item.MinBet()));

  _favoriteImage->SetActive(IsFavorite());
  *item.UpdateDownloadProgress = {this, &SlotListItem::OnProgress};
}

bool SlotListItem::IsFavorite() const {
  const std::string stored = PlayerPrefs::GetString(PlayerPrefs::Key::SLOT_FAVORITE_LIST);
  if (stored.empty()) return false;
  // Whole labels are compared after the split, so a label is not found inside a longer one.
  return std::ranges::count(Split(stored, ','), _itemData._slotLabel) > 0;
}

// UpdateContent hangs this on the item, so progress reaches the cell that drew the item last. Zero
// or less starts the bar, values up to and including 100 move it, and it takes one above 100 to
// finish.
void SlotListItem::OnProgress(float progress) {
  if (progress <= 0) return SetDownload();
  if (progress > 100) return DownloadComplete();
  _downloadSlider->SetValue(progress);
}

void SlotListItem::SetDownload() {
  ActiveDownloadJackpotPanel(false);
  _downloadImage->SetActive(false);
  _downloadSlider->Object()->SetActive(true);
  _downloadSlider->SetValueSilently(0);
  _typeObj->SetActive(false);
}

void SlotListItem::DownloadComplete() {
  ActiveDownloadJackpotPanel(true);
  _downloadImage->SetActive(false);
  _downloadSlider->Object()->SetActive(false);
  _minmaxText->Object()->SetActive(_itemData._minBet.has_value());
  _typeObj->SetActive(true);
}

void SlotListItem::SetSliderValue(float max) { _downloadSlider->SetValue(max); }

void SlotListItem::ActiveDownloadJackpotPanel(bool isActive) {
  const auto& layout = _itemData._itemTemplateData;
  // Without a jackpot, a finished download must not switch the icon on; a big cell's icon is left
  // alone throughout.
  if (!_itemData._jackpotValues || (layout && layout->isBig)) return;
  const auto at = static_cast<size_t>(ToInt(eStateIcons::Jackpot));
  if (at < _slotStateIcons.size() && _slotStateIcons[at]) _slotStateIcons[at]->SetActive(isActive);
}

void SlotListItem::OnUpdateJackpotText() {
  if (!IsActiveInHierarchy()) return;
  const bool hasJackpot = _itemData._jackpotValues && !_itemData._jackpotValues->empty();
  const auto at = static_cast<size_t>(ToInt(eStateIcons::Jackpot));
  if (at < _slotStateIcons.size() && _slotStateIcons[at]) _slotStateIcons[at]->SetActive(hasJackpot);
  // Stopped before the test below, so that a cell now showing a machine without a jackpot no
  // longer writes the former one's count.
  coJackpotText.Stop();
  if (!hasJackpot) return;
  const Decimal top = _itemData._jackpotValues->front();
  // Parsed from text so that 0.9 is exact as a decimal: a jackpot of 1000 climbs from 900.
  Restart(coJackpotText, CountingText(top * Decimal::Parse("0.9"), top, kJackpotCount));
}

// Goes from b by c as t runs from 0 to d, which must not be zero: with b 900, c 100, t 250 and d
// 1000 the result is 900 + 25 = 925.
Decimal SlotListItem::EaseLinear(float t, Decimal b, Decimal c, float d) {
  return c * Decimal(static_cast<double>(t)) / Decimal(static_cast<double>(d)) + b;
}

Routine SlotListItem::CountingText(Decimal startValue, Decimal endValue, float duration) {
  const Decimal difference = endValue - startValue;
  // The count steps as the jackpot is written, so that below a thousand a whole jackpot climbs in whole points.
  const int places = endValue == endValue.Truncate(0) ? 0 : 2;
  co_await SteppedAhead(Seconds(duration), [this, startValue, difference, duration, places](float done) {
    const Decimal shown = EaseLinear(done * duration, startValue, difference, duration).Truncate(places);
    _jackPotCoinsText->SetText(SlotUtils::ConvertToStringKMB(shown));
  });
  _jackPotCoinsText->SetText(SlotUtils::ConvertToStringKMB(endValue));
  // Starts the climb again from 90% of the jackpot. This stops the handle that the routine itself
  // runs under, so it must stay the last statement.
  OnUpdateJackpotText();
}

void SlotListItem::OnClickSlot() {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master && master->IsAgentUnavailableContent()) return;
  // A player without a role does not count as a debug user, whatever the configured role is.
  const bool isDebug =
      !WebExecuter::token().GetUserRole().empty() && WebExecuter::token().GetUserRole() == Config::Entry("DEBUG_ROLE");
  if (!_itemData.Has(eSlotType::Maintenance) || isDebug) {
    if (const auto& onClick = GetContext().OnClickEvent) onClick(_itemData);
  } else {
    ShowMaintenance(_itemData.maintenanceCode);
  }
  // Plays whether the machine opens or the maintenance message shows, but not after the early
  // return above.
  if (ani) ani->Play("SlotListItem", 0);
}

void SlotListItem::ShowMaintenance(int code) {
  const auto popup = PopupManager::Instance()->ShowPopup<Popup_Message>(POPUP_TYPE::MaintenanceSlot);
  if (popup) popup->SetTextMsg(Lang::GET_UI(fmt::format("SLOT_LIST_MAINTENANCE_{}", code)));
}

}  // namespace quellin
