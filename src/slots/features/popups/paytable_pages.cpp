/*
 * Runs the rolling prize strip and the small windows that picture a machine's win lines and symbol
 * patterns. The strip waits for a connected machine with a bet, then lays out a pooled item for
 * each pay table symbol its filter keeps. The items move themselves each frame and call back once
 * past the mask, and the strip then queues the copy again behind its last item, so the order of
 * `_items` is the order on screen. The line and pattern managers read a text file, have `Build`
 * make a window per entry from a template, and pass each window its rows, which end up as cells
 * switched on or off.
 */
#include "slots/features/popups/paytable_pages.h"

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/scene/object_pool.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

REGISTER_COMPONENT(UIRollingPaytableItem);

void UIRollingPaytableItem::Describe(Fields& fields) { OPTIONAL_FIELDS(_speed); }

void UIRollingPaytableItem::Init() {
  Bind<SceneObject, Objects>();
  Bind<Text, Texts>();
}

// The name and the query are stored before `UpdateText`, which asks the one for the other. Without
// a sprite the icon keeps the picture it has.
void UIRollingPaytableItem::SetData(eRollingType type, Ref<RectTransform> mask, std::string symbolName,
                                    AssetRef<Sprite> sprite, PrizeQuery onPaytable,
                                    Callback<void(Ref<UIRollingPaytableItem>)> onOutMask) {
  _type = type;
  _mask = mask;
  _symbolName = std::move(symbolName);
  _onPaytable = std::move(onPaytable);
  _onOutMask = std::move(onOutMask);
  if (const Ref<SceneObject> icon = GetObject(Objects::ImageIcon); icon && sprite) {
    if (const Ref<Image> image = icon->GetComponent<Image>()) image->SetSprite(sprite);
  }
  UpdateText();
}

std::string UIRollingPaytableItem::PrizeLine(std::pair<int, Decimal> prize) {
  return fmt::format("x{} - {}", prize.first, Format("N0", prize.second));
}

// Called once from `SetData` and again by the strip at each bet change. A symbol without prizes
// leaves the texts as they were; with a single prize the lower line is hidden.
void UIRollingPaytableItem::UpdateText() {
  if (!_onPaytable) return;
  const auto prizes = _onPaytable(_symbolName);
  if (prizes.empty()) return;
  if (const Ref<Text> top = GetText(Texts::TextTopValue)) top->SetText(PrizeLine(prizes[0]));
  const Ref<SceneObject> bottom = GetObject(Objects::ImageBottomText);
  GameUtil::SafeActive(bottom, prizes.size() > 1);
  if (const Ref<Text> text = GetText(Texts::TextBottomValue); text && prizes.size() > 1) {
    text->SetText(PrizeLine(prizes[1]));
  }
}

// Tests only the side the item leaves by, so items still queued beyond the entering side count as
// inside. With a mask 600 wide and an item 100 wide, a left-moving item is out below x = -300 - 50
// = -350, when its whole width has passed the edge. Without a mask nothing is ever out.
bool UIRollingPaytableItem::IsContainMask() const {
  if (!_mask || !rectTransform) return true;
  const float x = rectTransform->AnchoredPosition().x, half = rectTransform->Size().x / 2;
  const float edge = _mask->Size().x / 2;
  return _type == eRollingType::Left ? x >= -edge - half : x <= edge + half;
}

void UIRollingPaytableItem::OnUpdate() {
  if (!rectTransform || !_mask) return;
  const float step = _speed * Time::Delta() * (_type == eRollingType::Left ? -1.f : 1.f);
  rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() + Vec2(step, 0));
  // Kept as the last step: the callback gives this item back to the pool and may move it to the
  // end of the strip at once.
  if (!IsContainMask() && _onOutMask) _onOutMask(this);
}

REGISTER_COMPONENT(UIRollingPaytable);

void UIRollingPaytable::Describe(Fields& fields) {
  REQUIRED_FIELDS(_pool);
  OPTIONAL_FIELDS(_rollingType, _paySymbol, _interval, _originalItem);
}

void UIRollingPaytable::Init() {
  _slotMain = Scenes::FindComponent<SlotMain>(Inactive::Include);
  Bind<SceneObject, Objects>();
}

// `ALL` is a filter too: it drops names containing "B_". The tests look anywhere in the name, not
// just at its start.
bool UIRollingPaytable::IsShown(ePaySymbol filter, std::string_view symbolName) {
  switch (filter) {
    case ePaySymbol::ALL:
      return !Contains(symbolName, "B_");
    case ePaySymbol::N:
      return Contains(symbolName, "N_");
    case ePaySymbol::H:
      return Contains(symbolName, "H_");
  }
  return false;
}

void UIRollingPaytable::OnStart() { Start(StartRolling()); }

void UIRollingPaytable::OnDestroy() {
  // Undoes the subscription made in `StartRolling`, so that a bet change does not reach a
  // destroyed strip.
  if (_slotMain) _slotMain->OnUpdateBetMoney.Remove(this, &UIRollingPaytable::OnUpdateBetMoney);
}

Task<> UIRollingPaytable::StartRolling() {
  if (!_slotMain) co_return;
  // The pay table is read from the machine's configuration and the prizes are priced at the bet,
  // so neither is touched before both are there. The token ties the wait to the strip's life.
  co_await Until([this] { return _slotMain->IsConnect() && _slotMain->BetMoney > 0; }, DestroyToken());
  if (const SlotData_Property* row = _slotMain->slotDataProperty(); row && Assets().Contains(row->atlasPath)) {
    _atlas = Assets().Load<SpriteAtlas>(row->atlasPath);
  }
  // Subscribing before the items exist loses nothing: a bet change during the load below finds an
  // empty list, and each item reads the bet in force when it is made.
  _slotMain->OnUpdateBetMoney.Add(this, &UIRollingPaytable::OnUpdateBetMoney);
  // The machine's own item template wins; the shared one is loaded only when there is none.
  Ref<SceneObject> original =
      _slotMain->Resource() ? _slotMain->Resource()->FindTemplateObject("UIRollingPaytableItem") : nullptr;
  if (!original)
    original = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::RollingPaytableItem);
  // The strip may have been destroyed during the load, so its members are not used before this
  // check.
  if (!IsAlive()) co_return;
  _originalItem = original;
  _pool->Create(original, 0, GetObject(Objects::Root));
  for (const PayList& row : _slotMain->virtualServer()->Configuration().Data().payTable) {
    if (IsShown(_paySymbol, row.sym)) CreateItem(row.sym);
  }
}

// Places an item behind the last one. Moving left in a strip 600 wide, with items 100 wide and an
// interval of 30, the first sits at -300 + 50 = -250 and the second at -250 + 30 + 50 + 50 = -120;
// moving right gives 250 and 120.
void UIRollingPaytable::CreateItem(std::string symbolName) {
  const Ref<SceneObject> object = _pool->NewItem();
  if (!object) return;
  const Ref<UIRollingPaytableItem> item = object->GetComponent<UIRollingPaytableItem>();
  const Ref<RectTransform> strip = GetObject(Objects::Root)->Rectangle();
  // An empty name comes from `UpdateItem`: the copy is reused with the symbol, picture and
  // callbacks it already has.
  if (!symbolName.empty()) {
    const AssetRef<Sprite> sprite = _atlas ? AssetRef<Sprite>(_atlas->Find(symbolName)) : nullptr;
    const Ref<SlotMain> main = _slotMain;
    item->SetData(_rollingType, strip, symbolName, sprite,
                  {this,
                   [main](std::string_view name) {
                     // Reads `BetMoney` at each call rather than capturing its value, which is
                     // what lets `UpdateText` re-price an item without a new `SetData`.
                     return main->virtualServer()->Configuration().GetSymbolPrize(name, main->BetMoney);
                   }},
                  {this, &UIRollingPaytable::UpdateItem});
  }
  const float width = item->Object()->Rectangle()->Size().x;
  float x = 0;
  if (!_items.empty()) {
    const Ref<RectTransform> last = _items.back()->Object()->Rectangle();
    const float gap = static_cast<float>(_interval) + last->Size().x / 2 + width / 2;
    x = last->AnchoredPosition().x + (_rollingType == eRollingType::Left ? gap : -gap);
  } else {
    const float edge = strip->Size().x / 2;
    x = _rollingType == eRollingType::Left ? -edge + width / 2 : edge - width / 2;
  }
  item->Object()->Rectangle()->SetAnchoredPosition({x, 0});
  _items.push_back(item);
}

// The pool hands back the copy just returned, which keeps its symbol and follows the last item.
void UIRollingPaytable::UpdateItem(Ref<UIRollingPaytableItem> item) {
  // Erased before `CreateItem`, which would otherwise measure a lone item against itself and list
  // it twice. It goes back to the pool first too, so that there is a copy to hand out.
  std::erase(_items, item);
  _pool->RemoveItem(item->Object());
  CreateItem("");
}

void UIRollingPaytable::OnUpdateBetMoney() {
  for (const Ref<UIRollingPaytableItem>& item : _items) item->UpdateText();
}

REGISTER_COMPONENT(UIPaytable_WinLine_Lines);

void UIPaytable_WinLine_Lines::Describe(Fields& fields) { REQUIRED_FIELDS(lines); }

// Lights the one cell at `line`; a row outside the window turns them all off.
void UIPaytable_WinLine_Lines::SetLines(int line) {
  for (int at = 0; at < std::ssize(lines); ++at) lines[static_cast<size_t>(at)]->SetEnabled(at == line);
}

REGISTER_COMPONENT(UIPaytable_WinLine_Reels);

void UIPaytable_WinLine_Reels::Describe(Fields& fields) { REQUIRED_FIELDS(tmp_id, reels); }

// A payline with more reels than the window has loses the extra ones; reels it does not mention
// keep their state.
void UIPaytable_WinLine_Reels::SetWinLine(int id, const std::vector<std::pair<int, int>>& coords) {
  tmp_id->SetText(fmt::format("{}", id));
  for (const auto& [reel, row] : coords) {
    if (reel >= 0 && reel < std::ssize(reels)) reels[static_cast<size_t>(reel)]->SetLines(row);
  }
}

REGISTER_COMPONENT(UIPaytable_WinLine_Manager);

void UIPaytable_WinLine_Manager::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_group);
  OPTIONAL_FIELDS(m_templateWinLine, m_TextFile, m_type);
}

// The grid is enabled just while the windows are made and placed: it is rebuilt once at the end,
// then switched off, so the rebuild has to come before the last line.
Task<> UIPaytable_WinLine_Manager::BuildLinesAsync() {
  m_group->SetEnabled(true);
  std::vector<std::string> payLines = DisplayWinLines::LoadPayLines(m_TextFile.get());
  // A file without lines, "[]", reads as one empty line, which has no rows to draw.
  std::erase(payLines, std::string());
  if (!payLines.empty()) {
    // A template set on the component is used as it is. One loaded here stays in the member, and
    // 5x4 is the choice for whatever is neither 5x3 nor 3x3.
    if (!m_templateWinLine) {
      const eSlotResourceType kind = m_type == WinLineType::type_5x3   ? eSlotResourceType::Paytable_5x3
                                     : m_type == WinLineType::type_3x3 ? eSlotResourceType::Paytable_3x3
                                                                       : eSlotResourceType::Paytable_5x4;
      m_templateWinLine = co_await SlotResourceData_Table::LoadOriginalResources(kind);
      if (!IsAlive()) co_return;
    }
    Build(m_group->Object(), m_templateWinLine, static_cast<int>(payLines.size()),
          {this, [](Ref<UIPaytable_WinLine_Reels> page) { page->Object()->Destroy(); }});
    SetLines(payLines);
  }
  Layout::RebuildNow(m_group->Object());
  m_group->SetEnabled(false);
}

// Pairs line k with window k and stops at the shorter list. The number shown and the one in the
// error count from 1.
void UIPaytable_WinLine_Manager::SetLines(const std::vector<std::string>& payLines) {
  const auto& pages = objs();
  for (size_t k = 0; k < payLines.size() && k < pages.size(); ++k) {
    std::vector<std::pair<int, int>> coords;
    for (const std::string& piece : Split(payLines[k], ',')) {
      const std::optional<int> row = ParseNumber<int>(Trim(piece));
      if (!row) throw DataError(fmt::format("payline {}: \"{}\" is no row", k + 1, piece));
      // The pairs gathered so far give the reel: "1,0,0,0,1" becomes (0,1), (1,0), (2,0), (3,0),
      // (4,1).
      coords.emplace_back(static_cast<int>(coords.size()), *row);
    }
    pages[k]->SetWinLine(static_cast<int>(k) + 1, coords);
  }
}

REGISTER_COMPONENT(UIPaytable_Pattern_Lines);

void UIPaytable_Pattern_Lines::Describe(Fields& fields) { REQUIRED_FIELDS(lines); }

// "X" marks a cell the pattern does not use. A list shorter than the reel turns the remaining
// cells off: "A", "X" on three cells gives on, off, off.
void UIPaytable_Pattern_Lines::SetLines(const std::vector<std::string>& pattern) {
  for (size_t at = 0; at < lines.size(); ++at) lines[at]->SetEnabled(at < pattern.size() && pattern[at] != "X");
}

REGISTER_COMPONENT(UIPaytable_Pattern_Reels);

void UIPaytable_Pattern_Reels::SetPattern(const std::vector<std::vector<std::string>>& pattern) {
  for (size_t reel = 0; reel < pattern.size() && reel < reels.size(); ++reel) reels[reel]->SetLines(pattern[reel]);
}

REGISTER_COMPONENT(UIPaytable_Pattern_Manager);

void UIPaytable_Pattern_Manager::Describe(Fields& fields) {
  REQUIRED_FIELDS(_root, _template_5x3);
  OPTIONAL_FIELDS(_txtAsset);
}

// The file nests patterns, then rows, then entries. `PrettyStrips` turns the rows of each pattern
// into the lists per reel that `SetPattern` hands to its reels. Without a file, or with an empty
// list, no window is made.
void UIPaytable_Pattern_Manager::BuildPattern() {
  if (!_txtAsset) return;
  std::vector<std::vector<std::vector<std::string>>> patterns;
  // The document outlives the loop over its items.
  const Value document = ParseJson(_txtAsset->Text());
  for (const Value& pattern : document.Items()) {
    std::vector<std::vector<std::string>> rows;
    for (const Value& row : pattern.Items()) {
      std::vector<std::string> entries;
      for (const Value& entry : row.Items()) entries.push_back(entry.AsString());
      rows.push_back(std::move(entries));
    }
    patterns.push_back(SlotUtils::PrettyStrips(rows, false));
  }
  if (patterns.empty()) return;
  Build(_root, _template_5x3, static_cast<int>(patterns.size()),
        {this, [](Ref<UIPaytable_Pattern_Reels> page) { page->Object()->Destroy(); }});
  SetLines(patterns);
}

// Expects the windows from `Build` to be there already; patterns beyond the last window are
// dropped.
void UIPaytable_Pattern_Manager::SetLines(const std::vector<std::vector<std::vector<std::string>>>& patterns) {
  const auto& pages = objs();
  for (size_t k = 0; k < patterns.size() && k < pages.size(); ++k) pages[k]->SetPattern(patterns[k]);
}

}  // namespace quellin
